// The player as behaviours, actions and scripts drive it: scene switching, reloading, the
// pending camera, the console lines and the variables. The player runs on the null driver,
// so no window is needed.
#include "actions/CHXPersistentVariableStore.h"
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "document/CVeskDocument.h"
#include "document/SPublishedTrailer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskTypeCodes.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "player/CDebugConsole.h"
#include "player/CEdrixServices.h"
#include "player/CPlayer.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskSkinnedMeshData.h"
#include "tests/support/animatedMeshTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace irr;

namespace
{

// Counts nodes of the player's own camera type, used to check that switching or reloading leaves a
// single camera and adds no second default one.
u32 countCameras(scene::ISceneManager* manager)
{
	core::array<scene::ISceneNode*> nodes;
	manager->getSceneNodesFromType(scene::ESCENE_NODE_TYPE(VESK_NODE_CAMERA), nodes);
	return nodes.size();
}

// Same two-scene document as the action tests, but the data home is not redirected here; in this
// file only the standalone store test, which sets it itself, touches the persistent store.
class PlayerControl : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Path = hxtest::publishTwoScenes(Folder);
		Player = hxtest::startPlayer(Path, true);
		ASSERT_NE(Player->getDevice(), nullptr);
		ASSERT_NE(Player->getDocument(), nullptr);
		// Every test here relies on exactly two scenes, Hall at 0 and Yard at 1.
		ASSERT_EQ(Player->getDocument()->getSceneCount(), 2);
	}
	void TearDown() override { delete Player; }

	CVeskScene* scene(int i) { return Player->getDocument()->getScene(i); }
	std::wstring lastConsoleLine()
	{
		gui::IGUIListBox* box = Player->getDebugConsole()->getListBox();
		return box->getItemCount() ? box->getListItem(box->getItemCount() - 1) : L"";
	}

	hxtest::TempFolder Folder;
	std::string Path;
	CPlayer* Player = nullptr;
};

} // end anonymous namespace

TEST_F(PlayerControl, StartSceneGetsADefaultCameraAtItsDefaultPlace)
{
	scene::ISceneManager* hall = scene(0)->getSceneManager();
	EXPECT_EQ(Player->getCurrentSceneManager(), hall);
	ASSERT_NE(hall->getActiveCamera(), nullptr);
	EXPECT_EQ(hall->getActiveCamera()->getPosition(), core::vector3df(1, 2, 3));
	EXPECT_EQ(hall->getActiveCamera()->getTarget(), core::vector3df(0, 0, 50));
	// Starting registers the player as the services' control interface and its document as the
	// services' document; the document-switch test checks the services follow a switch.
	EXPECT_EQ(getEdrixServices()->getControlInterface(), static_cast<IHXControlInterface*>(Player));
	EXPECT_EQ(getEdrixServices()->getDocument(), Player->getDocument());
	// The caption holds both the document title and the testing suffix; find returns -1 when a
	// part is absent.
	EXPECT_NE(Player->getLastCaption().find(L"Control Test"), -1);
	EXPECT_NE(Player->getLastCaption().find(L" - Testing. Press ESCAPE to close"), -1);
}

TEST_F(PlayerControl, SwitchingBackAndForthKeepsEachScene)
{
	scene::ISceneManager* hall = scene(0)->getSceneManager();
	scene::ISceneNode* marker = hall->addEmptySceneNode();
	marker->setPosition(core::vector3df(5, 0, 0));
	// Switching away and back reuses each scene manager: Hall returns as the same manager with the
	// marker where it was and still one camera, so no second default camera is added on return.
	Player->switchToScene("Yard");
	EXPECT_EQ(Player->getCurrentSceneManager(), scene(1)->getSceneManager());
	EXPECT_EQ(countCameras(scene(1)->getSceneManager()), 1u);
	Player->switchToScene("Hall");
	EXPECT_EQ(Player->getCurrentSceneManager(), hall);
	EXPECT_EQ(countCameras(hall), 1u);
	EXPECT_EQ(marker->getPosition(), core::vector3df(5, 0, 0));
}

TEST_F(PlayerControl, SceneNamesMatchExactlyAndMissingOnesAreReportedOnce)
{
	// Lowercase "yard" does not match "Yard", so Hall stays current.
	Player->switchToScene("yard");
	EXPECT_EQ(Player->getCurrentSceneManager(), scene(0)->getSceneManager());
	EXPECT_EQ(lastConsoleLine(), L"The scene does not exist: yard");
	// A reload of the same missing name adds no further console line.
	const u32 lines = Player->getDebugConsole()->getListBox()->getItemCount();
	Player->reloadScene("yard");
	EXPECT_EQ(Player->getDebugConsole()->getListBox()->getItemCount(), lines);
	// The index overload switches to scene 0, already current, and leaves Hall in place.
	Player->switchToScene(0);
	EXPECT_EQ(Player->getCurrentSceneManager(), scene(0)->getSceneManager());
}

