// The action list: its record with every kind of action, damaged records, running by index,
// and the list operations.
#include "movement/CHXActionChangeSceneNodePosition.h"
#include "actions/CHXActionChangeSceneNodeTexture.h"
#include "actions/CHXActionCloneSceneNode.h"
#include "actions/CHXActionHandler.h"
#include "actions/CHXActionIf.h"
#include "movie/CHXActionPlayMovie.h"
#include "actions/CHXActionQuitApplication.h"
#include "actions/CHXActionSetActiveCamera.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskTypeCodes.h"
#include "movement/veskMovementKinds.h"
#include "movie/veskMovieKinds.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace irr;

namespace
{

void writeVector(CVeskSerializer* w, f32 x, f32 y, f32 z)
{
	// Writes three floats as one vector field.
	w->writeVector(core::vector3df(x, y, z));
}

//! A list record holding one action of every kind this player carries out, with values other
//! than the defaults, laid out field by field as documents store them. With skipped, records
//! the player cannot carry out and a foreign chunk lie between them.
std::vector<u8> everyKindRecord(bool skipped)
{
	using hxtest::writeActionChunk;
	// The actions go in type order 0, 1, 1, 2, 3, 4, 8 to 12, 14 to 23 and 25. With skipped, types
	// 5, 13, 7 and 26 and a chunk tagged 99 are mixed in, and the expected type list in the first
	// test leaves out exactly these.
	return hxtest::actionListBytes([skipped](CVeskSerializer* w) {
		writeActionChunk(w, 0, [](CVeskSerializer* w) { w->writeInt(1); w->writeInt(4); w->writeBool(true); w->writeInt(0); });
		// Random area, animated: both optional fields present.
		writeActionChunk(w, 1, [](CVeskSerializer* w) {
			w->writeInt(4); w->writeInt(5); w->writeBool(false); writeVector(w, 1, 2, 3); writeVector(w, 4, 5, 6);
			w->writeBool(true); w->writeInt(7); w->writeInt(1); w->writeInt(250);
		});
		// Fixed position, not animated: neither optional field.
		writeActionChunk(w, 1, [](CVeskSerializer* w) {
			w->writeInt(0); w->writeInt(5); w->writeBool(false); writeVector(w, 9, 8, 7);
			w->writeBool(false); w->writeInt(-1); w->writeInt(0);
		});
		// The unread type-5 action and the foreign chunk 99 sit between the third and fourth
		// actions.
		if (skipped)
		{
			writeActionChunk(w, 5, [](CVeskSerializer* w) { w->writeString("boom.wav"); w->writeInt(3); w->writeBool(true); });
			w->beginChunk(99);
			w->writeInt(12345);
			w->endChunk();
		}
		writeActionChunk(w, 2, [](CVeskSerializer* w) { w->writeInt(1); w->writeInt(6); w->writeBool(false); writeVector(w, 0, 90, 0); w->writeInt(1); w->writeInt(500); });
		writeActionChunk(w, 3, [](CVeskSerializer* w) { w->writeInt(1); w->writeInt(6); w->writeBool(true); writeVector(w, 2, 2, 2); w->writeInt(0); });
		writeActionChunk(w, 4, [](CVeskSerializer* w) { w->writeInt(1); w->writeInt(3); w->writeBool(false); w->writeString("tex.png"); w->writeInt(2); w->writeInt(0); });
		writeActionChunk(w, 8, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("http://example.org"); w->writeString("_self"); });
		writeActionChunk(w, 9, [](CVeskSerializer* w) { w->writeInt(3); w->writeBool(false); w->writeBool(true); w->writeString("walk"); w->writeInt(0); });
		writeActionChunk(w, 10, [](CVeskSerializer* w) { w->writeString("Yard"); w->writeInt(0); });
		writeActionChunk(w, 11, [](CVeskSerializer* w) { w->writeInt(8); w->writeInt(0); });
		writeActionChunk(w, 12, [](CVeskSerializer* w) {
			w->writeInt(2); w->writeInt(8); w->writeBool(false); writeVector(w, 0, 1, 0);
			w->writeBool(true); w->writeInt(-1); w->writeInt(1); w->writeInt(300);
		});
		if (skipped)
		{
			writeActionChunk(w, 13, [](CVeskSerializer* w) { w->writeInt(0); w->writeFloat(2.f); });
			writeActionChunk(w, 7, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("print(1);"); });
		}
		writeActionChunk(w, 14, [](CVeskSerializer* w) { w->writeInt(0); });
		writeActionChunk(w, 15, [](CVeskSerializer* w) { w->writeInt(0); w->writeInt(9); w->writeBool(false); w->writeString("Score: $score$"); });
		writeActionChunk(w, 16, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("score"); w->writeInt(1); w->writeInt(0); w->writeString("5"); });
		writeActionChunk(w, 17, [](CVeskSerializer* w) {
			w->writeInt(1); w->writeString("score"); w->writeInt(2); w->writeInt(1); w->writeString("limit");
			// The 1 says a then-list follows, here a chunk tagged 29 holding one type-0 action.
			// The closing 0 means there is no else-list, which is why getElseActions() is expected
			// to be null.
			w->writeInt(1);
			w->beginChunk(29);
			hxtest::writeActionChunk(w, 0, [](CVeskSerializer* w) { w->writeInt(0); w->writeInt(4); w->writeBool(false); w->writeInt(0); });
			w->endChunk();
			w->writeInt(0);
		});
		writeActionChunk(w, 18, [](CVeskSerializer* w) { w->writeInt(4); w->writeBool(true); w->writeInt(0); });
		writeActionChunk(w, 19, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("score"); w->writeBool(false); });
		writeActionChunk(w, 20, [](CVeskSerializer* w) { w->writeInt(0); w->writeString("Hall"); });
		writeActionChunk(w, 21, [](CVeskSerializer* w) { w->writeInt(0); w->writeInt(4); w->writeBool(true); w->writeInt(0); });
		writeActionChunk(w, 22, [](CVeskSerializer* w) {
			w->writeInt(4); w->writeBool(false); w->writeInt(0);
			w->writeInt(1);
			// The type-22 action's own nested list holds one type-23 action; the clone test
			// removes it from the copy and checks that the original still has it.
			w->beginChunk(29);
			hxtest::writeActionChunk(w, 23, [](CVeskSerializer* w) { w->writeInt(-1); w->writeBool(true); w->writeInt(1000); w->writeInt(0); });
			w->endChunk();
		});
		writeActionChunk(w, 23, [](CVeskSerializer* w) { w->writeInt(4); w->writeBool(true); w->writeInt(1000); w->writeInt(0); });
		// A looped movie on node 4's material 1, with actions when it ends and none on errors.
		writeActionChunk(w, 25, [](CVeskSerializer* w) {
			w->writeInt(1); w->writeInt(0); w->writeString("intro.ogv"); w->writeInt(0); w->writeInt(4);
			w->writeBool(false); w->writeInt(1);
			// The 1 and the chunk give the list run when the video ends, and the final 0 gives no
			// list for errors, matching the two checks on the movie action.
			w->writeInt(1);
			w->beginChunk(29);
			hxtest::writeActionChunk(w, 0, [](CVeskSerializer* w) { w->writeInt(0); w->writeInt(4); w->writeBool(false); w->writeInt(0); });
			w->endChunk();
			w->writeInt(0);
		});
		if (skipped)
			writeActionChunk(w, 26, [](CVeskSerializer* w) { w->writeInt(2); });
	});
}

