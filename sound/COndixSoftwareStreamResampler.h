#ifndef ONDIX_C_ONDIX_SOFTWARE_STREAM_RESAMPLER_H
#define ONDIX_C_ONDIX_SOFTWARE_STREAM_RESAMPLER_H

#include "sound/IRefCounted.h"
#include "sound/IAudioStream.h"

namespace ondix
{

//! Reads a stream of one or two channels as 16-bit interleaved stereo at the output rate, with
//! cubic interpolation, through a block of at most 2048 source frames.
class COndixSoftwareStreamResampler : public virtual IRefCounted
{
public:
	//! stream may be null: the resampler then produces nothing.
	COndixSoftwareStreamResampler(IAudioStream* stream, irr::s32 outputRate);
	~COndixSoftwareStreamResampler() override;

	//! The source stream's format.
	const SAudioFormat& getSourceFormat() const { return Format; }

	//! Writes up to frameCount stereo frames, reading the source speed times faster than its
	//! rate; answers the frames written, fewer only at the end of the source.
	irr::s32 read(irr::s16* destination, irr::s32 frameCount, irr::f32 speed);
	//! The same, added to 32-bit interleaved stereo with a volume for each side, unclamped.
	irr::s32 mixInto(irr::s32* accumulator, irr::s32 frameCount, irr::f32 speed, irr::f32 leftVolume,
		irr::f32 rightVolume);
	//! Moves the source to a frame of its own and starts afresh there.
	bool seek(irr::s32 sourceFrame);

	static const irr::s32 BLOCK_FRAMES = 2048;

	struct SState;

private:
	void restart();

	IAudioStream* Stream;
	SAudioFormat Format;
	irr::s32 OutputRate;
	SState* State;
};

} // end namespace ondix

#endif
