#ifndef HX_PLAYER_SHADER_SCRIPT_FUNCTIONS_H
#define HX_PLAYER_SHADER_SCRIPT_FUNCTIONS_H

namespace irr
{
class IScriptEngine;
}

//! The player's shader functions: hxpCreateMaterialImpl, behind the prelude's hxpCreateMaterial,
//! and hxpSetShaderConstant for the scripts' shader callbacks.
void registerShaderScriptFunctions(irr::IScriptEngine* engine);

#endif
