#ifndef HX_C_VESK_2D_MOBILE_INPUT_NODE_H
#define HX_C_VESK_2D_MOBILE_INPUT_NODE_H

#include "scene/CVesk2DOverlayNode.h"

#include <vector2d.h>

class CVesk2DMobileInputAnimator;

//! An on-screen control for touch screens, played with the mouse here: dragging over its image
//! presses the arrow keys (a joystick, whose thumb image follows the drag) or one chosen key
//! (a button). Its behaviour, made with it, turns the drag into key events.
class CVesk2DMobileInputNode : public CVesk2DOverlayNode
{
public:
	enum E_INPUT_MODE
	{
		EIM_ARROW_KEYS = 0,
		EIM_SINGLE_KEY = 1
	};

	CVesk2DMobileInputNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		irr::gui::IGUIEnvironment* guiEnvironment, irr::gui::ICursorControl* cursorControl);
	~CVesk2DMobileInputNode() override;

	//! The joystick's thumb. Grabs the new texture and drops the old one; null is allowed.
	void setCursorImage(irr::video::ITexture* texture);
	irr::video::ITexture* getCursorImage() const { return CursorImage; }

	void setInputMode(E_INPUT_MODE mode, irr::s32 keyCode);
	irr::s32 getInputMode() const { return InputMode; }
	irr::s32 getKeyCode() const { return KeyCode; }

	//! Where the joystick is held, each component in -1..1 over the control's rectangle.
	const irr::core::vector2df& getStick() const { return Stick; }
	void setStick(const irr::core::vector2df& stick) { Stick = stick; }

	void render() override;
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	void drawThumb(irr::video::IVideoDriver* driver, irr::video::ITexture* background,
		const irr::core::rect<irr::s32>& drawn) const;

	irr::video::ITexture* CursorImage;
	//! Held, so that the node can release the keys it holds when it goes, whatever took the
	//! behaviour off it; null in an editing host.
	CVesk2DMobileInputAnimator* InputBehaviour;
	irr::core::vector2df Stick;
	irr::s32 InputMode;
	irr::s32 KeyCode;
};

#endif
