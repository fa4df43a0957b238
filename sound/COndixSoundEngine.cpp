/*
 * Keeps the engine's named sources in a list sorted by name, plus the active sounds, the listener
 * and the master volume, all under one recursive lock that lets locked methods call each other.
 * startSound and startSoundAt find or create a source, and startSoundOf builds a stream, a
 * resampler and a sound from it. The update pass runs either from the engine's own thread or from
 * pump(). It removes finished sounds, refreshes each sound's 3D values, calls mixAfterUpdate, and
 * only then tells stop receivers. Sounds that have stop receivers wait in StoppedSounds until they
 * have been told.
 */
#include "sound/COndixSoundEngine.h"
#include "sound/COndixAudioStreamLoaderMOD.h"
#include "sound/COndixAudioStreamLoaderOGG.h"
#include "sound/COndixAudioStreamLoaderWAV.h"
#include "sound/COndixMemorySoundSource.h"
#include "sound/COndixPurePCMSoundSource.h"
#include "sound/COndixSoundSourceAlias.h"
#include "sound/ondixPlugins.h"
#include "sound/ondixVersion.h"
#include "sound/soundNumbers.h"

#include <chrono>
#include <cstring>

using namespace irr;

namespace ondix
{
namespace
{

typedef std::lock_guard<std::recursive_mutex> SHold;

u32 getMilliseconds()
{
	// Milliseconds since an arbitrary start, truncated to 32 bits. Unsigned subtraction in pump
	// still gives the right elapsed time across a wrap.
	return u32(std::chrono::duration_cast<std::chrono::milliseconds>(
		std::chrono::steady_clock::now().time_since_epoch()).count());
}

} // end anonymous namespace

COndixSoundEngine::COndixSoundEngine(s32 options, u32 updateIntervalMs, COndixLogger* logger)
	: Options(options), Logger(logger), Context(new COndixSourceContext(logger)), MasterVolume(1.0f), Rolloff(1.0f),
	  SourceRemovalDepth(0), UpdateIntervalMs(updateIntervalMs), LastPumpTime(0), StopRequested(false),
	  ShuttingDown(false)
{
	// The logger reference is held for the engine's lifetime and is dropped last in the
	// destructor.
	Logger->grab();
	Logger->log("Ondix sound library version", ONDIX_VERSION);
	IAudioStreamLoader* loaders[] = { new COndixAudioStreamLoaderWAV(Logger), new COndixAudioStreamLoaderOGG(Logger),
		new COndixAudioStreamLoaderMOD };
	// Each built-in loader is handed to the context, and then the reference from new is given up.
	for (IAudioStreamLoader* loader : loaders)
	{
		Context->addStreamLoader(loader);
		loader->drop();
	}
	if (Options & ESEO_LOAD_PLUGINS)
		loadPlugins(getPluginDirectory().c_str());
}

COndixSoundEngine::~COndixSoundEngine()
{
	// Set first, so that startSoundOf refuses new sounds while teardown runs, including sounds
	// started by stop receivers.
	ShuttingDown = true;
	// The thread is joined before the sources are dropped, so update never runs while the lists
	// are being emptied.
	stopUpdateThread();
	dropAllSources();
	{
		SHold hold(getLock());
		tellStoppedSounds();
	}
	Context->clear();
	Context->drop();
	closePlugins(PluginHandles);
	Logger->drop();
}

void COndixSoundEngine::startUpdateThread()
{
	// Returns early when the engine has no thread of its own or its thread is already running, so
	// repeated calls start at most one thread.
	if (!runsOwnThread() || UpdateThread.joinable())
		return;
	UpdateThread = std::thread([this]() {
		while (!StopRequested)
		{
			update();
			// The sleep happens outside the lock, which lets other threads use the engine between
			// passes.
			std::this_thread::sleep_for(std::chrono::milliseconds(UpdateIntervalMs));
		}
	});
}

void COndixSoundEngine::stopUpdateThread()
{
	// StopRequested stays set, so a thread started after this point would leave its loop at once.
	StopRequested = true;
	if (UpdateThread.joinable())
		UpdateThread.join();
}

void COndixSoundEngine::update()
{
	SHold hold(getLock());
	// The index only advances when nothing was erased, because erasing shifts the next sound into
	// slot i.
	for (u32 i = 0; i < ActiveSounds.size();)
	{
		COndixSound* sound = ActiveSounds[i];
		if (sound->isFinished())
		{
			ActiveSounds.erase(i);
			// A sound with a receiver keeps the active list's reference while it waits in
			// StoppedSounds. A sound without one has that reference dropped here.
			if (sound->hasStopReceiver())
				StoppedSounds.push_back(sound);
			else
				sound->drop();
			continue;
		}
		sound->update3D(Listener, MasterVolume, (Options & ESEO_LINEAR_ROLLOFF) != 0);
		++i;
	}
	// Mixing comes after the 3D refresh, so it uses this pass's effective volumes.
	mixAfterUpdate();
	tellStoppedSounds();
}

void COndixSoundEngine::tellStoppedSounds()
{
	// A receiver may start or stop sounds, so the list is taken over first.
	core::array<COndixSound*> stopped;
	stopped.swap(StoppedSounds);
	// Inside dropSource and dropAllSources the cause is source removal. stopEverything and
	// stopSource, which run outside any removal, report ESEC_SOUND_FINISHED_PLAYING.
	const E_STOP_EVENT_CAUSE cause =
		SourceRemovalDepth > 0 ? ESEC_SOUND_STOPPED_BY_SOURCE_REMOVAL : ESEC_SOUND_FINISHED_PLAYING;
	for (u32 i = 0; i < stopped.size(); ++i)
	{
		stopped[i]->tellStopReceiver(cause);
		// This drops the reference that StoppedSounds took over from the active list.
		stopped[i]->drop();
	}
}

void COndixSoundEngine::pump()
{
	if (runsOwnThread())
		return;
	const u32 now = getMilliseconds();
	// Updates are spaced at least 11 ms apart, and a LastPumpTime of 0 lets the first call
	// through. For example, with the last update at 1000, a call at 1005 is skipped and a call at
	// 1011 runs.
	if (LastPumpTime != 0 && now - LastPumpTime < 11)
		return;
	LastPumpTime = now;
	update();
}

ISound* COndixSoundEngine::startSound(const char* fileName, bool looped, bool startPaused, bool keepHandle,
	E_STREAM_MODE mode, bool effects)
{
	SHold hold(getLock());
	// An existing source of that name is reused. Otherwise one is created from the file without
	// preloading.
	ISoundSource* source = findSource(fileName, false);
	if (!source && fileName)
		source = createSourceFromFile(fileName, mode, false);
	return startSoundOf(source, 0, looped, startPaused, keepHandle, effects);
}

ISound* COndixSoundEngine::startSound(ISoundSource* source, bool looped, bool startPaused, bool keepHandle,
	bool effects)
{
	return startSoundOf(source, 0, looped, startPaused, keepHandle, effects);
}

ISound* COndixSoundEngine::startSoundAt(const char* fileName, const core::vector3df& position, bool looped,
	bool startPaused, bool keepHandle, E_STREAM_MODE mode, bool effects)
{
	SHold hold(getLock());
	ISoundSource* source = findSource(fileName, false);
	if (!source && fileName)
		source = createSourceFromFile(fileName, mode, false);
	return startSoundOf(source, &position, looped, startPaused, keepHandle, effects);
}

ISound* COndixSoundEngine::startSoundAt(ISoundSource* source, const core::vector3df& position, bool looped,
	bool startPaused, bool keepHandle, bool effects)
{
	return startSoundOf(source, &position, looped, startPaused, keepHandle, effects);
}

ISound* COndixSoundEngine::startSoundOf(ISoundSource* source, const core::vector3df* position, bool looped,
	bool startPaused, bool keepHandle, bool effects)
{
	if (!source || ShuttingDown)
		return 0;
	SHold hold(getLock());
	// A source that yields no stream yields no sound.
	IAudioStream* stream = source->createPlaybackStream();
	if (!stream)
		return 0;
	COndixSoftwareStreamResampler* resampler = new COndixSoftwareStreamResampler(stream, getOutputRate());
	// The resampler grabbed the stream, and the sound grabbed the resampler. These drops leave the
	// sound as their only owner.
	stream->drop();
	COndixSound* sound = new COndixSound(source, resampler, Context, getOutputRate(), looped, position != 0);
	resampler->drop();
	if (position)
		sound->setPosition(*position);
	sound->setVolume(source->getDefaultVolume());
	// Computing the effective values here keeps the first mix from using the default volume of 1.
	sound->update3D(Listener, MasterVolume, (Options & ESEO_LINEAR_ROLLOFF) != 0);
	if (!startPaused)
		sound->setIsPaused(false);
	ActiveSounds.push_back(sound);
	// The active list owns one reference. A handle is returned only when asked for, or when the
	// sound starts paused or has effects. The caller must drop that extra reference.
	if (!keepHandle && !startPaused && !effects)
		return 0;
	sound->grab();
	return sound;
}

void COndixSoundEngine::removeSounds(ISoundSource* source)
{
	SHold hold(getLock());
	for (u32 i = 0; i < ActiveSounds.size();)
	{
		COndixSound* sound = ActiveSounds[i];
		// A null source matches every sound.
		if (source && sound->getSoundSource() != source)
		{
			++i;
			continue;
		}
		// Stopping releases the stream first, so receivers see the sound as finished.
		sound->stop();
		ActiveSounds.erase(i);
		if (sound->hasStopReceiver())
			StoppedSounds.push_back(sound);
		else
			sound->drop();
	}
}

void COndixSoundEngine::stopEverything()
{
	SHold hold(getLock());
	removeSounds(0);
	tellStoppedSounds();
}

void COndixSoundEngine::stopSource(ISoundSource* source)
{
	if (!source)
		return;
	SHold hold(getLock());
	removeSounds(source);
	tellStoppedSounds();
}

void COndixSoundEngine::pauseEverything(bool paused)
{
	SHold hold(getLock());
	for (u32 i = 0; i < ActiveSounds.size(); ++i)
		ActiveSounds[i]->setIsPaused(paused);
}

s32 COndixSoundEngine::findSourceIndex(const char* name) const
{
	// This binary search relies on Sources being ordered by strcmp. Every insertion goes through
	// addSource, which keeps that order.
	s32 low = 0, high = s32(Sources.size()) - 1;
	while (low <= high)
	{
		const s32 middle = (low + high) / 2;
		const int order = std::strcmp(Sources[middle]->getName(), name);
		if (order == 0)
			return middle;
		if (order < 0)
			low = middle + 1;
		else
			high = middle - 1;
	}
	return -1;
}

void COndixSoundEngine::addSource(ISoundSource* source)
{
	u32 at = 0;
	// A linear scan for the first name that is not smaller keeps the list sorted. Callers check
	// beforehand that the name is new.
	while (at < Sources.size() && std::strcmp(Sources[at]->getName(), source->getName()) < 0)
		++at;
	Sources.insert(source, at);
}

ISoundSource* COndixSoundEngine::findSource(const char* name, bool create)
{
	if (!name)
		return 0;
	SHold hold(getLock());
	const s32 index = findSourceIndex(name);
	if (index >= 0)
		return Sources[index];
	if (!create)
		return 0;
	ISoundSource* source = new COndixSoundSource(name, Context, ESM_AUTO_DETECT);
	addSource(source);
	return source;
}

ISoundSource* COndixSoundEngine::sourceAt(s32 index)
{
	SHold hold(getLock());
	return index >= 0 && index < s32(Sources.size()) ? Sources[index] : 0;
}

s32 COndixSoundEngine::sourceCount()
{
	SHold hold(getLock());
	return s32(Sources.size());
}

bool COndixSoundEngine::isNewSourceName(const char* name)
{
	// This does not lock. Every caller already holds the engine lock.
	if (findSourceIndex(name) < 0)
		return true;
	Logger->log("Cannot add sound source, it exists already", name);
	return false;
}

ISoundSource* COndixSoundEngine::createSourceFromFile(const char* fileName, E_STREAM_MODE mode, bool preload)
{
	if (!fileName)
		return 0;
	SHold hold(getLock());
	if (!isNewSourceName(fileName))
		return 0;
	COndixSoundSource* source = new COndixSoundSource(fileName, Context, mode);
	addSource(source);
	if (preload && mode != ESM_STREAMING)
		source->preload();
	return source;
}

bool COndixSoundEngine::canAddSourceFromMemory(const void* data, s64 size, const char* name)
{
	if (!name)
		return false;
	if (!data || size <= 0)
	{
		Logger->log("Cannot add sound source from empty memory", name);
		return false;
	}
	return isNewSourceName(name);
}

ISoundSource* COndixSoundEngine::createSourceFromMemory(const void* data, s32 size, const char* name, bool copy)
{
	SHold hold(getLock());
	if (!canAddSourceFromMemory(data, size, name))
		return 0;
	ISoundSource* source = new COndixMemorySoundSource(data, size, name, copy, Context);
	addSource(source);
	return source;
}

ISoundSource* COndixSoundEngine::createSourceFromSamples(const void* data, const SAudioFormat& format,
	const char* name)
{
	SHold hold(getLock());
	// Empty data or a zero size is rejected before the sample rate is checked.
	if (!canAddSourceFromMemory(data, format.getSampleDataSize(), name))
		return 0;
	// A rate the resampler cannot play would yield a source that never produces sound, so it is
	// refused up front.
	if (!isPlayableSampleRate(format.SampleRate))
	{
		Logger->log("Cannot add sound source of an unsupported sample rate", name);
		return 0;
	}
	ISoundSource* source = new COndixPurePCMSoundSource(data, format, name, Context);
	addSource(source);
	return source;
}

ISoundSource* COndixSoundEngine::createSourceAlias(ISoundSource* source, const char* aliasName)
{
	if (!source || !aliasName)
		return 0;
	SHold hold(getLock());
	if (!isNewSourceName(aliasName))
		return 0;
	ISoundSource* alias = new COndixSoundSourceAlias(source, aliasName);
	addSource(alias);
	return alias;
}

void COndixSoundEngine::dropSource(ISoundSource* source)
{
	if (!source)
		return;
	SHold hold(getLock());
	const s32 index = findSourceIndex(source->getName());
	// Found by name, then compared by identity, so another object that has the same name is left
	// alone.
	if (index < 0 || Sources[index] != source)
		return;
	// A counter rather than a flag, so the cause stays source removal until the outermost removal
	// ends.
	++SourceRemovalDepth;
	removeSounds(source);
	// Receivers are told while the source is still registered and before its reference is dropped.
	tellStoppedSounds();
	Sources.erase(u32(index));
	source->drop();
	--SourceRemovalDepth;
}

void COndixSoundEngine::dropSource(const char* name)
{
	SHold hold(getLock());
	ISoundSource* source = findSource(name, false);
	if (!source)
	{
		Logger->log("Cannot find sound source to remove", name);
		return;
	}
	dropSource(source);
}

void COndixSoundEngine::dropAllSources()
{
	SHold hold(getLock());
	++SourceRemovalDepth;
	removeSounds(0);
	tellStoppedSounds();
	for (u32 i = 0; i < Sources.size(); ++i)
		Sources[i]->drop();
	Sources.clear();
	--SourceRemovalDepth;
}

void COndixSoundEngine::setMasterVolume(f32 volume)
{
	if (!isUsableSoundNumber(volume, "a master volume", Logger))
		return;
	SHold hold(getLock());
	const bool changed = volume != MasterVolume;
	MasterVolume = volume;
	// Without its own thread, the engine updates at once so sounds pick up the new volume without
	// waiting for pump.
	if (changed && !runsOwnThread())
		update();
}

f32 COndixSoundEngine::getMasterVolume()
{
	SHold hold(getLock());
	return MasterVolume;
}

void COndixSoundEngine::setListener(const core::vector3df& position, const core::vector3df& lookDirection,
	const core::vector3df& velocity, const core::vector3df& up)
{
	SHold hold(getLock());
	Listener.Position = position;
	Listener.LookDirection = lookDirection;
	Listener.Velocity = velocity;
	// Sounds read the listener only during the update pass, so a change is heard from the next
	// pass on.
	Listener.Up = up;
}

bool COndixSoundEngine::isPlaying(const char* name)
{
	SHold hold(getLock());
	// findSource locks again, which the recursive mutex allows.
	return isPlaying(findSource(name, false));
}

bool COndixSoundEngine::isPlaying(ISoundSource* source)
{
	if (!source)
		return false;
	SHold hold(getLock());
	for (u32 i = 0; i < ActiveSounds.size(); ++i)
		if (ActiveSounds[i]->getSoundSource() == source)
			return true;
	return false;
}

s32 COndixSoundEngine::getActiveSoundCount()
{
	SHold hold(getLock());
	return s32(ActiveSounds.size());
}

void COndixSoundEngine::addStreamLoader(IAudioStreamLoader* loader)
{
	Context->addStreamLoader(loader);
}

void COndixSoundEngine::addFileOpener(IFileFactory* factory)
{
	Context->addFileOpener(factory);
}

void COndixSoundEngine::setDefaultMinDistance(f32 distance)
{
	SHold hold(getLock());
	// Zero is accepted as a minimum distance, but the maximum must be positive. Rejected values
	// leave the default unchanged.
	if (distance >= 0.0f)
		Context->DefaultMinDistance = distance;
}

f32 COndixSoundEngine::getDefaultMinDistance()
{
	SHold hold(getLock());
	return Context->DefaultMinDistance;
}

void COndixSoundEngine::setDefaultMaxDistance(f32 distance)
{
	SHold hold(getLock());
	if (distance > 0.0f)
		Context->DefaultMaxDistance = distance;
}

f32 COndixSoundEngine::getDefaultMaxDistance()
{
	SHold hold(getLock());
	return Context->DefaultMaxDistance;
}

void COndixSoundEngine::setRolloff(f32 rolloff)
{
	SHold hold(getLock());
	// Kept within 0 to 10. For example, 12 becomes 10.
	Rolloff = core::clamp(rolloff, 0.0f, 10.0f);
}

f32 COndixSoundEngine::getRolloff()
{
	SHold hold(getLock());
	return Rolloff;
}

void COndixSoundEngine::setDopplerParameters(f32, f32)
{
	// Sounds keep their pitch whatever moves: there is no doppler shift in this library.
}

bool COndixSoundEngine::loadPlugins(const char* path)
{
	return loadPluginsFrom(path, this, PluginHandles, Logger);
}

bool COndixSoundEngine::setMixedOutputReceiver(ISoundMixedOutputReceiver*)
{
	// This base engine does no mixing of its own, so there is no mixed data to hand out.
	Logger->log("Error: This sound driver does not support MixedDataOutputReceivers. Use a software driver.");
	return false;
}

void COndixSoundEngine::setLogReceiver(ISoundLogReceiver* receiver)
{
	Logger->setReceiver(receiver);
}

} // end namespace ondix
