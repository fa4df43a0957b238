#ifndef ONDIX_C_ONDIX_SOUND_SOURCE_H
#define ONDIX_C_ONDIX_SOUND_SOURCE_H

#include "sound/COndixBufferedSamples.h"
#include "sound/COndixSourceContext.h"
#include "sound/ISoundSource.h"

#include <irrString.h>

namespace ondix
{

//! A source read from a file of its name.
class COndixSoundSource : public ISoundSource
{
public:
	COndixSoundSource(const char* name, COndixSourceContext* context, E_STREAM_MODE mode);
	~COndixSoundSource() override;

	const char* getName() override { return Name.c_str(); }
	void setStreamMode(E_STREAM_MODE mode) override;
	E_STREAM_MODE getStreamMode() override;
	irr::s32 getPlayLength() override;
	SAudioFormat getAudioFormat() override;
	bool getIsSeekingSupported() override;
	void setDefaultVolume(irr::f32 volume) override;
	irr::f32 getDefaultVolume() override;
	void setDefaultMinDistance(irr::f32 distance) override;
	irr::f32 getDefaultMinDistance() override;
	void setDefaultMaxDistance(irr::f32 distance) override;
	irr::f32 getDefaultMaxDistance() override;
	void forceReloadAtNextUse() override;
	void setForcedStreamingThreshold(irr::s32 bytes) override;
	irr::s32 getForcedStreamingThreshold() override;
	COndixBufferedSamples* getSampleData() override;
	IAudioStream* createPlaybackStream() override;

	//! Decodes the whole file into memory now, unless the stream mode says to stream it.
	void preload();

	//! Short sounds, below this many bytes of samples, are decoded once in auto mode.
	static const irr::s32 AUTO_PRELOAD_LIMIT = 512001;
	//! No sound is decoded into memory beyond this, whatever its mode asks.
	static const irr::s32 PRELOAD_CEILING = 64 * 1024 * 1024;

protected:
	//! A reader over the source's bytes, or null (logged) when there are none.
	virtual IFileReader* openReader();
	void setSamples(COndixBufferedSamples* samples);
	std::recursive_mutex& getLock() { return Context->getLock(); }

private:
	//! A stream over the source's file; null (logged the first time) when it cannot be played.
	IAudioStream* openStream();
	//! Opens the file once to learn its format.
	void learnFormat();
	bool decidesToStream(const SAudioFormat& format);
	void loadSamples(IAudioStream* stream, const SAudioFormat& format);

	irr::core::stringc Name;
	COndixSourceContext* Context;
	E_STREAM_MODE StreamMode;
	irr::s32 ForcedStreamingThreshold;
	irr::f32 DefaultVolume;
	irr::f32 DefaultMinDistance;
	irr::f32 DefaultMaxDistance;
	SAudioFormat Format;
	bool FormatKnown;
	bool SeekingSupported;
	bool Unplayable;
	COndixBufferedSamples* Samples;
};

} // end namespace ondix

#endif
