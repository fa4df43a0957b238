#ifndef HX_SPIDERMONKEY_CONTEXT_H
#define HX_SPIDERMONKEY_CONTEXT_H

// SpiderMonkey's side of the script engine; only the script folder's sources include this.

#include "script/CScriptWatchdog.h"
#include "script/IScriptEngine.h"

#include <jsapi.h>
#include <js/RootingAPI.h>

#include <memory>
#include <vector>

//! One registered script function and the native it runs.
struct SNativeEntry
{
	SNativeEntry(JSContext* context, JSObject* function, irr::ScriptNativeFunction native)
		: Function(context, function), Native(native)
	{
	}
	JS::PersistentRootedObject Function;
	irr::ScriptNativeFunction Native;
};

//! The context, its global object and what the engine keeps rooted in it.
struct SScriptContext
{
	JSContext* Context = nullptr;
	JS::Realm* PreviousRealm = nullptr;
	std::unique_ptr<JS::PersistentRootedObject> Global;
	std::vector<std::unique_ptr<SNativeEntry>> Natives;
	std::unique_ptr<CScriptWatchdog> Watchdog;
	//! Depth of nested runs; the watchdog times the outermost.
	irr::u32 RunDepth = 0;
	//! Whether the end of the outermost run by the watchdog was reported.
	bool RunEndReported = false;
};

//! The arguments and result of the native call being dispatched.
struct SNativeCall
{
	JS::CallArgs* Args;
};

namespace irr
{
class CSpidermonkeyScriptEngine;
}

//! Reported lines are cut to this size.
const size_t REPORT_BUFFER_BYTES = 2048;

//! Logs a line "file:line:message" for the exception pending on the context (in scriptName when
//! the exception names no file), and clears it.
void reportPendingException(irr::CSpidermonkeyScriptEngine* engine, JSContext* context, const irr::c8* scriptName);

//! A script string of the first length bytes of text: UTF-8 where they are, else one character
//! per byte. Null when even that fails.
JSString* newScriptString(JSContext* context, const irr::c8* text, size_t length);

//! A new script object of class "helixpaneSceneNode" wrapping node (no reference held), or null.
JSObject* createSceneNodeWrapper(JSContext* context, irr::scene::ISceneNode* node);
//! True when object is a scene-node wrapper; node then receives what it wraps (may be null).
bool readSceneNodeWrapper(JSObject* object, irr::scene::ISceneNode*& node);

#endif
