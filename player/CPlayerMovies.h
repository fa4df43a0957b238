#ifndef HX_C_PLAYER_MOVIES_H
#define HX_C_PLAYER_MOVIES_H

#include "movie/IVeskMovieStream.h"

#include <ISceneManager.h>
#include <irrArray.h>

class IHXActionHandler;

//! The movies the player plays, each with the actions to run when it ends and the scene
//! manager it was started in (all held, so no address of a freed one is ever compared).
class CPlayerMovies
{
public:
	CPlayerMovies() = default;
	~CPlayerMovies();
	CPlayerMovies(const CPlayerMovies&) = delete;
	CPlayerMovies& operator=(const CPlayerMovies&) = delete;

	//! The movie of that name (grabbed for the caller), or null.
	IVeskMovieStream* find(const irr::c8* name) const;
	//! Adds a movie started in sceneManager; stream, actions (may be null) and manager are grabbed.
	void add(IVeskMovieStream* stream, IHXActionHandler* actions, irr::scene::ISceneManager* sceneManager);
	//! Brings every movie to the engine's time; then runs, once, the actions of each movie of
	//! currentManager's that has ended. They may start, stop or remove movies.
	void update(irr::scene::ISceneManager* currentManager);
	//! Stops and forgets the movies that have finished, or all of them.
	void remove(bool onlyFinished);
	//! Some movie has not finished: the frame interval is halved.
	bool isAnyPlaying() const;
	irr::u32 getCount() const { return Entries.size(); }

private:
	struct SEntry
	{
		IVeskMovieStream* Stream;
		IHXActionHandler* ActionsWhenFinished;
		irr::scene::ISceneManager* SceneManager;
	};

	static void release(SEntry& entry);

	irr::core::array<SEntry> Entries;
};

#endif
