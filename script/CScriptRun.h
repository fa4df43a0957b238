#ifndef HX_C_SCRIPT_RUN_H
#define HX_C_SCRIPT_RUN_H

#include "script/spidermonkeyContext.h"

//! Marks one run of script code for the watchdog; nested runs belong to the outermost.
class CScriptRun
{
public:
	explicit CScriptRun(SScriptContext* context) : Context(context)
	{
		if (Context->RunDepth++ > 0)
			return;
		Context->RunEndReported = false;
		Context->Watchdog->beginRun();
	}
	~CScriptRun()
	{
		if (--Context->RunDepth == 0)
			Context->Watchdog->endRun();
	}

private:
	SScriptContext* Context;
};

#endif
