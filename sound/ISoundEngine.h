#ifndef ONDIX_I_SOUND_ENGINE_H
#define ONDIX_I_SOUND_ENGINE_H

#include "sound/IRefCounted.h"
#include "sound/IAudioStreamLoader.h"
#include "sound/IFileFactory.h"
#include "sound/ISound.h"
#include "sound/ISoundLogReceiver.h"
#include "sound/ISoundMixedOutputReceiver.h"
#include "sound/ISoundSource.h"

#include <vector3d.h>

namespace ondix
{

//! The sound engine: sources by name, the sounds playing from them, the listener.
class ISoundEngine : public virtual IRefCounted
{
public:
	virtual const char* getDriverName() = 0;

	//! Plays a file in 2D. Answers the sound (grabbed for the caller) only when keepHandle,
	//! startPaused or effects asks for it; otherwise the engine owns it and answers null.
	virtual ISound* startSound(const char* fileName, bool looped = false, bool startPaused = false,
		bool keepHandle = false, E_STREAM_MODE mode = ESM_AUTO_DETECT, bool effects = false) = 0;
	virtual ISound* startSound(ISoundSource* source, bool looped = false, bool startPaused = false,
		bool keepHandle = false, bool effects = false) = 0;
	//! The same in 3D at a position.
	virtual ISound* startSoundAt(const char* fileName, const irr::core::vector3df& position, bool looped = false,
		bool startPaused = false, bool keepHandle = false, E_STREAM_MODE mode = ESM_AUTO_DETECT,
		bool effects = false) = 0;
	virtual ISound* startSoundAt(ISoundSource* source, const irr::core::vector3df& position, bool looped = false,
		bool startPaused = false, bool keepHandle = false, bool effects = false) = 0;

	virtual void stopEverything() = 0;
	virtual void pauseEverything(bool paused = true) = 0;

	//! The source of exactly that name; with create, a new one when there is none.
	virtual ISoundSource* findSource(const char* name, bool create = true) = 0;
	virtual ISoundSource* sourceAt(irr::s32 index) = 0;
	virtual irr::s32 sourceCount() = 0;
	virtual ISoundSource* createSourceFromFile(const char* fileName, E_STREAM_MODE mode = ESM_AUTO_DETECT,
		bool preload = true) = 0;
	//! With copy the source keeps its own copy of the bytes; otherwise they must outlive it.
	virtual ISoundSource* createSourceFromMemory(const void* data, irr::s32 size, const char* name,
		bool copy = true) = 0;
	virtual ISoundSource* createSourceFromSamples(const void* data, const SAudioFormat& format,
		const char* name) = 0;
	virtual ISoundSource* createSourceAlias(ISoundSource* source, const char* aliasName) = 0;
	virtual void dropSource(ISoundSource* source) = 0;
	virtual void dropSource(const char* name) = 0;
	virtual void dropAllSources() = 0;

	virtual void setMasterVolume(irr::f32 volume) = 0;
	virtual irr::f32 getMasterVolume() = 0;
	virtual void setListener(const irr::core::vector3df& position, const irr::core::vector3df& lookDirection,
		const irr::core::vector3df& velocity = irr::core::vector3df(0, 0, 0),
		const irr::core::vector3df& up = irr::core::vector3df(0, 1, 0)) = 0;
	//! The update of an engine without its own thread; does nothing when it has one.
	virtual void pump() = 0;
	virtual bool isPlaying(const char* name) = 0;
	virtual bool isPlaying(ISoundSource* source) = 0;
	virtual void stopSource(ISoundSource* source) = 0;
	virtual void addStreamLoader(IAudioStreamLoader* loader) = 0;
	virtual bool runsOwnThread() = 0;
	virtual void addFileOpener(IFileFactory* factory) = 0;
	virtual void setDefaultMinDistance(irr::f32 distance) = 0;
	virtual irr::f32 getDefaultMinDistance() = 0;
	virtual void setDefaultMaxDistance(irr::f32 distance) = 0;
	virtual irr::f32 getDefaultMaxDistance() = 0;
	//! Stored clamped to 0..10.
	virtual void setRolloff(irr::f32 rolloff) = 0;
	virtual irr::f32 getRolloff() = 0;
	virtual void setDopplerParameters(irr::f32 factor = 1.0f, irr::f32 distanceFactor = 1.0f) = 0;
	//! Loads the plug-ins of a directory; answers whether one loaded.
	virtual bool loadPlugins(const char* path) = 0;
	virtual void* getInternalData() = 0;
	//! Not grabbed; null removes it.
	virtual bool setMixedOutputReceiver(ISoundMixedOutputReceiver* receiver) = 0;
	//! Every library log line also goes to the receiver (grabbed); null removes it.
	virtual void setLogReceiver(ISoundLogReceiver* receiver) = 0;
};

} // end namespace ondix

#endif
