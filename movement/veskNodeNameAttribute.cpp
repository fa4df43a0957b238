/*
 * Offers a node-name attribute as a choice among the names of the nodes of one type code. The
 * names are found by walking the scene tree from its root. Without a scene manager, the value is
 * written as plain text instead.
 */
#include "movement/veskNodeNameAttribute.h"

#include <IAttributes.h>
#include <ISceneManager.h>

using namespace irr;

namespace
{

//! The names of the nodes below node (node included) of type code, for an enumeration.
void collectNamesOfType(scene::ISceneNode* node, u32 code, core::array<core::stringc>& names)
{
	if (u32(node->getType()) == code)
		names.push_back(node->getName());
	for (scene::ISceneNode* child : node->getChildren())
		collectNamesOfType(child, code, names);
}

} // end anonymous namespace

void addNodeNameAttribute(io::IAttributes* out, const c8* name, const core::stringc& value, scene::ISceneManager* sceneManager,
	u32 code)
{
	if (!sceneManager)
	{
		out->addString(name, value.c_str());
		return;
	}
	core::array<core::stringc> names;
	collectNamesOfType(sceneManager->getRootSceneNode(), code, names);
	core::array<const c8*> literals;
	for (u32 i = 0; i < names.size(); ++i)
		literals.push_back(names[i].c_str());
	// The null pointer ends the name list; the pointers point into names, which lives until after
	// addEnum returns.
	literals.push_back(0);
	out->addEnum(name, value.c_str(), literals.pointer());
}
