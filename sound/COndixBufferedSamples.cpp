/*
 * Takes ownership of decoded bytes, trims them to whole frames, and derives the frame count from
 * their size.
 */
#include "sound/COndixBufferedSamples.h"

namespace ondix
{

COndixBufferedSamples::COndixBufferedSamples(const SAudioFormat& format, std::vector<irr::u8>&& bytes)
	: Format(format), Bytes(std::move(bytes))
{
	const irr::s32 bytesPerFrame = Format.getBytesPerFrame();
	// For example, 10 bytes of 16-bit stereo (4 per frame) give 2 frames and are cut to 8 bytes; a
	// zero frame size gives no frames.
	Format.FrameCount = bytesPerFrame > 0 ? irr::s32(Bytes.size() / size_t(bytesPerFrame)) : 0;
	Bytes.resize(size_t(Format.FrameCount) * size_t(bytesPerFrame > 0 ? bytesPerFrame : 0));
}

} // end namespace ondix
