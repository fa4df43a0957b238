// The sound a movie's decoder hands to the mixer: where each part lands when a loop or a
// jump places sound again, and what the mixer reads of it.
#include "movie/CMovieExchange.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace
{

std::vector<s16> framesOf(s16 value, s32 count)
{
	return std::vector<s16>(size_t(count) * 2, value);
}

} // end anonymous namespace

TEST(MovieExchange, SoundPlacedBeforeAllThatIsHeldReplacesItAndPlaysFromThere)
{
	// A loop whose sound begins earlier than the first pass's did: the first pass's sound is
	// cut away whole, and the new sound starts before where the old one started.
	CMovieExchange* exchange = new CMovieExchange(SMovieLimits(), 4, true, false);
	exchange->setSoundWriteIndex(1000);
	const std::vector<s16> first = framesOf(7, 100);
	exchange->appendSound(first.data(), 100);
	exchange->setSoundWriteIndex(500);
	const std::vector<s16> second = framesOf(9, 10);
	exchange->appendSound(second.data(), 10);
	exchange->endSound();

	std::vector<s16> read(2 * 600, -1);
	ASSERT_EQ(510, exchange->readSound(read.data(), 600));
	for (s32 frame = 0; frame < 510; ++frame)
	{
		const s16 expected = frame < 500 ? 0 : 9;
		ASSERT_EQ(expected, read[2 * frame]) << "frame " << frame;
		ASSERT_EQ(expected, read[2 * frame + 1]) << "frame " << frame;
	}
	exchange->drop();
}
