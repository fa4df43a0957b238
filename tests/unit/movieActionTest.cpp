// The play-movie action in a player that decodes no movies: nothing is shown, no list runs,
// and playing says so once in the log.
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionPlayMovie.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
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

//! A movie action read from its record, with a logging action in each of its lists.
CHXActionPlayMovie* readMovieAction(IrrlichtDevice* device, s32 command, std::vector<std::string>& ran)
{
	CHXActionHandler* list = hxtest::readActionList(device, hxtest::actionListBytes([command](CVeskSerializer* w) {
		hxtest::writeActionChunk(w, EHAT_PLAY_MOVIE, [command](CVeskSerializer* w) {
			w->writeInt(0); w->writeInt(command); w->writeString("intro.ogv"); w->writeInt(0); w->writeInt(20);
			w->writeBool(false); w->writeInt(0);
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
	if (movie)
	{
		movie->grab();
		// The lists' own actions are swapped for ones that tell when they run.
		for (IHXActionHandler* actions : { movie->getActionsOnVideoEnded(), movie->getActionsOnError() })
		{
			actions->removeActionAt(0);
			hxtest::CLoggingAction* logging = new hxtest::CLoggingAction(ran, "list");
			actions->addAction(logging);
			logging->drop();
		}
	}
	list->drop();
	return movie;
}

} // end anonymous namespace

TEST(MovieAction, PlayingShowsNothingRunsNoListAndSaysSoOnce)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder), false);
	ASSERT_NE(player, nullptr);
	scene::ISceneManager* manager = player->getCurrentSceneManager();
	CVesk2DOverlayNode* screen = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, 20,
		manager->getGUIEnvironment(), 0);
	video::IImage* image = player->getDevice()->getVideoDriver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(2, 2));
	video::ITexture* poster = player->getDevice()->getVideoDriver()->addTexture("poster", image);
	image->drop();
	screen->setImage(poster);
	CWarningLog log;
	player->getDevice()->getLogger()->setLogLevel(ELL_WARNING);
	player->getDevice()->setEventReceiver(&log);

	struct SCase
	{
		s32 Command;
		size_t Warnings;
	};
	const SCase cases[] = { { CHXActionPlayMovie::EC_PLAY, 1 }, { CHXActionPlayMovie::EC_PAUSE, 0 },
		{ CHXActionPlayMovie::EC_STOP, 0 } };
	for (const SCase& c : cases)
	{
		std::vector<std::string> ran;
		CHXActionPlayMovie* movie = readMovieAction(player->getDevice(), c.Command, ran);
		ASSERT_NE(movie, nullptr);
		log.Lines.clear();
		for (int i = 0; i < 3; ++i)
			movie->execute(manager->getRootSceneNode(), manager);
		ASSERT_EQ(log.Lines.size(), c.Warnings) << c.Command;
		if (c.Warnings)
			EXPECT_NE(log.Lines[0].find("intro.ogv"), std::string::npos) << log.Lines[0];
		EXPECT_TRUE(ran.empty()) << c.Command;
		EXPECT_EQ(screen->getImage(), poster) << c.Command;
		movie->drop();
	}
	player->getDevice()->setEventReceiver(player);
	screen->drop();
	delete player;
}
