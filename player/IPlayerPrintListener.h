#ifndef HX_I_PLAYER_PRINT_LISTENER_H
#define HX_I_PLAYER_PRINT_LISTENER_H

#include <irrTypes.h>

//! Hears what the application's scripts print: the debug console shows it only to a user who
//! started the player with -debug, a host keeps it in its own log.
class IPlayerPrintListener
{
public:
	virtual ~IPlayerPrintListener() {}

	//! text: what the script printed, which may hold line ends.
	virtual void onScriptPrint(const irr::c8* text) = 0;
};

//! The script function print tells listener (not grabbed; null: nobody) what it prints, also
//! while a player starts.
void setPlayerPrintListener(IPlayerPrintListener* listener);

#endif
