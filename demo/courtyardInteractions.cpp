// What the visitor can do in the courtyard: hide a crate, light up pillars, count clicks
// that survive a restart, copy crates with C, watch a swinging crate, and step through the
// glowing pedestals into the gallery and the yard.
#include "demoActions.h"
#include "demoMeshes.h"
#include "demoNodes.h"
#include "demoScenes.h"
#include "demoTextures.h"

#include "movement/CHXActionChangeSceneNodePosition.h"
#include "actions/CHXActionCloneSceneNode.h"
#include "actions/CHXActionHandler.h"
#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskDummyTransformationSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"

using namespace irr;

namespace
{

//! A copy of crate 21 set down somewhere in the open ground before the camera.
IHXAction* makeScatteredCopyAction()
{
	CHXActionChangeSceneNodePosition* scatter = new CHXActionChangeSceneNodePosition();
	scatter->Mode = CHXActionChangeSceneNodePosition::EM_RANDOM_IN_AREA;
	scatter->Target.UseCurrentNode = true;
	scatter->Vector.set(-14, 0, -12);
	scatter->MaxPosition.set(14, 0, -4);
	CHXActionCloneSceneNode* copy = static_cast<CHXActionCloneSceneNode*>(makeCloneAction(21));
	CHXActionHandler* placing = makeList({ scatter });
	copy->setActions(placing);
	placing->drop();
	return copy;
}

void addSwingingCrate(scene::ISceneManager* sceneManager, scene::SMesh* crate)
{
	CVeskDummyTransformationSceneNode* arm = new CVeskDummyTransformationSceneNode(sceneManager->getRootSceneNode(),
		sceneManager, 60, core::vector3df(6, 0, -46));
	arm->setName("swing arm");
	CVeskMeshSceneNode* swinging = new CVeskMeshSceneNode(arm, sceneManager, 61, core::vector3df(3, 0, 0));
	swinging->setName("swinging crate");
	swinging->setOwnMesh(crate);
	swinging->drop();
	// Half a turn every second and a half carries the crate from one side to the other. It
	// swings behind the start view, which stays still until the visitor moves.
	addTimerTrigger(arm, 1500, makeList({ makeTurnAction(-1, core::vector3df(0, 180, 0)) }));
	arm->drop();
}

//! A pedestal that leads somewhere; its light and glow take the two ids after its own.
struct SGlowingPedestal
{
	s32 Id;
	const char* Name;
	core::vector3df Position;
	video::SColor Crystal;
	video::SColorf Light;
	const char* GlowTextureName;
	video::SColor Glow;
};

//! Grey stone crowned by a block that shines by itself (unlit, at four times its vertex colour),
//! in a glow with a light that lights the stone and the ground around from above. Answers the
//! pedestal's node.
scene::ISceneNode* addGlowingPedestal(CVeskDocument* document, scene::ISceneManager* sceneManager, video::ITexture* marble,
	const SGlowingPedestal& pedestal)
{
	const f32 height = 5.f;
	scene::SMesh* mesh = createPedestalMesh(height, pedestal.Crystal);
	setMeshTexture(mesh, marble);
	mesh->getMeshBuffer(1)->getMaterial().Lighting = false;
	addMeshNode(sceneManager, pedestal.Id, pedestal.Name, mesh, pedestal.Position);
	mesh->drop();
	const core::vector3df glowPosition = pedestal.Position + core::vector3df(0, height + 0.5f, 0);
	addPointLight(sceneManager, pedestal.Id + 1, glowPosition, pedestal.Light, 4.f);
	addGlow(sceneManager, pedestal.Id + 2, glowPosition, 10.f, embedTexture(document, pedestal.GlowTextureName,
		createGlowImage(document->getDevice()->getVideoDriver(), pedestal.Glow)));
	return sceneManager->getSceneNodeFromId(pedestal.Id);
}

} // end anonymous namespace

