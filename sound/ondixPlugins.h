#ifndef ONDIX_PLUGINS_H
#define ONDIX_PLUGINS_H

#include "sound/COndixLogger.h"

#include <irrArray.h>
#include <irrString.h>

namespace ondix
{

class ISoundEngine;

//! Plug-ins come only from the directory of the running executable: loading them from the
//! working directory would let whatever folder the player is started in inject code.
irr::core::stringc getPluginDirectory();

//! Loads every plug-in of a directory (files "oxp….so") that is not loaded yet and calls its
//! ondixPluginInit(engine, version); keeps the library handles. Answers whether one loaded.
bool loadPluginsFrom(const char* directory, ISoundEngine* engine, irr::core::array<void*>& handles,
	COndixLogger* logger);

void closePlugins(irr::core::array<void*>& handles);

} // end namespace ondix

#endif
