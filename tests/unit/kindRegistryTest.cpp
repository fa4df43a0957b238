// Node classes, behaviours and actions are made by what their subsystems register, and the
// document reader makes every kind a registered factory offers.
#include "actions/CHXActionHandler.h"
#include "actions/IHXAction.h"
#include "actions/veskActionKinds.h"
#include "scene/IVeskAnimatorAdditions.h"
#include "scene/veskBehaviours.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/IVeskBehaviourKindFactory.h"
#include "format/IVeskNodeKindFactory.h"
#include "format/IVeskSerializationSupport.h"
#include "format/veskNodeTree.h"
#include "format/veskTypeCodes.h"
#include "format/veskVersion.h"
#include "render/IVeskNodeAnimationSteps.h"
#include "render/veskNodeAnimationSteps.h"
#include "render/veskRenderPass.h"
#include "document/veskSceneManagers.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskSceneNodeFactory.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <ISceneNodeAnimatorFactory.h>
#include <ISceneNodeFactory.h>
#include <gtest/gtest.h>

using namespace irr;

namespace
{

//! A stored code that no folder's table names: a class only a later subsystem would bring.
const u32 LATER_NODE_CODE = makeVeskTypeCode('f', 'l', 't', 'r');

//! A node class of a later subsystem: its payload is one number.
class CLaterNode : public scene::ISceneNode, public IVeskSerializationSupport
{
public:
	// Created without a parent, with Stored at 0 until readBinary fills it.
	CLaterNode(scene::ISceneManager* sceneManager, s32 id) : scene::ISceneNode(0, sceneManager, id), Stored(0) {}
	void render() override {}
	const core::aabbox3d<f32>& getBoundingBox() const override { return Box; }
	// The node's type is the four-letter code itself, cast into the engine's enum, so it can be
	// compared with the code stored in a record.
	scene::ESCENE_NODE_TYPE getType() const override { return scene::ESCENE_NODE_TYPE(LATER_NODE_CODE); }
	// The payload is one int. Writing and reading must keep the same order, and laterRecord's
	// chunk 10 holds only this value.
	void writeBinary(CVeskSerializer* writer) override { writer->writeInt(Stored); }
	void readBinary(CVeskDeserializer* reader) override { Stored = reader->readInt(); }

	s32 Stored;

private:
	// An empty box, returned by reference, so it lives as long as the node.
	core::aabbox3d<f32> Box;
};

//! What a later subsystem registers on a scene manager for its node class.
class CLaterNodeFactory : public scene::ISceneNodeFactory, public IVeskNodeKindFactory
{
public:
	// Keeps the scene manager so nodes can be created on it; the pointer is stored without taking
	// a reference.
	explicit CLaterNodeFactory(scene::ISceneManager* sceneManager) : SceneManager(sceneManager) {}
	// The engine's own creation paths, by type and by name, always give null and list no types.
	// This factory makes nodes only through createNodeOfKind.
	scene::ISceneNode* addSceneNode(scene::ESCENE_NODE_TYPE, scene::ISceneNode*) override { return 0; }
	scene::ISceneNode* addSceneNode(const c8*, scene::ISceneNode*) override { return 0; }
	u32 getCreatableSceneNodeTypeCount() const override { return 0; }
	scene::ESCENE_NODE_TYPE getCreateableSceneNodeType(u32) const override { return scene::ESNT_UNKNOWN; }
	const c8* getCreateableSceneNodeTypeName(u32) const override { return 0; }
	const c8* getCreateableSceneNodeTypeName(scene::ESCENE_NODE_TYPE) const override { return 0; }
	// Answers yes for LATER_NODE_CODE alone.
	bool knowsNodeKind(u32 typeCode) const override { return typeCode == LATER_NODE_CODE; }
	// Returns null for any other code. For the later code it makes a parentless node with the
	// given id and position, and the caller receives the reference from new.
	scene::ISceneNode* createNodeOfKind(u32 typeCode, s32 id, const core::vector3df& position) override
	{
		if (typeCode != LATER_NODE_CODE)
			return 0;
		CLaterNode* node = new CLaterNode(SceneManager, id);
		node->setPosition(position);
		return node;
	}

private:
	scene::ISceneManager* SceneManager;
};

//! A behaviour of a later subsystem: its payload is one number; it may answer the camera questions.
class CLaterBehaviour : public scene::ISceneNodeAnimator, public IVeskSerializationSupport, public IVeskAnimatorAdditions
{
public:
	// Both camera answers start false, so a fresh behaviour changes nothing until a test sets
	// them.
	CLaterBehaviour() : Stored(0), HidesCursor(false), KeepsChildrenOutOfDepth(false) {}
	void animateNode(scene::ISceneNode*, u32) override {}
	scene::ISceneNodeAnimator* createClone(scene::ISceneNode*, scene::ISceneManager*) override { return 0; }
	// Reports EVBT_ROTATION, the same id its factory answers for.
	scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override { return scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_ROTATION); }
	void writeBinary(CVeskSerializer* writer) override { writer->writeInt(Stored); }
	void readBinary(CVeskDeserializer* reader) override { Stored = reader->readInt(); }
	// The last test shows that setting these two answers changes the results of
	// isCursorHiddenByCamera and getVeskRegistrationPass for the camera carrying this behaviour.
	bool hidesCursor() const override { return HidesCursor; }
	bool disablesClippingForChildNodes() const override { return KeepsChildrenOutOfDepth; }

