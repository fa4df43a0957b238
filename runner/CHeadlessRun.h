#ifndef HX_C_HEADLESS_RUN_H
#define HX_C_HEADLESS_RUN_H

#include "runner/CFixedClock.h"
#include "runner/CRepeatableRunConditions.h"
#include "runner/CRunLog.h"
#include "runner/SInputStep.h"
#include "runner/SRunOptions.h"
#include "player/CPlayerDeviceFactory.h"

#include <IReadFile.h>
#include <irrString.h>

#include <memory>
#include <vector>

class CPlayer;

//! Runs an application without anybody watching: on a display of its own when there is none,
//! on a clock that advances a fixed step per frame, with input replayed from a file, chosen
//! frames written as pictures, the log written as text and the sound to a WAV file. The same
//! request gives the same pictures and the same log on the same machine.
class CHeadlessRun
{
public:
	//! Exit statuses of a run.
	enum E_STATUS
	{
		ES_PASSED = 0,
		//! A script error, a log line of the failing level or an expectation that did not hold.
		ES_FAILED = 1,
		//! The request cannot be run: options, input file, application, or an output folder or
		//! file that cannot be written.
		ES_BAD_REQUEST = 2,
		//! No display or no OpenGL device.
		ES_NO_DISPLAY = 3
	};

	explicit CHeadlessRun(const SRunOptions& options) : Options(options) {}

	//! Runs it; messages for the user go to standard error. Answers an E_STATUS.
	int run();

	//! Names of what a run writes into its output folder.
	static const irr::c8* const LOG_FILE;
	static const irr::c8* const SOUND_FILE;

private:
	bool prepareOutputFolder();
	//! Stored variables go to a fresh folder of the run's own: the user's are not read or changed.
	bool makeDataFolder();
	void removeDataFolder();
	//! What makes a run repeat itself, set process-wide while it plays and released after:
	//! the clocks, the seeds, the error listener, the sound file.
	void fixRunConditions();
	void releaseRunConditions();
	//! Makes the player's device with the run's log before the player and the clock stopped.
	CPlayerDeviceFactory::DeviceMaker makeDeviceMaker();
	bool readInput();
	//! The application as a published executable (one reference for the caller), or null.
	irr::io::IReadFile* openApplication();
	int playFrames(CPlayer& player);
	//! Closes the run's sound file while the player still holds its engine; a sound file that
	//! could not be opened or written is an output failure.
	void closeSoundFile(CPlayer& player);
	//! Something the run should have written is not there (the first one is told).
	void outputFailed(const irr::core::stringc& what);
	//! Checks the expectations of frame; those of earlier frames are behind NextExpectation.
	void checkExpectations(CPlayer& player, irr::u32 frame);
	int finish(int status);

	SRunOptions Options;
	CRunLog Log;
	//! What counts time in the run besides the engine's timer: trigger behaviours and script dates.
	CFixedClock Clock;
	std::unique_ptr<CRepeatableRunConditions> Conditions;
	//! In order of frames.
	std::vector<SInputStep> Steps;
	size_t NextExpectation = 0;
	irr::core::stringc Failure;
	//! The folder the run writes into, as an absolute path fixed at start.
	irr::core::stringc OutputFolder;
	//! The first output that could not be written, empty while everything was.
	irr::core::stringc OutputFailure;
	std::string DataFolder;
};

#endif
