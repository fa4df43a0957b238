/*
 * Runs a movie's decoding on its own thread. The loop reads packets from the container, queues
 * picture packets for the picture decoder and decodes sound packets at once into the exchange.
 * Each decoded picture is converted into a buffer taken from the exchange and pushed with its
 * time. When no step makes progress, the loop waits on the exchange. At the end of the file it
 * either rewinds a looped movie, shifting times by the end reached so far, or ends pictures and
 * sound in the exchange.
 */
#include "movie/CMovieDecoder.h"

#include <algorithm>

using namespace irr;

CMovieDecoder::CMovieDecoder(const SMediaLibraries& media, std::unique_ptr<CMovieContainer> container,
	CMovieExchange* exchange, core::dimension2du outputSize, const SMovieLimits& limits)
	: Media(media), Container(std::move(container)), Exchange(exchange), Limits(limits),
	  Pictures(media, Container->getPictureStream(), Container->getStartTimeUs(), outputSize, limits)
{
	Exchange->grab();
	if (const AVStream* sound = Container->getSoundStream())
		Sound.reset(new CMovieSoundDecoder(media, sound, Container->getStartTimeUs()));
	// Without a usable sound stream, the exchange is told at once that there is no sound, so
	// nothing waits for it.
	if (!Sound || !Sound->isOpen())
	{
		Sound.reset();
		Exchange->endSound();
	}
}

CMovieDecoder::~CMovieDecoder()
{
	// Stop is requested and the thread joined before the queue is freed, because the thread uses
	// the queue.
	Exchange->requestStop();
	if (Thread.joinable())
		Thread.join();
	clearQueuedPackets();
	Exchange->drop();
}

void CMovieDecoder::start()
{
	if (!Thread.joinable())
		Thread = std::thread([this]() { run(); });
}

void CMovieDecoder::clearQueuedPackets()
{
	for (AVPacket* packet : QueuedPackets)
		Media.av_packet_free(&packet);
	QueuedPackets.clear();
	QueuedPacketBytes = 0;
}

void CMovieDecoder::run()
{
	while (!Ended && !Exchange->isStopRequested())
	{
		if (step())
			continue;
		// Sound still counts as pending only while reading goes on and the queue is under its byte
		// limit.
		const bool picturesPending = Holding || !PicturesDrained;
		const bool soundPending = Sound && !ReadingEnded && QueuedPacketBytes < Limits.MaxQueuedPacketBytes;
		Exchange->waitForDemand(picturesPending, soundPending);
	}
}

bool CMovieDecoder::step()
{
	const bool pictures = stepPictures();
	const bool reading = stepReading();
	// All work is done once pictures are drained, reading has ended and no picture is held.
	if (PicturesDrained && ReadingEnded && !Holding)
		return endOfFile();
	return pictures || reading;
}

bool CMovieDecoder::stepPictures()
{
	if (Holding)
	{
		if (!Exchange->hasPictureRoom())
			return false;
		std::vector<u8> pixels = Exchange->takeBuffer();
		// A failed conversion drops the picture, but it is no longer held either way.
		if (Pictures.convert(pixels))
		{
			Exchange->pushPicture(Pictures.getTimeUs(), std::move(pixels));
			++PicturesThisLoop;
			++PicturesGiven;
		}
		Holding = false;
		return true;
	}
	if (PicturesDrained)
		return false;
	switch (Pictures.receive())
	{
	case CMoviePictureDecoder::ER_PICTURE:
		LoopEndUs = std::max(LoopEndUs, Pictures.getEndUs());
		// Behind the clock, a picture whose successor is already due is never converted.
		// A fixed clock waits for every picture instead, so each run shows the same ones.
		Holding = Exchange->isTimingExact() || Pictures.getEndUs() > Exchange->getShownTime();
		return true;
	case CMoviePictureDecoder::ER_NEEDS_PACKET:
		if (!QueuedPackets.empty())
		{
			AVPacket* packet = QueuedPackets.front();
			QueuedPackets.pop_front();
			QueuedPacketBytes -= u64(packet->size);
			Pictures.send(packet);
			Media.av_packet_free(&packet);
			return true;
		}
		if (ReadingEnded && !DrainSent)
		{
			// A null packet after the last real one makes the decoder give out what it still
			// holds; it is sent only once.
			Pictures.send(0);
			DrainSent = true;
			return true;
		}
		return false;
	case CMoviePictureDecoder::ER_DRAINED:
		PicturesDrained = true;
		return true;
	}
	return false;
}

bool CMovieDecoder::stepReading()
{
	if (ReadingEnded)
		return false;
	const bool picturesNeedPackets = !Holding && !PicturesDrained && QueuedPackets.empty();
	// Reading pauses while pictures need no packet and the queue is full, which bounds the memory
	// used by reading that is driven by sound.
	const bool soundNeedsPackets = Sound && Exchange->wantsSound() && QueuedPacketBytes < Limits.MaxQueuedPacketBytes;
	if (!picturesNeedPackets && !soundNeedsPackets)
		return false;
	AVPacket* packet = Media.av_packet_alloc();
	if (!packet || !Container->readPacket(packet))
	{
		Media.av_packet_free(&packet);
		ReadingEnded = true;
		// A null packet flushes the sound decoder at the end of the file.
		if (Sound)
			Sound->decode(0, Exchange);
		return true;
	}
	if (packet->stream_index == Container->getPictureStream()->index)
	{
		QueuedPacketBytes += u64(packet->size);
		QueuedPackets.push_back(packet);
		return true;
	}
	if (Sound)
		Sound->decode(packet, Exchange);
	Media.av_packet_free(&packet);
	return true;
}

bool CMovieDecoder::endOfFile()
{
	if (PicturesGiven == 0)
	{
		Exchange->fail("its pictures cannot be decoded");
		Ended = true;
		return false;
	}
	// A loop that gave no picture would loop for ever without showing anything.
	if (Looped && PicturesThisLoop > 0 && Container->rewind())
	{
		clearQueuedPackets();
		// Restarting from LoopEndUs makes the next loop's times follow on from where the last loop
		// ended.
		Pictures.restart(LoopEndUs);
		if (Sound)
			Sound->restart(LoopEndUs);
		PicturesThisLoop = 0;
		PicturesDrained = false;
		ReadingEnded = false;
		DrainSent = false;
		return true;
	}
	Exchange->endPictures(LoopEndUs);
	Exchange->endSound();
	Ended = true;
	return false;
}
