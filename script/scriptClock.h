#ifndef HX_SCRIPT_CLOCK_H
#define HX_SCRIPT_CLOCK_H

namespace irr
{
class ITimer;
}

//! Date.now() and new Date() of every script engine answer clock's real time, as milliseconds
//! since 1 January 1970, instead of the system clock's; null gives the system clock back.
//! The clock is not grabbed.
void setScriptClock(irr::ITimer* clock);

#endif