	s32 Stored;
	bool HidesCursor;
	bool KeepsChildrenOutOfDepth;
};

class CLaterBehaviourFactory : public scene::ISceneNodeAnimatorFactory, public IVeskBehaviourKindFactory
{
public:
	// As with the node factory, the engine's creation by type or name always gives null.
	scene::ISceneNodeAnimator* createSceneNodeAnimator(scene::ESCENE_NODE_ANIMATOR_TYPE, scene::ISceneNode*) override { return 0; }
	scene::ISceneNodeAnimator* createSceneNodeAnimator(const c8*, scene::ISceneNode*) override { return 0; }
	u32 getCreatableSceneNodeAnimatorTypeCount() const override { return 0; }
	scene::ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32) const override { return scene::ESNAT_UNKNOWN; }
	const c8* getCreateableSceneNodeAnimatorTypeName(u32) const override { return 0; }
	const c8* getCreateableSceneNodeAnimatorTypeName(scene::ESCENE_NODE_ANIMATOR_TYPE) const override { return 0; }
	// Makes a behaviour only for EVBT_ROTATION and hands it out twice: as the returned animator,
	// and through outSerialization as the part the payload is read into. For any other id it
	// returns null and leaves outSerialization untouched.
	scene::ISceneNodeAnimator* createBehaviourOfKind(s32 typeId, IVeskSerializationSupport** outSerialization) override
	{
		if (typeId != EVBT_ROTATION)
			return 0;
		CLaterBehaviour* behaviour = new CLaterBehaviour();
		*outSerialization = behaviour;
		return behaviour;
	}
};

//! An action of a later subsystem.
class CLaterAction : public IHXAction
{
public:
	s32 getType() const override { return EHAT_PLAY_SOUND; }
	IHXAction* clone() const override { return new CLaterAction(); }
	void execute(scene::ISceneNode*, scene::ISceneManager*) override {}
	void serializeAttributes(io::IAttributes*, scene::ISceneManager*) const override {}
	void deserializeAttributes(io::IAttributes*, scene::ISceneManager*) override {}
	void replaceSceneNodeId(s32, s32) override {}
	void writeBinary(CVeskSerializer*) override {}
	void readBinary(CVeskDeserializer*) override {}
};

// The creator function stored in the registered kind table. It ignores the device and returns a
// new action that the caller must drop.
IHXAction* createLaterAction(IrrlichtDevice*)
{
	return new CLaterAction();
}

class KindRegistry : public ::testing::Test
{
protected:
	// Each test gets its own scene manager from createVeskSceneManager, so factories registered in
	// one test are dropped with that manager in TearDown.
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		SceneManager = createVeskSceneManager(Device);
	}
	void TearDown() override
	{
		// The manager is dropped before the device it was made from.
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	// Registers both later factories. The manager keeps its own reference to each, so the
	// creator's reference is dropped at once.
	void registerLaterKinds()
	{
		CLaterNodeFactory* nodes = new CLaterNodeFactory(SceneManager);
		SceneManager->registerSceneNodeFactory(nodes);
		nodes->drop();
		CLaterBehaviourFactory* behaviours = new CLaterBehaviourFactory();
		SceneManager->registerSceneNodeAnimatorFactory(behaviours);
		behaviours->drop();
	}

	//! A record of the later node class (id 7, payload 41) carrying a later behaviour (payload 42).
	static std::vector<u8> laterRecord()
	{
		// A chunk 9 node record with the later code, id 7, name, position (1, 2, 3), two more
		// vectors, a flag and a zero. After these come chunk 10 with node payload 41 and chunk 25
		// with a behaviour id and its payload 42.
		return hxtest::writtenBytes([](CVeskSerializer* w) {
			w->beginChunk(9);
			w->writeUInt(LATER_NODE_CODE);
			w->writeInt(7);
			w->writeString("later");
			w->writeVector(core::vector3df(1, 2, 3));
			w->writeVector(core::vector3df(0, 0, 0));
			w->writeVector(core::vector3df(1, 1, 1));
			w->writeBool(true);
			w->writeUInt(0);
			w->beginChunk(10);
			w->writeInt(41);
			w->endChunk();
			w->beginChunk(25);
			w->writeInt(EVBT_ROTATION);
			w->writeInt(42);
			w->endChunk();
			w->endChunk();
		});
	}

	//! Reads bytes as one node record below the root, with a reader that carries no device.
	void read(const std::vector<u8>& bytes)
	{
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
		CVeskDeserializer* reader = new CVeskDeserializer(file, 0);
		reader->setVersion(VESK_CURRENT_VERSION);
		// The record's chunk header is consumed here, before readNodeRecord reads the record's
		// body below the root.
		reader->readChunkHeader();
		readNodeRecord(reader, SceneManager->getRootSceneNode(), SceneManager, 1);
		// The whole record must be consumed even when no factory knows the class and no node is
		// made.
		EXPECT_EQ(reader->getPosition(), reader->getFileSize());
		reader->drop();
		file->drop();
	}

	IrrlichtDevice* Device = 0;
	scene::ISceneManager* SceneManager = 0;
};

