// The 2D overlay node: payload, attributes, rectangles, the multiline layout and fonts.
#include "format/CMemoryWriteFile.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "format/veskVersion.h"
#include "document/veskSceneManagers.h"
#include "scene/CVesk2DMobileInputNode.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/veskSceneNodeKinds.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// Chunk id that written() opens around every payload; read() uses the end of this chunk to tell
// whether readBinary consumed exactly the payload.
const u16 PAYLOAD_CHUNK = 10;
// Null-terminated name list for the enumeration helpers. Index 0 is "top left", 1 is "center" and
// 2 is "multiline"; a stored alignment outside 0 to 2 has no entry here, so
// getAttributeAsEnumeration answers -1 for it.
const c8* const ALIGNMENT_NAMES[] = { "top left", "center", "multiline", 0 };

class OverlayNode : public ::testing::Test
{
protected:
	// The screen is resized to 800 x 600 because the relative-rectangle expectations are worked
	// out against it; for example, 0.5 of 800 gives 400. The two texture names are the strings the
	// hand-written payloads store, and the read tests expect exactly these texture objects back.
	// The fixture's own image reference is dropped once both textures have been made from it.
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		Driver = Device->getVideoDriver();
		Driver->OnResize(core::dimension2du(800, 600));
		SceneManager = createVeskSceneManager(Device);
		ASSERT_NE(SceneManager, nullptr);
		Attributes = Device->getFileSystem()->createEmptyAttributes(Driver);
		video::IImage* image = Driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(256, 128));
		Texture = Driver->addTexture("overlay-image.png", image);
		HoverTexture = Driver->addTexture("overlay-hover.png", image);
		image->drop();
	}

	// Each holder is released in reverse order of creation, with the device last. Every check is
	// guarded so that a SetUp that stopped at a failed ASSERT still tears down cleanly.
	void TearDown() override
	{
		if (Attributes)
			Attributes->drop();
		if (SceneManager)
			SceneManager->drop();
		if (Device)
			Device->drop();
	}

	//! An overlay as the document reader makes it, with the test cursor.
	CVesk2DOverlayNode* make()
	{
		// The root node is passed as the parent, yet the factory test expects no parent and a
		// reference count of 1. Each caller therefore owns the returned node and must drop it.
		scene::ISceneNode* node = createVeskSceneNode(VESK_NODE_2D_OVERLAY, SceneManager->getRootSceneNode(),
			SceneManager, 4, core::vector3df(0, 0, 0), Device->getCursorControl());
		CVesk2DOverlayNode* overlay = dynamic_cast<CVesk2DOverlayNode*>(node);
		EXPECT_NE(overlay, nullptr);
		return overlay;
	}

	// The node's current attributes are written out first, so every attribute the change does not
	// touch is read back with its present value. Only the edited ones differ on
	// deserializeAttributes.
	void apply(CVesk2DOverlayNode* node, const std::function<void(io::IAttributes*)>& change)
	{
		Attributes->clear();
		node->serializeAttributes(Attributes);
		change(Attributes);
		node->deserializeAttributes(Attributes);
	}

	// The order of the names matters: the tests compare whole ordered lists, because which
	// attributes appear, and where, depends on the node's switches.
	std::vector<std::string> attributeNames(CVesk2DOverlayNode* node)
	{
		Attributes->clear();
		node->serializeAttributes(Attributes);
		std::vector<std::string> names;
		for (u32 i = 0; i < Attributes->getAttributeCount(); ++i)
			names.push_back(Attributes->getAttributeName(i));
		return names;
	}

	// Each payload is framed in one PAYLOAD_CHUNK, so hand-written bytes and node-written bytes
	// have the same layout and compare byte for byte. The writer is released before the bytes are
	// copied out of the memory file, and the file is dropped only after the copy.
	static std::vector<u8> written(const std::function<void(CVeskSerializer*)>& fill)
	{
		CMemoryWriteFile* file = new CMemoryWriteFile("payload");
		CVeskSerializer* writer = new CVeskSerializer(file);
		writer->beginChunk(PAYLOAD_CHUNK);
		fill(writer);
		writer->endChunk();
		writer->drop();
		std::vector<u8> bytes = file->getData();
		file->drop();
		return bytes;
	}

	// The node's own writeBinary is used inside the same frame as written(), so the result can be
	// compared directly with a hand-written payload.
	static std::vector<u8> payloadOf(CVesk2DOverlayNode* node)
	{
		return written([node](CVeskSerializer* writer) { node->writeBinary(writer); });
	}

	//! Reads a framed payload into node; answers whether exactly the payload was read.
	bool read(CVesk2DOverlayNode* node, const std::vector<u8>& bytes)
	{
		io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
		CVeskDeserializer* reader = new CVeskDeserializer(file, Device);
		file->drop();
		reader->setVersion(VESK_CURRENT_VERSION);
		reader->readChunkHeader();
		const long end = reader->getChunkEnd();
		node->readBinary(reader);
		const bool exact = reader->getPosition() == end;
		reader->drop();
		return exact;
	}

	IrrlichtDevice* Device = nullptr;
	video::IVideoDriver* Driver = nullptr;
	scene::ISceneManager* SceneManager = nullptr;
	io::IAttributes* Attributes = nullptr;
	// Both textures stay owned by the driver. The tests compare node images against these pointers
	// and watch Texture's reference count.
	video::ITexture* Texture = nullptr;
	video::ITexture* HoverTexture = nullptr;
};