TEST_F(PlayerControl, ReloadingTheCurrentSceneRebuildsIt)
{
	scene::ISceneManager* before = scene(0)->getSceneManager();
	before->addEmptySceneNode()->setName("added at run time");
	// Reloading replaces the scene's manager: nodes added at run time are gone, the rebuilt scene
	// has exactly one camera, and as the current scene it stays current.
	Player->reloadScene("Hall");
	scene::ISceneManager* after = scene(0)->getSceneManager();
	EXPECT_NE(after, before);
	EXPECT_EQ(Player->getCurrentSceneManager(), after);
	EXPECT_EQ(after->getSceneNodeFromName("added at run time"), nullptr);
	EXPECT_TRUE(after->getParameters()->getAttributeAsBool("IRR_Reloaded"));
	EXPECT_EQ(countCameras(after), 1u);

	// Another scene is rebuilt without becoming current.
	scene::ISceneManager* yardBefore = scene(1)->getSceneManager();
	// Reloading Yard while Hall is current rebuilds Yard's manager but leaves the current manager
	// untouched.
	Player->reloadScene("Yard");
	EXPECT_NE(scene(1)->getSceneManager(), yardBefore);
	EXPECT_EQ(Player->getCurrentSceneManager(), after);
}

TEST_F(PlayerControl, PendingCameraWaitsUntilItIsInTheScene)
{
	scene::ISceneManager* hall = scene(0)->getSceneManager();
	scene::ICameraSceneNode* first = hall->getActiveCamera();
	CVeskCameraSceneNode* second = new CVeskCameraSceneNode(hall->getRootSceneNode(), hall, 7);
	// setActiveCamera only makes the camera pending; the swap happens in drawFrame.
	Player->setActiveCamera(second);
	EXPECT_EQ(hall->getActiveCamera(), first); // only at the end of a frame
	// Removed from the scene before the frame, the camera cannot become active, so drawFrame keeps
	// the first camera and leaves the request pending.
	second->remove();
	second->drop();
	Player->drawFrame();
	EXPECT_EQ(hall->getActiveCamera(), first);
	EXPECT_EQ(Player->getPendingCamera(), second); // still pending, and still alive

	CVeskCameraSceneNode* third = new CVeskCameraSceneNode(hall->getRootSceneNode(), hall, 8);
	// A new request replaces the pending one; since third is in the scene, drawFrame makes it
	// active and clears the pending camera.
	Player->setActiveCamera(third);
	Player->drawFrame();
	EXPECT_EQ(hall->getActiveCamera(), third);
	EXPECT_EQ(Player->getPendingCamera(), nullptr);
	third->drop();
}

TEST_F(PlayerControl, VariablesIgnoreCaseAndBoundNamesReadFresh)
{
	// Names ignore case and "SCORE" returns the same object; each getVariable result needs its own
	// drop, and asking with false for a missing name returns null.
	IHXVariable* score = Player->getVariable("Score", true);
	score->setValueAsInt(4);
	IHXVariable* again = Player->getVariable("SCORE", false);
	EXPECT_EQ(again, score);
	again->drop();
	score->drop();
	EXPECT_EQ(Player->getVariable("missing", false), nullptr);

	scene(0)->getSceneManager()->addEmptySceneNode()->setName("Enemy");
	// "#Name.property" names read a property of the named node; a plain empty node reads health 0.
	IHXVariable* health = Player->getVariable("#Enemy.health", false);
	ASSERT_NE(health, nullptr);
	EXPECT_EQ(health->getValueAsInt(), 0);
	health->setValueAsInt(50);
	// variableChanged writes a bound value back to its node, but this node has nothing holding
	// health, so a fresh read gives 0 again: bound names are read anew on each getVariable.
	Player->variableChanged(health);
	health->drop();
	IHXVariable* fresh = Player->getVariable("#Enemy.health", false);
	EXPECT_EQ(fresh->getValueAsInt(), 0);
	fresh->drop();
	// "#system." names give player-wide values such as the sound volume.
	IHXVariable* volume = Player->getVariable("#system.soundvolume", false);
	EXPECT_NE(volume, nullptr);
	if (volume)
		volume->drop();

	// The default camera walks with a first-person behaviour: its speed is bound.
	scene::ICameraSceneNode* camera = scene(0)->getSceneManager()->getActiveCamera();
	camera->setName("Eye");
	// The speed comes from the camera's first-person behaviour: 0.1 at first, 0.5 after writing
	// back through variableChanged.
	IHXVariable* speed = Player->getVariable("#Eye.movementspeed", false);
	ASSERT_NE(speed, nullptr);
	EXPECT_FLOAT_EQ(speed->getValueAsFloat(), 0.1f);
	speed->setValueAsFloat(0.5f);
	Player->variableChanged(speed);
	speed->drop();
	speed = Player->getVariable("#Eye.movementspeed", false);
	EXPECT_FLOAT_EQ(speed->getValueAsFloat(), 0.5f);
	speed->drop();
	// A node name that does not exist, or an empty property after the dot, gives null.
	EXPECT_EQ(Player->getVariable("#Nobody.health", false), nullptr);
	EXPECT_EQ(Player->getVariable("#Enemy.", false), nullptr);
}