TEST_F(KindRegistry, TheReaderMakesTheNodeClassesAndBehavioursRegisteredOnTheManager)
{
	// Before registration the unknown class is skipped: no node with id 7 exists, yet the read
	// still ends at the record's end.
	read(laterRecord());
	EXPECT_EQ(SceneManager->getSceneNodeFromId(7), nullptr) << "no factory knows the class yet";

	// After registration the same bytes make a CLaterNode, and its payload, position and single
	// behaviour are all read.
	registerLaterKinds();
	read(laterRecord());
	CLaterNode* node = dynamic_cast<CLaterNode*>(SceneManager->getSceneNodeFromId(7));
	ASSERT_NE(node, nullptr);
	EXPECT_EQ(node->Stored, 41);
	EXPECT_EQ(node->getPosition(), core::vector3df(1, 2, 3));
	ASSERT_EQ(node->getAnimators().size(), 1u);
	CLaterBehaviour* behaviour = dynamic_cast<CLaterBehaviour*>(*node->getAnimators().begin());
	ASSERT_NE(behaviour, nullptr);
	EXPECT_EQ(behaviour->Stored, 42);
}

TEST_F(KindRegistry, TheEngineCreatableTypesAreTheKindsTheSceneMakes)
{
	scene::ISceneNodeFactory* factory = 0;
	// Finds the program's own factory among those registered; if more than one matched, the last
	// would be kept.
	for (u32 i = 0; i < SceneManager->getRegisteredSceneNodeFactoryCount(); ++i)
		if (dynamic_cast<CVeskSceneNodeFactory*>(SceneManager->getSceneNodeFactory(i)))
			factory = SceneManager->getSceneNodeFactory(i);
	ASSERT_NE(factory, nullptr);

	// Counts the kind-table entries that have a Create function; the factory must list exactly
	// that many creatable types.
	u32 made = 0;
	for (u32 kind = 0; kind < getSceneNodeKindCount(); ++kind)
		if (getSceneNodeKind(kind).Create)
			++made;
	ASSERT_EQ(factory->getCreatableSceneNodeTypeCount(), made);
	for (u32 i = 0; i < made; ++i)
	{
		const scene::ESCENE_NODE_TYPE type = factory->getCreateableSceneNodeType(i);
		// Holds the four letters of the code as text plus the string's end, used as the type name
		// in both directions.
		char letters[5];
		veskTypeCodeToText(u32(type), letters);
		EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(i), letters);
		EXPECT_STREQ(factory->getCreateableSceneNodeTypeName(type), letters);
		// Each kind must be made both by code through the factory and by name through the manager,
		// and must report the same type either way.
		scene::ISceneNode* byCode = factory->addSceneNode(type, 0);
		scene::ISceneNode* byName = SceneManager->addSceneNode(letters);
		ASSERT_NE(byCode, nullptr) << letters;
		ASSERT_NE(byName, nullptr) << letters;
		EXPECT_EQ(byCode->getType(), type) << letters;
		EXPECT_EQ(byName->getType(), type) << letters;
	}
	// The later code is not in the program's factory, so it gives null.
	EXPECT_EQ(factory->addSceneNode(scene::ESCENE_NODE_TYPE(LATER_NODE_CODE), 0), nullptr);
}