void addCourtyardInteractions(CVeskDocument* document, CVesk3DScene* scene, const SDemoSharedTextures& shared,
	video::ITexture* brick, scene::SMesh* crate)
{
	video::IVideoDriver* driver = document->getDevice()->getVideoDriver();
	scene::ISceneManager* sceneManager = scene->getSceneManager();

	addClickTrigger(sceneManager->getSceneNodeFromId(20), makeList({ makeHideAction(-1) }));

	video::ITexture* lit = embedTexture(document, "#courtyard-brick-lit.png",
		createCheckerImage(driver, video::SColor(255, 255, 200, 90), video::SColor(255, 200, 120, 40), 4));
	for (s32 id = 10; id < 15; ++id)
		addHoverTrigger(sceneManager->getSceneNodeFromId(id), makeList({ makeTextureAction(-1, lit) }),
			makeList({ makeTextureAction(-1, brick) }));

	// The counter is kept across runs and shown in a panel.
	const char* counterText = "Kept across runs: $clicks$ crate clicks, $visits$ gallery visits";
	addTextPanel(sceneManager, document->getDevice(), 70, "counters", core::recti(12, 12, 392, 40), counterText);
	addTextPanel(sceneManager, document->getDevice(), 71, "hint", core::recti(12, 48, 392, 76),
		"Walk with the arrow keys, look with the mouse");
	addTextPanel(sceneManager, document->getDevice(), 76, "title", core::recti(262, 564, 762, 628), "The Courtyard",
		DEMO_TITLE_FONT);
	addTextPanel(sceneManager, document->getDevice(), 77, "greeting", core::recti(12, 84, 392, 112),
		"\xCE\x9A\xCE\xB1\xCE\xBB\xCF\x8E\xCF\x82 \xCE\xAE\xCF\x81\xCE\xB8\xCE\xB1\xCF\x84\xCE\xB5 \xC2\xB7 "
		"\xD0\x94\xD0\xBE\xD0\xB1\xD1\x80\xD0\xBE \xD0\xBF\xD0\xBE\xD0\xB6\xD0\xB0\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x82\xD1\x8C",
		DEMO_GREETING_FONT);
	addClickTrigger(sceneManager->getSceneNodeFromId(23),
		makeList({ makeAddAction("clicks", "1"), makeStoreAction("clicks", false), makeOverlayTextAction(70, counterText) }));
	addFirstFrameTrigger(sceneManager->getSceneNodeFromId(1),
		makeList({ makeStoreAction("clicks", true), makeStoreAction("visits", true), makeOverlayTextAction(70, counterText) }));

	addKeyTrigger(sceneManager->getSceneNodeFromId(24), KEY_KEY_C, makeList({ makeScatteredCopyAction() }));
	addSwingingCrate(sceneManager, crate);

	// The pedestal to the gallery stands where the camera looks at the start.
	const SGlowingPedestal galleryWay = { 62, "pedestal", core::vector3df(-2, 0, 6), video::SColor(255, 52, 70, 80),
		video::SColorf(0.1f, 0.16f, 0.22f, 1.f), "#pedestal-glow.png", video::SColor(255, 90, 170, 255) };
	addClickTrigger(addGlowingPedestal(document, sceneManager, shared.Marble, galleryWay), makeList({
		makeAddAction("visits", "1"), makeStoreAction("visits", false), makeOverlayTextAction(70, counterText),
		makeSwitchAction("Gallery") }));

	// A second pedestal, crowned in amber, leads to the yard where a character walks; so does Y.
	const SGlowingPedestal yardWay = { 220, "yard pedestal", core::vector3df(14, 0, 6), video::SColor(255, 90, 64, 24),
		video::SColorf(0.22f, 0.16f, 0.06f, 1.f), "#yard-pedestal-glow.png", video::SColor(255, 255, 180, 80) };
	addClickTrigger(addGlowingPedestal(document, sceneManager, shared.Marble, yardWay), makeList({ makeSwitchAction("Yard") }));
	addKeyTrigger(sceneManager->getSceneNodeFromId(220), KEY_KEY_Y, makeList({ makeSwitchAction("Yard") }));
}
