/*
 * Holds the objects that service callers ask for; only the device is grabbed, and it is held for
 * the object's whole life.
 */
#include "player/CEdrixServices.h"
#include "document/CVeskDocument.h"
#include "physics/CBulletPhysicsSimulation.h"
#include "scene/CVeskScene.h"

CEdrixServices::CEdrixServices(irr::IrrlichtDevice* device) : Device(device), Document(0), ControlInterface(0), SoundEngine(0)
{
	if (Device)
		Device->grab();
}

CEdrixServices::~CEdrixServices()
{
	if (Device)
		Device->drop();
}

const irr::c8* CEdrixServices::getSceneName(irr::s32 index)
{
	CVeskScene* scene = Document ? Document->getScene(index) : 0;
	// Null without a document or without a scene at index; otherwise a pointer into that scene's
	// own name.
	return scene ? scene->getName().c_str() : 0;
}

irr::physics::IPhysicsSimulation* CEdrixServices::createPhysicsSimulation(irr::s32 kind, irr::f32 gravity)
{
	if (kind != irr::physics::CBulletPhysicsSimulation::TYPE)
		return 0;
	return new irr::physics::CBulletPhysicsSimulation(Device, gravity);
}
