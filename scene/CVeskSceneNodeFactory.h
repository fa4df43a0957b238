#ifndef HX_C_VESK_SCENE_NODE_FACTORY_H
#define HX_C_VESK_SCENE_NODE_FACTORY_H

#include "format/IVeskNodeKindFactory.h"

#include <ISceneNodeFactory.h>
#include <irrArray.h>
#include <irrString.h>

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

class CVeskSceneManagerExtension;

//! Makes the scene subsystem's node classes (the table in veskSceneNodeKinds.h) for one scene
//! manager, which holds it as one of its node factories; the engine's creatable-type names are
//! the four letters of the stored codes. It also carries the manager's extension object, so
//! that the extension lives exactly as long as the manager. It holds no reference to the
//! manager, nor to the cursor control, which belongs to the device that outlives its managers.
class CVeskSceneNodeFactory : public irr::scene::ISceneNodeFactory, public IVeskNodeKindFactory
{
public:
	CVeskSceneNodeFactory(irr::scene::ISceneManager* sceneManager, CVeskSceneManagerExtension* extension,
		irr::gui::ICursorControl* cursorControl);
	~CVeskSceneNodeFactory() override;

	irr::scene::ISceneNode* addSceneNode(irr::scene::ESCENE_NODE_TYPE type, irr::scene::ISceneNode* parent = 0) override;
	irr::scene::ISceneNode* addSceneNode(const irr::c8* typeName, irr::scene::ISceneNode* parent = 0) override;
	irr::u32 getCreatableSceneNodeTypeCount() const override;
	irr::scene::ESCENE_NODE_TYPE getCreateableSceneNodeType(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeTypeName(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeTypeName(irr::scene::ESCENE_NODE_TYPE type) const override;

	bool knowsNodeKind(irr::u32 typeCode) const override;
	irr::scene::ISceneNode* createNodeOfKind(irr::u32 typeCode, irr::s32 id, const irr::core::vector3df& position) override;

private:
	irr::scene::ISceneManager* SceneManager;
	CVeskSceneManagerExtension* Extension;
	irr::gui::ICursorControl* CursorControl;
	irr::core::array<irr::u32> CreatableCodes;
	irr::core::array<irr::core::stringc> CreatableNames;
};

#endif
