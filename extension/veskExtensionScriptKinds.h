#ifndef HX_VESK_EXTENSION_SCRIPT_KINDS_H
#define HX_VESK_EXTENSION_SCRIPT_KINDS_H

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

//! Registers the factory of behaviours written in script on sceneManager, and adds the action
//! written in script to those action lists make unless it is there already.
void registerExtensionScriptKinds(irr::scene::ISceneManager* sceneManager);

#endif
