// Behaviours as the scene runs them: reading from the document, the animation order, the
// event list and event routing, and the checks the nodes and the player rely on.
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "behaviours/CVeskAnimatorCameraModelViewer.h"
#include "behaviours/veskBehaviourKinds.h"
#include "scene/veskBehaviours.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskNodeTree.h"
#include "format/veskTypeCodes.h"
#include "behaviours/CVeskEventBehaviourList.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskRenderPass.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace irr;

namespace
{

class BehaviourFramework : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The timer is stopped here, so only drawAt moves the clock; the elapsed times the tests
		// expect, such as "@40", depend on no real time passing between draws.
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Device->getTimer()->stop();
		// The extension is taken from the manager created here, and drawAt draws through it rather
		// than through the manager's own drawAll.
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
	}
	void TearDown() override
	{
		// SceneManager can be null here: CManagerDroppingAnimator holds a reference to this
		// pointer, drops the manager during an event and sets the pointer to 0, so dropping it
		// again would release it twice.
		if (SceneManager)
			SceneManager->drop();
		Device->drop();
	}

	// Sets the timer first, then draws with the time the timer reports; for example, drawAt(1000)
	// followed by drawAt(1040) shows the behaviours 40 ms passing between the two frames.
	void drawAt(u32 timeMs)
	{
		Device->getTimer()->setTime(timeMs);
		Extension->drawAll(Device->getTimer()->getTime());
	}

	CVeskCameraSceneNode* addActiveCamera()
	{
		// The camera gets id 1 and hangs below the root; after the drop that follows, the parent
		// holds the only reference, so the returned pointer stays valid while the camera remains
		// in the tree.
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 1);
		camera->drop();
		SceneManager->setActiveCamera(camera);
		return camera;
	}

	//! A node record of the given class holding the given behaviour records, read below the root.
	scene::ISceneNode* readRecord(const std::function<void(CVeskSerializer*)>& behaviours)
	{
		// This camera supplies only the camera's own chunk 10 payload. Its id 7 matches the id
		// written into the record, so getSceneNodeFromId(7) returns the node that was read, not
		// this unparented source.
		CVeskCameraSceneNode* source = new CVeskCameraSceneNode(0, SceneManager, 7);
		const std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			// Chunk 9 holds the record's fields in order: the class code, id 7, the name, two zero
			// vectors, a unit vector, a flag and a zero count. Next come the camera chunk and the
			// behaviour records the caller writes, all inside this chunk.
			w->beginChunk(9);
			w->writeUInt(VESK_NODE_CAMERA);
			w->writeInt(7);
			w->writeString("camera");
			w->writeVector(core::vector3df(0, 0, 0));
			w->writeVector(core::vector3df(0, 0, 0));
			w->writeVector(core::vector3df(1, 1, 1));
			w->writeBool(true);
			w->writeUInt(0);
			w->beginChunk(10);
			source->writeBinary(w);
			w->endChunk();
			behaviours(w);
			w->endChunk();
		});
		source->drop();
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		// The header is consumed first so that readNodeRecord starts at the record body. The
		// isAtEnd check that follows confirms every byte was used, including the payloads of
		// skipped behaviour records.
		reader->readChunkHeader();
		readNodeRecord(reader, SceneManager->getRootSceneNode(), SceneManager, 1);
		EXPECT_TRUE(reader->isAtEnd());
		reader->drop();
		return SceneManager->getSceneNodeFromId(7);
	}

	// Returns the types in the order the node's animator list holds them, so tests can compare it
	// with the order the records were stored in.
	std::vector<s32> animatorTypes(scene::ISceneNode* node)
	{
		std::vector<s32> types;
		for (scene::ISceneNodeAnimator* animator : node->getAnimators())
			types.push_back(s32(animator->getType()));
		return types;
	}

	IrrlichtDevice* Device = 0;
	scene::ISceneManager* SceneManager = 0;
	CVeskSceneManagerExtension* Extension = 0;
};

void writeRecord(CVeskSerializer* w, s32 type, const std::vector<u8>& payload)
{
	// Each behaviour record is its own chunk 25 holding the type and then the payload. The chunk's
	// end lets the reader step over a payload it cannot parse. An empty payload leaves only the
	// type in the chunk.
	w->beginChunk(25);
	w->writeInt(type);
	if (!payload.empty())
		w->writeBytes(payload.data(), u32(payload.size()));
	w->endChunk();
}

