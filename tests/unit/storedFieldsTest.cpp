// Field lists: one list per record gives its bytes, its properties, its copies, the node ids
// rewritten in it and its description.
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/IVeskFieldHook.h"
#include "format/IVeskSerializationSupport.h"
#include "format/SVeskNodeReference.h"
#include "format/veskChunkTags.h"
#include "format/veskStoredFields.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{

// Both lists end in a null entry. A Shape of 1 shows as Ball. For the flag choice, true takes the
// first name and false the second, so Up == false shows as Down.
const c8* const SHAPE_NAMES[] = { "Box", "Ball", 0 };
const c8* const DIRECTION_NAMES[] = { "Up", "Down", 0 };

//! Counts what the lists ask of it; stored as one i32.
class CCountingHook : public IVeskFieldHook
{
public:
	// Value is stored as one i32, the 42 in the expected bytes.
	void writeField(CVeskSerializer* writer) const override { writer->writeInt(Value); }
	void readField(CVeskDeserializer* reader) override;
	// Adding 1000 shows that a copy went through the hook: 42 becomes 1042.
	void copyField(const IVeskFieldHook& other) override { Value = static_cast<const CCountingHook&>(other).Value + 1000; }
	// Ignores both ids and counts every call, so two replacement calls give 2.
	void replaceSceneNodeId(s32 oldId, s32 newId) override { ++Replacements; }
	const c8* getFieldKindName() const override { return "counter"; }

	s32 Value = 0;
	s32 Replacements = 0;
};

//! A record with a field of every kind; Extra is stored only when Shape is a ball, Late only
//! when the format word read has bit 2.
class CSampleRecord : public IVeskStoredFields, public IVeskSerializationSupport
{
public:
	// The record owns one reference to its texture. fill grabs one before assigning, and
	// copyStoredFields takes another for the copy.
	~CSampleRecord()
	{
		if (Texture)
			Texture->drop();
	}

	// This one list drives writing, reading, properties, copying, id replacement and description,
	// in visit order. Each condition is evaluated during the visit, so on reading, the Shape and
	// Format already read decide whether Extra and Late follow. Format, Reserved and Counter have
	// no attribute name and never become properties.
	void visitStoredFields(IVeskFieldVisitor& fields) override
	{
		// Whatever Format holds, the word written is 6, and Format holds 6 afterwards.
		fields.formatWord(SVeskField("Format", 0, 0, 6), Format);
		fields.integer(SVeskField("Count", "Count").shownAt(3), Count);
		fields.enumeration(SVeskField("Shape", "Shape", SHAPE_NAMES).shownAt(0), Shape);
		fields.integer(SVeskField("Extra", "Extra").shownAt(4), Extra, Shape == 1);
		fields.flag(SVeskField("Visible", "Visible").shownAt(1), Visible);
		fields.flagChoice(SVeskField("Up", "Direction", DIRECTION_NAMES).shownAt(2), Up);
		fields.number(SVeskField("Speed", "Speed").shownAt(5), Speed);
		fields.vector(SVeskField("Offset", "Offset").shownAt(6), Offset);
		fields.text(SVeskField("Label", "Label").shownAt(7), Label);
		// Stored as the texture's name. An empty name reads back as null.
		fields.texture(SVeskField("Texture", "Texture").shownAt(8), Texture);
		// Stored as the bare id, shown as the node's name (8 shows as eye).
		fields.nodeId(SVeskField("Camera", "Camera").shownAt(9), Camera);
		// Written as the node id followed by a bool. In the older bytes, -1 and true read back
		// with UseCurrentNode set.
		fields.nodeReference(SVeskField("Target", "Target").shownAt(10), Target);
		// Written as the int 7, and described as a format word without a property.
		fields.reserved("Reserved", 7);
		fields.hook(SVeskField("Counter", 0), Counter);
		fields.integer(SVeskField("Late", "Late").shownAt(11), Late, (Format & 4) != 0);
	}
	void writeBinary(CVeskSerializer* writer) override { writeStoredFields(*this, writer); }
	void readBinary(CVeskDeserializer* reader) override { readStoredFields(*this, reader); }

	s32 Format = 0;
	s32 Count = 0;
	s32 Shape = 0;
	s32 Extra = 0;
	bool Visible = false;
	bool Up = false;
	f32 Speed = 0.f;
	core::vector3df Offset;
	core::stringc Label;
	video::ITexture* Texture = nullptr;
	s32 Camera = -1;
	SVeskNodeReference Target;
	CCountingHook Counter;
	s32 Late = 0;
};

