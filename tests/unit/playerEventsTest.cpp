// Events as the device hands them to the player: log lines, Escape, routing to the current
// scene, and trigger behaviours whose actions switch, reload or replace the very scene whose
// event list is taking the event (run these under the address sanitizer too).
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionReloadScene.h"
#include "actions/CHXActionSwitchToScene.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "document/CVeskDocument.h"
#include "player/CDebugConsole.h"
#include "player/CEdrixServices.h"
#include "player/CPlayer.h"
#include "behaviours/CVeskEventBehaviourList.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// The id that lets each test find the cube again with getSceneNodeFromId after the player has read
// the document.
const s32 CUBE_ID = 5;

//! A cube where the hall's default camera looks, in the world's collision.
CVeskMeshSceneNode* addCubeInView(scene::ISceneManager* manager, const char* name)
{
	// Placed at (0, 0, 50). The click test projects this position to find the pixel to click.
	CVeskMeshSceneNode* cube = hxtest::addCarriedCube(manager, CUBE_ID, core::vector3df(0, 0, 50), 10.f);
	cube->setName(name);
	cube->setCollision(true);
	return cube;
}

//! Runs a piece of the test as an action.
class CTestStepAction : public IHXAction
{
public:
	// Step is copied, so a clone runs the same callable and shares whatever it captured by
	// reference.
	explicit CTestStepAction(const std::function<void()>& step) : Step(step) {}
	s32 getType() const override { return 98; }
	IHXAction* clone() const override { return new CTestStepAction(Step); }
	// Node and manager are ignored, so anything the step needs must be captured in it.
	void execute(scene::ISceneNode*, scene::ISceneManager*) override { Step(); }
	// Every serialization method is empty. A saved or loaded copy of this action would therefore
	// hold no step.
	void serializeAttributes(io::IAttributes*, scene::ISceneManager*) const override {}
	void deserializeAttributes(io::IAttributes*, scene::ISceneManager*) override {}
	void replaceSceneNodeId(s32, s32) override {}
	void writeBinary(CVeskSerializer*) override {}
	void readBinary(CVeskDeserializer*) override {}

	std::function<void()> Step;
};

//! Replaces the player's document with the file at path, as the script API does.
IHXAction* switchDocument(const std::string& path)
{
	// path is captured by value, because the action runs later, when the event comes, after the
	// caller's string may be gone.
	return new CTestStepAction([path] { getEdrixServices()->getControlInterface()->switchToDocumentFile(path.c_str()); });
}

// Builds a log event at information level, the shape the device posts for each log line.
SEvent logEvent(const char* text)
{
	SEvent event;
	event.EventType = EET_LOG_TEXT_EVENT;
	event.LogEvent.Text = text;
	event.LogEvent.Level = ELL_INFORMATION;
	return event;
}

SEvent mouseAt(EMOUSE_INPUT_EVENT kind, const core::position2di& pixel)
{
	// Starts from hxtest::mouseEvent for the kind and then moves it to the given pixel.
	SEvent event = hxtest::mouseEvent(kind);
	event.MouseInput.X = pixel.X;
	event.MouseInput.Y = pixel.Y;
	return event;
}

class PlayerEvents : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Passing true gives a player with a debug console and with CloseOnEscape on. The test
		// below passes false and gets no console.
		Player = hxtest::startPlayer(hxtest::publishTwoScenes(Folder), true);
		ASSERT_NE(Player->getDocument(), nullptr);
		// Every test here assumes the player starts on the hall, scene 0. Otherwise listen would
		// register on the wrong event list.
		ASSERT_EQ(Player->getCurrentSceneManager(), hall());
	}
	void TearDown() override { delete Player; }

	// Always scene 0's manager, even after a switch. Tests compare it with getCurrentSceneManager
	// to see which scene is current.
	scene::ISceneManager* hall() { return Player->getDocument()->getScene(0)->getSceneManager(); }
	std::wstring lastConsoleLine()
	{
		gui::IGUIListBox* box = Player->getDebugConsole()->getListBox();
		// An empty string when the list is empty, because with zero items getItemCount() - 1 would
		// wrap to a huge index.
		return box->getItemCount() ? box->getListItem(box->getItemCount() - 1) : L"";
	}
	//! A behaviour on the current scene's event list that logs what it takes.
	hxtest::CLoggingAnimator* listen(const char* name)
	{
		hxtest::CLoggingAnimator* listener = new hxtest::CLoggingAnimator(Log, name);
		// Registers on whichever scene is current at the time of the call, so calling listen after
		// a switch puts the listener on the new scene.
		getEventBehaviourList(Player->getCurrentSceneManager())->registerEventBehaviour(listener);
		// After this drop the event list is the owner. The returned pointer stays usable only
		// while the list keeps the listener.
		listener->drop();
		return listener;
	}

	hxtest::TempFolder Folder;
	CPlayer* Player = nullptr;
	// Each listener created by listen appends "name:eventType" here, with the event type as a
	// number.
	std::vector<std::string> Log;
};

} // end anonymous namespace