std::vector<u8> payloadOf(scene::ISceneNodeAnimator* behaviour)
{
	// The dynamic_cast means the behaviour passed in must implement IVeskSerializationSupport; the
	// bytes returned are exactly what its writeBinary writes.
	return hxtest::writtenBytes([&](CVeskSerializer* w) { dynamic_cast<IVeskSerializationSupport*>(behaviour)->writeBinary(w); });
}

//! Notes the name of each node it animates; its copy notes too.
class CNodeNameLogger : public scene::ISceneNodeAnimator
{
public:
	// Log is a reference, so this logger and every clone append to the same vector, and that
	// vector must outlive all of them.
	explicit CNodeNameLogger(std::vector<std::string>& log) : Log(log) {}
	void animateNode(scene::ISceneNode* node, u32 timeMs) override { Log.push_back(node->getName()); }
	scene::ISceneNodeAnimator* createClone(scene::ISceneNode* node, scene::ISceneManager* newManager = 0) override
	{
		// The clone shares the log, so a node that receives a clone, such as "added" in the
		// tree-change test, logs into the same frame record.
		return new CNodeNameLogger(Log);
	}
	std::vector<std::string>& Log;
};

//! Changes the tree the first time it runs; copies go without it.
class CTreeChanger : public scene::ISceneNodeAnimator
{
public:
	explicit CTreeChanger(const std::function<void(scene::ISceneNode*)>& change) : Change(change) {}
	void animateNode(scene::ISceneNode* node, u32 timeMs) override
	{
		// Done is set before Change is called, so each changer applies its change once. Because
		// createClone returns 0, a copied node carries no changer.
		if (Done)
			return;
		Done = true;
		Change(node);
	}
	scene::ISceneNodeAnimator* createClone(scene::ISceneNode* node, scene::ISceneManager* newManager = 0) override { return 0; }
	std::function<void(scene::ISceneNode*)> Change;
	bool Done = false;
};

} // end anonymous namespace

TEST_F(BehaviourFramework, UnknownAndNotYetBuiltTypesAreSkippedAndTheRestKeepTheirStoredOrder)
{
	scene::CVeskAnimatorCameraModelViewer viewerSource(SceneManager, 0);
	viewerSource.setRadius(42.f);
	scene::CVeskAnimatorCameraFPS fpsSource(SceneManager, 0);
	fpsSource.setMoveSpeed(0.25f);
	const std::vector<u8> junk = { 1, 2, 3, 4, 5, 6, 7 };

	// Types 99 and 119, and EVBT_FIRST - 2, each carry 7 junk bytes or nothing; the expected
	// result shows they are dropped while the viewer and FPS records survive in stored order with
	// their payload values (radius 42, move speed 0.25).
	scene::ISceneNode* node = readRecord([&](CVeskSerializer* w) {
		writeRecord(w, 99, junk);
		writeRecord(w, EVBT_CAMERA_MODEL_VIEWER, payloadOf(&viewerSource));
		writeRecord(w, 119, junk);
		writeRecord(w, EVBT_FIRST - 2, junk);
		writeRecord(w, EVBT_CAMERA_FPS, payloadOf(&fpsSource));
		writeRecord(w, 119, {});
	});
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(animatorTypes(node), (std::vector<s32>{ EVBT_CAMERA_MODEL_VIEWER, EVBT_CAMERA_FPS }));
	EXPECT_FLOAT_EQ(dynamic_cast<scene::CVeskAnimatorCameraModelViewer*>(*node->getAnimators().begin())->getRadius(), 42.f);
	EXPECT_FLOAT_EQ(dynamic_cast<scene::CVeskAnimatorCameraFPS*>(*node->getAnimators().getLast())->getMoveSpeed(), 0.25f);
}

