/*
 * Implements a file-backed sound source that learns its audio format only when asked and decides
 * for each playback whether to stream from the file or decode it all into buffered samples that
 * later playbacks share. The public methods here take the context's recursive lock, so the private
 * helpers (openStream, learnFormat, decidesToStream, loadSamples, setSamples) run under it.
 * createPlaybackStream is the central path: it uses the buffer if one exists, otherwise it opens
 * the file through the context, records the format, and either returns that stream or decodes it
 * into memory. Unplayable remembers a failed open until forceReloadAtNextUse clears it.
 */
#include "sound/COndixSoundSource.h"
#include "sound/COndixBufferedSamplesAudioStream.h"

#include <vector>

using namespace irr;

namespace ondix
{

typedef std::lock_guard<std::recursive_mutex> SHold;

COndixSoundSource::COndixSoundSource(const char* name, COndixSourceContext* context, E_STREAM_MODE mode)
	: Name(name), Context(context), StreamMode(mode), ForcedStreamingThreshold(2000000), DefaultVolume(1.0f),
	  DefaultMinDistance(-1.0f), DefaultMaxDistance(-1.0f), FormatKnown(false), SeekingSupported(false), Unplayable(false), Samples(0)
{
	// Grabbed so that the shared lock, loaders and openers stay valid as long as this source does;
	// the destructor drops it.
	Context->grab();
}

COndixSoundSource::~COndixSoundSource()
{
	if (Samples)
		Samples->drop();
	Context->drop();
}

void COndixSoundSource::setStreamMode(E_STREAM_MODE mode)
{
	SHold hold(getLock());
	StreamMode = mode;
}

E_STREAM_MODE COndixSoundSource::getStreamMode()
{
	SHold hold(getLock());
	return StreamMode;
}

s32 COndixSoundSource::getPlayLength()
{
	SHold hold(getLock());
	learnFormat();
	// An unknown frame count or sample rate, including when the file could not be opened, answers
	// -1 instead of dividing by zero.
	if (Format.FrameCount <= 0 || Format.SampleRate <= 0)
		return -1;
	// Widened to s64 so that FrameCount * 1000 cannot overflow; for example, 88,200 frames at
	// 44,100 Hz give 2,000 ms.
	return s32(s64(Format.FrameCount) * 1000 / Format.SampleRate);
}

SAudioFormat COndixSoundSource::getAudioFormat()
{
	SHold hold(getLock());
	learnFormat();
	return Format;
}

bool COndixSoundSource::getIsSeekingSupported()
{
	SHold hold(getLock());
	learnFormat();
	return SeekingSupported;
}

void COndixSoundSource::setDefaultVolume(f32 volume)
{
	SHold hold(getLock());
	// Clamped to [0, 1]: 1.5 becomes 1.0 and -0.2 becomes 0.
	DefaultVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

f32 COndixSoundSource::getDefaultVolume()
{
	SHold hold(getLock());
	return DefaultVolume;
}

void COndixSoundSource::setDefaultMinDistance(f32 distance)
{
	SHold hold(getLock());
	DefaultMinDistance = distance;
}

f32 COndixSoundSource::getDefaultMinDistance()
{
	SHold hold(getLock());
	// A non-positive own value (initially -1) means unset, so the context's current default is
	// used instead.
	return DefaultMinDistance > 0.0f ? DefaultMinDistance : Context->DefaultMinDistance;
}

void COndixSoundSource::setDefaultMaxDistance(f32 distance)
{
	SHold hold(getLock());
	DefaultMaxDistance = distance;
}

f32 COndixSoundSource::getDefaultMaxDistance()
{
	SHold hold(getLock());
	return DefaultMaxDistance > 0.0f ? DefaultMaxDistance : Context->DefaultMaxDistance;
}

void COndixSoundSource::forceReloadAtNextUse()
{
	SHold hold(getLock());
	// Dropping the samples and clearing both flags makes the next use reopen the file, learn its
	// format again, and retry a file that failed before.
	setSamples(0);
	FormatKnown = false;
	Unplayable = false;
}

void COndixSoundSource::setForcedStreamingThreshold(s32 bytes)
{
	SHold hold(getLock());
	ForcedStreamingThreshold = bytes;
}

s32 COndixSoundSource::getForcedStreamingThreshold()
{
	SHold hold(getLock());
	return ForcedStreamingThreshold;
}

COndixBufferedSamples* COndixSoundSource::getSampleData()
{
	SHold hold(getLock());
	return Samples;
}

void COndixSoundSource::setSamples(COndixBufferedSamples* samples)
{
	// Grabbing before dropping keeps the object alive when the same samples are passed in again.
	if (samples)
		samples->grab();
	if (Samples)
		Samples->drop();
	Samples = samples;
	if (Samples)
	{
		// A buffer always knows its format and can always seek, so both are taken from it.
		Format = Samples->getFormat();
		FormatKnown = true;
		SeekingSupported = true;
	}
}

IFileReader* COndixSoundSource::openReader()
{
	return Context->openFile(Name.c_str());
}

IAudioStream* COndixSoundSource::openStream()
{
	// A file that could not be played is not opened (nor logged) again until a reload.
	if (Unplayable)
		return 0;
	IFileReader* reader = openReader();
	IAudioStream* stream = reader ? Context->createStream(reader) : 0;
	if (reader)
		reader->drop();
	// This is set on any failure, including when there is no reader at all.
	Unplayable = stream == 0;
	return stream;
}

void COndixSoundSource::learnFormat()
{
	// On failure FormatKnown stays false, so Format keeps whatever it held and the next call tries
	// again.
	if (FormatKnown)
		return;
	IAudioStream* stream = openStream();
	if (!stream)
		return;
	Format = stream->getFormat();
	SeekingSupported = stream->isSeekingSupported();
	FormatKnown = true;
	stream->drop();
}

bool COndixSoundSource::decidesToStream(const SAudioFormat& format)
{
	const bool lengthKnown = format.FrameCount > 0;
	const long long bytes = format.getSampleDataSize();
	// An unknown length, more than PRELOAD_CEILING bytes, or streaming mode always streams.
	if (!lengthKnown || bytes > PRELOAD_CEILING || StreamMode == ESM_STREAMING)
		return true;
	if (StreamMode == ESM_AUTO_DETECT)
		return bytes >= AUTO_PRELOAD_LIMIT;
	// Any other mode streams only past a positive threshold: with the default 2,000,000, a sound
	// of 3,000,000 bytes is streamed and logged.
	if (ForcedStreamingThreshold > 0 && ForcedStreamingThreshold < bytes)
	{
		Context->getLogger()->log("No streaming was specified, but forcing to play sound streamed "
								  "(See ISoundSource::setForcedStreamingThreshold)",
			Name.c_str());
		return true;
	}
	return false;
}

void COndixSoundSource::loadSamples(IAudioStream* stream, const SAudioFormat& format)
{
	const s32 bytesPerFrame = format.getBytesPerFrame();
	// The buffer is sized for the whole length the format states and then filled 4,096 frames at a
	// time.
	std::vector<u8> bytes(size_t(format.getSampleDataSize()));
	s32 framesRead = 0;
	while (framesRead < format.FrameCount)
	{
		const s32 wanted = format.FrameCount - framesRead < 4096 ? format.FrameCount - framesRead : 4096;
		const s32 got = stream->readFrames(bytes.data() + size_t(framesRead) * size_t(bytesPerFrame), wanted);
		if (got <= 0)
			break;
		framesRead += got;
	}
	// This trims the buffer to what was delivered: a stream that ends after 10,000 of 12,000
	// frames keeps 10,000 frames' worth of bytes.
	bytes.resize(size_t(framesRead) * size_t(bytesPerFrame));
	COndixBufferedSamples* samples = new COndixBufferedSamples(format, std::move(bytes));
	setSamples(samples);
	// setSamples holds its own reference, so dropping the one from new leaves this source as the
	// owner.
	samples->drop();
}

IAudioStream* COndixSoundSource::createPlaybackStream()
{
	SHold hold(getLock());
	if (Samples)
		return new COndixBufferedSamplesAudioStream(Samples);
	IAudioStream* stream = openStream();
	if (!stream)
		return 0;
	// The format is refreshed on every open, because the file may have changed since
	// forceReloadAtNextUse.
	Format = stream->getFormat();
	SeekingSupported = stream->isSeekingSupported();
	FormatKnown = true;
	if (decidesToStream(Format))
		return stream;
	loadSamples(stream, Format);
	stream->drop();
	// The file stream is already dropped, so the caller only receives a stream over the new
	// buffer.
	return new COndixBufferedSamplesAudioStream(Samples);
}

void COndixSoundSource::preload()
{
	SHold hold(getLock());
	// This does nothing when a buffer already exists or streaming is asked for.
	if (Samples || StreamMode == ESM_STREAMING)
		return;
	// In auto mode a large file may still come back as a file stream; it is dropped unused, but
	// the format has been learned.
	if (IAudioStream* stream = createPlaybackStream())
		stream->drop();
}

} // end namespace ondix