TEST_F(PlayerEvents, LogLinesGoToTheConsoleAndAreAlwaysTaken)
{
	// A log event is taken, returning true, whether or not anything else wants it.
	EXPECT_TRUE(Player->OnEvent(logEvent("posted as the device would")));
	EXPECT_EQ(lastConsoleLine(), L"posted as the device would");
	// A line written through the engine's logger reaches the console as well, by way of the
	// player's event handling.
	Player->getDevice()->getLogger()->log("through the engine's logger", ELL_WARNING);
	EXPECT_EQ(lastConsoleLine(), L"through the engine's logger");
	listen("scene");
	// Even with a listener on the scene, the log line is taken before the scene sees it, so Log
	// stays empty.
	EXPECT_TRUE(Player->OnEvent(logEvent("not for the scene")));
	EXPECT_TRUE(Log.empty());
}

TEST(PlayerEventsWithoutDebug, LogLinesAreTakenWithoutAConsole)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder), false);
	EXPECT_EQ(player->getDebugConsole(), nullptr);
	// With debug off there is no console, yet the log event must still be taken without touching
	// one.
	EXPECT_TRUE(player->OnEvent(logEvent("taken without a console")));
	delete player;
}

TEST_F(PlayerEvents, EscapeClosesOnlyWhenCloseOnEscapeIsOn)
{
	ASSERT_TRUE(Player->getCloseOnEscape()); // -debug switches it on
	listen("scene");
	Player->setCloseOnEscape(false);
	// With the flag off, Escape is not taken. It goes to the scene like any key, and the device
	// keeps running.
	EXPECT_FALSE(Player->OnEvent(hxtest::keyEvent(KEY_ESCAPE, true)));
	EXPECT_TRUE(Player->getDevice()->run());
	EXPECT_EQ(Log, std::vector<std::string>{ "scene:" + std::to_string(EET_KEY_INPUT_EVENT) });

	Player->setCloseOnEscape(true);
	// With the flag on, Escape is taken and closes the device, so run() returns false.
	EXPECT_TRUE(Player->OnEvent(hxtest::keyEvent(KEY_ESCAPE, true)));
	EXPECT_FALSE(Player->getDevice()->run());
	EXPECT_EQ(Log.size(), 1u) << "the closing key does not reach the scene";
}

TEST_F(PlayerEvents, InputGoesToTheCurrentScenesEventList)
{
	hxtest::CLoggingAnimator* inHall = listen("hall");
	// The listener does not consume, so OnEvent reports false for both events. The player passes
	// on the scene list's answer.
	EXPECT_FALSE(Player->OnEvent(hxtest::keyEvent(KEY_KEY_W, true)));
	EXPECT_FALSE(Player->OnEvent(hxtest::mouseEvent(EMIE_RMOUSE_PRESSED_DOWN)));
	// Once the listener consumes, the same kind of key event makes OnEvent return true.
	inHall->Consumes = true;
	EXPECT_TRUE(Player->OnEvent(hxtest::keyEvent(KEY_KEY_W, false)));
	const std::string key = std::to_string(EET_KEY_INPUT_EVENT);
	// All three events reached the hall once each, in the order sent, including the mouse event.
	EXPECT_EQ(Log, (std::vector<std::string>{ "hall:" + key, "hall:" + std::to_string(EET_MOUSE_INPUT_EVENT), "hall:" + key }));

	// After the switch, the hall's consuming listener gets nothing more. Log holds only the yard
	// listener's line, so input follows the current scene.
	Player->switchToScene("Yard");
	Log.clear();
	listen("yard");
	EXPECT_FALSE(Player->OnEvent(hxtest::keyEvent(KEY_KEY_W, true)));
	EXPECT_EQ(Log, std::vector<std::string>{ "yard:" + key });
}

namespace
{

std::string publishHallWithCube(const hxtest::TempFolder& folder, const char* cubeName = "cube")
{
	// Both scenes are published, and the callback puts the in-view cube into the hall. The default
	// name "cube" is the one the reload check looks for.
	return hxtest::publishTwoScenes(folder, [cubeName](CVesk3DScene* hall) {
		addCubeInView(hall->getSceneManager(), cubeName);
	});
}

} // end anonymous namespace

