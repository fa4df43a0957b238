#ifndef HX_I_SCRIPT_ENGINE_H
#define HX_I_SCRIPT_ENGINE_H

#include <IReferenceCounted.h>
#include <path.h>
#include <vector3d.h>

namespace ondix
{
class ISoundEngine;
}

namespace irr
{
class IrrlichtDevice;
namespace io
{
class IAttributes;
class IReadFile;
}
namespace scene
{
class ISceneManager;
class ISceneNode;
}

class IScriptEngine;

//! A script function implemented by the program. It reads its arguments with getParameters,
//! acts, and sets at most one result; what it answers is ignored.
typedef s32 (*ScriptNativeFunction)(IScriptEngine* engine);

//! Runs the application's JavaScript and offers the program's functions to it. Natives never
//! see the script engine's own values: arguments arrive as an attribute list and results
//! leave through the setters below.
class IScriptEngine : public virtual IReferenceCounted
{
public:
	~IScriptEngine() override {}

	//! The scene manager the script functions work on (grabbed); null is allowed.
	virtual void setSceneManager(scene::ISceneManager* sceneManager) = 0;
	//! The one set, or the device's own while none is set.
	virtual scene::ISceneManager* getSceneManager() = 0;
	virtual IrrlichtDevice* getDevice() = 0;
	//! The sound engine the script functions play through, or null.
	virtual ondix::ISoundEngine* getSoundEngine() = 0;
	//! Collects garbage when the script engine's heuristics say a collection is due.
	virtual void collectGarbage() = 0;
	virtual bool reservedQuery() = 0;
	//! Runs code under the script name "script".
	virtual bool executeCode(const c8* code) = 0;
	//! Runs code; errors are logged as "scriptName:line:message". False when it failed.
	virtual bool executeCode(const c8* code, const c8* scriptName) = 0;
	virtual bool executeFile(const io::path& fileName) = 0;
	virtual bool executeFile(io::IReadFile* file) = 0;
	//! Calls the global function name without arguments; false when it failed or is missing.
	virtual bool callFunction(const c8* name) = 0;
	virtual void registerFunction(ScriptNativeFunction native, const c8* name) = 0;
	//! The arguments of the native call in progress, one unnamed attribute each: whole numbers
	//! that fit 32 bits arrive as integers, other numbers as floats; scene nodes as user
	//! pointers; objects with x, y and z as vectors; anything else as the integer 0. One
	//! reference for the caller.
	virtual io::IAttributes* getParameters() = 0;
	//! The argument at index of the native call in progress as the exact number the script
	//! passed, which the attributes' 32-bit floats cannot always hold (2^24 + 1, or a colour
	//! 0xAARRGGBB with an alpha above 0x7F). False when it is no number or no call is in progress.
	virtual bool getParameterAsNumber(s32 index, f64& number) = 0;
	//! The result of the native call in progress; nothing outside one.
	virtual void setReturnValue(scene::ISceneNode* node) = 0;
	virtual void setReturnValue(f32 value) = 0;
	virtual void setReturnValue(const c8* text) = 0;
	virtual void setReturnValue(const wchar_t* text) = 0;
	virtual void setReturnValue(bool value) = 0;
	virtual void setReturnValue(s32 value) = 0;
	virtual void setReturnValue(const core::vector3df& value) = 0;
	//! 0, 1, 2, … over the engine's life.
	virtual s32 getNextId() = 0;
	virtual bool callFunction(const c8* name, s32 argument) = 0;
	//! False without a call when argument is null.
	virtual bool callFunction(const c8* name, const c8* argument) = 0;
	//! Calls name with the number and the first length bytes of data; false without a call
	//! when data is null.
	virtual bool callFunction(const c8* name, s32 argument, const c8* data, s32 length) = 0;
	//! Defines the global function name, which runs native.
	virtual void registerFunction(ScriptNativeFunction native, const c8* name, s32 reserved, s32 reservedFlags) = 0;
};

} // end namespace irr

#endif