class ActionList : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		// Both registrations must happen before any list is read or createAction is called, or the
		// kinds from these modules cannot be made.
		registerMovementActionKinds();
		registerMovieActionKinds();
		video::IImage* image = Device->getVideoDriver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(2, 2));
		// The name "tex.png" is the one the type-4 action refers to, so reading resolves it to
		// this texture pointer.
		Texture = Device->getVideoDriver()->addTexture("tex.png", image);
		image->drop();
	}
	void TearDown() override { Device->drop(); }

	IrrlichtDevice* Device = nullptr;
	video::ITexture* Texture = nullptr;
};

std::string propertiesOf(IrrlichtDevice* device, IHXAction* action)
{
	// The action's editor properties, flattened to one line of text by attributesText.
	return hxtest::attributesText(device, [&](io::IAttributes* out) { action->serializeAttributes(out, device->getSceneManager()); });
}

std::vector<s32> typesOf(IHXActionHandler* list)
{
	// The type of each action, in list order.
	std::vector<s32> types;
	for (s32 i = 0; i < list->getActionCount(); ++i)
		types.push_back(list->getAction(i)->getType());
	return types;
}

} // end anonymous namespace

TEST_F(ActionList, RecordOfEveryKindReadsFieldByFieldAndWritesTheSameBytes)
{
	const std::vector<u8> record = everyKindRecord(true);
	long readEnd = 0;
	CHXActionHandler* list = hxtest::readActionList(Device, record, &readEnd);
	// Even with unread actions and a foreign chunk in it, the reader has to stop exactly at the
	// record's end, so every skipped chunk is stepped over by its size.
	EXPECT_EQ(readEnd, long(record.size()));
	// 22 actions; indices 1 and 2 are the two type-1 actions, and index 5 is the type-4 texture
	// action.
	EXPECT_EQ(typesOf(list), std::vector<s32>({ 0, 1, 1, 2, 3, 4, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25 }));
	// The kinds without a player subsystem and the foreign chunk are gone; everything else
	// comes back byte for byte.
	EXPECT_EQ(hxtest::writtenActionList(list), everyKindRecord(false));

	CHXActionChangeSceneNodePosition* area = dynamic_cast<CHXActionChangeSceneNodePosition*>(list->getAction(1));
	ASSERT_NE(area, nullptr);
	EXPECT_EQ(area->MaxPosition, core::vector3df(4, 5, 6));
	EXPECT_EQ(area->Relative.NodeId, 7);
	EXPECT_TRUE(area->Relative.UseCurrentNode);
	EXPECT_EQ(area->TimeMs, 250);
	CHXActionChangeSceneNodePosition* fixed = dynamic_cast<CHXActionChangeSceneNodePosition*>(list->getAction(2));
	// The non-animated record wrote no time, so the field keeps 1000, the value it has when not
	// read.
	EXPECT_EQ(fixed->TimeMs, 1000);
	CHXActionChangeSceneNodeTexture* texture = dynamic_cast<CHXActionChangeSceneNodeTexture*>(list->getAction(5));
	EXPECT_EQ(texture->getTexture(), Texture);
	EXPECT_EQ(texture->MaterialIndex, 2);
	CHXActionIf* condition = dynamic_cast<CHXActionIf*>(list->getActionOfType(EHAT_IF));
	ASSERT_NE(condition->getThenActions(), nullptr);
	EXPECT_EQ(condition->getThenActions()->getActionCount(), 1);
	EXPECT_EQ(condition->getElseActions(), nullptr);
	CHXActionQuitApplication* quit = dynamic_cast<CHXActionQuitApplication*>(list->getActionOfType(EHAT_QUIT_APPLICATION));
	EXPECT_EQ(quit->getDevice(), Device); // taken from the reader
	CHXActionPlayMovie* movie = dynamic_cast<CHXActionPlayMovie*>(list->getActionOfType(EHAT_PLAY_MOVIE));
	ASSERT_NE(movie, nullptr);
	EXPECT_TRUE(movie->Looped);
	EXPECT_EQ(movie->Command, CHXActionPlayMovie::EC_PLAY);
	EXPECT_EQ(movie->FileName, core::stringc("intro.ogv"));
	EXPECT_EQ(movie->Target.NodeId, 4);
	EXPECT_EQ(movie->MaterialIndex, 1);
	ASSERT_NE(movie->getActionsOnVideoEnded(), nullptr);
	EXPECT_EQ(movie->getActionsOnVideoEnded()->getActionCount(), 1);
	EXPECT_EQ(movie->getActionsOnError(), nullptr);
	list->drop();
}