TEST_F(KindRegistry, TheAnimationPassFindsEveryNodeClassThatAnimatesSomethingOfItsOwn)
{
	// The program's factories, after the engine's own (which makes none of these classes).
	u32 checked = 0;
	// Starts at index 1 to skip the engine's factory at index 0.
	for (u32 i = 1; i < SceneManager->getRegisteredSceneNodeFactoryCount(); ++i)
	{
		scene::ISceneNodeFactory* factory = SceneManager->getSceneNodeFactory(i);
		for (u32 k = 0; k < factory->getCreatableSceneNodeTypeCount(); ++k)
		{
			const u32 type = u32(factory->getCreateableSceneNodeType(k));
			scene::ISceneNode* node = factory->addSceneNode(scene::ESCENE_NODE_TYPE(type), 0);
			ASSERT_NE(node, nullptr) << type;
			// findNodeAnimationSteps must find steps for exactly the classes that implement
			// IVeskNodeAnimationSteps, and for no others.
			EXPECT_EQ(findNodeAnimationSteps(node, type) != nullptr, dynamic_cast<IVeskNodeAnimationSteps*>(node) != nullptr)
				<< factory->getCreateableSceneNodeTypeName(k);
			++checked;
		}
	}
	// The total is one more than the kind table, because the sound node also comes from these
	// factories.
	EXPECT_EQ(checked, getSceneNodeKindCount() + 1) << "every class of the table and the sound node";
}

TEST_F(KindRegistry, TheManagersAnimatorFactoryMakesTheBehavioursByTypeAndClassName)
{
	// The root holds the new camera, so it survives when the creator's reference is dropped.
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 1);
	camera->drop();
	// Creating a behaviour by class name also attaches it to the camera, as the animator count of
	// 1 shows.
	scene::ISceneNodeAnimator* walking = SceneManager->createSceneNodeAnimator("CVeskAnimatorCameraFPS", camera);
	ASSERT_NE(walking, nullptr);
	EXPECT_EQ(s32(walking->getType()), s32(EVBT_CAMERA_FPS));
	EXPECT_EQ(camera->getAnimators().size(), 1u);
	EXPECT_EQ(SceneManager->createSceneNodeAnimator("CVeskAnimatorNobodyWrote", camera), nullptr)
		<< "a class this player does not have";
	// registerLaterKinds is not called in this test, so the program's own animator factory knows
	// this class name.
	scene::ISceneNodeAnimator* turning = SceneManager->createSceneNodeAnimator("CVeskAnimatorRotation", camera);
	ASSERT_NE(turning, nullptr) << "a class of a later subsystem";
	EXPECT_EQ(s32(turning->getType()), s32(EVBT_ROTATION));
}

TEST_F(KindRegistry, ActionKindsRegisteredByALaterSubsystemAreMadeByEveryList)
{
	// A type no table makes yet.
	const s32 LATER_ACTION_TYPE = EHAT_COUNT;
	CHXActionHandler* list = new CHXActionHandler(Device);
	// Before registration the list cannot make the new type.
	EXPECT_EQ(list->createAction(LATER_ACTION_TYPE), nullptr);

	const SHXActionKind laterKinds[] = { { LATER_ACTION_TYPE, "CHXActionLater", &createLaterAction } };
	// The registration reaches a list created before it. forgetRegisteredActionKinds then removes
	// it, but actions already made survive, and the built-in kinds, quit among them, stay.
	registerActionKinds(laterKinds, 1);
	IHXAction* later = list->createAction(LATER_ACTION_TYPE);
	IHXAction* quit = list->createAction(EHAT_QUIT_APPLICATION);
	forgetRegisteredActionKinds();

	ASSERT_NE(later, nullptr);
	EXPECT_NE(dynamic_cast<CLaterAction*>(later), nullptr);
	ASSERT_NE(quit, nullptr) << "the actions' own kinds stay";
	later->drop();
	quit->drop();
	// After forgetting, the same list returns null for the type again.
	EXPECT_EQ(list->createAction(LATER_ACTION_TYPE), nullptr);
	list->drop();
}

TEST_F(KindRegistry, CameraQuestionsAreAnsweredByAnyBehaviour)
{
	CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 1);
	camera->drop();
	SceneManager->setActiveCamera(camera);
	// The mesh is the camera's child; its registration pass depends on the camera's behaviours.
	CVeskMeshSceneNode* held = new CVeskMeshSceneNode(camera, SceneManager, 2);
	held->drop();
	CLaterBehaviour* behaviour = new CLaterBehaviour();
	camera->addAnimator(behaviour);
	behaviour->drop();

	// While both answers are false, the cursor stays shown and the held mesh keeps the solid pass.
	EXPECT_FALSE(isCursorHiddenByCamera(camera));
	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_SOLID), u32(EVRP_SOLID));

	// Changing the answers after the behaviour is added takes effect at once: the cursor is hidden
	// and the camera's child moves to the late solid pass.
	behaviour->HidesCursor = true;
	behaviour->KeepsChildrenOutOfDepth = true;
	EXPECT_TRUE(isCursorHiddenByCamera(camera));
	EXPECT_EQ(getVeskRegistrationPass(held, EVRP_SOLID), u32(EVRP_SOLID_LATE));
}

} // end anonymous namespace
