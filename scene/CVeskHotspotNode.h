#ifndef HX_C_VESK_HOTSPOT_NODE_H
#define HX_C_VESK_HOTSPOT_NODE_H

#include "format/IVeskSerializationSupport.h"

#include <ISceneNode.h>
#include <dimension2d.h>
#include <rect.h>

namespace irr
{
namespace scene
{
class ICameraSceneNode;
}
namespace video
{
class ITexture;
}
}

//! A point in space, typically of a panorama, shown as a picture of fixed pixel size centred on
//! the point's place on the screen. It carries a caption and click settings (a website, a
//! scene, a script) that it keeps and writes back; clicks reach it through an on-click
//! behaviour, which tests the picture's rectangle.
class CVeskHotspotNode : public irr::scene::ISceneNode, public IVeskSerializationSupport
{
public:
	//! The screen position of a point that lies behind the camera or has no camera to see it.
	static const irr::core::position2di OFF_SCREEN;

	CVeskHotspotNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));
	~CVeskHotspotNode() override;

	void OnRegisterSceneNode() override;
	void render() override;
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;

	//! Where position appears on the screen, seen by camera (null: the active camera); OFF_SCREEN
	//! behind the camera or without one.
	irr::core::position2di getScreenPosition(const irr::core::vector3df& position, irr::scene::ICameraSceneNode* camera = 0) const;
	//! The picture's rectangle on the screen, centred on the node's screen position; empty
	//! (zero size at OFF_SCREEN) when the node is off screen.
	irr::core::recti getScreenRect() const;
	irr::core::dimension2di getPixelSize() const { return irr::core::dimension2di(Width, Height); }

	irr::video::ITexture* getImage() const { return Image; }
	void setImage(irr::video::ITexture* image);
	const irr::core::stringc& getCaption() const { return Caption; }
	bool getOnClickGotoScene() const { return OnClickGotoScene; }
	const irr::core::stringc& getScene() const { return Scene; }

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	void readRecord(CVeskDeserializer* reader, long end);

	irr::core::aabbox3df Box;
	irr::s32 Width;
	irr::s32 Height;
	irr::core::stringc Caption;
	irr::video::ITexture* Image;
	bool OnClickOpenWebsite;
	irr::core::stringc Website;
	irr::core::stringc Target;
	bool OnClickGotoScene;
	irr::core::stringc Scene;
	bool OnClickExecuteJScript;
	irr::core::stringc JScript;
	irr::core::dimension2di ReservedPair;
	irr::s32 ReservedNumber;
	irr::core::stringc ReservedText;
	bool ReservedFlag;
};

#endif
