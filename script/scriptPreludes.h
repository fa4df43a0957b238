#ifndef HX_SCRIPT_PRELUDES_H
#define HX_SCRIPT_PRELUDES_H

//! The global constructor vector3d with add, substract, getLength, normalize and toString.
const char* getVectorPrelude();

//! A function expression that, called with a seed, makes Math.random a generator started there.
const char* getSeededRandomPrelude();

//! The player's script texts, run in this order after its functions are registered: frame
//! functions, HTTP callbacks, shader callbacks.
const char* getFrameEventPrelude();
const char* getHttpCallbackPrelude();
const char* getShaderCallbackPrelude();

#endif
