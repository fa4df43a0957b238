#ifndef HX_I_SCRIPT_ERROR_LISTENER_H
#define HX_I_SCRIPT_ERROR_LISTENER_H

#include <irrTypes.h>

//! Hears of every script error a script engine reports (compile errors, uncaught exceptions,
//! calls of names that are no function, runs ended for taking too long) right after it was
//! logged, so that a host can tell them from the other lines of the log.
class IScriptErrorListener
{
public:
	virtual ~IScriptErrorListener() {}

	//! text: the logged line, "file:line:message".
	virtual void onScriptError(const irr::c8* text) = 0;
};

//! Every script engine of the process tells listener (not grabbed; null: nobody) of the
//! errors it reports, also those of scripts run while a player starts.
void setScriptErrorListener(IScriptErrorListener* listener);

#endif
