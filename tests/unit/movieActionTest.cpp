// The play-movie action when its movie cannot play: the error actions run, pausing and
// stopping a movie that does not play do nothing.
#include "actions/CHXActionHandler.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "movie/CHXActionPlayMovie.h"
#include "player/CPlayer.h"
#include "scene/CVesk2DOverlayNode.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{

// Collects the text of warning-level log lines only, and never consumes an event.
class CWarningLog : public IEventReceiver
{
public:
	bool OnEvent(const SEvent& event) override
	{
		if (event.EventType == EET_LOG_TEXT_EVENT && event.LogEvent.Level == ELL_WARNING)
			Lines.push_back(event.LogEvent.Text);
		return false;
	}
	std::vector<std::string> Lines;
};

//! A movie action of that file read from its record, with a logging action in each of its
//! lists: "ended" and "error".
CHXActionPlayMovie* readMovieAction(IrrlichtDevice* device, s32 command, const std::string& file, std::vector<std::string>& ran)
{
	// Writes one action list holding a play-movie record and reads it back through readActionList,
	// so the action is built by the reader.
	CHXActionHandler* list = hxtest::readActionList(device, hxtest::actionListBytes([command, &file](CVeskSerializer* w) {
		hxtest::writeActionChunk(w, EHAT_PLAY_MOVIE, [command, &file](CVeskSerializer* w) {
			// After the command and the file name come fixed values, followed by two nested action
			// lists.
			w->writeInt(0); w->writeInt(command); w->writeString(file.c_str()); w->writeInt(0); w->writeInt(20);
			w->writeBool(false); w->writeInt(0);
			// Two nested lists, each with a count of one and a chunk holding a single action.
			for (int i = 0; i < 2; ++i)
			{
				w->writeInt(1);
				w->beginChunk(29);
				hxtest::writeActionChunk(w, 0, [](CVeskSerializer* w) { w->writeInt(0); w->writeInt(20); w->writeBool(false); w->writeInt(0); });
				w->endChunk();
			}
		});
	}));
	CHXActionPlayMovie* movie = dynamic_cast<CHXActionPlayMovie*>(list->getAction(0));
	// If the cast fails the caller gets null, and its ASSERT ends the case.
	if (movie)
	{
		// The grab keeps the movie alive after the list that owned it is dropped below; the caller
		// drops it.
		movie->grab();
		// The lists that were read are replaced by logging lists that record "ended" or "error"
		// into ran.
		CHXActionHandler* ended = hxtest::listOfActions({ new hxtest::CLoggingAction(ran, "ended") });
		movie->setActionsOnVideoEnded(ended);
		ended->drop();
		CHXActionHandler* failed = hxtest::listOfActions({ new hxtest::CLoggingAction(ran, "error") });
		movie->setActionsOnError(failed);
		failed->drop();
	}
	list->drop();
	return movie;
}

} // end anonymous namespace

TEST(MovieAction, AMovieThatCannotPlayRunsTheErrorActionsAndLeavesThePicture)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder), false);
	ASSERT_NE(player, nullptr);
	scene::ISceneManager* manager = player->getCurrentSceneManager();
	// An overlay showing a poster image; each case checks that a movie that does not play leaves
	// this image in place.
	CVesk2DOverlayNode* screen = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, 20,
		manager->getGUIEnvironment(), 0);
	video::IImage* image = player->getDevice()->getVideoDriver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(2, 2));
	video::ITexture* poster = player->getDevice()->getVideoDriver()->addTexture("poster", image);
	image->drop();
	screen->setImage(poster);
	CWarningLog log;
	player->getDevice()->getLogger()->setLogLevel(ELL_WARNING);
	// Routes log events to the local log so that warnings can be counted.
	player->getDevice()->setEventReceiver(&log);
	const std::string damaged = folder.file("damaged.mkv");
	// A file that exists but holds 4096 bytes of 0xA5 rather than a movie.
	ASSERT_TRUE(hxtest::writeWholeFile(damaged, std::vector<u8>(4096, 0xA5)));

	struct SCase
	{
		s32 Command;
		std::string File;
		size_t Warnings;
		std::vector<std::string> Ran;
	};
	// A play case expects one warning and one run of the error actions per execute, which makes
	// two of each over two executes; pause and stop expect nothing.
	const SCase cases[] = {
		{ CHXActionPlayMovie::EC_PLAY, folder.file("missing.mkv"), 1, { "error@", "error@" } },
		{ CHXActionPlayMovie::EC_PLAY, damaged, 1, { "error@", "error@" } },
		{ CHXActionPlayMovie::EC_PAUSE, damaged, 0, {} },
		{ CHXActionPlayMovie::EC_STOP, damaged, 0, {} },
	};
	for (const SCase& c : cases)
	{
		std::vector<std::string> ran;
		CHXActionPlayMovie* movie = readMovieAction(player->getDevice(), c.Command, c.File, ran);
		ASSERT_NE(movie, nullptr);
		log.Lines.clear();
		// Each action runs twice to show that every run behaves the same.
		for (int i = 0; i < 2; ++i)
			movie->execute(manager->getRootSceneNode(), manager);
		// Each try to play is one warning and one run of the error actions.
		EXPECT_EQ(log.Lines.size(), c.Warnings * 2) << c.File;
		if (!log.Lines.empty())
			EXPECT_NE(log.Lines[0].find(c.File), std::string::npos) << log.Lines[0];
		EXPECT_EQ(ran, c.Ran) << c.Command << " " << c.File;
		EXPECT_EQ(screen->getImage(), poster) << c.File;
		// No movie is left in the player's list after a failure.
		EXPECT_EQ(player->getMovies().getCount(), 0u);
		movie->drop();
	}
	// The player becomes the receiver again before the local log goes out of scope.
	player->getDevice()->setEventReceiver(player);
	screen->drop();
	delete player;
}
