#ifndef HX_I_VESK_MOVIE_STREAM_H
#define HX_I_VESK_MOVIE_STREAM_H

#include <IReferenceCounted.h>
#include <ITexture.h>

//! A movie the player plays into a texture, which overlays and materials show. Everything
//! runs on the main thread.
class IVeskMovieStream : public virtual irr::IReferenceCounted
{
public:
	//! The name it was asked for by.
	virtual const irr::c8* getName() const = 0;
	//! Brings the texture to the picture of the engine's time now; called once a frame.
	virtual void update() = 0;
	//! It ended (after its last picture, or on a failure) or was stopped.
	virtual bool hasFinished() const = 0;
	//! Starts it, or goes on after a pause; false when it cannot play (logged once).
	virtual bool play(bool looped) = 0;
	virtual void pause() = 0;
	//! Ends it for good: it has finished.
	virtual void stop() = 0;
	//! Shows the current picture.
	virtual irr::video::ITexture* getTexture() const = 0;
};

#endif
