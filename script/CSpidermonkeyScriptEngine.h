#ifndef HX_C_SPIDERMONKEY_SCRIPT_ENGINE_H
#define HX_C_SPIDERMONKEY_SCRIPT_ENGINE_H

#include "script/IScriptEngine.h"

#include <irrString.h>

struct SScriptContext;
struct SNativeCall;

namespace irr
{

//! The script engine over SpiderMonkey. Only one engine of a process has a context at a time:
//! the library allows one per thread, and a second engine made meanwhile runs nothing.
class CSpidermonkeyScriptEngine : public IScriptEngine
{
public:
	//! soundEngine (grabbed) may be null: the sound functions then do nothing. registerBuiltIns:
	//! evaluate the vector prelude and register the engine's own functions. reportAllExceptions
	//! is kept for callers that ask for it; every failed script is reported.
	CSpidermonkeyScriptEngine(IrrlichtDevice* device, ondix::ISoundEngine* soundEngine, bool registerBuiltIns,
		bool reportAllExceptions);
	~CSpidermonkeyScriptEngine() override;

	void setSceneManager(scene::ISceneManager* sceneManager) override;
	scene::ISceneManager* getSceneManager() override;
	IrrlichtDevice* getDevice() override { return Device; }
	ondix::ISoundEngine* getSoundEngine() override { return SoundEngine; }
	void collectGarbage() override;
	bool reservedQuery() override { return false; }
	bool executeCode(const c8* code) override;
	bool executeCode(const c8* code, const c8* scriptName) override;
	bool executeFile(const io::path& fileName) override;
	bool executeFile(io::IReadFile* file) override;
	bool callFunction(const c8* name) override;
	void registerFunction(ScriptNativeFunction native, const c8* name) override;
	io::IAttributes* getParameters() override;
	bool getParameterAsNumber(s32 index, f64& number) override;
	void setReturnValue(scene::ISceneNode* node) override;
	void setReturnValue(f32 value) override;
	void setReturnValue(const c8* text) override;
	void setReturnValue(const wchar_t* text) override;
	void setReturnValue(bool value) override;
	void setReturnValue(s32 value) override;
	void setReturnValue(const core::vector3df& value) override;
	s32 getNextId() override { return ++IdCounter; }
	bool callFunction(const c8* name, s32 argument) override;
	bool callFunction(const c8* name, const c8* argument) override;
	bool callFunction(const c8* name, s32 argument, const c8* data, s32 length) override;
	void registerFunction(ScriptNativeFunction native, const c8* name, s32 reserved, s32 reservedFlags) override;

	//! A single script run (an evaluation or a call from the program, with everything it calls)
	//! that takes longer than this is ended and reported: an endless loop must not hang the
	//! player. 10 seconds by default, far beyond any frame a user would wait for.
	void setRunTimeLimit(u32 milliseconds);

	//! The context's data, for the dispatcher and the value conversions.
	SScriptContext* getContext() const { return Context; }
	//! The native call in progress, or null; the dispatcher swaps it around each call.
	SNativeCall* exchangeNativeCall(SNativeCall* call);

	//! Logs text at information level through the device's logger.
	void log(const c8* text) const;
	//! Logs a script error as log does and tells the process's script error listener.
	void reportError(const c8* text) const;

private:
	bool createContext();
	void destroyContext();
	void registerSceneNodeFunctions();

	IrrlichtDevice* Device;
	ondix::ISoundEngine* SoundEngine;
	scene::ISceneManager* SceneManager;
	bool ReportAllExceptions;
	s32 IdCounter;
	SScriptContext* Context;
	SNativeCall* CurrentCall;
};

} // end namespace irr

#endif