TEST_F(BehaviourFramework, FactoryMakesTheBuiltClassesAndNothingForOtherIds)
{
	// Running from EVBT_FIRST - 1 to EVBT_LAST + 1 covers both ids just outside the range and
	// every id inside it; builtTypes lists the ones expected to produce a behaviour.
	for (s32 type = EVBT_FIRST - 1; type <= EVBT_LAST + 1; ++type)
	{
		// The out-parameter starts as a non-null sentinel that is never dereferenced, so the test
		// can see createBehaviour write null for unbuilt ids and a non-null value for built ones.
		IVeskSerializationSupport* payload = reinterpret_cast<IVeskSerializationSupport*>(1);
		scene::ISceneNodeAnimator* behaviour = createBehaviour(type, SceneManager, 0, &payload);
		const std::vector<s32> builtTypes = { EVBT_CAMERA_FPS, EVBT_CAMERA_MODEL_VIEWER, EVBT_ON_CLICK, EVBT_ON_COLLIDE,
			EVBT_ON_MOUSE_MOVE, EVBT_TIMER, EVBT_ON_KEY_PRESS, EVBT_ON_FIRST_FRAME };
		const bool built = std::find(builtTypes.begin(), builtTypes.end(), type) != builtTypes.end();
		EXPECT_EQ(behaviour != nullptr, built) << type;
		EXPECT_EQ(payload != nullptr, built) << type;
		if (!behaviour)
			continue;
		EXPECT_EQ(s32(behaviour->getType()), type);
		// A count of 1 means the caller owns the only reference, which is why the behaviour is
		// dropped right after the checks.
		EXPECT_EQ(behaviour->getReferenceCount(), 1);
		behaviour->drop();
	}
}

TEST_F(BehaviourFramework, AnimationRunsInOrderAndABehaviourMayRemoveItself)
{
	std::vector<std::string> log;
	scene::ISceneNode* node = SceneManager->addEmptySceneNode();
	const char* names[] = { "first", "once", "third" };
	for (const char* name : names)
	{
		// Only "once" is created with the flag set, and it removes itself after its first run. So
		// the frame at 1000 logs all three at @0, and the frame at 1040 logs only first and third
		// at @40.
		hxtest::CLoggingAnimator* animator = new hxtest::CLoggingAnimator(log, name, std::string(name) == "once");
		node->addAnimator(animator);
		animator->drop();
	}
	drawAt(1000);
	drawAt(1040);
	EXPECT_EQ(log, (std::vector<std::string>{ "first@0", "once@0", "third@0", "first@40", "third@40" }));
}

TEST_F(BehaviourFramework, BehavioursMayChangeTheTreeWhileItIsAnimated)
{
	// Below the root: a, b (holding b1) and c, each with a behaviour that notes its name; a's
	// changer runs first, once. The walk must survive every change, animate each node at most
	// once a frame, and leave what joined the tree for the next frame.
	typedef scene::ISceneNode Node;
	// Looks nodes up by name through the manager, so each case finds its node wherever an earlier
	// change has moved it.
	auto named = [](Node* a, const char* name) { return a->getSceneManager()->getSceneNodeFromName(name); };
	struct SCase
	{
		// Change is only the trace label. Changing runs from a's changer on the first frame.
		// FirstFrame and SecondFrame are the logged names of each frame, joined by single spaces.
		const char* Change;
		std::function<void(Node* a)> Changing;
		const char* FirstFrame;
		const char* SecondFrame;
	};
	// For example, in "deletes a later node", b and b1 leave before the walk reaches them, so both
	// frames log "a c". In "takes off the node's next behaviour", a's logger is removed before it
	// runs, so a never appears.
	const SCase cases[] = {
		{ "moves its node below a later node", [&](Node* a) { a->setParent(named(a, "c")); }, "a b b1 c", "b b1 c a" },
		{ "moves a later node below its own", [&](Node* a) { named(a, "b")->setParent(a); }, "a b b1 c", "a b b1 c" },
		{ "takes its node out of the tree", [](Node* a) { a->remove(); }, "a b b1 c", "b b1 c" },
		{ "deletes a later node", [&](Node* a) { named(a, "b")->remove(); }, "a c", "a c" },
		{ "takes off the node's next behaviour", [](Node* a) { a->removeAnimator(*a->getAnimators().getLast()); },
			"b b1 c", "b b1 c" },
		{ "copies its node", [](Node* a) { a->clone()->setName("copy"); }, "a b b1 c", "a b b1 c copy" },
		{ "adds a node below a later one",
			[&](Node* a) {
				// The added node hangs below c and gets a clone of a's last animator, its logger.
				// Although c is walked after a, "added" first logs on the second frame, because
				// nodes that join during a frame wait for the next one.
				Node* added = a->getSceneManager()->addEmptySceneNode(named(a, "c"));
				added->setName("added");
				scene::ISceneNodeAnimator* logger = (*a->getAnimators().getLast())->createClone(added);
				added->addAnimator(logger);
				logger->drop();
			},
			"a b b1 c", "a b b1 c added" },
		{ "hides a later node", [&](Node* a) { named(a, "b")->setVisible(false); }, "a c", "a c" },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Change);
		// Clearing the root at the start of each case makes every case begin from the same four
		// nodes.
		SceneManager->getRootSceneNode()->removeAll();
		std::vector<std::string> log;
		Node* b = 0;
		for (const char* name : { "a", "b", "b1", "c" })
		{
			// b1 is created with b as its parent, which the previous pass of the loop stored; the
			// other nodes pass 0 and therefore hang below the root.
			Node* node = SceneManager->addEmptySceneNode(std::string(name) == "b1" ? b : 0);
			node->setName(name);
			if (node->getName() == std::string("a"))
			{
				// Only a gets a changer, and it is added before a's logger, so the change happens
				// before a logs anything on the first frame.
				CTreeChanger* changer = new CTreeChanger(c.Changing);
				node->addAnimator(changer);
				changer->drop();
			}
			CNodeNameLogger* logger = new CNodeNameLogger(log);
			node->addAnimator(logger);
			logger->drop();
			if (std::string(name) == "b")
				b = node;
		}
		std::string frames[2];
		// Both frames draw at time 1000, because only the order of the logged names matters in
		// this test.
		for (std::string& frame : frames)
		{
			log.clear();
			drawAt(1000);
			for (const std::string& name : log)
				frame += (frame.empty() ? "" : " ") + name;
		}
		EXPECT_EQ(frames[0], c.FirstFrame);
		EXPECT_EQ(frames[1], c.SecondFrame);
	}
}