TEST_F(ActionList, ForeignAndDamagedRecordsLoadWhatTheyHold)
{
	// A record that is not a list is stepped over whole and leaves the list empty.
	const std::vector<u8> foreign = hxtest::writtenBytes([](CVeskSerializer* w) {
		w->beginChunk(31);
		hxtest::writeActionChunk(w, 0, [](CVeskSerializer* w) { w->writeInt(0); w->writeInt(1); w->writeBool(false); w->writeInt(0); });
		w->endChunk();
		w->writeInt(777);
	});
	long readEnd = 0;
	CHXActionHandler* list = hxtest::readActionList(Device, foreign, &readEnd);
	EXPECT_EQ(list->getActionCount(), 0);
	// The trailing int 777 lies after the chunk and is not consumed, so reading stops 4 bytes
	// before the end.
	EXPECT_EQ(readEnd, long(foreign.size()) - 4);
	list->drop();

	// Type numbers outside the table are skipped.
	list = hxtest::readActionList(Device, hxtest::actionListBytes([](CVeskSerializer* w) {
		hxtest::writeActionChunk(w, 27, [](CVeskSerializer* w) { w->writeInt(1); });
		hxtest::writeActionChunk(w, -1, [](CVeskSerializer* w) { w->writeInt(1); });
		hxtest::writeActionChunk(w, 14, [](CVeskSerializer* w) { w->writeInt(0); });
	}));
	EXPECT_EQ(typesOf(list), std::vector<s32>({ 14 }));
	list->drop();

	// Every cut of a full record loads without harm and never reads past what it was given.
	const std::vector<u8> record = everyKindRecord(true);
	// Every prefix length from 0 to one byte short of the full record. readActionList still has to
	// return a list to drop, and it must not stop beyond the prefix.
	for (size_t size = 0; size < record.size(); ++size)
	{
		list = hxtest::readActionList(Device, std::vector<u8>(record.begin(), record.begin() + size), &readEnd);
		EXPECT_LE(readEnd, long(size));
		list->drop();
	}
}

