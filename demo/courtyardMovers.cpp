/*
 * Adds three moving decorations to the courtyard: a small crate that follows a closed path high
 * overhead, a glow that circles the lamp, and a box whose textures cycle through four checker
 * patterns. The path animator finds its path by name, so the path node's name and PathName must
 * match. The spark and the box are built by helpers and then fetched again by the ids just given
 * to them, so that an animator can be attached.
 */
#include "demoMeshes.h"
#include "demoScenes.h"
#include "demoNodes.h"
#include "demoTextures.h"

#include "document/CVeskDocument.h"
#include "movement/CVeskAnimatorAnimateTextures.h"
#include "movement/CVeskAnimatorFlyCircle.h"
#include "movement/CVeskAnimatorFollowPath.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskPathSceneNode.h"

using namespace irr;

namespace
{

//! A closed loop high over the courtyard, out of the way to the pedestal, and a small crate that
//! flies round it in eight seconds, nose first.
void addFlyingCrate(scene::ISceneManager* sceneManager, scene::SMesh* crate)
{
	// The path node draws nothing itself; it only holds points that the animator reads.
	CVeskPathSceneNode* loop = new CVeskPathSceneNode(sceneManager->getRootSceneNode(), sceneManager, 320);
	loop->setName("crate loop");
	core::array<core::vector3df> points;
	for (const core::vector3df& point : { core::vector3df(-12, 14, -2), core::vector3df(0, 16, -8), core::vector3df(12, 14, -2),
			 core::vector3df(8, 17, 10), core::vector3df(-8, 15, 10) })
		points.push_back(point);
	loop->setPoints(points);
	// Closing the loop joins the last point back to the first, so the crate keeps circling.
	loop->setClosedCircle(true);
	loop->drop();

	// Starts at the loop's first point.
	CVeskMeshSceneNode* flyer = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 321,
		core::vector3df(-12, 14, -2));
	flyer->setName("flying crate");
	flyer->setOwnMesh(crate);
	flyer->setScale(core::vector3df(0.4f, 0.4f, 0.4f));
	// It moves: it takes no part in the world's collision.
	flyer->setCollision(false);
	scene::CVeskAnimatorFollowPath* following = new scene::CVeskAnimatorFollowPath(sceneManager);
	// Must match the name set on the loop node above.
	following->PathName = "crate loop";
	// One lap takes 8000 ms.
	following->TimeNeeded = 8000;
	following->LookIntoMovementDirection = true;
	flyer->addAnimator(following);
	following->drop();
	flyer->drop();
}

//! A spark that circles the lamp at lamp.
void addCirclingSpark(scene::ISceneManager* sceneManager, const core::vector3df& lamp, video::ITexture* glow)
{
	addGlow(sceneManager, 322, lamp, 1.5f, glow);
	// Id 322 is the one addGlow was just given.
	scene::ISceneNode* spark = sceneManager->getSceneNodeFromId(322);
	spark->setName("circling spark");
	// The lamp point serves as the centre, with 2.5 as the radius and the up vector (0,1,0) as the
	// axis.
	scene::CVeskAnimatorFlyCircle* circling = new scene::CVeskAnimatorFlyCircle(0, lamp, 2.5f, 0.002f, core::vector3df(0, 1, 0));
	spark->addAnimator(circling);
	circling->drop();
}

//! A box on the second pillar from the left whose faces flip through four checker patterns.
void addFlippingBox(CVeskDocument* document, scene::ISceneManager* sceneManager)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	// Each row holds the two checker colours for one texture; the first two rows share a light
	// second colour and the last two a dark one.
	const video::SColor colours[4][2] = {
		{ video::SColor(255, 200, 60, 40), video::SColor(255, 240, 220, 200) },
		{ video::SColor(255, 40, 120, 200), video::SColor(255, 240, 220, 200) },
		{ video::SColor(255, 60, 170, 70), video::SColor(255, 30, 30, 30) },
		{ video::SColor(255, 230, 180, 40), video::SColor(255, 30, 30, 30) },
	};
	const char* const names[4] = { "#flip-red.png", "#flip-blue.png", "#flip-green.png", "#flip-gold.png" };
	core::array<video::ITexture*> textures;
	// Textures are embedded under the names in names[], in the same order as the colour rows.
	for (u32 i = 0; i < 4; ++i)
		textures.push_back(embedTexture(document, names[i], createCheckerImage(driver, colours[i][0], colours[i][1], 2 + i)));

	scene::SMesh* box = createBoxMesh(core::vector3df(1.25f, 1.25f, 1.25f), 2.5f);
	// The mesh starts on the first texture of the cycle.
	setMeshTexture(box, textures[0]);
	addMeshNode(sceneManager, 323, "flipping box", box, core::vector3df(-10, 12, 14));
	box->drop();
	scene::CVeskAnimatorAnimateTextures* flipping = new scene::CVeskAnimatorAnimateTextures(sceneManager);
	// All materials change, so every face of the box flips, not just one buffer.
	flipping->ChangeWhichMaterial = scene::CVeskAnimatorAnimateTextures::ECWM_ALL_MATERIALS;
	// Four textures at 600 ms each span 2400 ms.
	flipping->TimePerFrame = 600;
	flipping->setTextures(textures);
	sceneManager->getSceneNodeFromId(323)->addAnimator(flipping);
	flipping->drop();
}

} // end anonymous namespace

// Uses the crate mesh, lamp position and glow texture that the caller already made for the rest of
// the courtyard.
void addCourtyardMovers(CVeskDocument* document, CVesk3DScene* scene, scene::SMesh* crate, const core::vector3df& lamp,
	video::ITexture* glow)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	addFlyingCrate(sceneManager, crate);
	addCirclingSpark(sceneManager, lamp, glow);
	addFlippingBox(document, sceneManager);
}
