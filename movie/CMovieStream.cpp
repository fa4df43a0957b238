/*
 * Plays a movie on the main thread. start runs the decoder, waits for the first picture, then
 * starts the clock and the sound. Each update copies the picture due at the clock into the texture
 * and ends the movie once no picture is left. The clock counts timer milliseconds since StartTime;
 * resuming from a pause moves StartTime on by the paused span. finish logs any decoder failure,
 * stops or releases the sound, and destroys the decoder.
 */
#include "movie/CMovieStream.h"
#include "movie/CMovieSoundSource.h"

#include <ILogger.h>
#include <ITimer.h>

#include <algorithm>
#include <cstring>

using namespace irr;

CMovieStream::CMovieStream(const c8* name, IrrlichtDevice* device, video::ITexture* texture, CMovieExchange* exchange,
	std::unique_ptr<CMovieDecoder> decoder, bool hasSound, ondix::ISoundEngine* soundEngine)
	: Name(name), Device(device), Texture(texture), Exchange(exchange), Decoder(std::move(decoder)), HasSound(hasSound),
	  SoundEngine(soundEngine)
{
	Device->grab();
	Texture->grab();
	Exchange->grab();
	if (SoundEngine)
		SoundEngine->grab();
}

CMovieStream::~CMovieStream()
{
	finish(ES_STOPPED);
	if (SoundEngine)
		SoundEngine->drop();
	Exchange->drop();
	Texture->drop();
	Device->drop();
}

u32 CMovieStream::getNow() const
{
	return Device->getTimer()->getTime();
}

s64 CMovieStream::getMovieTimeUs() const
{
	// Unsigned difference: right across the timer's wrap.
	return s64(u32(getNow() - StartTime)) * 1000;
}

bool CMovieStream::play(bool looped)
{
	if (Decoder)
		Decoder->setLooped(looped);
	switch (State)
	{
	case ES_READY:
		return start();
	case ES_PAUSED:
		// Paused from 5000 to 7000 ms, StartTime moves 2000 later, so the movie time goes on from
		// where it stopped.
		StartTime += getNow() - PausedAt;
		if (Sound)
			Sound->setIsPaused(false);
		State = ES_PLAYING;
		return true;
	case ES_PLAYING:
		return true;
	case ES_ENDED:
	case ES_STOPPED:
		break;
	}
	return false;
}

bool CMovieStream::start()
{
	Decoder->start();
	if (!Exchange->waitForFirstPicture())
	{
		// Told unless the decoder said why already.
		Exchange->fail("no picture was decoded in time");
		finish(ES_ENDED);
		return false;
	}
	StartTime = getNow();
	State = ES_PLAYING;
	showPicture();
	startSound();
	return true;
}

void CMovieStream::startSound()
{
	if (!HasSound || !SoundEngine)
		return;
	CMovieSoundSource* source = new CMovieSoundSource(Name.c_str(), Exchange, SoundEngine->getDefaultMinDistance(),
		SoundEngine->getDefaultMaxDistance());
	Sound = SoundEngine->startSound(source, false, false, true);
	source->drop();
}

void CMovieStream::update()
{
	if (State != ES_PLAYING)
		return;
	showPicture();
	const s64 time = getMovieTimeUs();
	if (Exchange->havePicturesEnded(time))
		finish(ES_ENDED);
}

void CMovieStream::showPicture()
{
	if (!Exchange->takeDuePicture(getMovieTimeUs(), Pixels))
		return;
	const core::dimension2du size = Texture->getSize();
	const size_t rowBytes = size_t(size.Width) * 4;
	u8* target = static_cast<u8*>(Texture->lock(video::ETLM_WRITE_ONLY));
	if (!target || Pixels.size() < rowBytes * size.Height)
	{
		// The texture is unlocked even when nothing is copied because the buffer is too small.
		if (target)
			Texture->unlock();
		return;
	}
	// The texture's rows may be padded, so each row is copied to its own pitch.
	const size_t pitch = std::max<size_t>(Texture->getPitch(), rowBytes);
	for (u32 row = 0; row < size.Height; ++row)
		std::memcpy(target + row * pitch, Pixels.data() + row * rowBytes, rowBytes);
	Texture->unlock();
}

void CMovieStream::pause()
{
	if (State != ES_PLAYING)
		return;
	PausedAt = getNow();
	if (Sound)
		Sound->setIsPaused(true);
	State = ES_PAUSED;
}

void CMovieStream::stop()
{
	finish(ES_STOPPED);
}

void CMovieStream::finish(E_STATE state)
{
	if (hasFinished())
		return;
	tellFailure();
	State = state;
	// A movie that ended lets its sound play out; one that was stopped silences it.
	if (Sound && state == ES_STOPPED)
		Sound->stop();
	if (Sound)
		Sound->drop();
	Sound = 0;
	// Everything it decoded is handed over by now.
	Decoder.reset();
}

void CMovieStream::tellFailure()
{
	core::stringc reason;
	// takeFailure answers true only once, so a failure is logged once.
	if (Exchange->takeFailure(reason))
		Device->getLogger()->log((core::stringc("The movie cannot be played: ") + reason).c_str(), Name.c_str(), ELL_WARNING);
}
