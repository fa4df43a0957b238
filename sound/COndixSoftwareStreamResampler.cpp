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
	//! One block of source frames as 16-bit samples, interleaved when stereo.
	s16 Block[BLOCK_FRAMES * 2];
	//! The source's bytes of one block of 8-bit frames.
	u8 Raw[BLOCK_FRAMES * 2];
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
	// 16-bit samples come little-endian, as this machine keeps them: they are read in place.
	if (state.Format.SampleFormat != ESF_U8)
		return state.Stream->readFrames(state.Block, COndixSoftwareStreamResampler::BLOCK_FRAMES);
	const s32 frames = state.Stream->readFrames(state.Raw, COndixSoftwareStreamResampler::BLOCK_FRAMES);
	for (s32 i = 0; i < frames * state.Format.ChannelCount; ++i)
		state.Block[i] = s16((s32(state.Raw[i]) - 128) * 256);
	return frames > 0 ? frames : 0;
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
		std::memset(state.Block, 0, sizeof(s16) * 2 * INTERPOLATION_LEAD);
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

//! A volume as the 16.16 factor the mixing applies: one that is not positive is silence, and
//! one beyond what a sample can take is as loud as a sample gets.
s32 toFixedGain(f32 volume)
{
	const f32 LOUDEST = 32767.0f;
	if (!(volume > 0.0f))
		return 0;
	return s32((volume < LOUDEST ? volume : LOUDEST) * 65536.0f + 0.5f);
}

} // end anonymous namespace

COndixSoftwareStreamResampler::COndixSoftwareStreamResampler(IAudioStream* stream, s32 outputRate)
	: Stream(stream), OutputRate(outputRate > 0 ? outputRate : 1), State(new SState)
{
	if (Stream)
		Format = Stream->getFormat();
	// A stream of a rate no sound uses, as a plug-in's may claim, would freeze the
	// interpolation: it gives nothing.
	if (!isPlayableSampleRate(Format.SampleRate))
		Stream = 0;
	if (Stream)
		Stream->grab();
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
	dumb_reset_resampler_16(&State->Resampler, State->Block, Format.ChannelCount == 2 ? 2 : 1, 0, 0, frames);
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
	if (!Stream || frameCount <= 0)
		return 0;
	const float step = speed * float(Format.SampleRate) / float(OutputRate);
	// The volume the resampler applies has 8 bits for 16-bit input: it only brings the result
	// back from 24 to 16 bits (exactly), and the sound's own volume is applied here.
	const s32 left = toFixedGain(leftVolume), right = toFixedGain(rightVolume);
	s32 mixed = 0;
	while (mixed < frameCount)
	{
		const s32 wanted = frameCount - mixed < BLOCK_FRAMES ? frameCount - mixed : BLOCK_FRAMES;
		std::memset(State->Mixed, 0, sizeof(sample_t) * 2 * size_t(wanted));
		const s32 produced = s32(Format.ChannelCount == 2
				? dumb_resample_16_2_2(&State->Resampler, State->Mixed, wanted, 1.0f / 256, 1.0f / 256, step)
				: dumb_resample_16_1_2(&State->Resampler, State->Mixed, wanted, 1.0f / 256, 1.0f / 256, step));
		s32* target = accumulator + mixed * 2;
		if (left == 65536 && right == 65536)
			for (s32 i = 0; i < produced * 2; ++i)
				target[i] += State->Mixed[i];
		else if (left != 0 || right != 0)
			for (s32 i = 0; i < produced; ++i)
			{
				target[i * 2] += s32((s64(State->Mixed[i * 2]) * left) >> 16);
				target[i * 2 + 1] += s32((s64(State->Mixed[i * 2 + 1]) * right) >> 16);
			}
		mixed += produced;
		if (produced < wanted)
			break;
	}
	return mixed;
}

bool COndixSoftwareStreamResampler::seek(s32 sourceFrame)
{
	if (!Stream || !Stream->setPosition(sourceFrame))
		return false;
	restart();
	return true;
}

} // end namespace ondix