//! The payload of a node with every field away from its default, in stored order.
void writeChangedPayloadWithAlignment(CVeskSerializer* writer, s8 alignment)
{
	writer->writeInt(1);
	writer->writeBool(true);
	writer->writeInt(-5);
	writer->writeInt(7);
	writer->writeInt(300);
	writer->writeInt(40);
	writer->writeBool(false);
	writer->writeColor(video::SColor(0x11223344));
	writer->writeString("overlay-image.png");
	writer->writeString("overlay-hover.png");
	writer->writeBool(true);
	writer->writeBool(true);
	writer->writeChar(alignment);
	writer->writeString("Score: 12\xE2\x82\xAC");
	writer->writeString("#fnt_12;Other;Courier;Bold;Italic;True");
	writer->writeColor(video::SColor(0xFF102030));
	writer->writeBool(true);
	writer->writeBool(false);
	writer->writeColor(video::SColor(0xFF405060));
	writer->writeBool(false);
	writer->writeColor(video::SColor(0x70809000));
	writer->writeBool(true);
}

// Multiline here matches the "multiline" the attribute checks expect after reading this payload.
void writeChangedPayload(CVeskSerializer* writer)
{
	writeChangedPayloadWithAlignment(writer, CVesk2DOverlayNode::EA_MULTILINE);
}

} // end anonymous namespace

TEST_F(OverlayNode, FactoryMakesADetachedOverlayWithTheBuiltInFont)
{
	CVesk2DOverlayNode* node = make();
	ASSERT_NE(node, nullptr);
	// The type, ID 4 from make(), the missing parent and the single reference together show the
	// factory's node is detached and owned by the caller.
	EXPECT_EQ(u32(node->getType()), VESK_NODE_2D_OVERLAY);
	EXPECT_EQ(node->getID(), 4);
	EXPECT_EQ(node->getParent(), nullptr);
	EXPECT_EQ(node->getReferenceCount(), 1);
	EXPECT_EQ(node->getFont(), Device->getGUIEnvironment()->getBuiltInFont());
	EXPECT_TRUE(node->getBoundingBox().isEmpty());
	EXPECT_EQ(node->getBoundingBox().MinEdge, core::vector3df(0, 0, 0));
	node->drop();

	struct SCase
	{
		u32 Code;
		bool Is2D;
	};
	// The last case clears the top eight bits of the overlay code. The result no longer counts as
	// 2D, so is2DNodeType depends on those high bits and not only on the low part of the code.
	const SCase cases[] = { { VESK_NODE_2D_OVERLAY, true }, { VESK_NODE_2D_MOBILE_INPUT, true },
		{ VESK_NODE_MESH, false }, { VESK_NODE_BILLBOARD, false }, { VESK_NODE_2D_OVERLAY & ~0xFF000000u, false } };
	for (const SCase& c : cases)
		EXPECT_EQ(CVesk2DOverlayNode::is2DNodeType(c.Code), c.Is2D) << c.Code;
}