TEST_F(PlayerControl, CharacterSpeedAndSlidingValueAreBound)
{
	scene::ISceneManager* manager = scene(0)->getSceneManager();
	scene::ISceneNode* walker = manager->addEmptySceneNode();
	walker->setName("Walker");
	// The keyboard behaviour provides "movementspeed" and the collision response
	// "colsmalldistance"; the test keeps raw pointers to both after dropping them, as the node
	// holds them.
	scene::CVeskAnimatorKeyboardControlled* keys = new scene::CVeskAnimatorKeyboardControlled(manager, 0);
	walker->addAnimator(keys);
	keys->drop();
	scene::CVeskAnimatorCollisionResponse* response = new scene::CVeskAnimatorCollisionResponse(manager);
	walker->addAnimator(response);
	response->drop();

	IHXVariable* speed = Player->getVariable("#Walker.movementspeed", false);
	ASSERT_NE(speed, nullptr);
	EXPECT_FLOAT_EQ(speed->getValueAsFloat(), 0.1f);
	speed->setValueAsFloat(0.3f);
	Player->variableChanged(speed);
	speed->drop();
	// Writing the movement speed sets the move speed; the test expects the run speed to read 0.2
	// afterwards.
	EXPECT_FLOAT_EQ(keys->getMoveSpeed(), 0.3f);
	EXPECT_FLOAT_EQ(keys->getRunSpeed(), 0.2f);

	IHXVariable* sliding = Player->getVariable("#Walker.colsmalldistance", false);
	ASSERT_NE(sliding, nullptr);
	EXPECT_FLOAT_EQ(sliding->getValueAsFloat(), 0.0005f);
	sliding->setValueAsFloat(0.02f);
	Player->variableChanged(sliding);
	sliding->drop();
	EXPECT_FLOAT_EQ(response->getSlidingValue(), 0.02f);
}

TEST_F(PlayerControl, AHealthSetFarBelowAGameCharactersKillsIt)
{
	scene::ISceneManager* manager = scene(0)->getSceneManager();
	scene::ISceneNode* enemy = manager->addEmptySceneNode();
	enemy->setName("Enemy");
	scene::CVeskAnimatorGameAI* ai = new scene::CVeskAnimatorGameAI(manager);
	enemy->addAnimator(ai);
	ai->drop();
	// Health is read only after a frame has been drawn; the test asserts 100 then.
	Player->drawFrame();
	ASSERT_EQ(ai->getHealth(), 100);

	// 100 less the smallest integer is more than an integer holds.
	IHXVariable* health = Player->getVariable("#Enemy.health", false);
	ASSERT_NE(health, nullptr);
	// The smallest int is written as -0x7FFFFFFF - 1 because the literal 0x80000000 does not fit
	// an int and takes an unsigned type. 100 - (-2147483648) = 2147483748 exceeds 2147483647; the
	// test expects health 0 and death, not a wrapped value.
	health->setValueAsInt(-0x7FFFFFFF - 1);
	Player->variableChanged(health);
	health->drop();
	EXPECT_EQ(ai->getHealth(), 0);
	EXPECT_EQ(ai->getState(), scene::CVeskAnimatorGameAI::ES_DEAD);
}

