#ifndef HX_VESK_SOUND_KINDS_H
#define HX_VESK_SOUND_KINDS_H

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

namespace ondix
{
class ISoundEngine;
}

//! Registers the sound node factory on sceneManager; its nodes play through soundEngine (may
//! be null: they stay silent).
void registerSoundNodeKinds(irr::scene::ISceneManager* sceneManager, ondix::ISoundEngine* soundEngine);

//! Adds the sound actions to those every action list makes; they play through the services'
//! sound engine of the time they are made. Once per process is enough; later calls do nothing.
void registerSoundActionKinds();

//! The services' sound engine, or null.
ondix::ISoundEngine* getServicesSoundEngine();

#endif