TEST_F(OverlayNode, StoredFieldsAreReadInOrderAndWrittenBackByteForByte)
{
	CVesk2DOverlayNode* node = make();
	// The default payload is captured before anything changes it, so both a fresh node and the
	// changed node can be reset with it later.
	const std::vector<u8> defaults = payloadOf(node);
	const std::vector<u8> stored = written(writeChangedPayload);
	// The payload must be read to its exact end and written back identically. Any field read or
	// written in a different order or width would break one of these two checks.
	EXPECT_TRUE(read(node, stored));
	EXPECT_EQ(payloadOf(node), stored);

	EXPECT_TRUE(node->isPositionAbsolute());
	EXPECT_EQ(node->getScreenRect(false), core::rect<s32>(-5, 7, 295, 47));
	EXPECT_EQ(node->getImage(), Texture);
	EXPECT_EQ(node->getHoverImage(), HoverTexture);
	EXPECT_EQ(node->getText(), core::stringc("Score: 12\xE2\x82\xAC"));
	Attributes->clear();
	node->serializeAttributes(Attributes);
	EXPECT_FALSE(Attributes->getAttributeAsBool("Sharp Image"));
	EXPECT_TRUE(Attributes->getAttributeAsBool("Keep Aspect Ratio"));
	EXPECT_FALSE(Attributes->existsAttribute("Background Color"));
	EXPECT_EQ(Attributes->getAttributeAsString("Alignment"), core::stringc("multiline"));
	EXPECT_EQ(Attributes->getAttributeAsString("Font"), core::stringc("12;Other;Courier;Bold;Italic;True"));
	EXPECT_EQ(Attributes->getAttributeAsColor("TextColor").color, 0xFF102030u);
	EXPECT_FALSE(Attributes->getAttributeAsBool("OnHover Set TextColor"));
	EXPECT_FALSE(Attributes->existsAttribute("OnHover TextColor"));
	EXPECT_TRUE(Attributes->getAttributeAsBool("OnHover Show Image"));
	// An unknown font description keeps the font the node had.
	EXPECT_EQ(node->getFont(), Device->getGUIEnvironment()->getBuiltInFont());

	// A relative rectangle is stored as four floats; reading the defaults back restores them.
	CVesk2DOverlayNode* fresh = make();
	// Reading the defaults into a node that already holds them must also round-trip. The node
	// keeps the relative mode the default payload stores.
	EXPECT_TRUE(read(fresh, defaults));
	EXPECT_EQ(payloadOf(fresh), defaults);
	EXPECT_FALSE(fresh->isPositionAbsolute());
	fresh->drop();
	// Reading the defaults over the changed node must undo every change, including dropping the
	// image it had taken.
	EXPECT_TRUE(read(node, defaults));
	EXPECT_EQ(payloadOf(node), defaults);
	EXPECT_EQ(node->getImage(), nullptr);
	node->drop();
}

TEST_F(OverlayNode, DamagedPayloadsAreReadWithoutHarm)
{
	CVesk2DOverlayNode* source = make();
	ASSERT_TRUE(read(source, written(writeChangedPayload)));
	const std::vector<u8> whole = payloadOf(source);
	source->drop();
	// Every prefix is tried, from the empty payload to the whole one. The read result is ignored;
	// the test only requires that reading and then computing the rectangle finish without harm.
	for (size_t length = 0; length <= whole.size(); ++length)
	{
		CVesk2DOverlayNode* node = make();
		read(node, std::vector<u8>(whole.begin(), whole.begin() + length));
		node->getScreenRect(true);
		node->drop();
	}

	// String lengths that claim far more than the file holds, and rectangles at the ends
	// of the number ranges.
	const std::vector<u8> hostile = written([](CVeskSerializer* writer) {
		writer->writeInt(0);
		writer->writeBool(false);
		writer->writeFloat(3e38f);
		writer->writeFloat(-3e38f);
		writer->writeFloat(std::numeric_limits<f32>::quiet_NaN());
		writer->writeFloat(std::numeric_limits<f32>::infinity());
		writer->writeBool(true);
		writer->writeColor(video::SColor(0));
		writer->writeUInt(0xFFFFFFF0u);
	});
	CVesk2DOverlayNode* node = make();
	read(node, hostile);
	node->getScreenRect(true);
	node->getMultilineLayout(100);
	node->drop();

	// These pixel values make X + width and Y + height overflow s32. The checks show the sums are
	// clamped: 0x7FFFFFF0 + 0x7FFFFFFF gives right 0x7FFFFFFF, and -0x7FFFFFF0 - 0x7FFFFFFF gives
	// bottom at the s32 minimum.
	const std::vector<u8> extremePixels = written([](CVeskSerializer* writer) {
		writer->writeInt(0);
		writer->writeBool(true);
		writer->writeInt(0x7FFFFFF0);
		writer->writeInt(-0x7FFFFFF0);
		writer->writeInt(0x7FFFFFFF);
		writer->writeInt(-0x7FFFFFFF);
	});
	node = make();
	read(node, extremePixels);
	const core::rect<s32> rect = node->getScreenRect(true);
	EXPECT_EQ(rect.LowerRightCorner.X, 0x7FFFFFFF);
	EXPECT_EQ(rect.LowerRightCorner.Y, s32(-0x7FFFFFFF - 1));
	// Converting these extreme pixels to fractions of the screen must also complete without harm.
	apply(node, [](io::IAttributes* a) { a->setAttribute("Position Mode", "relative (percent)"); });
	node->drop();
}