TEST(PlayerStore, StoredVariableSurvivesARestart)
{
	hxtest::TempFolder folder;
	// This test has no fixture, so it points the data home at its own folder; both players share
	// it, which lets the second load what the first stored.
	setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
	const std::string path = hxtest::publishTwoScenes(folder);
	{
		CPlayer* player = hxtest::startPlayer(path, false);
		IHXVariable* counter = player->getVariable("counter", true);
		counter->setValueAsInt(41);
		// false stores; the call with true below loads into the same variable.
		player->storeOrLoadVariable(counter, false);
		counter->drop();
		delete player;
	}
	{
		CPlayer* player = hxtest::startPlayer(path, false);
		IHXVariable* counter = player->getVariable("counter", true);
		// A restarted player starts without the variable, so the created counter is 0 until
		// loaded.
		EXPECT_EQ(counter->getValueAsInt(), 0);
		player->storeOrLoadVariable(counter, true);
		EXPECT_EQ(counter->getValueAsInt(), 41);
		counter->drop();
		delete player;
	}
	// The store file is left in the Helixpane subfolder of the data home after both players end.
	EXPECT_FALSE(hxtest::readWholeFile(folder.path() + "/Helixpane/.Control_Test").empty());
	unsetenv("XDG_DATA_HOME");
}

TEST(PlayerScriptFile, UnreadableScriptFileIsReportedAndReadableOneReplacesTheScript)
{
	hxtest::TempFolder folder;
	const std::string path = hxtest::publishTwoScenes(folder);
	// The third argument names a script file to use instead of the document's script; a missing
	// file leaves a warning as the console's last line.
	CPlayer* player = hxtest::startPlayer(path, true, "/nonexistent/start.js");
	gui::IGUIListBox* box = player->getDebugConsole()->getListBox();
	EXPECT_STREQ(box->getListItem(box->getItemCount() - 1), L"Warning: could not open script file /nonexistent/start.js");
	delete player;
	const std::string script = folder.file("start.js");
	hxtest::writeWholeFile(script, { 'x', '=', '1', ';' });
	// Started without a console, the player takes the file's text as the document's script.
	player = hxtest::startPlayer(path, false, script.c_str());
	EXPECT_STREQ(player->getDocument()->getScriptText().c_str(), "x=1;");
	EXPECT_EQ(player->getDebugConsole(), nullptr);
	delete player;
}

TEST_F(PlayerControl, SwitchingToAnotherDocumentFileKeepsTheVariables)
{
	IHXVariable* kept = Player->getVariable("kept", true);
	kept->setValueAsInt(3);
	kept->drop();
	Player->getCurrentSceneManager()->addEmptySceneNode()->setName("marker of the first document");

	// A path that does not exist keeps the running document: the marker is still in the current
	// scene.
	Player->switchToDocumentFile("/nonexistent/other.vesk");
	EXPECT_NE(Player->getCurrentSceneManager()->getSceneNodeFromName("marker of the first document"), nullptr);

	// The published executable's document, as a file of its own.
	const std::string other = hxtest::extractDocument(Path, Folder.file("other.vesk"));

	// A successful switch replaces the document and its scenes, updates the services, makes scene
	// 0 current with an active camera, and keeps the player's variables.
	Player->switchToDocumentFile(other.c_str());
	ASSERT_NE(Player->getDocument(), nullptr);
	EXPECT_EQ(Player->getCurrentSceneManager()->getSceneNodeFromName("marker of the first document"), nullptr);
	EXPECT_EQ(getEdrixServices()->getDocument(), Player->getDocument());
	EXPECT_EQ(Player->getCurrentSceneManager(), Player->getDocument()->getScene(0)->getSceneManager());
	ASSERT_NE(Player->getCurrentSceneManager()->getActiveCamera(), nullptr);
	IHXVariable* still = Player->getVariable("kept", false);
	ASSERT_NE(still, nullptr);
	EXPECT_EQ(still->getValueAsInt(), 3);
	still->drop();
}

