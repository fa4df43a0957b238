// The materials of scene nodes, read and changed by the names of the engine's material attributes.
#include "script/CScriptArguments.h"
#include "script/scriptAttributeResults.h"
#include "script/scriptDrawingNatives.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <ISceneNode.h>

using namespace irr;

namespace
{

//! The node's material of the index argument, or null after logging invalidIndex.
video::SMaterial* findMaterial(const CScriptArguments& arguments, scene::ISceneNode* node, const c8* invalidIndex)
{
	const s32 index = arguments->getAttributeAsInt(1);
	if (index < 0 || index >= s32(node->getMaterialCount()))
	{
		arguments.log(invalidIndex);
		return 0;
	}
	return &node->getMaterial(u32(index));
}

} // end anonymous namespace

s32 hxpGetSceneNodeMaterialCount(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(1, "Could not get material count, wrong amount of parameters.",
		"Could not get material count, provided scene node is invalid.");
	engine->setReturnValue(node ? s32(node->getMaterialCount()) : s32(0));
	return 0;
}

s32 hxpGetSceneNodeMaterialProperty(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(3, "Could not get material property, wrong amount of parameters.",
		"Could not get material property, provided scene node is invalid.");
	video::SMaterial* material =
		node ? findMaterial(arguments, node, "Could not get material property, invalid material index.") : 0;
	if (!material)
	{
		engine->setReturnValue(false);
		return 0;
	}
	returnNamedScriptAttribute(engine, arguments,
		engine->getDevice()->getVideoDriver()->createAttributesFromMaterial(*material), arguments->getAttributeAsString(2));
	return 0;
}

s32 hxpSetSceneNodeMaterialProperty(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	scene::ISceneNode* node = arguments.getFirstNode(4, "Could not set material property, wrong amount of parameters.",
		"Could not set material property, provided scene node is invalid.");
	video::SMaterial* material =
		node ? findMaterial(arguments, node, "Could not set material property, invalid material index.") : 0;
	if (!material)
		return 0;
	video::IVideoDriver* driver = engine->getDevice()->getVideoDriver();
	io::IAttributes* attributes = driver->createAttributesFromMaterial(*material);
	const core::stringc name = arguments->getAttributeAsString(2);
	if (attributes->existsAttribute(name.c_str()))
	{
		const video::E_MATERIAL_TYPE previousType = material->MaterialType;
		// The engine names the types it has; the shader materials scripts create are known by
		// their numbers. The number is checked before it becomes a type: a shader that failed
		// is -1, which no type holds.
		u32 type = u32(previousType);
		if (name == "Type" && arguments->getAttributeType(3) == io::EAT_INT)
			type = u32(arguments->getAttributeAsInt(3));
		else
		{
			attributes->setAttribute(name.c_str(), arguments->getAttributeAsString(3).c_str());
			driver->fillMaterialStructureFromAttributes(*material, attributes);
			type = u32(material->MaterialType);
		}
		// A type no renderer draws would leave the node undrawable.
		if (driver->getMaterialRenderer(type))
			material->MaterialType = video::E_MATERIAL_TYPE(type);
		else
		{
			arguments.log("Could not set material property, there is no material of that type",
				arguments->getAttributeAsString(3).c_str());
			material->MaterialType = previousType;
		}
	}
	attributes->drop();
	return 0;
}
