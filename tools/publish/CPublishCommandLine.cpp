/*
 * Turns the publish tool's arguments into an SPublishRequest and an SPackageRequest with a CLI11
 * App. The constructor registers option groups bound to member variables, parse reads the
 * arguments, and fillSettings copies those variables into the request's trailer settings. With
 * --from, parse opens the published application, loads its trailer into the variables through
 * takeSettingsFrom and parses the arguments a second time. That way options given override the
 * stored settings while the rest keep them. The name is defaulted and checked after parsing, and
 * only --bundle and --deb need a valid one.
 */
#include "CPublishCommandLine.h"

#include "document/publishedApplication.h"
#include "platform/ownExecutablePath.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

//! The player built next to this tool, or a bare name when the tool's own path is unknown.
std::string playerNextToTool()
{
	// For "/usr/bin/helixpane-publish" this gives "/usr/bin/helixpane-player".
	const std::string tool = hx::platform::getOwnExecutablePath().c_str();
	const size_t slash = tool.find_last_of('/');
	if (slash == std::string::npos)
		return "helixpane-player";
	return tool.substr(0, slash + 1) + "helixpane-player";
}

//! Refuses the null driver's number: it opens no window, and a published application needs one.
std::string refuseNullDriver(std::string& value)
{
	// Base 0 also reads hexadecimal and octal forms, so "0x0" is refused just like "0"; the Range
	// check beside this one already limits the number.
	if (std::strtol(value.c_str(), nullptr, 0) != 0)
		return std::string();
	return "0 is the null driver, which opens no window; 1, 2 and 5 select OpenGL";
}

//! The byte of a switch that is on or off: any non-zero byte means on, so one carried over from
//! a published application stays as it was while it means the same.
irr::u8 switchByte(bool on, irr::u8 stored)
{
	// Stored 2 and on keeps 2; stored 0 and on gives 1; off always gives 0.
	return on ? (stored ? stored : 1) : 0;
}

bool isNameCharacter(char c, const char* alsoAllowed)
{
	// The c test matters: strchr also finds the terminating NUL, so without it a NUL byte would
	// count as allowed. With an empty alsoAllowed, only letters and digits pass.
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c && std::strchr(alsoAllowed, c));
}

//! A name that is a file name, a package name and a desktop entry's command alike without quoting.
std::string checkApplicationName(const std::string& name)
{
	// The first character is tested with no extras: "my_game" passes, while "_game" and "x" do
	// not.
	bool valid = name.size() >= 2 && name.size() <= 64 && isNameCharacter(name[0], "");
	for (char c : name)
		valid = valid && isNameCharacter(c, "._+-");
	if (valid)
		return std::string();
	return "'" + name + "' is no application name: 2 to 64 letters, digits and . _ + -, beginning with a letter or digit";
}

//! A Debian version: it begins with a digit and holds letters, digits and . + ~ - : only.
std::string checkVersion(std::string& version)
{
	// "1.0-2" and "2:1.0~rc1" pass; "v1" and an empty version do not.
	bool valid = !version.empty() && version[0] >= '0' && version[0] <= '9';
	for (char c : version)
		valid = valid && isNameCharacter(c, ".+~-:");
	return valid ? std::string() : "'" + version + "' is no version: it begins with a digit and holds letters, digits and . + ~ - :";
}

//! A field of a package's control file holds one line, and the description begins with one.
std::string checkOneLine(std::string& text)
{
	// Only the first line must hold text; later lines may be empty.
	if (text.empty() || text[0] == '\n')
		return "the text is empty";
	return std::string();
}

std::string checkNoLineBreak(std::string& text)
{
	return text.find_first_of("\r\n") == std::string::npos ? std::string() : "the text must be one line";
}

std::string withoutTrailingSlashes(std::string path)
{
	// The size test keeps "/" itself: "out/game//" becomes "out/game", while "/" stays "/".
	while (path.size() > 1 && path.back() == '/')
		path.pop_back();
	return path;
}

std::string fileNameOf(const std::string& path)
{
	const std::string whole = withoutTrailingSlashes(path);
	const size_t slash = whole.find_last_of('/');
	// A path without a slash is its own name: "out/game/" gives "game", and "game" gives "game".
	return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

} // end anonymous namespace

CPublishCommandLine::CPublishCommandLine()
	: App("Makes a published application: the player followed by the document, an optional loading\n"
		  "image and the trailer that describes the window and the loading screen, as one executable,\n"
		  "as a folder that also carries the libraries the player needs, or as a Debian package.",
		  "helixpane-publish")
{
	// Numbers start from a default trailer; the on/off switches start false and get their stored
	// bytes back in fillSettings.
	const SPublishedTrailer defaults;
	Width = defaults.windowWidth;
	Height = defaults.windowHeight;
	Fullscreen = false;
	DriverType = defaults.driverType;
	Stencil = false;
	Vsync = false;
	DepthBits = defaults.zBufferBits;
	ColorBits = defaults.colorBits;
	AntiAlias = false;
	LoadingBackground = defaults.loadingBackground;
	Flags = defaults.flags;
	SwitchedFlags = 0;
	MaxFramesPerSecond = defaults.maxFramesPerSecond;
	Request.playerPath = playerNextToTool();
	// Wide enough that every option and its description share one line.
	App.get_formatter()->column_width(42);

	// addPackageOptions must run before addOutputOptions, which looks up --version and
	// --description to make --deb need them.
	addInputOptions();
	addPackageOptions();
	addOutputOptions();
	addWindowOptions();
	addLoadingScreenOptions();
	addFlagOptions();
}

