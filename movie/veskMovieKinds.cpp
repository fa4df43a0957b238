/*
 * Registers the play-movie action kind with the action registry, at most once for this file's
 * creator.
 */
#include "movie/veskMovieKinds.h"
#include "actions/veskActionKinds.h"
#include "format/veskTypeCodes.h"
#include "movie/CHXActionPlayMovie.h"

using namespace irr;

namespace
{

IHXAction* createPlayMovie(IrrlichtDevice*)
{
	return new CHXActionPlayMovie();
}

const SHXActionKind MOVIE_ACTION_KINDS[] = {
	{ EHAT_PLAY_MOVIE, "CHXActionPlayMovie", &createPlayMovie },
};

} // end anonymous namespace

void registerMovieActionKinds()
{
	const SHXActionKind* known = findActionKind(EHAT_PLAY_MOVIE);
	// Only a kind already using this file's creator counts as done; otherwise the table is
	// registered.
	if (known && known->Create == MOVIE_ACTION_KINDS[0].Create)
		return;
	registerActionKinds(MOVIE_ACTION_KINDS, sizeof(MOVIE_ACTION_KINDS) / sizeof(MOVIE_ACTION_KINDS[0]));
}
