/*
 * Moves a hotspot's settings between the node and two forms: named attributes, and a binary layout
 * of box and pixel size followed by a record chunk. In both forms, an action's strings are stored
 * only while that action is on. In binary no flag is written; the presence of the action's nested
 * chunk is the flag, and readRecord turns it on. writeBinary and readRecord must keep the same
 * field order within the record.
 */
#include "scene/CVeskHotspotNode.h"

#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"

#include <IAttributes.h>

using namespace irr;

void CVeskHotspotNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addInt("Width (pixels)", Width);
	out->addInt("Height (pixels)", Height);
	out->addString("Caption", Caption.c_str());
	out->addTexture("Image", Image);
	out->addBool("OnClick open website", OnClickOpenWebsite);
	// Website and target appear only with the action on; deserializeAttributes reads them under
	// the same test.
	if (OnClickOpenWebsite)
	{
		out->addString("Website", Website.c_str());
		out->addString("Target", Target.c_str());
	}
	out->addBool("OnClick goto scene", OnClickGotoScene);
	if (OnClickGotoScene)
		out->addString("Scene", Scene.c_str());
	out->addBool("OnClick execute JScript", OnClickExecuteJScript);
	if (OnClickExecuteJScript)
		out->addString("JScript", JScript.c_str());
}

void CVeskHotspotNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	Width = in->getAttributeAsInt("Width (pixels)");
	Height = in->getAttributeAsInt("Height (pixels)");
	Caption = in->getAttributeAsString("Caption");
	// A missing Image keeps the current texture; a present one goes through setImage, which takes
	// its own reference.
	if (in->existsAttribute("Image"))
		setImage(in->getAttributeAsTexture("Image"));
	OnClickOpenWebsite = in->getAttributeAsBool("OnClick open website");
	if (OnClickOpenWebsite)
	{
		Website = in->getAttributeAsString("Website");
		Target = in->getAttributeAsString("Target");
	}
	// Attributes are looked up by name, so reading in a different order from writing does not
	// matter. With a flag off, its string keeps its previous value.
	OnClickExecuteJScript = in->getAttributeAsBool("OnClick execute JScript");
	if (OnClickExecuteJScript)
		JScript = in->getAttributeAsString("JScript");
	OnClickGotoScene = in->getAttributeAsBool("OnClick goto scene");
	if (OnClickGotoScene)
		Scene = in->getAttributeAsString("Scene");
}

void CVeskHotspotNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeBox(Box);
	writer->writeInt(Width);
	writer->writeInt(Height);
	// Caption, texture and the reserved fields sit inside the record chunk, and the optional
	// action chunks nest within it before the closing endChunk.
	writer->beginChunk(EVCT_HOTSPOT_RECORD);
	writer->writeString(Caption);
	writer->writeTexture(Image);
	writer->writeDimension(ReservedPair);
	writer->writeInt(ReservedNumber);
	writer->writeString(ReservedText);
	writer->writeBool(ReservedFlag);
	// An absent chunk means the action is off.
	if (OnClickExecuteJScript)
	{
		writer->beginChunk(EVCT_HOTSPOT_SCRIPT);
		writer->writeString(JScript);
		writer->endChunk();
	}
	if (OnClickGotoScene)
	{
		writer->beginChunk(EVCT_HOTSPOT_SCENE);
		writer->writeString(Scene);
		writer->endChunk();
	}
	if (OnClickOpenWebsite)
	{
		writer->beginChunk(EVCT_HOTSPOT_WEBSITE);
		writer->writeString(Website);
		writer->writeString(Target);
		writer->endChunk();
	}
	writer->endChunk();
}

void CVeskHotspotNode::readBinary(CVeskDeserializer* reader)
{
	// The cursor is made before the fixed fields and yields the chunks that follow them; chunks
	// tagged other than the record are not read.
	CVeskChunkCursor chunks(reader, CVeskChunkCursor::ECB_RECORD);
	Box = reader->readBox();
	Width = reader->readInt();
	Height = reader->readInt();
	while (chunks.next())
		if (chunks.getTag() == EVCT_HOTSPOT_RECORD)
			readRecord(reader, chunks.getChunkEnd());
}

void CVeskHotspotNode::readRecord(CVeskDeserializer* reader, long end)
{
	reader->readString(Caption);
	video::ITexture* image = reader->readTexture();
	setImage(image);
	ReservedPair = reader->readDimension();
	ReservedNumber = reader->readInt();
	reader->readString(ReservedText);
	ReservedFlag = reader->readBool();
	// Bounded by end, so only chunks inside the record are taken; an unknown tag falls to default
	// and is not read.
	CVeskChunkCursor chunks(reader, end, CVeskChunkCursor::ECB_RECORD);
	while (chunks.next())
	{
		switch (chunks.getTag())
		{
		case EVCT_HOTSPOT_SCRIPT:
			// Flags are only ever set here, never cleared, so a node whose flag was already on
			// keeps it on when the chunk is absent.
			OnClickExecuteJScript = true;
			reader->readString(JScript);
			break;
		case EVCT_HOTSPOT_SCENE:
			OnClickGotoScene = true;
			reader->readString(Scene);
			break;
		case EVCT_HOTSPOT_WEBSITE:
			OnClickOpenWebsite = true;
			reader->readString(Website);
			reader->readString(Target);
			break;
		default:
			break;
		}
	}
}