// Reads the single i32 that writeField wrote.
void CCountingHook::readField(CVeskDeserializer* reader)
{
	Value = reader->readInt();
}

class StoredFields : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		// A 2x2 image becomes the texture named wood.png, so the texture field has a name to store
		// and look up.
		video::IImage* image = Device->getVideoDriver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(2, 2));
		Texture = Device->getVideoDriver()->addTexture("wood.png", image);
		image->drop();
		// Ids 8 and 9 are the values fill puts in Camera and Target, so properties can show them
		// by name.
		Device->getSceneManager()->addEmptySceneNode(0, 8)->setName("eye");
		Device->getSceneManager()->addEmptySceneNode(0, 9)->setName("crate");
	}
	void TearDown() override { Device->drop(); }

	// Shape 1 makes Extra stored. Format stays 0, yet 6 is written, which has bit 2 and so stores
	// Late.
	void fill(CSampleRecord& record)
	{
		record.Count = 3;
		record.Shape = 1;
		record.Extra = 11;
		record.Visible = true;
		record.Up = false;
		record.Speed = 2.5f;
		record.Offset.set(1, 2, 3);
		record.Label = "crate";
		Texture->grab();
		record.Texture = Texture;
		record.Camera = 8;
		record.Target.NodeId = 9;
		record.Counter.Value = 42;
		record.Late = 5;
	}

	std::string propertiesOf(const CSampleRecord& record)
	{
		return hxtest::attributesText(Device,
			[&](io::IAttributes* out) { serializeStoredFieldAttributes(record, out, Device->getSceneManager()); });
	}

	IrrlichtDevice* Device = nullptr;
	video::ITexture* Texture = nullptr;
};

} // end anonymous namespace

TEST_F(StoredFields, BytesFollowTheListWithItsConditions)
{
	CSampleRecord record;
	fill(record);
	const std::vector<u8> written = hxtest::framedPayload(&record);
	const std::vector<u8> expected = hxtest::writtenBytes([](CVeskSerializer* w) {
		w->beginChunk(EVCT_NODE_PAYLOAD);
		// The format word 6, not the record's 0.
		w->writeInt(6);
		w->writeInt(3);
		w->writeInt(1);
		// Extra follows because Shape is 1.
		w->writeInt(11);
		w->writeBool(true);
		w->writeBool(false);
		w->writeFloat(2.5f);
		w->writeVector(core::vector3df(1, 2, 3));
		w->writeString("crate");
		w->writeString("wood.png");
		w->writeInt(8);
		w->writeInt(9);
		w->writeBool(false);
		w->writeInt(7);
		w->writeInt(42);
		// Late follows because 6 has bit 2.
		w->writeInt(5);
		w->endChunk();
	});
	EXPECT_EQ(written, expected);
	EXPECT_EQ(record.Format, 6); // what was written is the format in memory now

	CSampleRecord read;
	ASSERT_TRUE(hxtest::readFramedPayload(Device, &read, written));
	EXPECT_EQ(read.Extra, 11);
	// The name wood.png resolves to the very texture the device holds.
	EXPECT_EQ(read.Texture, Texture);
	EXPECT_EQ(read.Target.NodeId, 9);
	EXPECT_EQ(read.Counter.Value, 42);
	EXPECT_EQ(read.Late, 5);
	// Writing what was read gives the same bytes back.
	EXPECT_EQ(hxtest::framedPayload(&read), written);

	// A box stores no extra, and a record of format 0 no late field: the reader, which knows
	// the shape and the format by then, stops exactly at the end.
	const std::vector<u8> older = hxtest::writtenBytes([](CVeskSerializer* w) {
		w->beginChunk(EVCT_NODE_PAYLOAD);
		w->writeInt(0);
		w->writeInt(3);
		w->writeInt(0);
		w->writeBool(true);
		w->writeBool(true);
		w->writeFloat(1.f);
		w->writeVector(core::vector3df());
		w->writeString("");
		w->writeString("");
		w->writeInt(-1);
		w->writeInt(-1);
		w->writeBool(true);
		w->writeInt(0);
		w->writeInt(1);
		w->endChunk();
	});
	CSampleRecord old;
	// Preset values show that absent fields are left as they are, not reset.
	old.Extra = 99;
	old.Late = 98;
	ASSERT_TRUE(hxtest::readFramedPayload(Device, &old, older));
	EXPECT_EQ(old.Extra, 99);
	EXPECT_EQ(old.Late, 98);
	EXPECT_TRUE(old.Up);
	EXPECT_TRUE(old.Target.UseCurrentNode);
	EXPECT_EQ(old.Texture, nullptr);
}