TEST_F(OverlayNode, AlignmentsWithoutANameAreShownEmptyAndKept)
{
	// None of these values is 0, 1 or 2, and the extremes of s8 are included. Each must survive
	// the attribute round trip unchanged in the payload, although no name shows for it.
	for (s8 alignment : { -128, -2, -1, 3, 4, 127 })
	{
		const std::vector<u8> stored =
			written([alignment](CVeskSerializer* writer) { writeChangedPayloadWithAlignment(writer, alignment); });
		CVesk2DOverlayNode* node = make();
		EXPECT_TRUE(read(node, stored));
		Attributes->clear();
		node->serializeAttributes(Attributes);
		EXPECT_EQ(Attributes->getAttributeAsString("Alignment"), core::stringc("")) << int(alignment);
		EXPECT_EQ(Attributes->getAttributeAsEnumeration("Alignment", ALIGNMENT_NAMES), -1) << int(alignment);
		// Reading the attributes back leaves the stored value alone.
		node->deserializeAttributes(Attributes);
		EXPECT_EQ(payloadOf(node), stored) << int(alignment);
		node->drop();
	}
}

TEST_F(OverlayNode, AttributesFollowTheSwitchesInOrder)
{
	CVesk2DOverlayNode* node = make();
	// With the defaults the rectangle is relative, the background is drawn and text is off. So the
	// percent attributes, the background colour and Alpha appear, while the text and hover
	// attributes do not.
	const std::vector<std::string> defaults = { "Name", "Visible", "Position Mode", "Pos X (percent)",
		"Pos Y (percent)", "Width (percent)", "Height (percent)", "Draw Background", "Background Color", "Alpha",
		"Image", "Draw Text", "OnHover Animate" };
	EXPECT_EQ(attributeNames(node), defaults);
	Attributes->clear();
	node->serializeAttributes(Attributes);
	EXPECT_EQ(Attributes->getAttributeAsString("Position Mode"), core::stringc("relative (percent)"));
	// The default width fraction is one sixth, shown as a percent: 100 / 6 = 16.666667.
	EXPECT_NEAR(Attributes->getAttributeAsFloat("Width (percent)"), 16.666667f, 1e-4f);
	// The colour already carries alpha 0x80, the same value the separate Alpha attribute reports.
	EXPECT_EQ(Attributes->getAttributeAsColor("Background Color").color, 0x80808080u);
	EXPECT_EQ(Attributes->getAttributeAsInt("Alpha"), 0x80);

	node->setImage(Texture);
	node->setHoverImage(HoverTexture);
	apply(node, [](io::IAttributes* a) {
		a->setAttribute("Position Mode", "absolute (pixels)");
		a->setAttribute("Draw Background", false);
		a->setAttribute("Draw Text", true);
		a->setAttribute("OnHover Animate", true);
	});
	// OnHover Show Image is set in a second round, after the first round has switched hover
	// animation on.
	apply(node, [](io::IAttributes* a) { a->setAttribute("OnHover Show Image", true); });
	const std::vector<std::string> everything = { "Name", "Visible", "Position Mode", "Pos X (pixels)",
		"Pos Y (pixels)", "Width (pixels)", "Height (pixels)", "Draw Background", "Image", "Keep Aspect Ratio",
		"Sharp Image", "Draw Text", "Text", "Alignment", "TextColor", "Font", "OnHover Animate", "OnHover Set TextColor",
		"OnHover TextColor", "OnHover Set BackgroundColor", "OnHover BackgroundColor", "OnHover Show Image",
		"OnHover Image" };
	EXPECT_EQ(attributeNames(node), everything);
	Attributes->clear();
	node->serializeAttributes(Attributes);
	// The default font description is shown with no "#fnt_" prefix.
	EXPECT_EQ(Attributes->getAttributeAsString("Font"), core::stringc("10;Default;Arial;Normal;Normal;False"));
	EXPECT_EQ(Attributes->getAttributeAsTexture("OnHover Image"), HoverTexture);

	io::SAttributeReadWriteOptions options;
	// With no flag set, nothing at all is written, not even Name or Visible.
	options.Flags = CVesk2DOverlayNode::ATTRIBUTES_NONE;
	Attributes->clear();
	node->serializeAttributes(Attributes, &options);
	EXPECT_EQ(Attributes->getAttributeCount(), 0u);
	node->drop();
}