TEST_F(BehaviourFramework, HiddenNodeStopsItsAndItsDescendantsBehavioursWhichResumeWithTheElapsedTime)
{
	std::vector<std::string> log;
	scene::ISceneNode* parent = SceneManager->addEmptySceneNode();
	scene::ISceneNode* child = SceneManager->addEmptySceneNode(parent);
	scene::ISceneNode* sibling = SceneManager->addEmptySceneNode();
	struct { scene::ISceneNode* node; const char* name; } placed[] = { { parent, "parent" }, { child, "child" }, { sibling, "sibling" } };
	for (auto& p : placed)
	{
		hxtest::CLoggingAnimator* animator = new hxtest::CLoggingAnimator(log, p.name);
		p.node->addAnimator(animator);
		animator->drop();
	}
	drawAt(1000);
	// Hiding the parent stops both its behaviours and its child's, while the sibling keeps
	// running. After the parent is shown again at 1450, all three resume at @450, so the hidden
	// period still counts as elapsed time.
	parent->setVisible(false);
	log.clear();
	drawAt(1100);
	drawAt(1200);
	EXPECT_EQ(log, (std::vector<std::string>{ "sibling@100", "sibling@200" }));
	parent->setVisible(true);
	log.clear();
	drawAt(1450);
	EXPECT_EQ(log, (std::vector<std::string>{ "parent@450", "child@450", "sibling@450" }));
}

TEST_F(BehaviourFramework, EventsGoToTheActiveCameraFirstAndWhatItConsumesNeverReachesTheList)
{
	std::vector<std::string> log;
	CVeskCameraSceneNode* camera = addActiveCamera();
	// The FPS behaviour on the active camera consumes the mouse move, so postEventFromUser returns
	// true and the listener logs nothing. The key event is not consumed and reaches the listener
	// as "listener:" followed by the event type number.
	scene::CVeskAnimatorCameraFPS* fps = new scene::CVeskAnimatorCameraFPS(SceneManager, 0);
	camera->addAnimator(fps);
	fps->drop();
	hxtest::CLoggingAnimator* listener = new hxtest::CLoggingAnimator(log, "listener");
	getEventBehaviourList(SceneManager)->registerEventBehaviour(listener);
	listener->drop();

	EXPECT_TRUE(getEventBehaviourList(SceneManager)->postEventFromUser(hxtest::mouseEvent(EMIE_MOUSE_MOVED)));
	EXPECT_TRUE(log.empty());
	EXPECT_FALSE(getEventBehaviourList(SceneManager)->postEventFromUser(hxtest::keyEvent(KEY_UP, true)));
	EXPECT_EQ(log, (std::vector<std::string>{ "listener:" + std::to_string(int(EET_KEY_INPUT_EVENT)) }));

	// A camera that takes no input passes everything on.
	camera->setInputReceiverEnabled(false);
	log.clear();
	// Once the camera takes no input, the same mouse move reaches the listener, and the call
	// returns false because nothing consumed it.
	EXPECT_FALSE(getEventBehaviourList(SceneManager)->postEventFromUser(hxtest::mouseEvent(EMIE_MOUSE_MOVED)));
	EXPECT_EQ(log.size(), 1u);
}

