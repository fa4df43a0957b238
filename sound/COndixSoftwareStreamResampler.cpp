#include "sound/COndixSoftwareStreamResampler.h"

#include <dumb.h>

#include <cstring>

using namespace irr;

namespace ondix
{

struct COndixSoftwareStreamResampler::SState
{
	IAudioStream* Stream;
	SAudioFormat Format;
	//! One block of source frames as 32-bit samples, interleaved when stereo.
	sample_t Block[BLOCK_FRAMES * 2];
	//! Raw source bytes of one block, at most two channels of 16 bits.
	u8 Raw[BLOCK_FRAMES * 4];
	sample_t Mixed[BLOCK_FRAMES * 2];
	DUMB_RESAMPLER Resampler;
	//! Whether the silent frames after the source's end were handed out.
	bool TailGiven;
};

namespace
{

typedef COndixSoftwareStreamResampler::SState SResamplerState;

//! The interpolation runs this many source frames ahead of what it writes, so the source's
//! last frames come out only while it reads as many silent frames after them.
const s32 INTERPOLATION_LEAD = 2;

//! Reads the next block of the source; answers the frames it holds.
s32 fillBlock(SResamplerState& state)
{
	if (!state.Stream || state.Format.ChannelCount < 1 || state.Format.ChannelCount > 2)
		return 0;
	const s32 frames = state.Stream->readFrames(state.Raw, COndixSoftwareStreamResampler::BLOCK_FRAMES);
	if (frames <= 0)
		return 0;
	const s32 samples = frames * state.Format.ChannelCount;
	if (state.Format.SampleFormat == ESF_U8)
	{
		for (s32 i = 0; i < samples; ++i)
			state.Block[i] = (sample_t(state.Raw[i]) - 128) * 256;
	}
	else
	{
		for (s32 i = 0; i < samples; ++i)
			state.Block[i] = s16(u16(state.Raw[i * 2] | (state.Raw[i * 2 + 1] << 8)));
	}
	return frames;
}

//! Called by the resampler when it has used up its block: the next block continues it, so
//! its interpolation history and fractional position carry over the seam.
void pickUpNextBlock(DUMB_RESAMPLER* resampler, void* data)
{
	SResamplerState& state = *static_cast<SResamplerState*>(data);
	s32 frames = fillBlock(state);
	if (frames <= 0 && !state.TailGiven)
	{
		state.TailGiven = true;
		frames = INTERPOLATION_LEAD;
		std::memset(state.Block, 0, sizeof(sample_t) * 2 * INTERPOLATION_LEAD);
	}
	if (frames <= 0)
	{
		resampler->dir = 0;
		return;
	}
	resampler->pos -= resampler->end;
	resampler->start = 0;
	resampler->end = frames;
}

} // end anonymous namespace

COndixSoftwareStreamResampler::COndixSoftwareStreamResampler(IAudioStream* stream, s32 outputRate)
	: Stream(stream), OutputRate(outputRate > 0 ? outputRate : 1), State(new SState)
{
	if (Stream)
	{
		Stream->grab();
		Format = Stream->getFormat();
	}
	State->Stream = Stream;
	State->Format = Format;
	restart();
}

COndixSoftwareStreamResampler::~COndixSoftwareStreamResampler()
{
	if (Stream)
		Stream->drop();
	delete State;
}

void COndixSoftwareStreamResampler::restart()
{
	State->TailGiven = false;
	const s32 frames = fillBlock(*State);
	dumb_reset_resampler(&State->Resampler, State->Block, Format.ChannelCount == 2 ? 2 : 1, 0, 0, frames);
	State->Resampler.pickup = &pickUpNextBlock;
	State->Resampler.pickup_data = State;
	State->Resampler.min_quality = DUMB_RQ_CUBIC;
	State->Resampler.max_quality = DUMB_RQ_CUBIC;
}

s32 COndixSoftwareStreamResampler::read(s16* destination, s32 frameCount, f32 speed)
{
	s32 written = 0;
	while (written < frameCount)
	{
		const s32 wanted = frameCount - written < BLOCK_FRAMES ? frameCount - written : BLOCK_FRAMES;
		std::memset(State->Mixed, 0, sizeof(sample_t) * 2 * size_t(wanted));
		const s32 produced = mixInto(State->Mixed, wanted, speed, 1.0f, 1.0f);
		for (s32 i = 0; i < produced * 2; ++i)
		{
			const sample_t value = State->Mixed[i];
			destination[written * 2 + i] = s16(value > 32767 ? 32767 : (value < -32768 ? -32768 : value));
		}
		written += produced;
		if (produced < wanted)
			break;
	}
	return written;
}

s32 COndixSoftwareStreamResampler::mixInto(s32* accumulator, s32 frameCount, f32 speed, f32 leftVolume,
	f32 rightVolume)
{
	if (!Stream || frameCount <= 0 || Format.SampleRate <= 0)
		return 0;
	const float step = speed * float(Format.SampleRate) / float(OutputRate);
	// The resampler adds what it makes to what the buffer holds.
	return s32(Format.ChannelCount == 2
			? dumb_resample_2_2(&State->Resampler, accumulator, frameCount, leftVolume, rightVolume, step)
			: dumb_resample_1_2(&State->Resampler, accumulator, frameCount, leftVolume, rightVolume, step));
}

bool COndixSoftwareStreamResampler::seek(s32 sourceFrame)
{
	if (!Stream || !Stream->setPosition(sourceFrame))
		return false;
	restart();
	return true;
}

} // end namespace ondix