bool CPublishCommandLine::parse(int argc, char** argv, int& exitCode)
{
	// The option library reports usage errors by throwing; they end here.
	try
	{
		App.parse(argc, argv);
		if (!Request.fromPath.empty())
		{
			SPublishedTrailer published;
			std::string error;
			irr::io::IReadFile* application = openPublishedApplication(Request.fromPath, published, error);
			if (!application)
			{
				std::fprintf(stderr, "helixpane-publish: %s\n", error.c_str());
				exitCode = 1;
				return false;
			}
			// Only the trailer is kept from here; the file reference is released at once.
			application->drop();
			// Read again over the application's own settings: the options given win.
			takeSettingsFrom(published);
			// clear lets App parse the same arguments again; without this second pass, the
			// trailer's values would replace the options given.
			App.clear();
			App.parse(argc, argv);
		}
	}
	catch (const CLI::ParseError& error)
	{
		exitCode = App.exit(error);
		return false;
	}
	// Runs after both parses, so switchByte sees the stored bytes that takeSettingsFrom put into
	// Request.settings.
	fillSettings();
	fillPackageName();
	const std::string nameError = checkApplicationName(Package.name);
	// The name matters only for --bundle and --deb; with --output, an empty or invalid name is not
	// an error.
	if ((!Package.bundleFolder.empty() || !Package.debianPackagePath.empty()) && !nameError.empty())
	{
		std::fprintf(stderr, "helixpane-publish: %s (give one with --name)\n", nameError.c_str());
		exitCode = 1;
		return false;
	}
	exitCode = 0;
	return true;
}

void CPublishCommandLine::addInputOptions()
{
	App.add_option("--player", Request.playerPath, "Player executable to publish (default: helixpane-player next to this tool)");
	App.add_option("--loading-image", Request.loadingImagePath,
		"Image shown while the document loads (optional; with --from it replaces the application's)");
	CLI::Option_group* input = App.add_option_group("input", "What is published (one of them)");
	input->add_option("--document", Request.documentPath, "Document to append to the player");
	input->add_option("--from", Request.fromPath,
		"Application published before, here or on another system (an executable, a Windows .exe, a macOS .app): "
		"its document, loading image and settings are taken over, and options given override the settings");
	// require_option(1) makes exactly one of --document and --from required.
	input->require_option(1);
}

void CPublishCommandLine::addPackageOptions()
{
	App.add_option("--name", Package.name,
		"Name of the executable in --bundle and of the --deb package (default: the folder's or the package file's name)");
	App.add_option("--version", Package.version, "Version of the --deb package")->check(CLI::Validator(checkVersion, "VERSION"));
	App.add_option("--description", Package.description,
		"Description of the --deb package: a first line that sums it up, more lines after it if wanted")
		->check(CLI::Validator(checkOneLine, "TEXT"));
	App.add_option("--maintainer", Package.maintainer,
		"Maintainer of the --deb package, as 'Name <address>' (default: DEBFULLNAME and DEBEMAIL, else the user)")
		->check(CLI::Validator(checkNoLineBreak, "TEXT"));
}

void CPublishCommandLine::addOutputOptions()
{
	CLI::Option_group* output = App.add_option_group("output", "Where it goes (one of them)");
	output->add_option("--output", Request.outputPath, "Published executable to write; replaced only when complete");
	output->add_option("--bundle", Package.bundleFolder,
		"Folder to write (new or empty) with the executable, lib/ with the libraries it needs beyond a desktop's "
		"base system and licenses/ with their licences");
	// Exactly one output must be given, and --deb additionally requires --version and
	// --description.
	output->add_option("--deb", Package.debianPackagePath,
		"Debian package to write: the --bundle folder installed as /opt/NAME, with a menu entry and an icon made "
		"from the loading image")
		->needs(App.get_option("--version"))
		->needs(App.get_option("--description"));
	output->require_option(1);
}