TEST_F(BehaviourFramework, EventListHoldsEachBehaviourOnceInOrderAndStopsAtTheFirstThatConsumes)
{
	std::vector<std::string> log;
	hxtest::CLoggingAnimator* first = new hxtest::CLoggingAnimator(log, "first");
	hxtest::CLoggingAnimator* second = new hxtest::CLoggingAnimator(log, "second");
	hxtest::CLoggingAnimator* third = new hxtest::CLoggingAnimator(log, "third");
	getEventBehaviourList(SceneManager)->registerEventBehaviour(first);
	getEventBehaviourList(SceneManager)->registerEventBehaviour(second);
	// Registering first a second time does not add it again, which the reference count of 2 (the
	// test's plus the list's) shows. The null registration is ignored, so the key event produces
	// exactly three entries: first, second, third.
	getEventBehaviourList(SceneManager)->registerEventBehaviour(first);
	getEventBehaviourList(SceneManager)->registerEventBehaviour(0);
	getEventBehaviourList(SceneManager)->registerEventBehaviour(third);
	EXPECT_EQ(first->getReferenceCount(), 2);

	getEventBehaviourList(SceneManager)->postEventFromUser(hxtest::keyEvent(KEY_KEY_A, true));
	EXPECT_EQ(log.size(), 3u);
	EXPECT_EQ(log[0].substr(0, 6), "first:");
	EXPECT_EQ(log[1].substr(0, 7), "second:");

	// Once second consumes, the walk stops there: two entries and a true result, and third is
	// never reached.
	second->Consumes = true;
	log.clear();
	EXPECT_TRUE(getEventBehaviourList(SceneManager)->postEventFromUser(hxtest::keyEvent(KEY_KEY_A, false)));
	EXPECT_EQ(log.size(), 2u);

	// The second unregister does nothing; the list's reference is released once, leaving only the
	// test's.
	getEventBehaviourList(SceneManager)->unregisterEventBehaviour(second);
	getEventBehaviourList(SceneManager)->unregisterEventBehaviour(second);
	EXPECT_EQ(second->getReferenceCount(), 1);
	EXPECT_FALSE(getEventBehaviourList(SceneManager)->isEventBehaviourRegistered(second));
	log.clear();
	EXPECT_FALSE(getEventBehaviourList(SceneManager)->postEventFromUser(hxtest::keyEvent(KEY_KEY_A, true)));
	EXPECT_EQ(log.size(), 2u);
	// These drops release the test's own references; the list still holds first and third until
	// the manager is dropped in TearDown.
	first->drop();
	second->drop();
	third->drop();
}

namespace
{

//! Stands for a trigger whose actions reload its scene: the manager loses its last reference.
class CManagerDroppingAnimator : public hxtest::CLoggingAnimator
{
public:
	// Manager refers to the fixture's SceneManager pointer itself, so setting it to 0 here makes
	// TearDown skip its drop.
	CManagerDroppingAnimator(std::vector<std::string>& log, scene::ISceneManager*& manager)
		: CLoggingAnimator(log, "dropping"), Manager(manager) {}
	bool OnEvent(const SEvent& event) override
	{
		CLoggingAnimator::OnEvent(event);
		// The event list belongs to the manager, so after this drop the walk must not touch the
		// list again. The test expects "behind" never to log and the call to return false.
		Manager->drop();
		Manager = 0;
		return false;
	}

	scene::ISceneManager*& Manager;
};

} // end anonymous namespace

