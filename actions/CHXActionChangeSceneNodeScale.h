/*
 * Declares the scale action, whose Mode chooses between setting a node's scale and multiplying it.
 */
#ifndef HX_C_HX_ACTION_CHANGE_SCENE_NODE_SCALE_H
#define HX_C_HX_ACTION_CHANGE_SCENE_NODE_SCALE_H

#include "actions/CHXStoredFieldsAction.h"
#include "actions/SHXNodeReference.h"

#include <vector3d.h>

//! Sets a node's scale, or multiplies it component by component.
class CHXActionChangeSceneNodeScale : public CHXStoredFieldsAction
{
public:
	// Stored values of Mode, which also index MODE_NAMES in the source file.
	enum E_MODE
	{
		EM_SET_ABSOLUTE = 0,
		EM_SCALE_BY = 1
	};

	CHXActionChangeSceneNodeScale() : Mode(EM_SET_ABSOLUTE) {}

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void visitStoredFields(IVeskFieldVisitor& fields) override;

	// Kept as s32, so a stored value outside E_MODE can be held; execute then does nothing.
	irr::s32 Mode;
	SHXNodeReference Target;
	// The absolute scale in EM_SET_ABSOLUTE and the per-axis factor in EM_SCALE_BY. It starts as
	// Irrlicht's default vector of zeros.
	irr::core::vector3df Scale;
};

#endif