void CPublishCommandLine::addWindowOptions()
{
	App.add_option("--width", Width, "Window or screen width in pixels")->check(CLI::PositiveNumber)->capture_default_str();
	App.add_option("--height", Height, "Window or screen height in pixels")->check(CLI::PositiveNumber)->capture_default_str();
	App.add_flag("--fullscreen", Fullscreen, "Start in full screen");
	// The range keeps the number inside the signed byte it is cast to in fillSettings.
	App.add_option("--driver", DriverType, "Driver type number (1, 2 and 5 select OpenGL)")
		->check(CLI::Range(-128, 127))
		->check(CLI::Validator(refuseNullDriver, "", "not 0"))
		->capture_default_str();
	App.add_flag("--stencil", Stencil, "Ask for a stencil buffer");
	App.add_flag("--vsync", Vsync, "Wait for the vertical retrace");
	// 0 to 255 because fillSettings stores depth and colour bits as single bytes.
	App.add_option("--depth-bits", DepthBits, "Depth buffer bits")->check(CLI::Range(0u, 255u))->capture_default_str();
	App.add_option("--color-bits", ColorBits, "Colour bits per pixel")->check(CLI::Range(0u, 255u))->capture_default_str();
	App.add_flag("--antialias", AntiAlias, "Ask for anti-aliasing");
	App.add_option("--max-fps", MaxFramesPerSecond, "Frame-rate cap of the frame loop")->capture_default_str();
}

void CPublishCommandLine::addLoadingScreenOptions()
{
	App.add_option("--loading-background", LoadingBackground, "Loading screen colour as ARGB, for example 0xFF000000")
		->capture_default_str();
	App.add_option("--loading-text", Request.loadingText,
		"Loading screen text of at most 254 characters; $PROGRESS$ marks the progress");
}

void CPublishCommandLine::addFlagOptions()
{
	App.add_option("--flags", Flags, "Trailer flag bits as a number; the switches below add to it")->capture_default_str();
	const struct
	{
		const char* name;
		irr::u32 bit;
		const char* description;
	} switches[] = {
		{ "--use-desktop-size", SPublishedTrailer::ETF_USE_DESKTOP_SIZE, "Full screen at the desktop's size (flag bit 0)" },
		{ "--force-window", SPublishedTrailer::ETF_FORCE_WINDOW, "Open a window even when full screen is set (flag bit 4)" },
		{ "--extra-device-flag", SPublishedTrailer::ETF_EXTRA_DEVICE_FLAG, "Pass the extra device creation flag (flag bit 5)" },
		{ "--no-post-effects", SPublishedTrailer::ETF_NO_POST_EFFECTS, "Switch off post-processing effects (flag bit 6)" },
	};
	// Each callback captures its own bit by value and ORs it into SwitchedFlags whenever its
	// switch appears, so the switches only add bits to --flags and never clear them.
	for (const auto& option : switches)
	{
		const irr::u32 bit = option.bit;
		App.add_flag_callback(option.name, [this, bit]() { SwitchedFlags |= bit; }, option.description);
	}
}

void CPublishCommandLine::fillSettings()
{
	SPublishedTrailer& settings = Request.settings;
	settings.windowWidth = Width;
	settings.windowHeight = Height;
	settings.fullscreen = switchByte(Fullscreen, settings.fullscreen);
	settings.driverType = irr::s8(DriverType);
	settings.stencilBuffer = switchByte(Stencil, settings.stencilBuffer);
	settings.vsync = switchByte(Vsync, settings.vsync);
	settings.zBufferBits = irr::u8(DepthBits);
	settings.colorBits = irr::u8(ColorBits);
	settings.antiAlias = switchByte(AntiAlias, settings.antiAlias);
	settings.loadingBackground = LoadingBackground;
	// --flags 1 with --no-post-effects gives bit 0 together with that switch's bit.
	settings.flags = Flags | SwitchedFlags;
	settings.maxFramesPerSecond = MaxFramesPerSecond;
}

void CPublishCommandLine::takeSettingsFrom(const SPublishedTrailer& trailer)
{
	// Copied whole first, so fields that no option sets keep the trailer's values.
	Request.settings = trailer;
	Width = trailer.windowWidth;
	Height = trailer.windowHeight;
	Fullscreen = trailer.fullscreen != 0;
	// Bytes for other systems' drivers are kept: the player maps them as it maps its own.
	DriverType = trailer.driverType;
	Stencil = trailer.stencilBuffer != 0;
	Vsync = trailer.vsync != 0;
	DepthBits = trailer.zBufferBits;
	ColorBits = trailer.colorBits;
	AntiAlias = trailer.antiAlias != 0;
	LoadingBackground = trailer.loadingBackground;
	Flags = trailer.flags;
	// Reset because the second parse calls the switch callbacks again and sets the bits afresh.
	SwitchedFlags = 0;
	MaxFramesPerSecond = trailer.maxFramesPerSecond;
	Request.loadingText = trailer.getLoadingText().c_str();
}

void CPublishCommandLine::fillPackageName()
{
	if (!Package.name.empty())
		return;
	// Only when --name was not given; --bundle is checked before --deb, though only one of them
	// can be set.
	if (!Package.bundleFolder.empty())
		Package.name = fileNameOf(Package.bundleFolder);
	else if (!Package.debianPackagePath.empty())
	{
		Package.name = fileNameOf(Package.debianPackagePath);
		// The size test leaves a bare ".deb" whole: "dist/mygame.deb" gives "mygame", while ".deb"
		// stays ".deb" and then fails the name check.
		if (Package.name.size() > 4 && Package.name.compare(Package.name.size() - 4, 4, ".deb") == 0)
			Package.name.resize(Package.name.size() - 4);
	}
}