TEST_F(ActionList, NestingFromADamagedFileIsBounded)
{
	// A thousand if-actions, each holding the next in its list, built from the inside out.
	const auto chunk = [](u16 tag, const std::vector<u8>& payload) {
		std::vector<u8> bytes = hxtest::writtenBytes([&](CVeskSerializer* w) {
			w->writeUShort(tag);
			w->writeUInt(u32(payload.size()));
		});
		bytes.insert(bytes.end(), payload.begin(), payload.end());
		return bytes;
	};
	// The if-action's fields end with the 1 that says a then-list follows; the nested list record
	// is appended after them.
	const std::vector<u8> ifFields = hxtest::writtenBytes([](CVeskSerializer* w) {
		w->writeInt(EHAT_IF); w->writeInt(0); w->writeString("v"); w->writeInt(0); w->writeInt(0); w->writeString("1");
		w->writeInt(1);
	});
	// The innermost record is an empty list. Each pass wraps the previous record in an action
	// chunk and then a list chunk, so 1000 passes nest 2000 chunks.
	std::vector<u8> record = chunk(EVCT_ACTION_LIST, {});
	for (int level = 0; level < 1000; ++level)
	{
		std::vector<u8> action = ifFields;
		action.insert(action.end(), record.begin(), record.end());
		record = chunk(EVCT_ACTION_LIST, chunk(EVCT_ACTION, action));
	}
	long readEnd = 0;
	CHXActionHandler* list = hxtest::readActionList(Device, record, &readEnd);
	// Levels beyond the limit are stepped over, yet reading still ends exactly at the record's
	// end.
	EXPECT_EQ(readEnd, long(record.size()));
	int levels = 0;
	// Follows the then-lists while each holds exactly one action; the depth reached has to equal
	// MAX_NESTING_DEPTH, not 1000.
	for (IHXActionHandler* inner = list; inner && inner->getActionCount() == 1; ++levels)
		inner = static_cast<CHXActionIf*>(inner->getAction(0))->getThenActions();
	EXPECT_EQ(levels, CHXActionHandler::MAX_NESTING_DEPTH);
	list->drop();

	// A size far beyond the file ends at the file's end.
	std::vector<u8> huge = hxtest::actionListBytes([](CVeskSerializer* w) {
		hxtest::writeActionChunk(w, 14, [](CVeskSerializer* w) { w->writeInt(0); });
	});
	// Bytes 2 to 5 are the outer list's size field; 0xFFFFFFFF there still has to stop at the end
	// of the file, with the one action read.
	huge[2] = huge[3] = huge[4] = huge[5] = 0xFF;
	list = hxtest::readActionList(Device, huge, &readEnd);
	EXPECT_EQ(list->getActionCount(), 1);
	EXPECT_EQ(readEnd, long(huge.size()));
	list->drop();
}