TEST_F(BehaviourFramework, EventWalkEndsWhenTheEventDestroysTheSceneManager)
{
	std::vector<std::string> log;
	hxtest::CLoggingAnimator* first = new hxtest::CLoggingAnimator(log, "first");
	CManagerDroppingAnimator* dropping = new CManagerDroppingAnimator(log, SceneManager);
	hxtest::CLoggingAnimator* behind = new hxtest::CLoggingAnimator(log, "behind");
	for (scene::ISceneNodeAnimator* behaviour : std::initializer_list<scene::ISceneNodeAnimator*>{ first, dropping, behind })
	{
		getEventBehaviourList(SceneManager)->registerEventBehaviour(behaviour);
		// Dropping right after registering leaves the list with the only reference, so destroying
		// the manager also destroys all three behaviours.
		behaviour->drop();
	}
	EXPECT_FALSE(getEventBehaviourList(SceneManager)->postEventFromUser(hxtest::keyEvent(KEY_KEY_R, true)));
	EXPECT_EQ(SceneManager, nullptr);
	const std::string key = std::to_string(int(EET_KEY_INPUT_EVENT));
	EXPECT_EQ(log, (std::vector<std::string>{ "first:" + key, "dropping:" + key })) << "the scene is gone";
}

TEST_F(BehaviourFramework, FirstDrawTimeIsTheTimeOfTheFirstFrame)
{
	// Before any draw the first draw time is 0; after that it keeps the time of the first frame
	// (5000), even after the later draw at 5600.
	EXPECT_EQ(Extension->getFirstDrawTime(), 0u);
	drawAt(5000);
	drawAt(5600);
	EXPECT_EQ(Extension->getFirstDrawTime(), 5000u);
}

TEST_F(BehaviourFramework, NodeInSceneOnlyWhileReachableFromTheRoot)
{
	scene::ISceneNode* parent = SceneManager->addEmptySceneNode();
	scene::ISceneNode* child = SceneManager->addEmptySceneNode(parent);
	scene::ISceneNode* other = SceneManager->addEmptySceneNode();
	// The optional third argument limits the check to that node's subtree, so other is not found
	// below parent. A null node is never in the scene.
	EXPECT_TRUE(isNodeInScene(SceneManager, child));
	EXPECT_TRUE(isNodeInScene(SceneManager, SceneManager->getRootSceneNode()));
	EXPECT_TRUE(isNodeInScene(SceneManager, child, parent));
	EXPECT_FALSE(isNodeInScene(SceneManager, other, parent));
	EXPECT_FALSE(isNodeInScene(SceneManager, 0));
	// The grab keeps child alive after remove, so the pointer is still valid for the check that it
	// is no longer reachable from the root.
	child->grab();
	child->remove();
	EXPECT_FALSE(isNodeInScene(SceneManager, child));
	child->drop();
}

TEST_F(BehaviourFramework, EngineAnimatorsAnswerTheDefaultsOfTheAddedOperations)
{
	// A plain engine rotation animator is not one of this framework's behaviours; the added
	// operations accept it and do nothing, and the action lookup returns null both for it and for
	// a null animator.
	scene::ISceneNodeAnimator* engine = SceneManager->createRotationAnimator(core::vector3df(0, 1, 0));
	restartAnimator(engine);
	replaceAnimatorSceneNodeId(engine, 1, 2);
	releaseAnimatorEditorData(engine);
	EXPECT_EQ(getAnimatorActionOfType(engine, 0), nullptr);
	engine->drop();
	EXPECT_EQ(getAnimatorActionOfType(0, 0), nullptr);
}

TEST_F(BehaviourFramework, WorldSelectorReachesTheCollisionResponsesOfTheWholeTree)
{
	scene::ISceneNode* deep = SceneManager->addEmptySceneNode(SceneManager->addEmptySceneNode());
	hxtest::CTestCollisionResponse* response = new hxtest::CTestCollisionResponse();
	deep->addAnimator(response);
	response->drop();
	scene::ITriangleSelector* selector = SceneManager->createMetaTriangleSelector();
	// Handing the selector to the root reaches a collision response two levels down, so the walk
	// covers the whole subtree.
	handWorldSelectorToBehaviours(SceneManager->getRootSceneNode(), selector);
	EXPECT_EQ(response->World, selector);
	selector->drop();
}

