#ifndef HX_C_MOVIE_DECODER_H
#define HX_C_MOVIE_DECODER_H

#include "movie/CMovieContainer.h"
#include "movie/CMovieExchange.h"
#include "movie/CMoviePictureDecoder.h"
#include "movie/CMovieSoundDecoder.h"

#include <atomic>
#include <deque>
#include <memory>
#include <thread>

//! Reads and decodes a movie on a thread of its own, ahead of what is shown and heard, and
//! hands the results over through the exchange. Looping starts the file again and times its
//! pictures and sound on from where the last loop ended. Only that thread touches the
//! container and the decoders once it runs.
class CMovieDecoder
{
public:
	//! Takes the container; the exchange is grabbed. Check isOpen.
	CMovieDecoder(const SMediaLibraries& media, std::unique_ptr<CMovieContainer> container, CMovieExchange* exchange,
		irr::core::dimension2du outputSize, const SMovieLimits& limits);
	//! Stops the thread and waits for it.
	~CMovieDecoder();
	CMovieDecoder(const CMovieDecoder&) = delete;
	CMovieDecoder& operator=(const CMovieDecoder&) = delete;

	bool isOpen() const { return Pictures.isOpen(); }
	const irr::core::stringc& getFailure() const { return Pictures.getFailure(); }

	void start();
	void setLooped(bool looped) { Looped = looped; }

	//! The thread's work, also run on the caller's thread by tests and the fuzzer: it
	//! returns once the movie ended or stopping was asked for.
	void run();

private:
	//! One step; false when nothing could be done.
	bool step();
	bool stepPictures();
	bool stepReading();
	//! At the end of the file: loops or ends; false when it ended.
	bool endOfFile();
	void clearQueuedPackets();

	const SMediaLibraries& Media;
	std::unique_ptr<CMovieContainer> Container;
	CMovieExchange* Exchange;
	const SMovieLimits Limits;
	CMoviePictureDecoder Pictures;
	std::unique_ptr<CMovieSoundDecoder> Sound;
	std::thread Thread;
	std::atomic<bool> Looped{ false };

	std::deque<AVPacket*> QueuedPackets;
	irr::u64 QueuedPacketBytes = 0;
	bool Holding = false;
	bool PicturesDrained = false;
	bool ReadingEnded = false;
	bool DrainSent = false;
	irr::u32 PicturesThisLoop = 0;
	irr::u64 PicturesGiven = 0;
	irr::s64 LoopEndUs = 0;
	bool Ended = false;
};

#endif
