/*
 * Keeps the exact-timing switch in an atomic, so any thread may set or read it.
 */
#include "movie/movieTiming.h"

#include <atomic>

namespace
{

std::atomic<bool> Exact{ false };

} // end anonymous namespace

void setMovieTimingExact(bool exact)
{
	Exact = exact;
}

bool isMovieTimingExact()
{
	return Exact;
}
