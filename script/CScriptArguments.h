#ifndef HX_C_SCRIPT_ARGUMENTS_H
#define HX_C_SCRIPT_ARGUMENTS_H

#include "script/IScriptEngine.h"

#include <IAttributes.h>
#include <SColor.h>

//! The arguments of a native call, held for the native's run, and the checks natives share.
class CScriptArguments
{
public:
	explicit CScriptArguments(irr::IScriptEngine* engine);
	~CScriptArguments();
	CScriptArguments(const CScriptArguments&) = delete;
	CScriptArguments& operator=(const CScriptArguments&) = delete;

	irr::s32 count() const { return Attributes->getAttributeCount(); }
	irr::io::IAttributes* operator->() const { return Attributes; }
	//! The node the argument at index wraps when it is a node of the current scene, else null:
	//! a handle holds no reference, so its node may be gone or belong to another scene.
	irr::scene::ISceneNode* getNode(irr::s32 index) const;
	irr::core::vector3df getVector(irr::s32 first) const;
	//! The argument at index as a colour 0xAARRGGBB: a number's low 32 bits, as the script's
	//! "colour >>> 0" takes them, so that 0xFFFFFFFF and -1 are both opaque white.
	irr::video::SColor getColor(irr::s32 index) const;
	//! The node of the first argument when there are exactly count arguments and it is a node
	//! of the current scene; otherwise null, after logging wrongCount or invalid.
	irr::scene::ISceneNode* getFirstNode(irr::s32 count, const irr::c8* wrongCount, const irr::c8* invalid) const;

	//! Logs a native's message at information level (with the hint after it when given).
	void log(const irr::c8* text, const irr::c8* hint = 0) const;

private:
	irr::IScriptEngine* Engine;
	irr::io::IAttributes* Attributes;
};

#endif