TEST_F(StoredFields, PropertiesInTheirPlacesAndTakenBack)
{
	CSampleRecord record;
	fill(record);
	const std::string properties = propertiesOf(record);
	// Properties follow the shownAt numbers, not the visit order. Camera and Target appear by node
	// name.
	EXPECT_EQ(properties, "Shape=Ball; Visible=true; Direction=Down; Count=3; Extra=11; Speed=2.500000; "
						  "Offset=1.000000, 2.000000, 3.000000; Label=crate; Texture=wood.png; Camera=eye; Target=crate; Late=5");

	// Whatever is not stored now is still a property; a choice out of range shows as none.
	record.Shape = 7;
	// Shape 7 is beyond the two names, so it shows an empty value.
	EXPECT_NE(propertiesOf(record).find("Shape=; "), std::string::npos);
	record.Shape = 1;

	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	serializeStoredFieldAttributes(record, attributes, Device->getSceneManager());
	CSampleRecord edited;
	deserializeStoredFieldAttributes(edited, attributes, Device->getSceneManager());
	EXPECT_EQ(propertiesOf(edited), properties);
	EXPECT_EQ(edited.Counter.Value, 0); // hooks are no properties

	// Missing properties keep their values; the current node is no choice for a bare node id.
	io::IAttributes* some = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	// CURRENT_NODE_NAME is refused for the bare id Camera, which stays 8, but Target accepts it.
	// Count is missing here and keeps 3.
	some->addString("Camera", SVeskNodeReference::CURRENT_NODE_NAME);
	some->addString("Target", SVeskNodeReference::CURRENT_NODE_NAME);
	deserializeStoredFieldAttributes(edited, some, Device->getSceneManager());
	EXPECT_EQ(edited.Camera, 8);
	EXPECT_TRUE(edited.Target.UseCurrentNode);
	EXPECT_EQ(edited.Count, 3);
	some->drop();
	attributes->drop();
}

TEST_F(StoredFields, CopiesTakeEveryFieldAndHoldTheirTexture)
{
	// Kept on the heap so it can be deleted while the copy still holds the texture.
	CSampleRecord* record = new CSampleRecord();
	fill(*record);
	// A nonzero Format shows that the format word is copied as well.
	record->Format = 4;
	const s32 held = Texture->getReferenceCount();
	CSampleRecord copy;
	copyStoredFields(*record, copy);
	// The copy grabs its own texture reference.
	EXPECT_EQ(Texture->getReferenceCount(), held + 1);
	EXPECT_EQ(copy.Format, 4);
	EXPECT_EQ(copy.Counter.Value, 1042);
	// Undoing the hook's +1000 lets the two payloads compare equal.
	copy.Counter.Value = 42;
	EXPECT_EQ(hxtest::framedPayload(&copy), hxtest::framedPayload(record));
	EXPECT_EQ(propertiesOf(copy), propertiesOf(*record));
	delete record;
	EXPECT_EQ(copy.Texture, Texture);
	// Deleting the original released only its own reference.
	EXPECT_EQ(Texture->getReferenceCount(), held);

	replaceStoredSceneNodeIds(copy, 8, 80);
	replaceStoredSceneNodeIds(copy, 9, 90);
	EXPECT_EQ(copy.Camera, 80);
	EXPECT_EQ(copy.Target.NodeId, 90);
	// One hook call for each replaceStoredSceneNodeIds call.
	EXPECT_EQ(copy.Counter.Replacements, 2);
}

TEST_F(StoredFields, DescriptionNamesEveryFieldInStoredOrder)
{
	// The defaults Shape 0 and Format 0 leave Extra and Late unstored. They are still listed,
	// marked absent.
	CSampleRecord record;
	std::string description;
	for (const SVeskFieldDescription& field : describeStoredFields(record))
		description += std::string(field.Name) + ":" + field.KindName + ":" + (field.Attribute ? field.Attribute : "-")
			+ (field.Stored ? "" : ":absent") + " ";
	EXPECT_EQ(description,
		"Format:format word:- Count:integer:Count Shape:enumeration:Shape Extra:integer:Extra:absent Visible:bool:Visible "
		"Up:bool choice:Direction Speed:float:Speed Offset:vector:Offset Label:text:Label Texture:texture:Texture "
		"Camera:node id:Camera Target:node reference:Target Reserved:format word:- Counter:counter:- Late:integer:Late:absent ");
}
