#ifndef HX_C_VESK_BILLBOARD_SCENE_NODE_H
#define HX_C_VESK_BILLBOARD_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"
#include "render/IVeskShadowMapCaster.h"

#include <IBillboardSceneNode.h>
#include <ICameraSceneNode.h>
#include <S3DVertex.h>

//! A textured quad that always faces the active camera, or only turns about the vertical
//! axis when IsVertical is set.
class CVeskBillboardSceneNode : public irr::scene::IBillboardSceneNode, public IVeskSerializationSupport,
	public IVeskShadowMapCaster
{
public:
	CVeskBillboardSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));

	void OnRegisterSceneNode() override;
	void render() override;
	//! Only while OccludesLight is set: the quad as the active camera sees it.
	void renderToShadowMap(SVeskShadowCasterMaterials& materials) override;
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::video::SMaterial& getMaterial(irr::u32 index) override { return Material; }
	irr::u32 getMaterialCount() const override { return 1; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	//! A zero width or height becomes 1; the box follows the size.
	void setSize(const irr::core::dimension2df& size) override;
	//! The quad has one width: the bottom edge's.
	void setSize(irr::f32 height, irr::f32 bottomEdgeWidth, irr::f32 topEdgeWidth) override;
	const irr::core::dimension2df& getSize() const override { return Size; }
	void getSize(irr::f32& height, irr::f32& bottomEdgeWidth, irr::f32& topEdgeWidth) const override;
	void setColor(const irr::video::SColor& overallColor) override;
	void setColor(const irr::video::SColor& topColor, const irr::video::SColor& bottomColor) override;
	void getColor(irr::video::SColor& topColor, irr::video::SColor& bottomColor) const override;

	bool getOccludesLight() const { return OccludesLight; }
	bool isVertical() const { return IsVertical; }
	void setVertical(bool vertical);

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	enum
	{
		FLAG_OCCLUDES_LIGHT = 1,
		FLAG_IS_VERTICAL = 2
	};

	//! Turns the quad's vertices towards camera, in world coordinates.
	void faceCamera(irr::scene::ICameraSceneNode* camera);

	irr::core::dimension2df Size;
	irr::core::aabbox3df Box;
	irr::video::SMaterial Material;
	irr::video::S3DVertex Vertices[4];
	irr::u16 Indices[6];
	irr::video::SColor TopColor;
	irr::video::SColor BottomColor;
	bool OccludesLight;
	bool IsVertical;
};

#endif
