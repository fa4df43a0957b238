/*
 * Drops three tilted crates onto the courtyard under rigid-body physics. It turns on the physics
 * flag in the document's publishing settings, adds text panel 72, and gives each crate a body
 * animator. On impact, each body runs an action list that writes the landing text into that panel.
 */
#include "demoActions.h"
#include "demoNodes.h"
#include "demoScenes.h"

#include "actions/CHXActionHandler.h"
#include "document/CVeskDocument.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"

using namespace irr;

namespace
{

// Written into panel 72 by every crate's impact actions.
const char* const LANDED_TEXT = "Crash! The crates hit the ground";

void makeRigidBody(scene::ISceneNode* crate, f32 edge)
{
	scene::CVeskAnimatorRigidPhysicsBody* body = new scene::CVeskAnimatorRigidPhysicsBody(crate->getSceneManager());
	// Edge 4, as passed by the caller, gives a cube body; the next line lifts its centre by 2.
	body->Size.set(edge, edge, edge);
	// The crate's mesh stands on its origin: the box's centre is half an edge above it.
	body->AdditionalPosition.set(0, edge / 2.f, 0);
	body->DoActionOnImpact = true;
	// The list is handed to the body and this reference is then dropped.
	CHXActionHandler* landed = makeList({ makeOverlayTextAction(72, LANDED_TEXT) });
	body->setActions(landed);
	landed->drop();
	crate->addAnimator(body);
	body->drop();
}

} // end anonymous namespace

void addTumblingCrates(CVeskDocument* document, CVesk3DScene* scene, scene::SMesh* crate)
{
	// OR sets the physics bit and keeps any flags already set.
	document->getSettings().e6 |= SPublishingSettings::E_PHYSICS;
	scene::ISceneManager* sceneManager = scene->getSceneManager();

	addTextPanel(sceneManager, document->getDevice(), 72, "physics panel", core::recti(632, 48, 1012, 76),
		"Crates are falling by the right-hand pillars");
	// Tilted as they start, they land on an edge and tumble over.
	const core::vector3df starts[3] = { { 16, 10, -3 }, { 17.5f, 16, -2 }, { 15, 22, -4.5f } };
	const core::vector3df tilts[3] = { { 25, 10, 35 }, { -30, 40, 15 }, { 10, 70, -40 } };
	for (s32 i = 0; i < 3; ++i)
	{
		// The crates get ids 90, 91 and 92.
		CVeskMeshSceneNode* node = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 90 + i,
			starts[i], tilts[i]);
		node->setName("falling crate");
		node->setOwnMesh(crate);
		makeRigidBody(node, 4.f);
		node->drop();
	}
}
