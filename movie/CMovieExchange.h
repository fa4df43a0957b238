#ifndef HX_C_MOVIE_EXCHANGE_H
#define HX_C_MOVIE_EXCHANGE_H

#include "movie/SMovieLimits.h"
#include "sound/IRefCounted.h"

#include <irrString.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

//! What a movie's decoder thread hands over: the decoded pictures, converted for the texture,
//! to the main thread, and the decoded sound to the sound engine's mixer. Every member is
//! guarded by one lock; the decoder waits while nothing is asked of it, and the others wait
//! for it only when the timing is exact (a fixed clock), each wait bounded.
//! Times are microseconds of the movie, counted on over its loops; sound is 16-bit stereo at
//! SOUND_RATE, indexed by frame from the movie's start.
class CMovieExchange : public ondix::IRefCounted
{
public:
	static const irr::s32 SOUND_RATE = 44100;

	CMovieExchange(const SMovieLimits& limits, irr::u32 pictureBytes, bool hasSound, bool exactTiming);

	// The decoder's side.
	//! Waits until stopping is asked for, a picture fits (when the decoder has pictures to
	//! give) or the sound runs low (when it has sound to give).
	void waitForDemand(bool picturesPending, bool soundPending);
	bool isStopRequested() const;
	bool hasPictureRoom() const;
	bool wantsSound() const;
	//! The movie time shown by now; pictures before it are not needed.
	irr::s64 getShownTime() const;
	bool isTimingExact() const { return ExactTiming; }
	//! A buffer of the picture size to fill, taken from those given back.
	std::vector<irr::u8> takeBuffer();
	void pushPicture(irr::s64 timeUs, std::vector<irr::u8>&& pixels);
	//! The pictures are complete; the last one is shown until endUs.
	void endPictures(irr::s64 endUs);
	//! The next sound frames belong at that index: a gap is filled with silence, sound beyond
	//! it is cut.
	void setSoundWriteIndex(irr::s64 frameIndex);
	irr::s64 getSoundWriteIndex() const;
	//! Frames beyond the limit of kept sound are dropped.
	void appendSound(const irr::s16* frames, irr::s32 count);
	void endSound();
	//! Nothing more comes; reason is told once by the main thread.
	void fail(const irr::c8* reason);

	// The main thread's side.
	void requestStop();
	//! Takes the pictures due at timeUs; the latest of them is swapped into pixels. With exact
	//! timing it first waits until the decoder is past timeUs. Answers whether one was taken.
	bool takeDuePicture(irr::s64 timeUs, std::vector<irr::u8>& pixels);
	//! Waits (at most the limit) for the first picture; false when none comes.
	bool waitForFirstPicture();
	//! No picture is left to show at timeUs.
	bool havePicturesEnded(irr::s64 timeUs) const;
	//! The decoder's failure, once; false when there is none to tell.
	bool takeFailure(irr::core::stringc& reason);

	// The mixer's side.
	//! Fills count frames: missing ones are silent (with exact timing they are waited for
	//! first). Fewer only at the end of the sound.
	irr::s32 readSound(irr::s16* frames, irr::s32 count);

private:
	typedef std::unique_lock<std::mutex> SLock;

	struct SPicture
	{
		irr::s64 TimeUs;
		std::vector<irr::u8> Pixels;
	};

	bool isPastLocked(irr::s64 timeUs) const;
	irr::s64 getSoundEndLocked() const;
	bool isSoundReadyLocked(irr::s64 endIndex) const;
	void compactSoundLocked();

	const SMovieLimits Limits;
	const irr::u32 PictureBytes;
	const bool HasSound;
	const bool ExactTiming;
	const irr::s64 SoundAheadFrames;
	const irr::s64 MaxSoundFrames;

	mutable std::mutex Lock;
	std::condition_variable DecoderWake;
	std::condition_variable ConsumerWake;
	bool StopRequested = false;
	bool Failed = false;
	bool FailureTold = false;
	irr::core::stringc Failure;

	std::deque<SPicture> Pictures;
	std::vector<std::vector<irr::u8>> FreeBuffers;
	irr::s64 ShownTimeUs = 0;
	bool PicturesEnded = false;
	irr::s64 PicturesEndUs = 0;

	std::vector<irr::s16> Sound;
	irr::s64 SoundStart = 0;
	irr::s64 SoundWriteIndex = 0;
	irr::s64 SoundReadIndex = 0;
	bool SoundEnded = false;
};

#endif
