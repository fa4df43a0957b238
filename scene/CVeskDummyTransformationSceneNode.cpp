/*
 * Keeps a node's placement as one stored matrix instead of position, rotation and scale. It moves
 * that state in two forms: name and visibility as attributes, and the box plus the sixteen matrix
 * floats as binary. clone copies the engine's node state and then this matrix and box, so a copy
 * places its children as the original does.
 */
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"

#include <IAttributes.h>

using namespace irr;

CVeskDummyTransformationSceneNode::CVeskDummyTransformationSceneNode(scene::ISceneNode* parent,
	scene::ISceneManager* sceneManager, s32 id, const core::vector3df& position)
	: scene::IDummyTransformationSceneNode(parent, sceneManager, id), Box(-1, -1, -1, 1, 1, 1)
{
	// Sets only the translation, which the matrix ignores; children are placed by
	// RelativeTransformation, which starts as identity.
	setPosition(position);
	setAutomaticCulling(scene::EAC_OFF);
}

scene::ESCENE_NODE_TYPE CVeskDummyTransformationSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_DUMMY_TRANSFORMATION);
}

scene::ISceneNode* CVeskDummyTransformationSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	CVeskDummyTransformationSceneNode* node = new CVeskDummyTransformationSceneNode(newParent, newManager, ID);
	node->cloneMembers(this, newManager);
	node->RelativeTransformation = RelativeTransformation;
	node->Box = Box;
	node->copyFrom(this);
	// A parent now holds the node, so dropping the creation reference leaves the parent's; without
	// a parent the caller owns the one reference from new.
	if (newParent)
		node->drop();
	return node;
}

void CVeskDummyTransformationSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// Position, rotation and scale are not written, since they do not place children. The matrix
	// travels only in binary, and a missing attribute leaves its field unchanged.
	out->addString("Name", Name.c_str());
	out->addBool("Visible", IsVisible);
}

void CVeskDummyTransformationSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("Name"))
		Name = in->getAttributeAsString("Name");
	if (in->existsAttribute("Visible"))
		IsVisible = in->getAttributeAsBool("Visible");
}

void CVeskDummyTransformationSceneNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeBox(Box);
	const f32* elements = RelativeTransformation.pointer();
	// Sixteen floats in the matrix's storage order, after the box; readBinary reads them back in
	// the same order.
	for (u32 i = 0; i < 16; ++i)
		writer->writeFloat(elements[i]);
}

void CVeskDummyTransformationSceneNode::readBinary(CVeskDeserializer* reader)
{
	Box = reader->readBox();
	f32* elements = RelativeTransformation.pointer();
	for (u32 i = 0; i < 16; ++i)
		elements[i] = reader->readFloat();
}
