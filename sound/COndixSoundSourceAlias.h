/*
 * Declares a source that answers with its own name and passes every other query and setting to a
 * target source. A setting changed through the alias therefore changes the target, and so it
 * changes what every other name for that target reports.
 */
#ifndef ONDIX_C_ONDIX_SOUND_SOURCE_ALIAS_H
#define ONDIX_C_ONDIX_SOUND_SOURCE_ALIAS_H

#include "sound/ISoundSource.h"

#include <irrString.h>

namespace ondix
{

//! A second name for a source: everything but the name is the target's.
class COndixSoundSourceAlias : public ISoundSource
{
public:
	// The target must not be null, because the constructor grabs it at once.
	COndixSoundSourceAlias(ISoundSource* target, const char* name);
	~COndixSoundSourceAlias() override;

	const char* getName() override { return Name.c_str(); }
	void setStreamMode(E_STREAM_MODE mode) override { Target->setStreamMode(mode); }
	E_STREAM_MODE getStreamMode() override { return Target->getStreamMode(); }
	irr::s32 getPlayLength() override { return Target->getPlayLength(); }
	SAudioFormat getAudioFormat() override { return Target->getAudioFormat(); }
	bool getIsSeekingSupported() override { return Target->getIsSeekingSupported(); }
	void setDefaultVolume(irr::f32 volume) override { Target->setDefaultVolume(volume); }
	irr::f32 getDefaultVolume() override { return Target->getDefaultVolume(); }
	void setDefaultMinDistance(irr::f32 distance) override { Target->setDefaultMinDistance(distance); }
	irr::f32 getDefaultMinDistance() override { return Target->getDefaultMinDistance(); }
	void setDefaultMaxDistance(irr::f32 distance) override { Target->setDefaultMaxDistance(distance); }
	irr::f32 getDefaultMaxDistance() override { return Target->getDefaultMaxDistance(); }
	void forceReloadAtNextUse() override { Target->forceReloadAtNextUse(); }
	void setForcedStreamingThreshold(irr::s32 bytes) override { Target->setForcedStreamingThreshold(bytes); }
	irr::s32 getForcedStreamingThreshold() override { return Target->getForcedStreamingThreshold(); }
	COndixBufferedSamples* getSampleData() override { return Target->getSampleData(); }
	// Streams come from the target, so samples decoded through either name are shared.
	IAudioStream* createPlaybackStream() override { return Target->createPlaybackStream(); }

private:
	ISoundSource* Target;
	// The name is copied, so the caller's string need not outlive the alias.
	irr::core::stringc Name;
};

} // end namespace ondix

#endif