TEST_F(OverlayNode, ReadingAttributes)
{
	struct SCase
	{
		const char* Name;
		std::function<void(io::IAttributes*)> Change;
		std::function<void(CVesk2DOverlayNode*, io::IAttributes*)> Check;
	};
	const SCase cases[] = {
		{ "percent values are fractions", [](io::IAttributes* a) {
			a->setAttribute("Pos X (percent)", 25.f);
			a->setAttribute("Height (percent)", 50.f);
		}, [](CVesk2DOverlayNode* n, io::IAttributes*) {
			// Trace for this case: X becomes 0.25 of 800, which is 200. Y stays at the default 0.5
			// of 600, which is 300. The default width is one sixth of 800, 133.33 cut to 133, so
			// right is 333. A height of 0.5 of 600 gives bottom 300 + 300 = 600.
			EXPECT_EQ(n->getScreenRect(false), core::rect<s32>(200, 300, 333, 600));
		} },
		{ "to pixels keeps the place and ignores the new values", [](io::IAttributes* a) {
			a->setAttribute("Position Mode", "absolute (pixels)");
			// The pixel value is added in the same pass that switches modes; the checks show it is
			// not used and the old place is converted instead.
			a->addInt("Pos X (pixels)", 1);
		}, [](CVesk2DOverlayNode* n, io::IAttributes* a) {
			EXPECT_TRUE(n->isPositionAbsolute());
			EXPECT_EQ(n->getScreenRect(false), core::rect<s32>(400, 300, 533, 400));
			EXPECT_EQ(a->getAttributeAsInt("Pos X (pixels)"), 400);
			EXPECT_EQ(a->getAttributeAsInt("Width (pixels)"), 133);
		} },
		{ "background colour takes the separate alpha, clamped", [](io::IAttributes* a) {
			// Only the colour's alpha is replaced. The Alpha value 999 is clamped to 0xFF, which
			// turns 0x10203040 into 0xFF203040.
			a->setAttribute("Background Color", video::SColor(0x10203040));
			a->setAttribute("Alpha", 999);
		}, [](CVesk2DOverlayNode*, io::IAttributes* a) {
			EXPECT_EQ(a->getAttributeAsColor("Background Color").color, 0xFF203040u);
		} },
		{ "a line feed in the text makes it multiline; text colours become opaque", [](io::IAttributes* a) {
			// Text, Alignment, TextColor and Font are added rather than set, because the node did
			// not write them while text was off.
			a->setAttribute("Draw Text", true);
			a->addString("Text", "one\ntwo");
			// Index 0 names top left, but the line feed in the text overrides it, so multiline is
			// read back. The font string loses its surrounding spaces.
			a->addEnum("Alignment", 0, ALIGNMENT_NAMES);
			a->addColor("TextColor", video::SColor(0x00112233));
			a->addString("Font", "  12;Other ");
		}, [](CVesk2DOverlayNode* n, io::IAttributes* a) {
			EXPECT_EQ(n->getText(), core::stringc("one\ntwo"));
			EXPECT_EQ(a->getAttributeAsString("Alignment"), core::stringc("multiline"));
			EXPECT_EQ(a->getAttributeAsColor("TextColor").color, 0xFF112233u);
			EXPECT_EQ(a->getAttributeAsString("Font"), core::stringc("12;Other"));
		} },
		{ "text settings wait while text is off", [](io::IAttributes* a) {
			// Because Draw Text stays off, the Text attribute offered in the same pass is ignored.
			a->addString("Text", "ignored");
		}, [](CVesk2DOverlayNode* n, io::IAttributes*) { EXPECT_EQ(n->getText(), core::stringc("")); } },
		{ "hover colours: text opaque, background with the background's alpha", [](io::IAttributes* a) {
			a->setAttribute("OnHover Animate", true);
			a->addBool("OnHover Set TextColor", true);
			a->addColor("OnHover TextColor", video::SColor(0x01020304));
			a->addBool("OnHover Set BackgroundColor", true);
			a->addColor("OnHover BackgroundColor", video::SColor(0xFF050607));
		}, [](CVesk2DOverlayNode*, io::IAttributes* a) {
			EXPECT_EQ(a->getAttributeAsColor("OnHover TextColor").color, 0xFF020304u);
			// The hover background colour's own alpha 0xFF is replaced by the background colour's
			// default alpha 0x80.
			EXPECT_EQ(a->getAttributeAsColor("OnHover BackgroundColor").color, 0x80050607u);
		} },
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.Name);
		// Each case gets a new node, so no case sees changes left by another.
		CVesk2DOverlayNode* node = make();
		apply(node, c.Change);
		Attributes->clear();
		node->serializeAttributes(Attributes);
		c.Check(node, Attributes);
		node->drop();
	}
}

TEST_F(OverlayNode, PixelsBackToRelativeUseTheViewport)
{
	CVesk2DOverlayNode* node = make();
	// Trace on 800 x 600: 200/800, 150/600, 400/800 and 60/600 give 25, 25, 50 and 10 percent.
	node->setPixelRect(200, 150, 400, 60);
	apply(node, [](io::IAttributes* a) { a->setAttribute("Position Mode", "relative (percent)"); });
	EXPECT_FALSE(node->isPositionAbsolute());
	Attributes->clear();
	node->serializeAttributes(Attributes);
	EXPECT_FLOAT_EQ(Attributes->getAttributeAsFloat("Pos X (percent)"), 25.f);
	EXPECT_FLOAT_EQ(Attributes->getAttributeAsFloat("Pos Y (percent)"), 25.f);
	EXPECT_FLOAT_EQ(Attributes->getAttributeAsFloat("Width (percent)"), 50.f);
	EXPECT_FLOAT_EQ(Attributes->getAttributeAsFloat("Height (percent)"), 10.f);
	// After the switch the rectangle is kept as fractions, so it follows the new screen size. On
	// 400 x 300 it becomes 100, 75, 100 + 200 = 300 and 75 + 30 = 105.
	Driver->OnResize(core::dimension2du(400, 300));
	EXPECT_EQ(node->getScreenRect(false), core::rect<s32>(100, 75, 300, 105));
	node->drop();
}