TEST_F(PlayerControl, SwitchingToAFileThatIsNoDocumentKeepsTheRunningOnePlaying)
{
	// Overwrites two header bytes of a valid extracted document; the table expects this file to be
	// refused as too new.
	std::vector<u8> tooNew = hxtest::readWholeFile(hxtest::extractDocument(Path, Folder.file("running.vesk")));
	tooNew[4] = 0xFF;
	tooNew[5] = 0xFF;
	// A document whose document chunk is empty, so it has no scenes; the table expects it to be
	// refused.
	const std::vector<u8> withoutScenes = hxtest::documentBytes("0650", [](CVeskSerializer* writer) {
		writer->beginChunk(EVCT_DOCUMENT);
		writer->endChunk();
	});
	// Each file is written over the same path in turn; for each the running document, the
	// services' document, the current manager and its marker must survive, and the console names
	// the code and the path.
	const struct
	{
		std::vector<u8> Bytes;
		s32 Code;
	} files[] = {
		{ std::vector<u8>(), CVeskDocument::LOAD_BAD_HEADER },
		{ { 'n', 'o', 't', ' ', 'v', 'e', 's', 'k', '0', '6', '5', '0', 0, 0, 0, 0 }, CVeskDocument::LOAD_BAD_HEADER },
		{ tooNew, CVeskDocument::LOAD_VERSION_TOO_NEW },
		{ withoutScenes, CVeskDocument::LOAD_REFUSED },
	};
	Player->getCurrentSceneManager()->addEmptySceneNode()->setName("marker of the running document");
	CVeskDocument* running = Player->getDocument();
	scene::ISceneManager* current = Player->getCurrentSceneManager();
	for (const auto& file : files)
	{
		// Adds the expected code to any failure message of this pass.
		SCOPED_TRACE(file.Code);
		const std::string path = Folder.file("other.vesk");
		ASSERT_TRUE(hxtest::writeWholeFile(path, file.Bytes));
		Player->switchToDocumentFile(path.c_str());
		EXPECT_EQ(Player->getDocument(), running);
		EXPECT_EQ(getEdrixServices()->getDocument(), running);
		EXPECT_EQ(Player->getCurrentSceneManager(), current);
		EXPECT_NE(current->getSceneNodeFromName("marker of the running document"), nullptr);
		EXPECT_EQ(lastConsoleLine(), L"The document could not be switched to, code " + std::to_wstring(file.Code)
				+ L"; the current one plays on: " + std::wstring(path.begin(), path.end()));
	}
	// A folder opens as a file that reads nothing.
	Player->switchToDocumentFile(Folder.path().c_str());
	EXPECT_EQ(Player->getDocument(), running);
	Player->drawFrame();
	EXPECT_EQ(Player->getCurrentSceneManager(), current);
}

namespace
{

// Sets the caller's flag when destroyed, so a test can see whether the skinned-mesh data was
// released; the flag must outlive the object.
class CWatchedSkinnedMeshData : public CVeskSkinnedMeshData
{
public:
	explicit CWatchedSkinnedMeshData(bool& gone) : Gone(gone) {}
	~CWatchedSkinnedMeshData() override { Gone = true; }

private:
	bool& Gone;
};

} // end anonymous namespace

TEST_F(PlayerControl, SwitchingDocumentsLetsGoOfTheMeshesOnlyTheOldDocumentUsed)
{
	// As the old document's embedded skinned mesh is kept: in the mesh cache, with its data.
	scene::IMeshCache* cache = Player->getDevice()->getSceneManager()->getMeshCache();
	// After the test's drops the mesh cache is this mesh's only holder, with watched data
	// attached.
	scene::ISkinnedMesh* orphan = Player->getDevice()->getSceneManager()->createSkinnedMesh();
	cache->addMesh("#walker.b3d", orphan);
	bool dataGone = false;
	CVeskSkinnedMeshData* data = new CWatchedSkinnedMeshData(dataGone);
	CVeskSkinnedMeshData::attach(orphan, data);
	data->drop();
	orphan->drop();
	// One that something else still holds stays.
	scene::ISkinnedMesh* held = Player->getDevice()->getSceneManager()->createSkinnedMesh();
	cache->addMesh("#held.b3d", held);

	Player->switchToDocumentFile(hxtest::extractDocument(Path, Folder.file("other.vesk")).c_str());
	// The switch removes the cached mesh nothing else holds and releases its attached data.
	EXPECT_EQ(cache->getMeshByName("#walker.b3d"), nullptr);
	EXPECT_TRUE(dataGone);
	EXPECT_EQ(cache->getMeshByName("#held.b3d"), held);
	cache->removeMesh(held);
	held->drop();
}

