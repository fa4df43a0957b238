// Node properties by name, the node's type, and moving a node without sweeping it.
#include "script/CScriptArguments.h"
#include "script/scriptAttributeResults.h"
#include "script/scriptSceneNodeNatives.h"

#include "render/veskSceneManager.h"
#include "scene/veskBehaviours.h"
#include "format/veskTypeCodes.h"

#include <IFileSystem.h>
#include <ISceneManager.h>
#include <ISceneNodeAnimator.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace
{

// Pairs a node type code with the name that the "Type" property returns.
struct SNodeTypeName
{
	u32 Type;
	const c8* Name;
};

// Searched in order and the first match wins. Both camera codes give "camera".
const SNodeTypeName NODE_TYPE_NAMES[] = {
	{ scene::ESNT_CAMERA, "camera" },
	{ VESK_NODE_CAMERA, "camera" },
	{ VESK_NODE_PARTICLE_SYSTEM, "particlesystem" },
	{ VESK_NODE_LIGHT, "light" },
	{ VESK_NODE_MESH, "mesh" },
	{ VESK_NODE_PATH, "path" },
	{ VESK_NODE_BILLBOARD, "billboard" },
	{ VESK_NODE_2D_MOBILE_INPUT, "mobile2dinput" },
	{ VESK_NODE_ANIMATED_MESH, "animatedmesh" },
	{ VESK_NODE_2D_OVERLAY, "2doverlay" },
	{ VESK_NODE_TERRAIN, "terrain" },
	{ VESK_NODE_WATER, "water" },
	{ VESK_NODE_3D_SOUND, "sound" },
	{ VESK_NODE_SKY_BOX, "sky" },
};

const c8* getNodeTypeName(scene::ISceneNode* node)
{
	for (const SNodeTypeName& entry : NODE_TYPE_NAMES)
		if (u32(node->getType()) == entry.Type)
			return entry.Name;
	// Node types not in the table are reported as "unknown" rather than left without a value.
	return "unknown";
}

//! The extension that answers for node's attributes when node is a scene's root, else null:
//! the root is the stock scene manager, which knows none of the scene's settings.
CVeskSceneManagerExtension* getRootExtension(scene::ISceneNode* node)
{
	scene::ISceneManager* manager = node->getSceneManager();
	// A node with no scene manager is never treated as a root.
	return manager && manager->getRootSceneNode() == node ? getSceneExtension(manager) : 0;
}

//! The node's attributes as scripts see them: written without options. One reference for the caller.
io::IAttributes* createScriptAttributes(IScriptEngine* engine, scene::ISceneNode* node)
{
	IrrlichtDevice* device = engine->getDevice();
	io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes(device->getVideoDriver());
	node->serializeAttributes(attributes);
	// The root's scene settings are written into the same attribute set after the node's own, so
	// scripts reach both by name.
	if (CVeskSceneManagerExtension* scene = getRootExtension(node))
		scene->serializeAttributes(attributes);
	return attributes;
}

} // end anonymous namespace

s32 hxpGetSceneNodeType(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(1, "Could not get scene node type, wrong amount of parameters.",
		"Could not get scene node type, provided scene node is invalid.");
	if (!node)
		return 0;
	// Unlike the "Type" property, this uses the scene manager's type names and answers an empty
	// text when it has none.
	const c8* name = engine->getSceneManager()->getSceneNodeTypeName(node->getType());
	engine->setReturnValue(name ? name : "");
	return 0;
}

s32 hxpGetSceneNodeProperty(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(2, "Could get property, wrong amount of parameters.",
		"Could not get property, provided scene node is invalid.");
	if (!node)
	{
		engine->setReturnValue(false);
		return 0;
	}
	const core::stringc name = arguments->getAttributeAsString(1);
	// "Type" and "PositionAbs" are answered before any attribute lookup, so they hide attributes
	// of the same names. "PositionAbs" is the world position.
	if (name == "Type")
	{
		engine->setReturnValue(getNodeTypeName(node));
		return 0;
	}
	if (name == "PositionAbs")
	{
		engine->setReturnValue(node->getAbsolutePosition());
		return 0;
	}
	// The attributes are dropped by returnNamedScriptAttribute, so they are not released here.
	returnNamedScriptAttribute(engine, arguments, createScriptAttributes(engine, node), name);
	return 0;
}

s32 hxpSetSceneNodeProperty(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Three arguments set a property from a text. Five arguments give three components for a
	// colour or vector property.
	if (arguments.count() != 3 && arguments.count() != 5)
	{
		arguments.log("Could not set property, wrong amount of parameters.");
		return 0;
	}
	scene::ISceneNode* node = arguments.getNode(0);
	if (!node)
	{
		arguments.log("Could not set property, provided scene node is invalid.");
		return 0;
	}
	const core::stringc name = arguments->getAttributeAsString(1);
	io::IAttributes* attributes = createScriptAttributes(engine, node);
	const s32 index = attributes->findAttribute(name.c_str());
	if (index < 0)
	{
		arguments.log("Property does not exist", name.c_str());
		attributes->drop();
		return 0;
	}
	const io::E_ATTRIBUTE_TYPE type = attributes->getAttributeType(index);
	// Integer colour channels are masked to 0-255 with full alpha, so 300 becomes 44. Float
	// colours divide by 255, so 128 becomes about 0.502. Any other type takes argument 2 as a text
	// and ignores arguments 3 and 4.
	if (arguments.count() == 5 && type == io::EAT_COLOR)
		attributes->setAttribute(index, video::SColor(255, u32(arguments->getAttributeAsInt(2)) & 0xFF,
			u32(arguments->getAttributeAsInt(3)) & 0xFF, u32(arguments->getAttributeAsInt(4)) & 0xFF));
	else if (arguments.count() == 5 && type == io::EAT_COLORF)
		attributes->setAttribute(index, video::SColorf(arguments->getAttributeAsFloat(2) / 255.f,
			arguments->getAttributeAsFloat(3) / 255.f, arguments->getAttributeAsFloat(4) / 255.f, 1.f));
	else if (arguments.count() == 5 && type == io::EAT_VECTOR3D)
		attributes->setAttribute(index, arguments.getVector(2));
	else
		attributes->setAttribute(index, arguments->getAttributeAsString(2).c_str());
	// The whole set is read back, so every other property is re-applied with the value it already
	// had. The root's scene settings follow.
	node->deserializeAttributes(attributes);
	if (CVeskSceneManagerExtension* scene = getRootExtension(node))
		scene->deserializeAttributes(attributes);
	attributes->drop();
	return 0;
}

s32 hxpSetSceneNodePositionWithoutCollision(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(4, "Could not set property, wrong amount of parameters.",
		"Could not set property, provided scene node is invalid.");
	if (!node)
		return 0;
	// The collision response forgets where the node was, so the jump is not swept as a move.
	const core::list<scene::ISceneNodeAnimator*>& animators = node->getAnimators();
	// Only collision-response animators are restarted; all other animators keep running as they
	// were.
	for (core::list<scene::ISceneNodeAnimator*>::ConstIterator it = animators.begin(); it != animators.end(); ++it)
		if (s32((*it)->getType()) == EVBT_COLLISION_RESPONSE)
			restartAnimator(*it);
	node->setPosition(arguments.getVector(1));
	// The world position is current right away, so reading "PositionAbs" next gives the new place
	// before the next frame.
	node->updateAbsolutePosition();
	return 0;
}