TEST_F(OverlayNode, RectangleInPixelsOrFractionsOfTheScreen)
{
	struct SCase
	{
		u32 Width, Height;
		bool Absolute;
		f32 X, Y, W, H;
		core::rect<s32> Expected;
	};
	// Fractions are cut, not rounded: 0.16666667 of 640 is 106.67, which gives 106 and so right
	// 426. In the third case -0.1 of 640 is -64, 0.999 of 480 is 479.52 and becomes 479, and 1.2
	// of 640 is 768, so right is 704. Pixel rectangles ignore the screen size. A negative width is
	// not reordered: -10 + -30 gives right -40.
	const SCase cases[] = {
		{ 800, 600, false, 0.5f, 0.5f, 0.16666667f, 0.16666667f, core::rect<s32>(400, 300, 533, 400) },
		{ 640, 480, false, 0.5f, 0.5f, 0.16666667f, 0.16666667f, core::rect<s32>(320, 240, 426, 320) },
		{ 640, 480, false, -0.1f, 0.999f, 1.2f, 0.f, core::rect<s32>(-64, 479, 704, 479) },
		{ 800, 600, true, 10, 20, 30, 40, core::rect<s32>(10, 20, 40, 60) },
		{ 320, 240, true, 10, 20, 30, 40, core::rect<s32>(10, 20, 40, 60) },
		{ 320, 240, true, -10, 500, -30, 0, core::rect<s32>(-10, 500, -40, 500) },
	};
	// One node serves every case; each set call replaces the rectangle the previous case left.
	CVesk2DOverlayNode* node = make();
	for (const SCase& c : cases)
	{
		// The resize comes before the rectangle is set, so a relative rectangle is measured
		// against this case's screen.
		Driver->OnResize(core::dimension2du(c.Width, c.Height));
		if (c.Absolute)
			node->setPixelRect(s32(c.X), s32(c.Y), s32(c.W), s32(c.H));
		else
			node->setRelativeRect(c.X, c.Y, c.W, c.H);
		EXPECT_EQ(node->getScreenRect(false), c.Expected) << c.Width << "x" << c.Height << " " << c.X;
		// The viewport is the whole screen: the driver's 2D coordinates are its pixels.
		EXPECT_EQ(node->getScreenRect(true), c.Expected) << c.Width << "x" << c.Height << " " << c.X;
	}
	node->drop();
}

TEST_F(OverlayNode, MultilineLayoutBreaksAtSpacesAndLineEnds)
{
	CVesk2DOverlayNode* node = make();
	gui::IGUIFont* font = node->getFont();
	ASSERT_NE(font, nullptr);
	auto width = [font](const wchar_t* text) { return s32(font->getDimension(text).Width); };

	struct SCase
	{
		const char* Text;
		s32 Width;
		std::vector<std::wstring> Lines;
	};
	// A "\r\n" pair counts as one line end, and a lone "\r" or "\n" each ends a line too. A line
	// ended this way keeps a trailing space. The two "aaa bbb ccc" cases differ by one pixel of
	// width and mark the exact limit for fitting two words on a line. Tabs are not break points.
	// Empty text gives one empty line.
	const SCase cases[] = {
		{ "a\r\nb", 500, { L"a ", L"b" } },
		{ "a\rb\nc", 500, { L"a ", L"b ", L"c" } },
		{ "aaa bbb ccc", width(L"aaa bbb") + 6, { L"aaa bbb", L"ccc" } },
		{ "aaa bbb ccc", width(L"aaa bbb") + 5, { L"aaa", L"bbb ccc" } },
		// A word too wide for an empty line stays on it, with no empty line above it.
		{ "unbreakablewordthatiswiderthaneverything", 20, { L"unbreakablewordthatiswiderthaneverything" } },
		{ " unbreakablewordthatiswiderthaneverything", 20, { L"unbreakablewordthatiswiderthaneverything" } },
		{ "a\nunbreakablewordthatiswiderthaneverything", 20, { L"a ", L"unbreakablewordthatiswiderthaneverything" } },
		{ "a unbreakablewordthatiswiderthaneverything", 20, { L"a", L"unbreakablewordthatiswiderthaneverything" } },
		{ "tab\tseparated\twords", width(L"tab") + 6, { L"tab\tseparated\twords" } },
		{ "", 100, { L"" } },
	};
	for (const SCase& c : cases)
	{
		node->setText(c.Text);
		// The array is returned by reference from the node, so its contents are copied before
		// setText changes the text again.
		const core::array<core::stringw>& lines = node->getMultilineLayout(c.Width);
		std::vector<std::wstring> got;
		for (u32 i = 0; i < lines.size(); ++i)
			got.push_back(lines[i].c_str());
		EXPECT_EQ(got, c.Lines) << c.Text << " at " << c.Width;
	}

	// The layout follows the width, and a text change, without being asked twice.
	node->setText("aaa bbb ccc");
	EXPECT_EQ(node->getMultilineLayout(1000).size(), 1u);
	EXPECT_EQ(node->getMultilineLayout(width(L"aaa bbb") + 6).size(), 2u);
	node->setText("aaa");
	EXPECT_EQ(node->getMultilineLayout(width(L"aaa bbb") + 6).size(), 1u);
	// A null text leaves the previous text in place.
	node->setText(0);
	EXPECT_EQ(node->getText(), core::stringc("aaa"));
	node->drop();
}

