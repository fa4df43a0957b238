// The stored payloads of the trigger behaviours: read and written back byte for byte, alone
// and inside a whole document.
#include "actions/CHXActionHandler.h"
#include "behaviours/veskBehaviourKinds.h"
#include "format/CVeskDeserializer.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "document/veskSceneManagers.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <string>

using namespace irr;

namespace
{

//! A list record holding one toggle-visibility action for node 7.
void writeList(CVeskSerializer* w)
{
	// The list's own bytes follow this leading value unchanged, so a payload reader must consume
	// exactly what is written here for isAtEnd to hold.
	w->writeInt(1);
	const std::vector<u8> list = hxtest::actionListBytes([](CVeskSerializer* w) {
		hxtest::writeActionChunk(w, EHAT_MAKE_SCENE_NODE_INVISIBLE, [](CVeskSerializer* w) {
			w->writeInt(2);
			// Node 7 is also the ID of the node built in the document test and of the node named
			// "watched" in the properties test, so this target always resolves.
			w->writeInt(7);
			w->writeBool(false);
			w->writeInt(0);
		});
	});
	w->writeBytes(list.data(), u32(list.size()));
}

// Pairs a behaviour type code for createBehaviour with the exact bytes its payload must read and
// write back.
struct SPayload
{
	s32 type;
	std::vector<u8> bytes;
};

// Mouse move and collide each get two layouts. The second mouse-move sample puts the list before
// its trailing int, yet both give the same properties. The collide samples differ in shape: box,
// scene node, 12.5, node 7, leaves and a size vector (1,2,3) against sphere, camera, 3, node -1,
// enters with no vector, so only the box sample carries a Size field.
std::vector<SPayload> samplePayloads()
{
	auto payload = [](s32 type, const std::function<void(CVeskSerializer*)>& fill) {
		// writtenBytes is called here without a device, unlike in the document test.
		return SPayload{ type, hxtest::writtenBytes(fill) };
	};
	return {
		payload(EVBT_ON_CLICK, [](CVeskSerializer* w) { w->writeBool(true); w->writeBool(false); w->writeInt(0); writeList(w); }),
		payload(EVBT_ON_MOUSE_MOVE, [](CVeskSerializer* w) {
			w->writeBool(false); w->writeBool(true); w->writeInt(0); w->writeInt(0); writeList(w); }),
		payload(EVBT_ON_MOUSE_MOVE, [](CVeskSerializer* w) {
			w->writeBool(false); w->writeBool(true); w->writeInt(0); writeList(w); w->writeInt(0); }),
		payload(EVBT_ON_COLLIDE, [](CVeskSerializer* w) {
			w->writeInt(1); w->writeInt(1); w->writeFloat(12.5f); w->writeInt(7); w->writeInt(1);
			w->writeVector(core::vector3df(1, 2, 3)); writeList(w); }),
		payload(EVBT_ON_COLLIDE, [](CVeskSerializer* w) {
			w->writeInt(0); w->writeInt(0); w->writeFloat(3.f); w->writeInt(-1); w->writeInt(0); writeList(w); }),
		payload(EVBT_ON_KEY_PRESS, [](CVeskSerializer* w) {
			w->writeInt(1); w->writeInt(16); w->writeBool(false); w->writeInt(0); writeList(w); }),
		payload(EVBT_TIMER, [](CVeskSerializer* w) { w->writeInt(250); w->writeInt(0); writeList(w); }),
		payload(EVBT_ON_FIRST_FRAME, [](CVeskSerializer* w) { w->writeBool(true); w->writeInt(0); w->writeInt(0); }),
	};
}

// Each test gets a fresh null device and Vesk scene manager, and TearDown drops the manager before
// the device that made it.
class EventBehaviourPayloads : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		SceneManager = createVeskSceneManager(Device);
	}
	void TearDown() override
	{
		SceneManager->drop();
		Device->drop();
	}

	IrrlichtDevice* Device = 0;
	scene::ISceneManager* SceneManager = 0;
};

// Renders the behaviour's serializeAttributes output as text in "Name=value; ..." form, so two
// behaviours can be compared as strings.
std::string propertiesOf(IrrlichtDevice* device, scene::ISceneNodeAnimator* behaviour)
{
	return hxtest::attributesText(device, [&](io::IAttributes* out) { behaviour->serializeAttributes(out); });
}

//! A behaviour of the sample's kind that has read the sample; payload is its payload side.
scene::ISceneNodeAnimator* readSample(const SPayload& sample, scene::ISceneManager* sceneManager, IVeskSerializationSupport*& payload)
{
	// The last argument receives the behaviour's payload side, the interface that reads and writes
	// the stored bytes.
	scene::ISceneNodeAnimator* behaviour = createBehaviour(sample.type, sceneManager, 0, &payload);
	io::IReadFile* file = hxtest::createReadFileFromBytes(sample.bytes);
	CVeskDeserializer* reader = new CVeskDeserializer(file, 0);
	// Only this function's reference is dropped, and the reader keeps using the file afterwards.
	file->drop();
	payload->readBinary(reader);
	reader->drop();
	return behaviour;
}

} // end anonymous namespace

