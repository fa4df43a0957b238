#ifndef HX_S_RUN_OPTIONS_H
#define HX_S_RUN_OPTIONS_H

#include <ILogger.h>
#include <irrTypes.h>

#include <string>
#include <vector>

//! What one headless run of an application is asked to do.
struct SRunOptions
{
	//! A published executable or a bare document.
	std::string applicationPath;
	//! The folder that receives the pictures, the log and the sound; made when missing.
	std::string outputFolder;
	//! Steps to replay (empty: none).
	std::string inputPath;
	irr::u32 frames = 300;
	//! Engine time between two frames.
	irr::u32 stepMs = 16;
	//! Every frame whose number is a multiple of this is written as a picture; 0: none.
	irr::u32 pictureEvery = 0;
	//! A log line of this level or above makes the run fail; ELL_NONE: none does.
	irr::ELOG_LEVEL failLevel = irr::ELL_NONE;
	//! Log lines that contain any of these never make the run fail, whatever their level.
	std::vector<std::string> allowedLines;
	//! Starts Math.random, the engine's randomizer and the C library's generator.
	irr::u32 seed = 1;
	//! The window size; 0 × 0 keeps the application's.
	irr::u32 width = 0;
	irr::u32 height = 0;
	//! A display of the run's own even when DISPLAY names one.
	bool privateDisplay = false;
};

#endif
