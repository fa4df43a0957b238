#ifndef HX_C_RUN_LOG_H
#define HX_C_RUN_LOG_H

#include "player/IPlayerPrintListener.h"
#include "script/IScriptErrorListener.h"

#include <IEventReceiver.h>
#include <ILogger.h>
#include <irrString.h>

#include <cstdio>
#include <string>
#include <vector>

//! The log of a headless run, written as text while it grows: every line the engine's logger
//! reports, the script errors among them, what the scripts print and the runner's own findings,
//! each line with the frame it came in ("start" before the first); a text of several lines
//! gives as many. It stands between the device and the player: it takes
//! the log lines and hands every event on to the player, which it does not grab: the only
//! caller is the device, and the player drops the device before it is gone itself.
class CRunLog : public irr::IEventReceiver, public IScriptErrorListener, public IPlayerPrintListener
{
public:
	//! Answers false when the file cannot be written.
	bool open(const irr::c8* path);
	//! Answers whether every line reached the file.
	bool close();
	~CRunLog() override;

	void setPlayer(irr::IEventReceiver* player) { Player = player; }
	//! Lines from now on belong to frame (0: start-up).
	void setFrame(irr::u32 frame) { Frame = frame; }

	bool OnEvent(const irr::SEvent& event) override;
	void onScriptError(const irr::c8* text) override;
	void onScriptPrint(const irr::c8* text) override;

	//! A finding of the runner itself; failures make the run fail.
	void note(const irr::c8* text);
	void fail(const irr::c8* text);

	//! Makes lines of level or above count as failures; ELL_NONE: none does.
	void setFailLevel(irr::ELOG_LEVEL level) { FailLevel = level; }
	//! Lines that contain any of texts never count as failures.
	void setAllowedLines(const std::vector<std::string>& texts) { AllowedLines = texts; }

	irr::u32 getScriptErrorCount() const { return ScriptErrors; }
	irr::u32 getFailedLineCount() const { return FailedLines; }
	irr::u32 getRunnerFailureCount() const { return RunnerFailures; }
	bool hasFailed() const { return ScriptErrors + FailedLines + RunnerFailures > 0; }
	//! The first line that made the run fail, empty when none did.
	const irr::core::stringc& getFirstFailure() const { return FirstFailure; }
	//! Why lines could not be written, empty while all were.
	const irr::core::stringc& getWriteFailure() const { return WriteFailure; }

private:
	void write(const irr::c8* kind, const irr::c8* text);
	//! Remembers the first failed write with the system's reason.
	void writeFailed();
	void remember(const irr::c8* kind, const irr::c8* text);
	bool isAllowed(const irr::c8* text) const;

	FILE* File = 0;
	irr::IEventReceiver* Player = 0;
	irr::u32 Frame = 0;
	irr::ELOG_LEVEL FailLevel = irr::ELL_NONE;
	std::vector<std::string> AllowedLines;
	irr::u32 ScriptErrors = 0;
	irr::u32 FailedLines = 0;
	irr::u32 RunnerFailures = 0;
	irr::core::stringc FirstFailure;
	irr::core::stringc WriteFailure;
};

#endif
