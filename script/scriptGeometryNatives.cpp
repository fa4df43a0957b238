// Line tests, cloning, the current node, the active camera and the projections between screen
// and world.
#include "script/CScriptArguments.h"
#include "script/scriptSceneNodeNatives.h"

#include "actions/veskActionServices.h"
#include "actions/veskFreshNodeIds.h"
#include "format/veskTypeCodes.h"
#include "services/IHXControlInterface.h"
#include "scene/CVeskSceneRuntime.h"
#include "scene/CVeskWorldSelector.h"
#include "scene/veskSceneRoot.h"
#include "scene/veskCopiedNodes.h"

#include <ICameraSceneNode.h>
#include <ISceneCollisionManager.h>
#include <ISceneManager.h>

using namespace irr;

// Needs exactly seven arguments: the node, then two points read from arguments 1 and 4. It answers
// whether the segment between them crosses the node's world-space box. On a wrong count or an
// invalid node, nothing is returned.
s32 hxpDoesLineCollideWithBoundingBoxOfSceneNode(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.count() == 7 ? arguments.getNode(0) : 0;
	// The root has no box to cross.
	if (!node || isSceneRoot(node))
		return 0;
	const core::line3df line(arguments.getVector(1), arguments.getVector(4));
	engine->setReturnValue(node->getTransformedBoundingBox().intersectsWithLine(line));
	return 0;
}

s32 hxpGetCollisionPointOfWorldWithLine(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 6)
		return 0;
	scene::ISceneManager* sceneManager = engine->getSceneManager();
	CVeskSceneRuntime* runtime = getSceneRuntime(sceneManager);
	CVeskWorldSelector* world = runtime ? runtime->getWorldSelector() : 0;
	// Without a scene runtime or its world selector, there is nothing to test against and no value
	// is returned.
	if (!world)
		return 0;
	const core::line3df line(arguments.getVector(0), arguments.getVector(3));
	core::vector3df point;
	core::triangle3df triangle;
	scene::ISceneNode* hitNode = 0;
	// The collision manager gives the nearest hit along the line. Only the point is returned; the
	// triangle and the node that was hit are discarded.
	if (sceneManager->getSceneCollisionManager()->getCollisionPoint(line, world, point, triangle, hitNode))
		engine->setReturnValue(point);
	return 0;
}

s32 hxpCloneSceneNode(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneManager* sceneManager = engine->getSceneManager();
	scene::ISceneNode* source = arguments.count() == 1 ? arguments.getNode(0) : 0;
	// The root is the scene manager itself and cannot be copied.
	if (!source || source == sceneManager->getRootSceneNode())
		return 0;
	scene::ISceneNode* copy = source->clone();
	if (!copy)
		return 0;
	core::array<SCopiedNode> copies;
	// Source and copy nodes are listed side by side. The fresh-id step and the selector step both
	// work from that list. The selector step gets the world selector, or null when there is no
	// runtime.
	pairCopiedNodes(source, copy, copies);
	giveFreshNodeIds(copies, sceneManager);
	CVeskSceneRuntime* runtime = getSceneRuntime(sceneManager);
	giveCopiesTheirOwnSelectors(copies, runtime ? runtime->getWorldSelector() : 0);
	engine->setReturnValue(copy);
	return 0;
}

s32 hxpGetCurrentNode(IScriptEngine* engine)
{
	IHXControlInterface* control = getActionControlInterface();
	// With no control interface or no current node, the script gets no return value.
	scene::ISceneNode* node = control ? control->getScriptCurrentNode() : 0;
	if (node)
		engine->setReturnValue(node);
	return 0;
}

s32 hxpSetActiveCamera(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.count() >= 1 ? arguments.getNode(0) : 0;
	// Both the stock camera type and the scene's own camera code are accepted. Any other node is
	// ignored without a log, and the active camera stays as it was.
	if (node && (node->getType() == scene::ESNT_CAMERA || u32(node->getType()) == VESK_NODE_CAMERA))
		engine->getSceneManager()->setActiveCamera(static_cast<scene::ICameraSceneNode*>(node));
	return 0;
}

s32 hxpGetActiveCamera(IScriptEngine* engine)
{
	// The cast selects the scene-node overload of setReturnValue for the camera.
	engine->setReturnValue(static_cast<scene::ISceneNode*>(engine->getSceneManager()->getActiveCamera()));
	return 0;
}

s32 hxpGet3DPosFrom2DPos(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 2)
		return 0;
	scene::ISceneManager* sceneManager = engine->getSceneManager();
	const core::position2di position(arguments->getAttributeAsInt(0), arguments->getAttributeAsInt(1));
	// The ray runs from the active camera through the given pixel. Its end lies at the camera's
	// far distance, so the answer is a far point under that pixel, not a hit on geometry.
	const core::line3df ray = sceneManager->getSceneCollisionManager()->getRayFromScreenCoordinates(position,
		sceneManager->getActiveCamera());
	engine->setReturnValue(ray.end);
	return 0;
}

s32 hxpGet2DPosFrom3DPos(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 3)
		return 0;
	scene::ISceneManager* sceneManager = engine->getSceneManager();
	const core::position2di screen = sceneManager->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(
		arguments.getVector(0), sceneManager->getActiveCamera());
	// Screen X and Y come back in a vector with Z set to 0. A point the camera cannot project
	// comes back with whatever off-screen value the collision manager gives.
	engine->setReturnValue(core::vector3df(f32(screen.X), f32(screen.Y), 0.f));
	return 0;
}