TEST(PlayerEventsChangingTheScene, FromKeyAndClickBehaviours)
{
	hxtest::TempFolder folder, otherFolder;
	const std::string path = publishHallWithCube(folder);
	// The second document is published elsewhere and then extracted into this folder as
	// other.vesk. Its cube carries a name the first document lacks, which the replace check
	// searches for.
	const std::string otherDocument = hxtest::extractDocument(publishHallWithCube(otherFolder, "cube of the other document"),
		folder.file("other.vesk"));
	struct SChange
	{
		const char* what;
		std::function<IHXAction*()> make;
		//! True when the expected scene is current.
		std::function<bool(CPlayer*)> check;
	};
	// make is a factory because every run needs a fresh action for its new list. check is called
	// once the event has been handled.
	const SChange changes[] = {
		{ "switch to the yard",
			[] {
				CHXActionSwitchToScene* action = new CHXActionSwitchToScene();
				action->SceneName = "Yard";
				return action;
			},
			[](CPlayer* player) {
				// Scene 1 is the yard.
				return player->getCurrentSceneManager() == player->getDocument()->getScene(1)->getSceneManager();
			} },
		{ "reload the hall",
			[] {
				CHXActionReloadScene* action = new CHXActionReloadScene();
				action->SceneName = "Hall";
				return action;
			},
			[](CPlayer* player) {
				scene::ISceneManager* current = player->getCurrentSceneManager();
				// The hall counts as reloaded when it keeps the same scene slot, carries
				// IRR_Reloaded, has its cube back from the document, and has lost the marker added
				// at run time.
				return current == player->getDocument()->getScene(0)->getSceneManager()
					&& current->getParameters()->getAttributeAsBool("IRR_Reloaded") && current->getSceneNodeFromName("cube")
					&& !current->getSceneNodeFromName("marker");
			} },
		{ "replace the document",
			[&] { return switchDocument(otherDocument); },
			[](CPlayer* player) {
				return player->getCurrentSceneManager()->getSceneNodeFromName("cube of the other document") != 0;
			} },
	};
	// Every change is tried once by key and once by click: six runs, each with a new player
	// started from the same file.
	for (bool byClick : { false, true })
		for (const SChange& change : changes)
		{
			const std::string what = std::string(change.what) + (byClick ? " by a click" : " by a key");
			std::vector<std::string> log;
			CPlayer* player = hxtest::startPlayer(path, false);
			scene::ISceneManager* hall = player->getCurrentSceneManager();
			scene::ISceneNode* cube = hall->getSceneNodeFromId(CUBE_ID);
			ASSERT_NE(cube, nullptr);
			// The marker exists only in the running scene, not in the document, so only a real
			// rebuild removes it.
			hall->addEmptySceneNode()->setName("marker");
			// The change, then an action that still runs for the cube of the scene that is gone.
			CHXActionHandler* list = hxtest::listOfActions({ change.make(), new hxtest::CLoggingAction(log, "after") });
			if (byClick)
			{
				// Whichever trigger is used, it gets the same list. After its drop, the cube's
				// animator list holds it.
				scene::CVeskAnimatorOnClick* onClick = new scene::CVeskAnimatorOnClick(hall);
				onClick->setActions(list);
				cube->addAnimator(onClick);
				onClick->drop();
			}
			else
			{
				scene::CVeskAnimatorOnKeyPress* onKey = new scene::CVeskAnimatorOnKeyPress(hall);
				onKey->KeyCode = KEY_KEY_R;
				onKey->setActions(list);
				cube->addAnimator(onKey);
				onKey->drop();
			}
			// The trigger now holds the list, so this reference is given back.
			list->drop();
			player->drawFrame(); // the trigger enters the event list
			// A second listener behind the trigger, in the same list.
			hxtest::CLoggingAnimator* behind = new hxtest::CLoggingAnimator(log, "behind");
			getEventBehaviourList(hall)->registerEventBehaviour(behind);
			behind->drop();

			// Lines written while setting up do not count.
			log.clear();
			// Nothing but the player holds the hall now, as in a running application.
			if (byClick)
			{
				// Projects the cube's position through the hall's active camera, giving the pixel
				// that the click must hit.
				const core::position2di pixel = hall->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
					cube->getAbsolutePosition(), hall->getActiveCamera());
				// The release of the left button is the event sent as the click.
				player->OnEvent(mouseAt(EMIE_LMOUSE_LEFT_UP, pixel));
			}
			else
				player->OnEvent(hxtest::keyEvent(KEY_KEY_R, true));
			EXPECT_TRUE(change.check(player)) << what;
			// Every behaviour listening when the event came takes it, the scene gone or not.
			const std::string eventType = std::to_string(byClick ? EET_MOUSE_INPUT_EVENT : EET_KEY_INPUT_EVENT);
			// "after@cube" shows that the action after the change still ran with the old cube.
			// "behind:" shows that the listener behind the trigger still took the event.
			EXPECT_EQ(log, (std::vector<std::string>{ "after@cube", "behind:" + eventType })) << what;
			// Nothing is checked from here on. The new or rebuilt scene is drawn, takes another R
			// and is drawn again, so that under the address sanitizer any use of the gone scene
			// shows.
			player->drawFrame();
			player->OnEvent(hxtest::keyEvent(KEY_KEY_R, true));
			player->drawFrame();
			delete player;
		}
}

