/*
 * Closes the held Irrlicht device when run, whatever node or scene manager is passed. The action
 * stores nothing but a reserved slot.
 */
#include "actions/CHXActionQuitApplication.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

using namespace irr;

s32 CHXActionQuitApplication::getType() const
{
	return EHAT_QUIT_APPLICATION;
}

IHXAction* CHXActionQuitApplication::clone() const
{
	// Built directly with the same device rather than through copiedInto, because the constructor
	// requires the device.
	return new CHXActionQuitApplication(Device);
}

void CHXActionQuitApplication::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (Device)
		Device->closeDevice();
}

void CHXActionQuitApplication::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.reserved("Reserved");
}
