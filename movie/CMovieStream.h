#ifndef HX_C_MOVIE_STREAM_H
#define HX_C_MOVIE_STREAM_H

#include "movie/CMovieDecoder.h"
#include "movie/IVeskMovieStream.h"
#include "sound/ISoundEngine.h"

#include <IrrlichtDevice.h>

#include <memory>
#include <vector>

//! A movie decoded on a thread of its own into a texture, its pictures following their times
//! against the engine's timer, and its sound played as a 2D sound of the sound engine.
class CMovieStream : public IVeskMovieStream
{
public:
	//! Grabs the device, the texture (sized as the decoder converts), the exchange and the sound
	//! engine (may be null: the movie plays silently); takes the decoder.
	CMovieStream(const irr::c8* name, irr::IrrlichtDevice* device, irr::video::ITexture* texture,
		CMovieExchange* exchange, std::unique_ptr<CMovieDecoder> decoder, bool hasSound, ondix::ISoundEngine* soundEngine);
	~CMovieStream() override;

	const irr::c8* getName() const override { return Name.c_str(); }
	void update() override;
	bool hasFinished() const override { return State == ES_ENDED || State == ES_STOPPED; }
	bool play(bool looped) override;
	void pause() override;
	void stop() override;
	irr::video::ITexture* getTexture() const override { return Texture; }

private:
	enum E_STATE
	{
		ES_READY,
		ES_PLAYING,
		ES_PAUSED,
		ES_ENDED,
		ES_STOPPED
	};

	bool start();
	irr::u32 getNow() const;
	//! The movie time of the engine time now, in microseconds.
	irr::s64 getMovieTimeUs() const;
	void showPicture();
	void startSound();
	//! Ends it; a decoder's failure is told once.
	void finish(E_STATE state);
	void tellFailure();

	irr::core::stringc Name;
	irr::IrrlichtDevice* Device;
	irr::video::ITexture* Texture;
	CMovieExchange* Exchange;
	std::unique_ptr<CMovieDecoder> Decoder;
	const bool HasSound;
	ondix::ISoundEngine* SoundEngine;
	ondix::ISound* Sound = 0;
	std::vector<irr::u8> Pixels;
	E_STATE State = ES_READY;
	irr::u32 StartTime = 0;
	irr::u32 PausedAt = 0;
};

#endif
