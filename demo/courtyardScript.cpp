/*
 * Gives the courtyard its document script and the nodes that script works with: a V-key switch
 * node 280, text panel 75 and an overhead map camera 260. The script registers three frame
 * functions. One floats the pedestal glow and shows the camera's distance to the pedestal, one
 * draws the courtyard again as a framed map in the bottom-right corner, and one turns the vignette
 * on or off. Each function looks up its nodes by id every frame and returns early if any is
 * missing.
 */
#include "demoActions.h"
#include "demoNodes.h"
#include "demoScenes.h"

#include "document/CVeskDocument.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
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
	"\n"
	"// A map at the bottom right: the split screen draws the view and then the courtyard once more\n"
	"// through the camera that hangs above the walker; the script rings the map and marks the walker.\n"
	"function courtyardMap() {\n"
	"  var walker = hxpGetSceneNodeFromId(50);\n"
	"  var above = hxpGetSceneNodeFromId(260);\n"
	"  if (!walker || !above)\n"
	"    return;\n"
	"  var at = hxpGetSceneNodeProperty(walker, 'PositionAbs');\n"
	"  hxpSetSceneNodeProperty(above, 'Position', new vector3d(at.x, at.y + 45, at.z));\n"
	"  hxpSetSceneNodeProperty(above, 'Target', new vector3d(at.x, 0, at.z));\n"
	"  var w = hxpGetScreenWidth(), h = hxpGetScreenHeight();\n"
	"  var x1 = w - 216, y1 = h - 151, x2 = w - 16, y2 = h - 26;\n"
	"  hxpSplitScreen(walker, 0, 0, w, h, above, x1, y1, x2, y2);\n"
	"  hxpSetActiveCamera(walker);\n"
	"  var ring = 0xE0F0E6C8;\n"
	"  hxpDrawColoredRectangle(ring, x1 - 3, y1 - 3, x2 + 3, y1);\n"
	"  hxpDrawColoredRectangle(ring, x1 - 3, y2, x2 + 3, y2 + 3);\n"
	"  hxpDrawColoredRectangle(ring, x1 - 3, y1, x1, y2);\n"
	"  hxpDrawColoredRectangle(ring, x2, y1, x2 + 3, y2);\n"
	"  var cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;\n"
	"  hxpDrawColoredRectangle(0xFFE03020, cx - 3, cy - 3, cx + 3, cy + 3);\n"
	"}\n"
	"hxpRegisterOnFrameEvent(courtyardMap);\n"
	"\n"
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

// The script also relies on ids set elsewhere: pedestal 62, its glow 64 (the pedestal id plus 2)
// and walking camera 50.
void addCourtyardScript(CVeskDocument* document, CVesk3DScene* scene)
{
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	// A mesh node without a mesh: it shows nothing, yet is visible for its key trigger and
	// offers its rotation to the script.
	CVeskMeshSceneNode* vignetteSwitch = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 280,
		core::vector3df(0, 0, 0));
	vignetteSwitch->setName("vignette switch");
	// The switch takes no part in collision.
	vignetteSwitch->setCollision(false);
	// Each V press adds 180 degrees. The script takes round(y / 180) % 2, so one press at 180
	// gives 1 (vignette on) and a second press at 360 gives 2 (vignette off).
	addKeyTrigger(vignetteSwitch, KEY_KEY_V, makeList({ makeTurnAction(280, core::vector3df(0, 180, 0)) }));
	vignetteSwitch->drop();

	// The panel says "measuring" only until the first frame writes the distance.
	addTextPanel(scene->getSceneManager(), document->getDevice(), 75, "script panel", core::recti(632, 12, 1012, 40),
		"Pedestal: measuring");
	// Nodes are looked up inside the frame functions, so the map camera created after this line is
	// still found. The map spans 200 by 125 pixels, from w-216 to w-16 and h-151 to h-26, inside a
	// 3-pixel ring.
	document->setScriptText(COURTYARD_SCRIPT);
	// The map's camera looks straight down, north up; the script moves it with the walker.
	CVeskCameraSceneNode* above = new CVeskCameraSceneNode(sceneManager->getRootSceneNode(), sceneManager, 260,
		core::vector3df(6, 56, -30), core::vector3df(6, 0, -30));
	above->setName("map camera");
	// The camera looks straight down, so the default up vector along Y would point along the view
	// direction; Z is used instead.
	above->setUpVector(core::vector3df(0, 0, 1));
	// The script keeps the camera 45 units above the walker.
	above->setFarValue(1000.f);
	above->drop();
}
