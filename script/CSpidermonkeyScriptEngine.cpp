#include "script/CSpidermonkeyScriptEngine.h"

#include "script/IScriptErrorListener.h"
#include "script/scriptClock.h"
#include "script/scriptRandomSeed.h"
#include "script/scriptRunTimeLimit.h"
#include "script/scriptPreludes.h"
#include "script/scriptSceneNodeFunctions.h"
#include "script/selfHostedCode.h"
#include "script/spidermonkeyContext.h"
#include "sound/ISoundEngine.h"

#include <ILogger.h>
#include <ISceneManager.h>
#include <ITimer.h>
#include <IrrlichtDevice.h>

#include <js/Date.h>
#include <js/Initialization.h>

#include <cstdio>
#include <cstdlib>

namespace irr
{

namespace
{

//! The library's heap limit for the context.
const u32 HEAP_LIMIT_BYTES = 0x800000;
//! Native stack the scripts may use before they fail with "too much recursion"; well inside
//! the main thread's stack, also in a sanitizer build.
const size_t NATIVE_STACK_QUOTA_BYTES = 1024 * 1024;
const u32 DEFAULT_RUN_TIME_LIMIT_MS = 10000;

JSClass GlobalClass = { "global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr };

//! The engine that owns the thread's context; the library allows one context per thread.
CSpidermonkeyScriptEngine* EngineWithContext = nullptr;

IScriptErrorListener* ErrorListener = nullptr;
u32 RandomSeed = 0;
//! 0: DEFAULT_RUN_TIME_LIMIT_MS.
u32 RunTimeLimitMs = 0;
ITimer* ScriptClock = nullptr;

//! The library hands every reading of the system clock for dates through here, in microseconds.
double readScriptClock(double systemMicroseconds, JSContext*)
{
	return ScriptClock ? double(ScriptClock->getRealTime()) * 1000.0 : systemMicroseconds;
}

void initializeLibraryOnce()
{
	static bool initialized = false;
	if (initialized)
		return;
	initialized = JS_Init();
	// Contexts are gone by then: each engine destroys its own.
	if (initialized)
		std::atexit(&JS_ShutDown);
}

//! A context that failed to take kept library code is unusable; the second one compiles the code.
JSContext* createContextWithLibraryFunctions()
{
	for (int attempt = 0; attempt < 2; ++attempt)
	{
		JSContext* context = JS_NewContext(HEAP_LIMIT_BYTES);
		if (!context)
			return nullptr;
		if (initializeSelfHostedCode(context))
			return context;
		JS_DestroyContext(context);
	}
	return nullptr;
}

CSpidermonkeyScriptEngine* getEngine(JSContext* context)
{
	return static_cast<CSpidermonkeyScriptEngine*>(JS_GetContextPrivate(context));
}


//! Reports where the script stood when its run was ended, once per run: the run unwinds
//! through every native and every interrupt check that sees the deadline passed.
void reportRunEnded(CSpidermonkeyScriptEngine* engine, JSContext* context)
{
	SScriptContext* script = engine->getContext();
	if (script->RunEndReported)
		return;
	script->RunEndReported = true;
	JS::AutoFilename fileName;
	unsigned line = 0;
	JS::DescribeScriptedCaller(context, &fileName, &line);
	c8 text[REPORT_BUFFER_BYTES];
	std::snprintf(text, sizeof(text), "%s:%u:ran longer than %u ms and was ended", fileName.get() ? fileName.get() : "script",
		line, script->Watchdog->getLimit());
	engine->reportError(text);
}

//! Ends the running script once the watchdog's deadline passed.
bool interruptWhenExpired(JSContext* context)
{
	CSpidermonkeyScriptEngine* engine = getEngine(context);
	if (!engine || !engine->getContext() || !engine->getContext()->Watchdog || !engine->getContext()->Watchdog->expired())
		return true;
	reportRunEnded(engine, context);
	return false;
}

//! Every registered function runs this: it finds the native of the function called and runs it
//! with the call's arguments and result in the engine.
bool dispatchNativeCall(JSContext* context, unsigned argc, JS::Value* vp)
{
	JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
	CSpidermonkeyScriptEngine* engine = getEngine(context);
	// Natives read their arguments through the device's file system.
	if (!engine || !engine->getDevice())
		return false;
	SScriptContext* script = engine->getContext();
	JSObject* callee = &args.callee();
	ScriptNativeFunction native = nullptr;
	for (const std::unique_ptr<SNativeEntry>& entry : script->Natives)
		if (entry->Function.get() == callee)
		{
			native = entry->Native;
			break;
		}
	if (!native)
		return false;
	// The result shares its slot with the callee: set only after the search.
	args.rval().setUndefined();
	SNativeCall call = { &args };
	// A native may run script code that calls natives again; each finds its own call.
	SNativeCall* outer = engine->exchangeNativeCall(&call);
	native(engine);
	engine->exchangeNativeCall(outer);
	// A deadline that passed while the native ran was seen by no interrupt check: the run ends
	// here, reported as a script's own loop is, and no script may catch that.
	if (script->Watchdog->expired())
	{
		JS_ClearPendingException(context);
		reportRunEnded(engine, context);
		return false;
	}
	// An exception raised while the arguments were read (a throwing getter) goes on to the script.
	return !JS_IsExceptionPending(context);
}


} // end anonymous namespace

CSpidermonkeyScriptEngine::CSpidermonkeyScriptEngine(IrrlichtDevice* device, ondix::ISoundEngine* soundEngine,
	bool registerBuiltIns, bool reportAllExceptions)
	: Device(device), SoundEngine(soundEngine), SceneManager(0), ReportAllExceptions(reportAllExceptions), IdCounter(-1), Context(0), CurrentCall(0)
{
	if (SoundEngine)
		SoundEngine->grab();
	if (!createContext())
		return;
	if (RandomSeed)
	{
		const core::stringc seeding = core::stringc(getSeededRandomPrelude()) + "(" + core::stringc(RandomSeed) + ");";
		executeCode(seeding.c_str(), "script");
	}
	if (registerBuiltIns)
	{
		executeCode(getVectorPrelude(), "script");
		registerSceneNodeFunctions();
	}
}

CSpidermonkeyScriptEngine::~CSpidermonkeyScriptEngine()
{
	setSceneManager(0);
	destroyContext();
	if (SoundEngine)
		SoundEngine->drop();
}

bool CSpidermonkeyScriptEngine::createContext()
{
	if (EngineWithContext)
	{
		log("Another script engine is running: this one runs no scripts.");
		return false;
	}
	initializeLibraryOnce();
	JSContext* context = createContextWithLibraryFunctions();
	if (!context)
		return false;
	JS_SetNativeStackQuota(context, NATIVE_STACK_QUOTA_BYTES);
	JS::RealmOptions options;
	JS::RootedObject global(context, JS_NewGlobalObject(context, &GlobalClass, nullptr, JS::FireOnNewGlobalHook, options));
	if (!global)
	{
		JS_DestroyContext(context);
		return false;
	}
	Context = new SScriptContext();
	Context->Context = context;
	Context->Global.reset(new JS::PersistentRootedObject(context, global));
	Context->PreviousRealm = JS::EnterRealm(context, global);
	Context->Watchdog.reset(new CScriptWatchdog(context, RunTimeLimitMs ? RunTimeLimitMs : DEFAULT_RUN_TIME_LIMIT_MS));
	JS_SetContextPrivate(context, this);
	JS_AddInterruptCallback(context, &interruptWhenExpired);
	EngineWithContext = this;
	if (!JS::InitRealmStandardClasses(context))
	{
		destroyContext();
		return false;
	}
	return true;
}

void CSpidermonkeyScriptEngine::destroyContext()
{
	if (!Context)
		return;
	JSContext* context = Context->Context;
	Context->Watchdog.reset();
	Context->Natives.clear();
	JS::LeaveRealm(context, Context->PreviousRealm);
	Context->Global.reset();
	JS_SetContextPrivate(context, nullptr);
	JS_DestroyContext(context);
	delete Context;
	Context = 0;
	EngineWithContext = nullptr;
}

void CSpidermonkeyScriptEngine::setRunTimeLimit(u32 milliseconds)
{
	if (Context)
		Context->Watchdog->setLimit(milliseconds);
}

SNativeCall* CSpidermonkeyScriptEngine::exchangeNativeCall(SNativeCall* call)
{
	SNativeCall* previous = CurrentCall;
	CurrentCall = call;
	return previous;
}

void CSpidermonkeyScriptEngine::log(const c8* text) const
{
	if (Device && Device->getLogger())
		Device->getLogger()->log(text, ELL_INFORMATION);
}

void CSpidermonkeyScriptEngine::reportError(const c8* text) const
{
	log(text);
	if (ErrorListener)
		ErrorListener->onScriptError(text);
}

void CSpidermonkeyScriptEngine::setSceneManager(scene::ISceneManager* sceneManager)
{
	if (sceneManager)
		sceneManager->grab();
	if (SceneManager)
		SceneManager->drop();
	SceneManager = sceneManager;
}

scene::ISceneManager* CSpidermonkeyScriptEngine::getSceneManager()
{
	if (SceneManager)
		return SceneManager;
	return Device ? Device->getSceneManager() : 0;
}

void CSpidermonkeyScriptEngine::collectGarbage()
{
	if (Context)
		JS_MaybeGC(Context->Context);
}


void CSpidermonkeyScriptEngine::registerFunction(ScriptNativeFunction native, const c8* name)
{
	registerFunction(native, name, 0, 0);
}

void CSpidermonkeyScriptEngine::registerFunction(ScriptNativeFunction native, const c8* name, s32 reserved, s32 reservedFlags)
{
	if (!Context || !native || !name)
		return;
	JSContext* context = Context->Context;
	JS::RootedObject global(context, *Context->Global);
	JSFunction* function = JS_DefineFunction(context, global, name, &dispatchNativeCall, 0, 0);
	if (!function)
	{
		JS_ClearPendingException(context);
		return;
	}
	Context->Natives.emplace_back(new SNativeEntry(context, JS_GetFunctionObject(function), native));
}

void CSpidermonkeyScriptEngine::registerSceneNodeFunctions()
{
	registerSceneNodeScriptFunctions(this);
}

} // end namespace irr

void setScriptErrorListener(IScriptErrorListener* listener)
{
	irr::ErrorListener = listener;
}

void setScriptRandomSeed(irr::u32 seed)
{
	irr::RandomSeed = seed;
}

void setScriptRunTimeLimit(irr::u32 milliseconds)
{
	irr::RunTimeLimitMs = milliseconds;
}

void setScriptClock(irr::ITimer* clock)
{
	irr::ScriptClock = clock;
	JS::SetReduceMicrosecondTimePrecisionCallback(clock ? &irr::readScriptClock : nullptr);
}
