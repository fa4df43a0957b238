/*
 * Passes decoded pictures and sound from the decoder thread to the main thread and the mixer,
 * under one mutex and two condition variables. DecoderWake wakes the decoder when room frees up or
 * stopping is asked for; ConsumerWake wakes the consumers when pictures, sound or an end arrive.
 * Pictures wait in a deque of timed buffers whose storage is recycled through FreeBuffers. Sound
 * is one interleaved stereo vector covering frames from SoundStart, written at SoundWriteIndex and
 * read at SoundReadIndex. Consumers wait only with exact timing, and never past a DecodingWaitMs
 * deadline.
 */
#include "movie/CMovieExchange.h"

#include <algorithm>
#include <chrono>
#include <cstring>

using namespace irr;

namespace
{

std::chrono::steady_clock::time_point deadlineAfter(u32 milliseconds)
{
	return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

} // end anonymous namespace

// Frame counts come from milliseconds at SOUND_RATE: a SoundAheadMs of 500 gives 500 * 44100 /
// 1000 = 22050 frames.
CMovieExchange::CMovieExchange(const SMovieLimits& limits, u32 pictureBytes, bool hasSound, bool exactTiming)
	: Limits(limits), PictureBytes(pictureBytes), HasSound(hasSound), ExactTiming(exactTiming),
	  SoundAheadFrames(s64(limits.SoundAheadMs) * SOUND_RATE / 1000), MaxSoundFrames(s64(limits.MaxSoundMs) * SOUND_RATE / 1000)
{
	// A movie without sound counts as ended from the start, so readSound never waits for it.
	SoundEnded = !hasSound;
}

void CMovieExchange::waitForDemand(bool picturesPending, bool soundPending)
{
	SLock hold(Lock);
	// Each flag says what the decoder could give. Sound is low when fewer than SoundAheadFrames
	// frames lie between the read index and the end of what is held.
	DecoderWake.wait(hold, [this, picturesPending, soundPending]() {
		return StopRequested || (picturesPending && Pictures.size() < Limits.PicturesAhead) ||
			(soundPending && HasSound && getSoundEndLocked() - SoundReadIndex < SoundAheadFrames);
	});
}

bool CMovieExchange::isStopRequested() const
{
	SLock hold(Lock);
	return StopRequested;
}

bool CMovieExchange::hasPictureRoom() const
{
	SLock hold(Lock);
	return Pictures.size() < Limits.PicturesAhead;
}

bool CMovieExchange::wantsSound() const
{
	SLock hold(Lock);
	return HasSound && getSoundEndLocked() - SoundReadIndex < SoundAheadFrames;
}

s64 CMovieExchange::getShownTime() const
{
	SLock hold(Lock);
	return ShownTimeUs;
}

std::vector<u8> CMovieExchange::takeBuffer()
{
	SLock hold(Lock);
	std::vector<u8> buffer;
	if (!FreeBuffers.empty())
	{
		buffer.swap(FreeBuffers.back());
		FreeBuffers.pop_back();
	}
	// The lock covers only the free list; the resize, which allocates when the buffer is fresh,
	// runs unlocked.
	hold.unlock();
	buffer.resize(PictureBytes);
	return buffer;
}

void CMovieExchange::pushPicture(s64 timeUs, std::vector<u8>&& pixels)
{
	SLock hold(Lock);
	Pictures.push_back(SPicture{ timeUs, std::move(pixels) });
	ConsumerWake.notify_all();
}

void CMovieExchange::endPictures(s64 endUs)
{
	SLock hold(Lock);
	PicturesEnded = true;
	PicturesEndUs = endUs;
	ConsumerWake.notify_all();
}

s64 CMovieExchange::getSoundEndLocked() const
{
	// Two interleaved samples make one frame, so 2000 samples held from SoundStart 500 end at
	// frame 1500.
	return SoundStart + s64(Sound.size() / 2);
}

void CMovieExchange::setSoundWriteIndex(s64 frameIndex)
{
	SLock hold(Lock);
	SoundWriteIndex = frameIndex;
	const s64 end = getSoundEndLocked();
	// Example: frames 0 to 1000 are held, the mixer is at 300 and the new index is 200. Keep is
	// 300, so the buffer shrinks to 600 samples and nothing already played is lost.
	if (frameIndex < end)
	{
		// Sound that overlaps what comes next is cut where the mixer has not taken it yet.
		const s64 keep = std::max(frameIndex, SoundReadIndex);
		Sound.resize(size_t(std::max<s64>(keep - SoundStart, 0)) * 2);
	}
}

s64 CMovieExchange::getSoundWriteIndex() const
{
	SLock hold(Lock);
	return SoundWriteIndex;
}

void CMovieExchange::appendSound(const s16* frames, s32 count)
{
	SLock hold(Lock);
	s64 index = SoundWriteIndex;
	SoundWriteIndex += count;
	// Frames the mixer has passed already are of no use.
	if (index < SoundReadIndex)
	{
		// Example: index 100, reader at 150, 80 frames: 50 are skipped and 30 are written at 150.
		const s64 skipped = std::min<s64>(SoundReadIndex - index, count);
		frames += skipped * 2;
		count -= s32(skipped);
		index += skipped;
	}
	if (count <= 0)
		return;
	const s64 end = getSoundEndLocked();
	// A chunk that would put more than MaxSoundFrames ahead of the reader is dropped whole, though
	// the write index has already moved past it.
	if (index + count - SoundReadIndex > MaxSoundFrames)
		return;
	if (Sound.empty() || index < SoundStart)
	{
		// Nothing held, or a loop placing its sound before all that is held: it starts here.
		Sound.clear();
		SoundStart = index;
	}
	else if (index > end)
		Sound.resize(Sound.size() + size_t(index - end) * 2, 0);
	else if (index < end)
		Sound.resize(size_t(index - SoundStart) * 2);
	Sound.insert(Sound.end(), frames, frames + size_t(count) * 2);
	ConsumerWake.notify_all();
}

void CMovieExchange::endSound()
{
	SLock hold(Lock);
	SoundEnded = true;
	ConsumerWake.notify_all();
}

void CMovieExchange::fail(const c8* reason)
{
	SLock hold(Lock);
	if (Failed)
		return;
	Failed = true;
	Failure = reason;
	// Pictures end at the time shown so far, so havePicturesEnded turns true once the queue
	// empties; only the first reason is kept.
	PicturesEnded = true;
	PicturesEndUs = ShownTimeUs;
	SoundEnded = true;
	ConsumerWake.notify_all();
}

void CMovieExchange::requestStop()
{
	SLock hold(Lock);
	StopRequested = true;
	// No more sound comes: what is left plays out, and the sound ends after it.
	SoundEnded = true;
	DecoderWake.notify_all();
	ConsumerWake.notify_all();
}

bool CMovieExchange::isPastLocked(s64 timeUs) const
{
	// True when the decoder has queued a picture later than timeUs or nothing more will come, so
	// waiting longer gains nothing.
	return StopRequested || PicturesEnded || (!Pictures.empty() && Pictures.back().TimeUs > timeUs);
}

bool CMovieExchange::takeDuePicture(s64 timeUs, std::vector<u8>& pixels)
{
	SLock hold(Lock);
	if (timeUs > ShownTimeUs)
		ShownTimeUs = timeUs;
	// One deadline for the whole call bounds the total wait, however often it wakes.
	const std::chrono::steady_clock::time_point deadline = deadlineAfter(Limits.DecodingWaitMs);
	bool taken = false;
	for (;;)
	{
		// Pictures taken make room for the decoder to come up to the time.
		bool tookMore = false;
		while (!Pictures.empty() && Pictures.front().TimeUs <= timeUs)
		{
			// The swap hands the caller's old buffer to the front entry, which then goes back to
			// FreeBuffers. With several pictures due, pixels ends up holding the latest.
			pixels.swap(Pictures.front().Pixels);
			FreeBuffers.push_back(std::move(Pictures.front().Pixels));
			Pictures.pop_front();
			tookMore = true;
		}
		if (tookMore)
			DecoderWake.notify_all();
		taken = taken || tookMore;
		if (!ExactTiming || isPastLocked(timeUs) ||
			ConsumerWake.wait_until(hold, deadline) == std::cv_status::timeout)
			return taken;
	}
}

bool CMovieExchange::waitForFirstPicture()
{
	SLock hold(Lock);
	ConsumerWake.wait_until(hold, deadlineAfter(Limits.DecodingWaitMs),
		[this]() { return StopRequested || PicturesEnded || !Pictures.empty(); });
	// Answers whether a picture is queued, whether the wait ended on a picture, a stop, the end or
	// the deadline.
	return !Pictures.empty();
}

bool CMovieExchange::havePicturesEnded(s64 timeUs) const
{
	SLock hold(Lock);
	return PicturesEnded && Pictures.empty() && timeUs >= PicturesEndUs;
}

bool CMovieExchange::takeFailure(core::stringc& reason)
{
	SLock hold(Lock);
	if (!Failed || FailureTold)
		return false;
	FailureTold = true;
	reason = Failure;
	return true;
}

bool CMovieExchange::isSoundReadyLocked(s64 endIndex) const
{
	return StopRequested || SoundEnded || getSoundEndLocked() >= endIndex;
}

void CMovieExchange::compactSoundLocked()
{
	// Taken frames leave the buffer in large steps, so each frame is moved a bounded number of times.
	const s64 taken = std::min(SoundReadIndex, getSoundEndLocked()) - SoundStart;
	// Compacts only when at least one second of frames is taken and that is at least half of what
	// is held: with 100000 frames held, 60000 taken qualify and 40000 do not.
	if (taken < SOUND_RATE || taken * 2 < s64(Sound.size() / 2))
		return;
	Sound.erase(Sound.begin(), Sound.begin() + size_t(taken) * 2);
	SoundStart += taken;
}

s32 CMovieExchange::readSound(s16* frames, s32 count)
{
	SLock hold(Lock);
	const s64 endIndex = SoundReadIndex + count;
	if (ExactTiming)
		ConsumerWake.wait_until(hold, deadlineAfter(Limits.DecodingWaitMs), [this, endIndex]() { return isSoundReadyLocked(endIndex); });
	const s64 end = getSoundEndLocked();
	s32 given = count;
	// Short only once the sound has ended: a reader at 1000 asking for 512, with the end at 1200,
	// gets 200.
	if (SoundEnded && endIndex > end)
		given = s32(std::max<s64>(end - SoundReadIndex, 0));
	for (s32 i = 0; i < given; ++i)
	{
		const s64 index = SoundReadIndex + i;
		// Frames outside what is held, such as a gap, come out silent.
		const bool held = index >= SoundStart && index < end;
		frames[2 * i] = held ? Sound[size_t(index - SoundStart) * 2] : 0;
		frames[2 * i + 1] = held ? Sound[size_t(index - SoundStart) * 2 + 1] : 0;
	}
	SoundReadIndex += given;
	compactSoundLocked();
	// The reader moved on, which may bring the sound below SoundAheadFrames and so unblock the
	// decoder.
	DecoderWake.notify_all();
	return given;
}