TEST_F(OverlayNode, LongTextsAreLaidOutInTimeInProportionToTheirLength)
{
	// Layouts that grew with the square of these lengths took many minutes; each is laid out
	// here in a fraction of a second.
	CVesk2DOverlayNode* node = make();
	std::string lineEnds;
	// 400000 copies of "ab\r\n" give 400000 lines of "ab " plus an empty last line after the final
	// line end, 400001 in all.
	for (int i = 0; i < 400000; ++i)
		lineEnds += "ab\r\n";
	struct SCase
	{
		std::string Text;
		u32 Lines;
		std::wstring First;
		std::wstring Last;
	};
	const SCase cases[] = {
		{ std::string(1000000, 'x'), 1, std::wstring(1000000, L'x'), std::wstring(1000000, L'x') },
		{ lineEnds, 400001, L"ab ", L"" },
		{ std::string(1000000, ' ') + "word", 1, L"word", L"word" },
	};
	for (const SCase& c : cases)
	{
		node->setText(c.Text.c_str());
		const core::array<core::stringw>& lines = node->getMultilineLayout(100);
		ASSERT_EQ(lines.size(), c.Lines);
		EXPECT_TRUE(lines[0] == c.First.c_str());
		EXPECT_TRUE(lines[lines.size() - 1] == c.Last.c_str());
	}
	node->drop();
}

TEST_F(OverlayNode, TextIsDecodedFromUtf8)
{
	CVesk2DOverlayNode* node = make();
	struct SCase
	{
		const char* Text;
		std::wstring Decoded;
	};
	// Each byte that cannot start or continue a valid sequence becomes one U+FFFD, as the lone
	// lead byte and the 0xFF show. The overlong pair yields two replacements, and the three-byte
	// surrogate form yields one.
	const SCase cases[] = {
		{ "Gr\xC3\xBC\xC3\x9F" "e", L"Gr\u00FC\u00DFe" },
		{ "\xE2\x82\xAC \xF0\x9F\x98\x80", L"\u20AC \U0001F600" },
		{ "bad \xC3 \xFF end", L"bad \uFFFD \uFFFD end" },
		{ "over\xC0\xAFlong \xED\xA0\x80", L"over\uFFFD\uFFFDlong \uFFFD" },
	};
	for (const SCase& c : cases)
	{
		node->setText(c.Text);
		// The width is wide enough to keep each text on one line, so the whole decoded text is
		// compared at once.
		const core::array<core::stringw>& lines = node->getMultilineLayout(100000);
		ASSERT_EQ(lines.size(), 1u) << c.Text;
		EXPECT_EQ(std::wstring(lines[0].c_str()), c.Decoded) << c.Text;
	}
	node->drop();
}

TEST_F(OverlayNode, TexturesAndFontAreHeldAndCloneSharesThem)
{
	CVesk2DOverlayNode* node = make();
	SceneManager->getRootSceneNode()->addChild(node);
	// Reference counts are compared relative to this baseline, which already includes the driver's
	// own holders.
	const s32 textureReferences = Texture->getReferenceCount();
	node->setImage(Texture);
	// Setting the same texture twice must add only one reference.
	node->setImage(Texture);
	EXPECT_EQ(Texture->getReferenceCount(), textureReferences + 1);
	node->setHoverImage(HoverTexture);
	apply(node, [](io::IAttributes* a) {
		a->setAttribute("Position Mode", "absolute (pixels)");
		a->setAttribute("Draw Text", true);
		a->addString("Text", "clone me");
		a->setAttribute("OnHover Animate", true);
	});
	node->setName("title");

	// Attribute lists hold textures too.
	Attributes->clear();
	// The clone is attached to the original's parent with one reference, and it holds its own
	// reference to the image, which makes the count baseline + 2. It shares the hover image, font,
	// name, payload and attribute list.
	CVesk2DOverlayNode* clone = static_cast<CVesk2DOverlayNode*>(node->clone());
	ASSERT_NE(clone, nullptr);
	EXPECT_EQ(clone->getParent(), SceneManager->getRootSceneNode());
	EXPECT_EQ(clone->getReferenceCount(), 1);
	EXPECT_EQ(Texture->getReferenceCount(), textureReferences + 2);
	EXPECT_EQ(clone->getHoverImage(), HoverTexture);
	EXPECT_EQ(clone->getFont(), node->getFont());
	EXPECT_EQ(std::string(clone->getName()), "title");
	EXPECT_EQ(payloadOf(clone), payloadOf(node));
	EXPECT_EQ(attributeNames(clone), attributeNames(node));

	clone->remove();
	// The list is cleared again because attributeNames filled it with texture attributes; after
	// the clear, the count checks only the node's holder.
	Attributes->clear();
	node->setImage(0);
	// After the clone's removal and setImage(0), the count returns to its baseline, so both nodes
	// released their references.
	EXPECT_EQ(Texture->getReferenceCount(), textureReferences);
	node->remove();
	node->drop();
}

