#ifndef HX_VESK_SCENE_NODE_KINDS_H
#define HX_VESK_SCENE_NODE_KINDS_H

#include <irrTypes.h>
#include <vector3d.h>

namespace irr
{
namespace gui
{
class ICursorControl;
}
namespace scene
{
class ISceneNode;
class ISceneManager;
}
}

class CVeskSceneManagerExtension;

//! What a node class is given at construction: its manager, the device's cursor (may be null)
//! and the record's id and position.
struct SVeskNodeConstruction
{
	irr::scene::ISceneManager* SceneManager;
	irr::gui::ICursorControl* CursorControl;
	irr::s32 Id;
	irr::core::vector3df Position;
};

//! One node class of the scene subsystem: its stored code, its class name, and how to make it
//! (null for a class this player does not have yet; its records are skipped).
struct SVeskSceneNodeKind
{
	irr::u32 Code;
	const irr::c8* ClassName;
	irr::scene::ISceneNode* (*Create)(const SVeskNodeConstruction& construction);
};

//! The table of the scene subsystem's node classes, the one list of their codes and names.
irr::u32 getSceneNodeKindCount();
const SVeskSceneNodeKind& getSceneNodeKind(irr::u32 index);

//! The row of typeCode, or null.
const SVeskSceneNodeKind* findSceneNodeKind(irr::u32 typeCode);

//! Registers the scene subsystem's node factory on sceneManager. The factory makes the nodes
//! of the table with cursorControl (may be null: overlays then never hover) and carries
//! extension, so that the extension lives exactly as long as the manager; the manager gets the
//! scene's run-time state (CVeskSceneRuntime). The extension must be attached already.
void registerSceneNodeKinds(irr::scene::ISceneManager* sceneManager, CVeskSceneManagerExtension* extension,
	irr::gui::ICursorControl* cursorControl);

//! Constructs the node class of a stored type code with the defaults the document reader
//! gives it, below parent (not yet added to it). One reference for the caller; null for a
//! code that names no class this player has.
irr::scene::ISceneNode* createVeskSceneNode(irr::u32 typeCode, irr::scene::ISceneNode* parent,
	irr::scene::ISceneManager* sceneManager, irr::s32 id, const irr::core::vector3df& position,
	irr::gui::ICursorControl* cursorControl);

#endif
