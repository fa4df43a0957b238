/*
 * Plays shared preloaded samples by copying from a byte offset of its own, so several streams can
 * read one buffer independently.
 */
#include "sound/COndixBufferedSamplesAudioStream.h"

#include <cstring>

using namespace irr;

namespace ondix
{

COndixBufferedSamplesAudioStream::COndixBufferedSamplesAudioStream(COndixBufferedSamples* samples)
	: Samples(samples), ReadOffset(0)
{
	// The reference keeps the shared samples alive as long as this stream exists.
	Samples->grab();
}

COndixBufferedSamplesAudioStream::~COndixBufferedSamplesAudioStream()
{
	Samples->drop();
}

bool COndixBufferedSamplesAudioStream::setPosition(s32 frame)
{
	// A position equal to FrameCount is accepted and leaves nothing to read.
	if (frame < 0 || frame > Samples->getFormat().FrameCount)
		return false;
	ReadOffset = frame * Samples->getFormat().getBytesPerFrame();
	return true;
}

s32 COndixBufferedSamplesAudioStream::readFrames(void* buffer, s32 frameCount)
{
	const s32 bytesPerFrame = Samples->getFormat().getBytesPerFrame();
	if (frameCount <= 0 || bytesPerFrame <= 0)
		return 0;
	const s64 wanted = s64(frameCount) * bytesPerFrame;
	const s64 left = Samples->getByteCount() - ReadOffset;
	// Copies only whole frames and no more than remain, so once the end is reached it returns 0.
	const s32 frames = s32((wanted < left ? wanted : left) / bytesPerFrame);
	std::memcpy(buffer, Samples->getData() + ReadOffset, size_t(frames) * size_t(bytesPerFrame));
	ReadOffset += frames * bytesPerFrame;
	return frames;
}

} // end namespace ondix
