/*
 * Writes an action's target scene as the attribute "Scene". With no services, or no first scene
 * name, it is a plain string. Otherwise it is an enum whose choices are the services' scene names.
 */
#include "actions/veskSceneNameAttribute.h"

#include "services/EdrixServices.h"

#include <IAttributes.h>

#include <vector>

using namespace irr;

void serializeSceneNameAttribute(io::IAttributes* out, const core::stringc& sceneName)
{
	edrix::EdrixServices* services = getEdrixServices();
	if (!services || !services->getSceneName(0))
	{
		out->addString("Scene", sceneName.c_str());
		return;
	}
	// Copies the names first, so the pointers taken below stay valid until addEnum has used them.
	std::vector<core::stringc> names;
	for (s32 i = 0; services->getSceneName(i); ++i)
		names.push_back(services->getSceneName(i));
	std::vector<const c8*> literals;
	for (const core::stringc& name : names)
		literals.push_back(name.c_str());
	// addEnum reads its choices up to a null pointer, so the list has to end with one.
	literals.push_back(0);
	out->addEnum("Scene", sceneName.c_str(), literals.data());
}
