#ifndef HX_C_DOCUMENT_RUN_H
#define HX_C_DOCUMENT_RUN_H

#include "script/IScriptErrorListener.h"

#include <irrTypes.h>

#include <cstddef>
#include <string>

//! What one played input came to.
struct SDocumentRunReport
{
	//! The player read the generated global script from the document.
	bool ScriptRead = false;
	//! The generated script began to run: it compiled, and its compilation left time of the run
	//! limit for its first statement.
	bool ScriptStarted = false;
	//! Compile errors of code run under the name "script" (the global script's, but also that of
	//! script actions that input emulated at start-up triggered) while the player started.
	irr::u32 StartSyntaxErrors = 0;
	irr::u32 FramesDrawn = 0;
};

//! Plays a fuzzing input as a published application the way the headless runner plays one: the
//! input becomes a document (fuzzDocument.h) with a generated global script
//! (CScriptGenerator), the player starts it on the null driver and draws FRAMES frames on a
//! clock that moves STEP_MS per frame, with input events the bytes choose. Everything the run
//! writes (the application's files, stored variables, the sound, the script library's cache)
//! goes into the run's folder, which is its working directory while it plays and is emptied
//! after each input; a script run ends after SCRIPT_RUN_LIMIT_MS, so that a hostile loop costs
//! little.
class CDocumentRun : public IScriptErrorListener
{
public:
	//! folder: a folder of the run's own, made by the caller.
	explicit CDocumentRun(const std::string& folder) : Folder(folder) {}

	SDocumentRunReport play(const irr::u8* data, size_t size);

	void onScriptError(const irr::c8* text) override;

	static constexpr irr::u32 FRAMES = 60;
	static constexpr irr::u32 STEP_MS = 16;
	static constexpr irr::u32 SCRIPT_RUN_LIMIT_MS = 20;
	//! Starts Math.random, the engine's randomizer and std::rand.
	static constexpr irr::u32 SEED = 1;

private:
	//! Removes what the last input left, keeping the script library's cache.
	void emptyFolder();

	std::string Folder;
	SDocumentRunReport Report;
};

#endif
