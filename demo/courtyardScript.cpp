#include "demoActions.h"
#include "demoNodes.h"
#include "demoScenes.h"

#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"

using namespace irr;

namespace
{

// Runs once at start; its frame function runs every frame after drawing. Nodes are looked up
// by id each frame: while the gallery is shown they are not in the current scene.
const char* const COURTYARD_SCRIPT =
	"// The crystal's glow above the pedestal floats up and down, and the panel at the top right\n"
	"// tells how far the camera stands from the pedestal.\n"
	"var glowRest = null;\n"
	"function courtyardFrame() {\n"
	"  var glow = hxpGetSceneNodeFromId(64);\n"
	"  var panel = hxpGetSceneNodeFromId(75);\n"
	"  var pedestal = hxpGetSceneNodeFromId(62);\n"
	"  var camera = hxpGetActiveCamera();\n"
	"  if (!glow || !panel || !pedestal || !camera)\n"
	"    return;\n"
	"  if (glowRest === null)\n"
	"    glowRest = hxpGetSceneNodeProperty(glow, 'Position');\n"
	"  var lift = 0.6 * Math.sin(Date.now() / 400);\n"
	"  hxpSetSceneNodeProperty(glow, 'Position', new vector3d(glowRest.x, glowRest.y + lift, glowRest.z));\n"
	"  var distance = hxpGetSceneNodeProperty(camera, 'PositionAbs')\n"
	"    .substract(hxpGetSceneNodeProperty(pedestal, 'PositionAbs')).getLength();\n"
	"  hxpSetSceneNodeProperty(panel, 'Text', 'Pedestal: ' + Math.round(distance) + ' m away');\n"
	"}\n"
	"hxpRegisterOnFrameEvent(courtyardFrame);\n"
	"// V turns the switch node half round; while it stands turned the edges of the view are dark.\n"
	"function vignetteFrame() {\n"
	"  var vignetteSwitch = hxpGetSceneNodeFromId(280);\n"
	"  if (!vignetteSwitch)\n"
	"    return;\n"
	"  var on = Math.round(hxpGetSceneNodeProperty(vignetteSwitch, 'Rotation').y / 180) % 2 != 0;\n"
	"  var root = hxpGetRootSceneNode();\n"
	"  if (hxpGetSceneNodeProperty(root, 'Vignette') != on)\n"
	"    hxpSetSceneNodeProperty(root, 'Vignette', on);\n"
	"}\n"
	"hxpRegisterOnFrameEvent(vignetteFrame);\n";

} // end anonymous namespace

void addCourtyardScript(CVeskDocument* document, CVesk3DScene* scene)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	// A mesh node without a mesh: it shows nothing, yet is visible for its key trigger and
	// offers its rotation to the script.
	CVeskMeshSceneNode* vignetteSwitch = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 280,
		core::vector3df(0, 0, 0));
	vignetteSwitch->setName("vignette switch");
	vignetteSwitch->setCollision(false);
	addKeyTrigger(vignetteSwitch, KEY_KEY_V, makeList({ makeTurnAction(280, core::vector3df(0, 180, 0)) }));
	vignetteSwitch->drop();

	addTextPanel(scene->getSceneManager(), document->getDevice(), 75, "script panel", core::recti(632, 12, 1012, 40),
		"Pedestal: measuring");
	document->setScriptText(COURTYARD_SCRIPT);
}
