#ifndef HX_SCRIPT_RUN_TIME_LIMIT_H
#define HX_SCRIPT_RUN_TIME_LIMIT_H

#include <irrTypes.h>

//! Script engines made from now on end a run that takes longer than milliseconds, as
//! CSpidermonkeyScriptEngine::setRunTimeLimit does for one engine; a program that makes its
//! player, and with it the engine, needs this to run the start-up scripts under its limit.
//! 0 gives the default of 10 seconds back.
void setScriptRunTimeLimit(irr::u32 milliseconds);

#endif
