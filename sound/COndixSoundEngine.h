#ifndef ONDIX_C_ONDIX_SOUND_ENGINE_H
#define ONDIX_C_ONDIX_SOUND_ENGINE_H

#include "sound/COndixSound.h"
#include "sound/COndixSourceContext.h"
#include "sound/ISoundEngine.h"
#include "sound/SListener.h"

#include <irrArray.h>

#include <atomic>
#include <thread>

namespace ondix
{

//! Creation options of an engine.
enum E_SOUND_ENGINE_OPTIONS
{
	ESEO_MULTI_THREADED = 0x01,
	ESEO_LOAD_PLUGINS = 0x04,
	ESEO_PRINT_DEBUG_INFO_TO_DEBUGGER = 0x10,
	ESEO_PRINT_DEBUG_INFO_TO_STDOUT = 0x20,
	ESEO_LINEAR_ROLLOFF = 0x40,
	ESEO_DEFAULT_OPTIONS = 0x3D
};

//! Everything of an engine that no device needs: sources, sounds, listener, the update and
//! its thread. Derived engines start the thread at the end of their construction and stop
//! it first thing in their destructor, so that the update never runs on a half-built or
//! half-destroyed engine.
class COndixSoundEngine : public ISoundEngine
{
public:
	~COndixSoundEngine() override;

	ISound* startSound(const char* fileName, bool looped = false, bool startPaused = false, bool keepHandle = false,
		E_STREAM_MODE mode = ESM_AUTO_DETECT, bool effects = false) override;
	ISound* startSound(ISoundSource* source, bool looped = false, bool startPaused = false, bool keepHandle = false,
		bool effects = false) override;
	ISound* startSoundAt(const char* fileName, const irr::core::vector3df& position, bool looped = false,
		bool startPaused = false, bool keepHandle = false, E_STREAM_MODE mode = ESM_AUTO_DETECT,
		bool effects = false) override;
	ISound* startSoundAt(ISoundSource* source, const irr::core::vector3df& position, bool looped = false,
		bool startPaused = false, bool keepHandle = false, bool effects = false) override;
	void stopEverything() override;
	void pauseEverything(bool paused = true) override;
	ISoundSource* findSource(const char* name, bool create = true) override;
	ISoundSource* sourceAt(irr::s32 index) override;
	irr::s32 sourceCount() override;
	ISoundSource* createSourceFromFile(const char* fileName, E_STREAM_MODE mode = ESM_AUTO_DETECT,
		bool preload = true) override;
	ISoundSource* createSourceFromMemory(const void* data, irr::s32 size, const char* name,
		bool copy = true) override;
	ISoundSource* createSourceFromSamples(const void* data, const SAudioFormat& format, const char* name) override;
	ISoundSource* createSourceAlias(ISoundSource* source, const char* aliasName) override;
	void dropSource(ISoundSource* source) override;
	void dropSource(const char* name) override;
	void dropAllSources() override;
	void setMasterVolume(irr::f32 volume) override;
	irr::f32 getMasterVolume() override;
	void setListener(const irr::core::vector3df& position, const irr::core::vector3df& lookDirection,
		const irr::core::vector3df& velocity = irr::core::vector3df(0, 0, 0),
		const irr::core::vector3df& up = irr::core::vector3df(0, 1, 0)) override;
	void pump() override;
	bool isPlaying(const char* name) override;
	bool isPlaying(ISoundSource* source) override;
	void stopSource(ISoundSource* source) override;
	void addStreamLoader(IAudioStreamLoader* loader) override;
	bool runsOwnThread() override { return (Options & ESEO_MULTI_THREADED) != 0; }
	void addFileOpener(IFileFactory* factory) override;
	void setDefaultMinDistance(irr::f32 distance) override;
	irr::f32 getDefaultMinDistance() override;
	void setDefaultMaxDistance(irr::f32 distance) override;
	irr::f32 getDefaultMaxDistance() override;
	void setRolloff(irr::f32 rolloff) override;
	irr::f32 getRolloff() override;
	void setDopplerParameters(irr::f32 factor = 1.0f, irr::f32 distanceFactor = 1.0f) override;
	bool loadPlugins(const char* path) override;
	void* getInternalData() override { return 0; }
	bool setMixedOutputReceiver(ISoundMixedOutputReceiver* receiver) override;
	void setLogReceiver(ISoundLogReceiver* receiver) override;

	//! Whether a device works; an engine that answers false is dropped by its creation.
	virtual bool hasWorkingDevice() const { return true; }
	//! The rate at which sounds are rendered.
	virtual irr::s32 getOutputRate() const { return 44100; }
	irr::s32 getActiveSoundCount();
	COndixLogger* getLogger() const { return Logger; }
	//! One update, as the thread or pump run it: finished sounds leave, the others follow the
	//! listener; then the stop receivers are told. Derived engines mix in between (mixAfterUpdate).
	void update();

protected:
	COndixSoundEngine(irr::s32 options, irr::u32 updateIntervalMs, COndixLogger* logger);

	std::recursive_mutex& getLock() { return Context->getLock(); }
	virtual void mixAfterUpdate() {}
	void startUpdateThread();
	//! Ends the update thread and waits for it; safe to call more than once.
	void stopUpdateThread();
	//! The sounds that play now, for the mixer; only while holding the lock.
	const irr::core::array<COndixSound*>& getActiveSounds() const { return ActiveSounds; }

private:
	ISound* startSoundOf(ISoundSource* source, const irr::core::vector3df* position, bool looped, bool startPaused,
		bool keepHandle, bool effects);
	void addSource(ISoundSource* source);
	irr::s32 findSourceIndex(const char* name) const;
	//! Whether no source has the name yet; logs when one has.
	bool isNewSourceName(const char* name);
	//! Whether there are bytes, a name and no source of that name yet; logs why not.
	bool canAddSourceFromMemory(const void* data, irr::s64 size, const char* name);
	//! Stops and removes the sounds of source (all sounds for null).
	void removeSounds(ISoundSource* source);
	void tellStoppedSounds();

	irr::s32 Options;
	COndixLogger* Logger;
	COndixSourceContext* Context;
	irr::core::array<ISoundSource*> Sources;
	irr::core::array<COndixSound*> ActiveSounds;
	irr::core::array<COndixSound*> StoppedSounds;
	irr::core::array<void*> PluginHandles;
	SListener Listener;
	irr::f32 MasterVolume;
	irr::f32 Rolloff;
	irr::s32 SourceRemovalDepth;
	irr::u32 UpdateIntervalMs;
	irr::u32 LastPumpTime;
	std::atomic<bool> StopRequested;
	std::atomic<bool> ShuttingDown;
	std::thread UpdateThread;
};

} // end namespace ondix

#endif