namespace
{

//! Records that it ran and then does whatever the test asks.
class CRecordingAction : public IHXAction
{
public:
	// Log is held by reference, so the vector must outlive every action and clone, and clones
	// write to the same log.
	CRecordingAction(std::vector<std::string>& log, const std::string& name, std::function<void()> effect = nullptr)
		: Log(log), Name(name), Effect(effect) {}
	// 99 is outside the action table; the operations test sees it in the list's types.
	s32 getType() const override { return 99; }
	// The clone shares Log and takes the same Name and Effect.
	IHXAction* clone() const override { return new CRecordingAction(Log, Name, Effect); }
	void execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager) override
	{
		Log.push_back(Name);
		if (Effect)
			Effect();
	}
	void serializeAttributes(io::IAttributes*, scene::ISceneManager*) const override {}
	void deserializeAttributes(io::IAttributes*, scene::ISceneManager*) override {}
	void replaceSceneNodeId(s32, s32) override {}
	void writeBinary(CVeskSerializer*) override {}
	void readBinary(CVeskDeserializer*) override {}

private:
	std::vector<std::string>& Log;
	std::string Name;
	std::function<void()> Effect;
};

void addRecording(IHXActionHandler* list, std::vector<std::string>& log, const std::string& name,
	std::function<void()> effect = nullptr)
{
	IHXAction* action = new CRecordingAction(log, name, effect);
	list->addAction(action);
	action->drop();
}

} // end anonymous namespace

TEST_F(ActionList, RunWalksByIndexOverTheListAsItChanges)
{
	scene::ISceneManager* manager = Device->getSceneManager();
	scene::ISceneNode* node = manager->addEmptySceneNode();
	std::vector<std::string> log;

	CHXActionHandler* list = new CHXActionHandler(0);
	addRecording(list, log, "a");
	// Tracing the run by index: a runs at 0, then b at 1 removes a, which moves c to index 1. The
	// next index, 2, is past the end, so c never runs.
	addRecording(list, log, "b", [&] { list->removeActionAt(0); });
	addRecording(list, log, "c");
	list->runActions(node, manager);
	// c moved into the place that was already run.
	EXPECT_EQ(log, std::vector<std::string>({ "a", "b" }));

	log.clear();
	// After the first run the list is [b, c]; two removals at index 0 empty it.
	list->removeActionAt(0);
	list->removeActionAt(0);
	// The effect appends only while the count is 1, so it adds one action. The run still reaches
	// the appended action because the count is checked again at each step.
	addRecording(list, log, "grows", [&] {
		if (list->getActionCount() == 1)
			addRecording(list, log, "appended");
	});
	list->runActions(node, manager);
	EXPECT_EQ(log, std::vector<std::string>({ "grows", "appended" }));

	log.clear();
	// A null node or a null manager runs nothing.
	list->runActions(0, manager);
	list->runActions(node, 0);
	EXPECT_TRUE(log.empty());

	// The owner lets go of the list while it runs; the run still ends normally.
	log.clear();
	CHXActionHandler* owned = new CHXActionHandler(0);
	// The effect releases the reference from new, so owned is not dropped again after the run.
	addRecording(owned, log, "first", [&] { owned->drop(); });
	addRecording(owned, log, "second");
	owned->runActions(node, manager);
	EXPECT_EQ(log, std::vector<std::string>({ "first", "second" }));
	list->drop();
}