TEST_F(OverlayNode, MobileControlsStoreTheirKeyOnlyAsAButton)
{
	struct SCase
	{
		s32 Mode;
		s32 KeyCode;
		s32 KeyCodeRead;
	};
	// The joystick stores no key: the code a new control has stays.
	const SCase cases[] = { { CVesk2DMobileInputNode::EIM_ARROW_KEYS, 32, KEY_KEY_A },
		{ CVesk2DMobileInputNode::EIM_SINGLE_KEY, 32, 32 } };
	for (const SCase& c : cases)
	{
		// The payload shares the overlay's opening fields: pixel flag, rectangle, background and
		// both image names. The control-specific tail follows, ending in the mode, and the key is
		// written only for single-key mode. The rectangle comes out as 10, 20, 10 + 64 = 74 and 20
		// + 32 = 52.
		const std::vector<u8> stored = written([&c](CVeskSerializer* writer) {
			writer->writeInt(0);
			writer->writeBool(true);
			writer->writeInt(10);
			writer->writeInt(20);
			writer->writeInt(64);
			writer->writeInt(32);
			writer->writeBool(true);
			writer->writeColor(video::SColor(0x11223344));
			writer->writeString("overlay-image.png");
			writer->writeString("overlay-hover.png");
			writer->writeBool(false);
			writer->writeString("overlay-image.png");
			writer->writeInt(c.Mode);
			if (c.Mode == CVesk2DMobileInputNode::EIM_SINGLE_KEY)
				writer->writeInt(c.KeyCode);
		});
		// This control is made with no parent, so the test's own reference is the only holder and
		// is dropped at the end.
		scene::ISceneNode* made = createVeskSceneNode(VESK_NODE_2D_MOBILE_INPUT, 0, SceneManager, 5,
			core::vector3df(0, 0, 0), Device->getCursorControl());
		CVesk2DMobileInputNode* control = dynamic_cast<CVesk2DMobileInputNode*>(made);
		ASSERT_NE(control, nullptr);
		EXPECT_TRUE(read(control, stored)) << c.Mode;
		EXPECT_EQ(payloadOf(control), stored) << c.Mode;
		EXPECT_EQ(control->getKeyCode(), c.KeyCodeRead) << c.Mode;
		EXPECT_EQ(control->getCursorImage(), Texture);
		EXPECT_EQ(control->getHoverImage(), HoverTexture);
		EXPECT_EQ(control->getScreenRect(false), core::rect<s32>(10, 20, 74, 52));

		Attributes->clear();
		control->serializeAttributes(Attributes);
		// The Key attribute is written only in single-key mode; it is set explicitly below so that
		// both cases switch to single key with key 32.
		EXPECT_EQ(Attributes->existsAttribute("Key"), c.Mode == CVesk2DMobileInputNode::EIM_SINGLE_KEY);
		Attributes->setAttribute("Input Mode", "Emulate specific single Key");
		Attributes->setAttribute("Key", "Space");
		control->deserializeAttributes(Attributes);
		EXPECT_EQ(control->getInputMode(), CVesk2DMobileInputNode::EIM_SINGLE_KEY);
		EXPECT_EQ(control->getKeyCode(), 32);

		// The copy is attached under the root, so it is taken away with remove() rather than
		// dropped.
		scene::ISceneNode* copy = control->clone(SceneManager->getRootSceneNode(), SceneManager);
		CVesk2DMobileInputNode* copied = dynamic_cast<CVesk2DMobileInputNode*>(copy);
		ASSERT_NE(copied, nullptr);
		EXPECT_EQ(payloadOf(copied), payloadOf(control));
		EXPECT_EQ(copied->getAnimators().size(), 1u) << "a copy gets its own behaviour";
		EXPECT_NE(*copied->getAnimators().begin(), *control->getAnimators().begin());
		copied->remove();
		control->drop();
	}
}