TEST(PlayerEventsChangingTheScene, PressToRestartRebuildsTheSceneEveryTime)
{
	// The authored pattern: the document's own cube reloads its scene when R is pressed.
	hxtest::TempFolder folder;
	const std::string path = hxtest::publishTwoScenes(folder, [](CVesk3DScene* scene) {
		CVeskMeshSceneNode* cube = addCubeInView(scene->getSceneManager(), "cube");
		// The trigger and the list are owned through the cube; each local reference is dropped
		// once handed on.
		scene::CVeskAnimatorOnKeyPress* onKey = new scene::CVeskAnimatorOnKeyPress(scene->getSceneManager());
		onKey->KeyCode = KEY_KEY_R;
		CHXActionReloadScene* reload = new CHXActionReloadScene();
		reload->SceneName = "Hall";
		CHXActionHandler* list = hxtest::listOfActions({ reload });
		onKey->setActions(list);
		list->drop();
		cube->addAnimator(onKey);
		onKey->drop();
	});
	CPlayer* player = hxtest::startPlayer(path, false);
	// Three presses, because every reload builds a new cube and a new trigger from the document,
	// and the new pair must work again.
	for (int press = 0; press < 3; ++press)
	{
		// Lets the trigger of the newly rebuilt scene enter its event list before the key is
		// pressed.
		player->drawFrame();
		// Added to the running scene only, so its absence after the press proves a rebuild.
		player->getCurrentSceneManager()->addEmptySceneNode()->setName("marker");
		player->OnEvent(hxtest::keyEvent(KEY_KEY_R, true));
		EXPECT_EQ(player->getCurrentSceneManager()->getSceneNodeFromName("marker"), nullptr) << "press " << press;
		EXPECT_TRUE(player->getCurrentSceneManager()->getParameters()->getAttributeAsBool("IRR_Reloaded"));
	}
	delete player;
}

TEST(PlayerEventsChangingTheScene, ReplacedDocumentKeepsItsTexturesUntilTheEventEnds)
{
	hxtest::TempFolder folder, otherFolder;
	const std::string path = publishHallWithCube(folder);
	const std::string otherDocument = hxtest::extractDocument(publishHallWithCube(otherFolder, "cube of the other document"),
		folder.file("other.vesk"));
	CPlayer* player = hxtest::startPlayer(path, false);
	scene::ISceneNode* cube = player->getCurrentSceneManager()->getSceneNodeFromId(CUBE_ID);
	video::IVideoDriver* driver = player->getDevice()->getVideoDriver();
	// A 2 by 2 image is turned into a texture by addTexture and then dropped. From then on the
	// texture lives in the driver's cache.
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(2, 2));
	// Materials do not hold their textures: only the driver's cache does.
	cube->setMaterialTexture(0, driver->addTexture("#worn by the old cube", image));
	image->drop();
	bool keptWhileTheOldSceneRuns = false;
	scene::CVeskAnimatorOnKeyPress* onKey = new scene::CVeskAnimatorOnKeyPress(player->getCurrentSceneManager());
	onKey->KeyCode = KEY_KEY_R;
	// The step runs after the document switch in the same list, still inside the key event. It
	// records whether the cache still finds the texture and whether it is still the old cube's
	// texture.
	CHXActionHandler* list = hxtest::listOfActions({ switchDocument(otherDocument), new CTestStepAction([&] {
		keptWhileTheOldSceneRuns = driver->findTexture("#worn by the old cube") == cube->getMaterial(0).getTexture(0);
	}) });
	onKey->setActions(list);
	list->drop();
	cube->addAnimator(onKey);
	onKey->drop();
	// Lets the trigger enter the event list, as the key needs it there.
	player->drawFrame();

	player->OnEvent(hxtest::keyEvent(KEY_KEY_R, true));
	EXPECT_NE(player->getCurrentSceneManager()->getSceneNodeFromName("cube of the other document"), nullptr);
	// The step saw the texture alive while the old scene's event was running.
	EXPECT_TRUE(keptWhileTheOldSceneRuns);
	// Once the event has ended, the replaced document's texture is no longer found in the cache.
	EXPECT_EQ(driver->findTexture("#worn by the old cube"), nullptr) << "gone with the old document";
	delete player;
}