TEST_F(BehaviourFramework, CursorHidesOnlyForMouseLookWithoutAPressedButton)
{
	struct Case
	{
		s32 type;
		bool lookOnlyWhenMouseDown;
		bool hidden;
	};
	// The cursor hides for mouse look without a pressed button, and it also hides for the engine's
	// own FPS camera; a rotation animator never hides it, and a null camera gives false.
	const Case cases[] = {
		{ EVBT_CAMERA_FPS, false, true },
		{ EVBT_CAMERA_FPS, true, false },
		{ EVBT_CAMERA_MODEL_VIEWER, false, true },
		{ EVBT_CAMERA_MODEL_VIEWER, true, false },
		{ scene::ESNAT_CAMERA_FPS, false, true },
		{ scene::ESNAT_ROTATION, false, false },
	};
	for (const Case& c : cases)
	{
		// The camera is created with no parent, so the drop at the end of each pass destroys it
		// together with its behaviour.
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(0, SceneManager, -1);
		scene::ISceneNodeAnimator* behaviour = 0;
		if (c.type == EVBT_CAMERA_FPS)
		{
			scene::CVeskAnimatorCameraFPS* fps = new scene::CVeskAnimatorCameraFPS(SceneManager, 0);
			fps->setLookOnlyWhenMouseDown(c.lookOnlyWhenMouseDown);
			behaviour = fps;
		}
		else if (c.type == EVBT_CAMERA_MODEL_VIEWER)
		{
			scene::CVeskAnimatorCameraModelViewer* viewer = new scene::CVeskAnimatorCameraModelViewer(SceneManager, 0);
			viewer->setLookOnlyWhenMouseDown(c.lookOnlyWhenMouseDown);
			behaviour = viewer;
		}
		if (c.type == scene::ESNAT_CAMERA_FPS)
		{
			// The engine FPS case checks the engine's own camera from addCameraSceneNodeFPS and
			// removes it afterwards; the unparented camera made above goes unused and is just
			// dropped.
			scene::ICameraSceneNode* engineCamera = SceneManager->addCameraSceneNodeFPS();
			EXPECT_EQ(isCursorHiddenByCamera(engineCamera), c.hidden);
			engineCamera->remove();
			camera->drop();
			continue;
		}
		if (!behaviour)
			behaviour = SceneManager->createRotationAnimator(core::vector3df(0, 1, 0));
		camera->addAnimator(behaviour);
		behaviour->drop();
		EXPECT_EQ(isCursorHiddenByCamera(camera), c.hidden) << c.type;
		camera->drop();
	}
	EXPECT_FALSE(isCursorHiddenByCamera(0));
}

TEST_F(BehaviourFramework, NodesHeldByTheWalkingCameraDrawLateWhenItKeepsThemOutOfTheSceneDepth)
{
	CVeskCameraSceneNode* camera = addActiveCamera();
	scene::CVeskAnimatorCameraFPS* fps = new scene::CVeskAnimatorCameraFPS(SceneManager, 0);
	camera->addAnimator(fps);
	fps->drop();
	// held's parent is the active camera, whose FPS behaviour keeps its child nodes out of the
	// scene depth. That moves held's solid, transparent and automatic passes to their late forms,
	// while the sky box pass and the free mesh below the root are unchanged.
	CVeskMeshSceneNode* held = new CVeskMeshSceneNode(camera, SceneManager, 2);
	held->drop();
	CVeskMeshSceneNode* free = new CVeskMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, 3);
	free->drop();

	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_SOLID), u32(EVRP_SOLID_LATE));
	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_TRANSPARENT), u32(EVRP_TRANSPARENT_LATE));
	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_AUTOMATIC), u32(EVRP_AUTOMATIC_LATE));
	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_SKY_BOX), u32(EVRP_SKY_BOX));
	EXPECT_EQ(getVeskRegistrationPass(free, EVRP_SOLID), u32(EVRP_SOLID));

	// Turning that setting off, or clearing the active camera, brings held back to its normal
	// solid pass.
	fps->setDisableClippingForChildNodes(false);
	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_SOLID), u32(EVRP_SOLID));
	fps->setDisableClippingForChildNodes(true);
	SceneManager->setActiveCamera(0);
	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_SOLID), u32(EVRP_SOLID));
}