TEST_F(ActionList, OperationsIgnoreWhatIsNotThere)
{
	std::vector<std::string> log;
	CHXActionHandler* list = new CHXActionHandler(0);
	addRecording(list, log, "x");
	// createAction hands the test a reference of its own, which is dropped at the end after the
	// list has let go of the action.
	IHXAction* camera = list->createAction(EHAT_SET_ACTIVE_CAMERA);
	// Inserting at 0 puts the camera before x. The null insert and the null add change nothing, as
	// the type list shows.
	list->insertAction(camera, 0);
	list->insertAction(0, 0);
	list->addAction(0);
	EXPECT_EQ(typesOf(list), std::vector<s32>({ EHAT_SET_ACTIVE_CAMERA, 99 }));
	EXPECT_EQ(list->getAction(-1), nullptr);
	EXPECT_EQ(list->getAction(2), nullptr);
	EXPECT_EQ(list->getActionOfType(EHAT_SWITCH_TO_SCENE), nullptr);
	EXPECT_EQ(list->getActionOfType(EHAT_SET_ACTIVE_CAMERA), camera);
	// Indices out of range and an action that was never added are ignored, so two actions remain.
	list->removeActionAt(5);
	list->removeActionAt(-1);
	IHXAction* stranger = list->createAction(EHAT_QUIT_APPLICATION);
	list->removeAction(stranger);
	EXPECT_EQ(list->getActionCount(), 2);
	stranger->drop();
	list->removeAction(camera);
	EXPECT_EQ(typesOf(list), std::vector<s32>({ 99 }));
	camera->drop();

	// None of these types can be made, among them the four that the first record's reader skipped.
	const s32 unsupported[] = { 5, 6, 7, 13, 24, 26, 27, -1 };
	for (s32 type : unsupported)
		EXPECT_EQ(list->createAction(type), nullptr) << type;
	list->drop();
}

TEST_F(ActionList, ClonesAreIndependentAndIdsAreReplacedEverywhere)
{
	CHXActionHandler* list = hxtest::readActionList(Device, everyKindRecord(false));
	// Ids 7 and 4 change everywhere they appear, nested lists included; id 5 is untouched, so the
	// area action's target stays 5.
	list->replaceSceneNodeId(7, 70);
	list->replaceSceneNodeId(4, 40);
	CHXActionChangeSceneNodePosition* area = static_cast<CHXActionChangeSceneNodePosition*>(list->getAction(1));
	EXPECT_EQ(area->Relative.NodeId, 70);
	EXPECT_EQ(area->Target.NodeId, 5);
	CHXActionCloneSceneNode* cloner = static_cast<CHXActionCloneSceneNode*>(list->getActionOfType(EHAT_CLONE_SCENE_NODE));
	EXPECT_EQ(cloner->Target.NodeId, 40);
	CHXActionSetActiveCamera* camera = static_cast<CHXActionSetActiveCamera*>(list->getActionOfType(EHAT_SET_ACTIVE_CAMERA));
	// The replacement happens after the camera pointer was fetched, and it still reaches the id 8
	// stored in the type-11 action.
	list->replaceSceneNodeId(8, 80);
	EXPECT_EQ(camera->CameraNodeId, 80);

	// The clone matches the original in types and written bytes but is deep: its actions and
	// nested lists are separate objects.
	IHXActionHandler* copy = list->clone();
	ASSERT_EQ(typesOf(copy), typesOf(list));
	EXPECT_EQ(hxtest::writtenActionList(static_cast<CHXActionHandler*>(copy)), hxtest::writtenActionList(list));
	CHXActionChangeSceneNodePosition* copiedArea = static_cast<CHXActionChangeSceneNodePosition*>(copy->getAction(1));
	EXPECT_NE(copiedArea, area);
	// Changing the copy's vector leaves the original at (1, 2, 3).
	copiedArea->Vector.set(100, 100, 100);
	EXPECT_EQ(area->Vector, core::vector3df(1, 2, 3));
	CHXActionCloneSceneNode* copiedCloner = static_cast<CHXActionCloneSceneNode*>(copy->getActionOfType(EHAT_CLONE_SCENE_NODE));
	EXPECT_NE(copiedCloner->getActions(), cloner->getActions());
	copiedCloner->getActions()->removeActionAt(0);
	EXPECT_EQ(cloner->getActions()->getActionCount(), 1);
	// The texture pointer is shared between original and copy, not duplicated.
	EXPECT_EQ(static_cast<CHXActionChangeSceneNodeTexture*>(copy->getAction(5))->getTexture(), Texture);
	CHXActionPlayMovie* movie = static_cast<CHXActionPlayMovie*>(list->getActionOfType(EHAT_PLAY_MOVIE));
	CHXActionPlayMovie* copiedMovie = static_cast<CHXActionPlayMovie*>(copy->getActionOfType(EHAT_PLAY_MOVIE));
	// Node 4 was renumbered to 40 at the start of this test, and that reached the movie's target
	// as well.
	EXPECT_EQ(movie->Target.NodeId, 40);
	EXPECT_NE(copiedMovie->getActionsOnVideoEnded(), movie->getActionsOnVideoEnded());
	copy->drop();
	list->drop();
}