TEST(PlayerLifetime, AnEndedPlayerLeavesNoSkinnedMeshOfItsDocumentBehind)
{
	hxtest::TempFolder folder;
	// The null device only builds the character document bytes and is dropped before the player
	// starts its own device.
	IrrlichtDevice* device = hxtest::createNullDevice();
	const std::string path = hxtest::writePublished(folder, std::vector<u8>(16, 0x7F), hxtest::characterDocumentBytes(device),
		std::vector<u8>(), SPublishedTrailer());
	device->drop();
	CPlayer* player = hxtest::startPlayer(path, false);
	scene::IAnimatedMesh* mesh = player->getDevice()->getSceneManager()->getMeshCache()->getMeshByName("#character.b3d");
	ASSERT_NE(mesh, nullptr);
	ASSERT_NE(CVeskSkinnedMeshData::find(mesh), nullptr);
	// The extra reference keeps the mesh alive past the player's deletion, so it can still be
	// checked afterwards.
	mesh->grab();
	delete player;
	// Only the test holds it now: the process-wide skinned-mesh data let go of it with the device.
	EXPECT_EQ(CVeskSkinnedMeshData::find(mesh), nullptr);
	EXPECT_EQ(mesh->getReferenceCount(), 1);
	mesh->drop();
}

TEST_F(PlayerControl, ReloadingAfterSwitchingDocumentsReadsTheDocumentThatIsCurrent)
{
	hxtest::TempFolder otherFolder;
	// The other document's Hall carries a named cube, so finding the cube tells which document a
	// scene came from.
	const std::string other = hxtest::extractDocument(hxtest::publishTwoScenes(otherFolder, [](CVesk3DScene* hall) {
		hxtest::addCarriedCube(hall->getSceneManager(), 40, core::vector3df(0, 0, 50), 10.f)->setName("only in the other document");
	}), Folder.file("other.vesk"));
	Player->switchToDocumentFile(other.c_str());
	ASSERT_NE(Player->getCurrentSceneManager()->getSceneNodeFromName("only in the other document"), nullptr);
	// The file may go away: the open document is read again, not the path.
	unlink(other.c_str());

	// Reloading Hall after the switch yields the other document's Hall, marked as reloaded and
	// still holding the cube.
	Player->reloadScene("Hall");
	scene::ISceneManager* reloaded = Player->getCurrentSceneManager();
	EXPECT_TRUE(reloaded->getParameters()->getAttributeAsBool("IRR_Reloaded"));
	EXPECT_NE(reloaded->getSceneNodeFromName("only in the other document"), nullptr);
}

TEST_F(PlayerControl, PendingCameraDecidesWhetherTheCursorShows)
{
	gui::ICursorControl* cursor = Player->getDevice()->getCursorControl();
	EXPECT_FALSE(cursor->isVisible()) << "the default camera looks around with the mouse";
	scene::ISceneManager* hall = scene(0)->getSceneManager();
	CVeskCameraSceneNode* still = new CVeskCameraSceneNode(hall->getRootSceneNode(), hall, 7);
	// A camera without a mouse-look behaviour shows the cursor once drawFrame makes it active.
	Player->setActiveCamera(still);
	Player->drawFrame();
	EXPECT_EQ(hall->getActiveCamera(), still);
	EXPECT_TRUE(cursor->isVisible());

	CVeskCameraSceneNode* looking = new CVeskCameraSceneNode(hall->getRootSceneNode(), hall, 8);
	scene::CVeskAnimatorCameraFPS* mouseLook = new scene::CVeskAnimatorCameraFPS(hall, cursor);
	looking->addAnimator(mouseLook);
	mouseLook->drop();
	// A camera carrying the first-person behaviour hides the cursor again once it takes over at
	// the frame.
	Player->setActiveCamera(looking);
	Player->drawFrame();
	EXPECT_EQ(hall->getActiveCamera(), looking);
	EXPECT_FALSE(cursor->isVisible());
	still->drop();
	looking->drop();
}

TEST(PlayerLoadFailure, IsShownInTheDebugConsole)
{
	hxtest::TempFolder folder;
	const std::vector<u8> notADocument = { 'n', 'o', 't', ' ', 'v', 'e', 's', 'k', '0', '6', '5', '0', 0, 0, 0, 0 };
	// The published file wraps bytes that are no document; the player still starts and has its
	// console.
	CPlayer* player = hxtest::startPlayer(
		hxtest::writePublished(folder, std::vector<u8>(16, 0x7F), notADocument, std::vector<u8>(), SPublishedTrailer()), true);
	ASSERT_NE(player->getDebugConsole(), nullptr);
	gui::IGUIListBox* box = player->getDebugConsole()->getListBox();
	ASSERT_GE(box->getItemCount(), 2u);
	// The load failure is the console's last line, and the console is visible.
	EXPECT_STREQ(box->getListItem(box->getItemCount() - 1), L"The document could not be loaded, code 2");
	EXPECT_TRUE(box->isVisible());
	delete player;
}
