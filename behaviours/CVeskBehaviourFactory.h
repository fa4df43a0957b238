#ifndef HX_C_VESK_BEHAVIOUR_FACTORY_H
#define HX_C_VESK_BEHAVIOUR_FACTORY_H

#include "format/IVeskBehaviourKindFactory.h"

#include <ISceneNodeAnimatorFactory.h>
#include <irrArray.h>

namespace irr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{
class ISceneManager;
}
}

struct SVeskBehaviourKind;

//! Makes the classes of one subsystem's table of behaviour kinds (veskBehaviourKinds.h) for one
//! scene manager, which holds it as one of its animator factories; the engine's creatable-type
//! names are the class names. It holds neither the manager nor the device's cursor control.
class CVeskBehaviourFactory : public irr::scene::ISceneNodeAnimatorFactory, public IVeskBehaviourKindFactory
{
public:
	//! kinds (kindCount rows) lives as long as the program.
	CVeskBehaviourFactory(irr::scene::ISceneManager* sceneManager, irr::gui::ICursorControl* cursorControl,
		const SVeskBehaviourKind* kinds, irr::u32 kindCount);

	irr::scene::ISceneNodeAnimator* createSceneNodeAnimator(irr::scene::ESCENE_NODE_ANIMATOR_TYPE type,
		irr::scene::ISceneNode* target) override;
	irr::scene::ISceneNodeAnimator* createSceneNodeAnimator(const irr::c8* typeName, irr::scene::ISceneNode* target) override;
	irr::u32 getCreatableSceneNodeAnimatorTypeCount() const override;
	irr::scene::ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeAnimatorTypeName(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeAnimatorTypeName(irr::scene::ESCENE_NODE_ANIMATOR_TYPE type) const override;

	irr::scene::ISceneNodeAnimator* createBehaviourOfKind(irr::s32 typeId,
		IVeskSerializationSupport** outSerialization) override;

private:
	const SVeskBehaviourKind* findKind(irr::s32 typeId) const;

	irr::scene::ISceneManager* SceneManager;
	irr::gui::ICursorControl* CursorControl;
	const SVeskBehaviourKind* Kinds;
	irr::u32 KindCount;
	irr::core::array<irr::u32> CreatableKinds;
};

#endif