TEST_F(ActionList, PropertiesOfEveryKindInTheEditorsOrderSurviveTakingThemBack)
{
	// Nodes with ids 3 to 9 are named node3 to node9, so properties that point at them show those
	// names.
	for (s32 id = 3; id <= 9; ++id)
		Device->getSceneManager()->addEmptySceneNode(0, id)->setName(("node" + std::to_string(id)).c_str());
	// One string per action except the last: 21 entries for the 22 actions, with the empty one for
	// the quit action, which has no properties.
	const char* const expected[] = {
		"Visibility change type=Make Visible; Change which SceneNode=[the current scene node]",
		"Set position type=Set to random position in area; Change which SceneNode=node5; MinPosition=1.000000, 2.000000, 3.000000; "
		"MaxPosition=4.000000, 5.000000, 6.000000; Move Animated=true; Time to move (ms)=250",
		"Set position type=Set fixed 3D Position; Change which SceneNode=node5; Position=9.000000, 8.000000, 7.000000; "
		"Move Animated=false; Time to move (ms)=1000",
		"Set rotation type=Rotate by the rotation; Change which SceneNode=node6; Vector=0.000000, 90.000000, 0.000000; "
		"Rotate Animated=true; Time to rotate (ms)=500",
		"Set scale type=Scale by the vector; Change which SceneNode=[the current scene node]; Vector=2.000000, 2.000000, 2.000000",
		"Change which SceneNode=node3; Change which texture=Change material with index; Material Index=2; Texture=tex.png",
		"URL=http://example.org; Target=_self",
		"Change which SceneNode=node3; Animation Name=walk; Loop=true",
		"Scene=Yard",
		"New active Camera=node8",
		"Change which Camera=node8; Set position type=Set relative to a scene node; Position=0.000000, 1.000000, 0.000000; "
		"Relative to which SceneNode=[the current scene node]; Move Animated=true; Time to move (ms)=300",
		"",
		"Change which Overlay=node9; Text=Score: $score$",
		"VariableName=score; Operation=Add (+); ValueType=Value; Value=5",
		"VariableName=score; If=Is bigger than (>); ValueType=Variable; Value=limit",
		"Change which SceneNode=[the current scene node]",
		"VariableName=score; Mode=Save Variable",
		"Scene=Hall",
		"Visibility change type=Make Invisible; Change which SceneNode=[the current scene node]",
		"Clone which SceneNode=node4",
		"Delete which SceneNode=[the current scene node]; Time until Deletion (ms)=1000",
	};
	CHXActionHandler* list = hxtest::readActionList(Device, everyKindRecord(false));
	// The last action, the movie's, is checked with its own folder's properties.
	ASSERT_EQ(size_t(list->getActionCount()), std::size(expected) + 1);
	for (s32 i = 0; i < list->getActionCount(); ++i)
	{
		IHXAction* action = list->getAction(i);
		const std::string properties = propertiesOf(Device, action);
		// Only the first 21 are compared with text; the movie action still goes through the clone
		// and round-trip checks below.
		if (size_t(i) < std::size(expected))
			EXPECT_EQ(properties, expected[i]) << "type " << action->getType();
		IHXAction* copy = action->clone();
		EXPECT_EQ(propertiesOf(Device, copy), properties) << "type " << action->getType();
		copy->drop();

		// Its properties go through a fresh attribute set into a new action made by createAction,
		// so every type in the list, the registered movie kind included, must be creatable.
		io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
		action->serializeAttributes(attributes, Device->getSceneManager());
		IHXAction* edited = list->createAction(action->getType());
		edited->deserializeAttributes(attributes, Device->getSceneManager());
		attributes->drop();
		EXPECT_EQ(propertiesOf(Device, edited), properties) << "type " << action->getType();
		edited->drop();
	}
	list->drop();
}
