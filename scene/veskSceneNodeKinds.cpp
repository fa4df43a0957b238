/*
 * Holds the single table that maps each stored node type code to a class name and a creation
 * function, and builds nodes from it. createVeskSceneNode looks a code up through
 * findSceneNodeKind and calls the row's function with an SVeskNodeConstruction. createPlaced hands
 * the node the record's position, while createOnScreen hands it the GUI environment and cursor
 * instead. registerSceneNodeKinds installs the factory on a manager and registers animation steps
 * for four codes. It then attaches the run-time state before the node serials.
 */
#include "scene/veskSceneNodeKinds.h"
#include "format/veskTypeCodes.h"
#include "render/veskNodeAnimationSteps.h"
#include "scene/CVesk2DMobileInputNode.h"
#include "scene/CVesk2DOverlayNode.h"
#include "scene/CVeskAnimatedMeshSceneNode.h"
#include "scene/CVeskBillboardSceneNode.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "scene/CVeskHotspotNode.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskParticleSystemSceneNode.h"
#include "scene/CVeskPathSceneNode.h"
#include "scene/CVeskNodeSerials.h"
#include "scene/CVeskSceneNodeFactory.h"
#include "scene/CVeskSceneRuntime.h"
#include "scene/CVeskSkyBoxSceneNode.h"
#include "scene/CVeskTerrainSceneNode.h"
#include "scene/CVeskWaterSceneNode.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

//! The classes whose constructor takes the record's position.
template <class T>
scene::ISceneNode* createPlaced(const SVeskNodeConstruction& construction)
{
	// No parent is passed here; the constructor gets only the manager and the record's id and
	// position.
	return new T(0, construction.SceneManager, construction.Id, construction.Position);
}

//! The 2D classes, made with the GUI environment and the cursor control.
template <class T>
scene::ISceneNode* createOnScreen(const SVeskNodeConstruction& construction)
{
	scene::ISceneManager* sceneManager = construction.SceneManager;
	// A null scene manager yields a null GUI environment instead of a call through null. The
	// record's position is not given to these classes.
	return new T(0, sceneManager, construction.Id, sceneManager ? sceneManager->getGUIEnvironment() : 0,
		construction.CursorControl);
}

// Lookup by code is a linear search, so if two rows shared a code only the first would be found.
// Row order is also the index order of getSceneNodeKind.
const SVeskSceneNodeKind SCENE_NODE_KINDS[] = {
	{ VESK_NODE_ANIMATED_MESH, "CVeskAnimatedMeshSceneNode", &createPlaced<CVeskAnimatedMeshSceneNode> },
	{ VESK_NODE_BILLBOARD, "CVeskBillboardSceneNode", &createPlaced<CVeskBillboardSceneNode> },
	{ VESK_NODE_CAMERA, "CVeskCameraSceneNode", &createPlaced<CVeskCameraSceneNode> },
	{ VESK_NODE_DUMMY_TRANSFORMATION, "CVeskDummyTransformationSceneNode", &createPlaced<CVeskDummyTransformationSceneNode> },
	{ VESK_NODE_LIGHT, "CVeskLightSceneNode", &createPlaced<CVeskLightSceneNode> },
	{ VESK_NODE_MESH, "CVeskMeshSceneNode", &createPlaced<CVeskMeshSceneNode> },
	{ VESK_NODE_PATH, "CVeskPathSceneNode", &createPlaced<CVeskPathSceneNode> },
	{ VESK_NODE_PARTICLE_SYSTEM, "CVeskParticleSystemSceneNode", &createPlaced<CVeskParticleSystemSceneNode> },
	{ VESK_NODE_SKY_BOX, "CVeskSkyBoxSceneNode", &createPlaced<CVeskSkyBoxSceneNode> },
	{ VESK_NODE_TERRAIN, "CVeskTerrainSceneNode", &createPlaced<CVeskTerrainSceneNode> },
	{ VESK_NODE_WATER, "CVeskWaterSceneNode", &createPlaced<CVeskWaterSceneNode> },
	{ VESK_NODE_2D_MOBILE_INPUT, "CVesk2DMobileInputNode", &createOnScreen<CVesk2DMobileInputNode> },
	{ VESK_NODE_2D_OVERLAY, "CVesk2DOverlayNode", &createOnScreen<CVesk2DOverlayNode> },
	{ VESK_NODE_HOTSPOT, "CVeskHotspotNode", &createPlaced<CVeskHotspotNode> },
};

// Counted from the array itself, so a new row needs no other change: the 14 rows give 14.
const u32 SCENE_NODE_KIND_COUNT = sizeof(SCENE_NODE_KINDS) / sizeof(SCENE_NODE_KINDS[0]);

} // end anonymous namespace

u32 getSceneNodeKindCount()
{
	return SCENE_NODE_KIND_COUNT;
}

const SVeskSceneNodeKind& getSceneNodeKind(u32 index)
{
	// No bounds check: index must be below getSceneNodeKindCount().
	return SCENE_NODE_KINDS[index];
}

const SVeskSceneNodeKind* findSceneNodeKind(u32 typeCode)
{
	for (const SVeskSceneNodeKind& kind : SCENE_NODE_KINDS)
		if (kind.Code == typeCode)
			return &kind;
	// An unknown code gives null, which createVeskSceneNode passes on as a null node.
	return 0;
}

void registerSceneNodeKinds(scene::ISceneManager* sceneManager, CVeskSceneManagerExtension* extension,
	gui::ICursorControl* cursorControl)
{
	CVeskSceneNodeFactory* factory = new CVeskSceneNodeFactory(sceneManager, extension, cursorControl);
	sceneManager->registerSceneNodeFactory(factory);
	// The manager keeps its own reference once the factory is registered, so the creation
	// reference is dropped here.
	factory->drop();
	// Only these four node classes get animation steps registered.
	for (u32 code : { VESK_NODE_ANIMATED_MESH, VESK_NODE_CAMERA, VESK_NODE_PARTICLE_SYSTEM, VESK_NODE_WATER })
		registerNodeAnimationSteps(code);
	attachSceneRuntime(sceneManager);
	// After the run-time state: the nodes its deletion queue removes are let go in the same frame.
	attachNodeSerials(sceneManager);
}

scene::ISceneNode* createVeskSceneNode(u32 typeCode, scene::ISceneNode* parent, scene::ISceneManager* sceneManager,
	s32 id, const core::vector3df& position, gui::ICursorControl* cursorControl)
{
	// Made without a parent: the caller adds the node once its payload was read.
	const SVeskSceneNodeKind* kind = findSceneNodeKind(typeCode);
	// An unknown code and a row without a create function both give null, so such records are
	// skipped.
	if (!kind || !kind->Create)
		return 0;
	// Aggregate order follows the struct fields: manager, cursor, id, position.
	const SVeskNodeConstruction construction = { sceneManager, cursorControl, id, position };
	return kind->Create(construction);
}
