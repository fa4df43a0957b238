#ifndef HX_C_HX_ACTION_CHANGE_SCENE_NODE_ROTATION_H
#define HX_C_HX_ACTION_CHANGE_SCENE_NODE_ROTATION_H

#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

#include <vector3d.h>

//! Sets a node's rotation, or turns it by a rotation; at once or over a time.
class CHXActionChangeSceneNodeRotation : public CHXStoredFieldsAction
{
public:
	enum E_MODE
	{
		EM_SET_ABSOLUTE = 0,
		EM_ROTATE_BY = 1
	};

	CHXActionChangeSceneNodeRotation() : Mode(EM_SET_ABSOLUTE), Animated(0), TimeMs(1000) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	irr::s32 Mode;
	SHXNodeReference Target;
	//! Degrees.
	irr::core::vector3df Rotation;
	//! Bit 0: rotate over TimeMs.
	irr::s32 Animated;
	irr::s32 TimeMs;
};

#endif