TEST_F(EventBehaviourPayloads, EveryPayloadReadsToItsEndAndWritesTheSameBytes)
{
	for (const SPayload& sample : samplePayloads())
	{
		IVeskSerializationSupport* payload = 0;
		scene::ISceneNodeAnimator* behaviour = createBehaviour(sample.type, SceneManager, 0, &payload);
		ASSERT_NE(behaviour, nullptr) << sample.type;
		io::IReadFile* file = hxtest::createReadFileFromBytes(sample.bytes);
		CVeskDeserializer* reader = new CVeskDeserializer(file, 0);
		file->drop();
		payload->readBinary(reader);
		// The payload must consume every byte: a field left unread would pass the write-back check
		// only if it were also written the same way.
		EXPECT_TRUE(reader->isAtEnd()) << sample.type;
		reader->drop();
		EXPECT_EQ(hxtest::writtenBytes([&](CVeskSerializer* w) { payload->writeBinary(w); }), sample.bytes) << sample.type;
		behaviour->drop();
	}
}

TEST_F(EventBehaviourPayloads, ADocumentWithEveryTriggerIsWrittenBackUnchanged)
{
	CVeskDocument* document = new CVeskDocument(Device);
	CVesk3DScene* scene = new CVesk3DScene();
	scene->setName("Triggers");
	scene->setSceneManager(SceneManager);
	// ID 7 is the node the list actions target, and the scene's root keeps the node alive after
	// this reference is dropped.
	scene::ISceneNode* node = new CVeskDummyTransformationSceneNode(SceneManager->getRootSceneNode(), SceneManager, 7);
	node->drop();
	for (const SPayload& sample : samplePayloads())
	{
		IVeskSerializationSupport* payload = 0;
		scene::ISceneNodeAnimator* behaviour = readSample(sample, SceneManager, payload);
		// The node takes its own reference, so the local one is dropped straight away.
		node->addAnimator(behaviour);
		behaviour->drop();
	}
	document->addScene(scene);
	scene->drop();
	const std::vector<u8> written = hxtest::documentFileBytes(document);
	document->drop();

	CVeskDocument* loaded = 0;
	// The same loader call as the round-trip test, here compared against LOAD_OK.
	ASSERT_EQ(hxtest::loadDocument(Device, written, loaded, 0, true), CVeskDocument::LOAD_OK);
	scene::ISceneManager* loadedManager = loaded->getScene(0)->getSceneManager();
	scene::ISceneNode* loadedNode = loadedManager->getSceneNodeFromId(7);
	ASSERT_NE(loadedNode, nullptr);
	// One animator per sample shows that none was lost or merged on reading.
	EXPECT_EQ(loadedNode->getAnimators().getSize(), samplePayloads().size());
	// Writing the loaded document again must reproduce the first write exactly.
	EXPECT_EQ(hxtest::documentFileBytes(loaded), written);
	loaded->drop();
}

TEST_F(EventBehaviourPayloads, CopiesAndPropertiesTakenBackKeepEveryField)
{
	// Node 7 named "watched" is what the box collide sample's node ID shows as in its properties.
	SceneManager->addEmptySceneNode(0, 7)->setName("watched");
	// Worked values: collide int 1 shows as Box and Leaves Radius, a key code of 16 with event 1
	// as Shift and Key Left Up, a timer of 250 as IntervalMS=250, and a first-frame bool true as
	// AlsoOnReload=true.
	const char* const expected[] = {
		"BoundingBoxTestOnly=true; NoClickWhenOccluded=false",
		"BoundingBoxTestOnly=false; NoActionWhenOccluded=true",
		"BoundingBoxTestOnly=false; NoActionWhenOccluded=true",
		"TestArea=Box; Size=1.000000, 2.000000, 3.000000; Near to what=A scene node; Near to which SceneNode=watched; "
		"Triggered when=Leaves Radius",
		"TestArea=Sphere; Distance=3.000000; Near to what=The current active camera; Near to which SceneNode=; "
		"Triggered when=Enters Radius",
		"Key=Shift; KeyEvent=Key Left Up",
		"IntervalMS=250",
		"AlsoOnReload=true",
	};
	// Keeps expected[index] in range for every sample.
	ASSERT_EQ(samplePayloads().size(), std::size(expected));
	size_t index = 0;
	for (const SPayload& sample : samplePayloads())
	{
		IVeskSerializationSupport* payload = 0;
		scene::ISceneNodeAnimator* behaviour = readSample(sample, SceneManager, payload);
		const std::string properties = propertiesOf(Device, behaviour);
		EXPECT_EQ(properties, expected[index++]);

		// The clone is made without a node, so only its own fields are compared.
		scene::ISceneNodeAnimator* copy = behaviour->createClone(0, SceneManager);
		// The copy must still have a payload side, or its bytes could not be written back.
		IVeskSerializationSupport* copiedPayload = dynamic_cast<IVeskSerializationSupport*>(copy);
		ASSERT_NE(copiedPayload, nullptr) << sample.type;
		EXPECT_EQ(hxtest::writtenBytes([&](CVeskSerializer* w) { copiedPayload->writeBinary(w); }), sample.bytes) << sample.type;
		EXPECT_EQ(propertiesOf(Device, copy), properties) << sample.type;
		copy->drop();

		io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
		behaviour->serializeAttributes(attributes);
		// No payload pointer is asked for: this behaviour is filled only through attributes.
		scene::ISceneNodeAnimator* edited = createBehaviour(sample.type, SceneManager, 0, 0);
		// The properties taken from the original and given to a blank behaviour must render to the
		// same text.
		edited->deserializeAttributes(attributes);
		attributes->drop();
		EXPECT_EQ(propertiesOf(Device, edited), properties) << sample.type;
		edited->drop();
		behaviour->drop();
	}
}
