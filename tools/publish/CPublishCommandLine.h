#ifndef HX_C_PUBLISH_COMMAND_LINE_H
#define HX_C_PUBLISH_COMMAND_LINE_H

#include "SPackageRequest.h"
#include "SPublishRequest.h"

#include <CLI/CLI.hpp>

//! The publishing tool's options, with --help, turned into a publish request.
class CPublishCommandLine
{
public:
	CPublishCommandLine();

	//! True when the request is complete. Otherwise the tool ends with exitCode: 0 after
	//! --help, non-zero after a usage error or an unreadable --from (already reported on stderr).
	bool parse(int argc, char** argv, int& exitCode);

	const SPublishRequest& getRequest() const { return Request; }
	const SPackageRequest& getPackageRequest() const { return Package; }

private:
	void addInputOptions();
	void addOutputOptions();
	void addPackageOptions();
	void addWindowOptions();
	void addLoadingScreenOptions();
	void addFlagOptions();
	//! The option values start from the trailer's settings, so that options given override them.
	void takeSettingsFrom(const SPublishedTrailer& trailer);
	//! Moves the option values into the request's trailer settings.
	void fillSettings();
	//! The package name and what it is derived from, once the options are known.
	void fillPackageName();

	CLI::App App;
	SPublishRequest Request;
	SPackageRequest Package;

	int Width;
	int Height;
	bool Fullscreen;
	int DriverType;
	bool Stencil;
	bool Vsync;
	unsigned DepthBits;
	unsigned ColorBits;
	bool AntiAlias;
	irr::u32 LoadingBackground;
	irr::u32 Flags;
	irr::u32 SwitchedFlags;
	int MaxFramesPerSecond;
};

#endif
