/*
 * Declares the dummy transformation node over the engine's placement interface, together with the
 * vesk binary support and a metadata container. Both matrix accessors return the same stored
 * matrix, one by reference for editing and one by value.
 */
#ifndef HX_C_VESK_DUMMY_TRANSFORMATION_SCENE_NODE_H
#define HX_C_VESK_DUMMY_TRANSFORMATION_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"
#include "scene/CVeskMetaDataContainer.h"

#include <IDummyTransformationSceneNode.h>

//! An invisible node whose stored matrix places its children; its position, rotation and
//! scale do not take part. Carries the editor's metadata entries.
class CVeskDummyTransformationSceneNode : public irr::scene::IDummyTransformationSceneNode,
	public IVeskSerializationSupport, public CVeskMetaDataContainer
{
public:
	CVeskDummyTransformationSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager,
		irr::s32 id, const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));

	// Has nothing to draw; the ±1 box only answers getBoundingBox.
	void render() override {}
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	// Edits through this reference change where children are placed once absolute positions are
	// next updated.
	irr::core::matrix4& getRelativeTransformationMatrix() override { return RelativeTransformation; }
	irr::core::matrix4 getRelativeTransformation() const override { return RelativeTransformation; }

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	// Returns the node itself, which carries the metadata entries.
	IVeskMetaDataContainer* getMetaDataContainer() override { return this; }

private:
	irr::core::matrix4 RelativeTransformation;
	irr::core::aabbox3df Box;
};

#endif
