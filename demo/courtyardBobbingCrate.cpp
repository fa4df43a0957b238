/*
 * Adds a crate that floats up and down and turns, driven by a behaviour class written in script
 * and stored in the document. embedScript packs script text into an embedded file marked as a
 * script, and addBobbingCrate embeds the BobbingCrate class before it builds the node. The node
 * gets a script animator whose ClassName matches the script's constructor name and whose float
 * property "speed" the script reads as this.speed.
 */
#include "demoScenes.h"

#include "document/CVeskDocument.h"
#include "extension/CVeskAnimatorExtensionScript.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskMeshSceneNode.h"

#include <cstring>

using namespace irr;

namespace
{

// A behaviour class of the document's own, written in script: the node floats up and down
// around where it started and turns, both at the pace its speed property gives.
const char* const BOBBING_CLASS =
	"function BobbingCrate() { this.rest = null; }\n"
	"BobbingCrate.prototype.onAnimate = function(node, time) {\n"
	"  if (this.rest === null)\n"
	"    this.rest = hxpGetSceneNodeProperty(node, 'Position');\n"
	"  var turns = time / 1000 * this.speed;\n"
	"  hxpSetSceneNodeProperty(node, 'Position', this.rest.x, this.rest.y + 0.8 * Math.sin(turns * 2), this.rest.z);\n"
	"  hxpSetSceneNodeProperty(node, 'Rotation', 0, (turns * 60) % 360, 0);\n"
	"};\n";

// Copies the text up to its terminating zero, without the zero itself, so text must be
// NUL-terminated.
void embedScript(CVeskDocument* document, const char* name, const char* text)
{
	SVeskEmbeddedFile script;
	script.KindFlags = SVeskEmbeddedFile::KIND_SCRIPT;
	script.Name = name;
	script.Data.assign(text, text + strlen(text));
	document->addEmbeddedFile(script);
}

} // end anonymous namespace

void addBobbingCrate(CVeskDocument* document, CVesk3DScene* scene, scene::SMesh* crate)
{
	// The name given to ClassName below must equal the function name defined in this script text.
	embedScript(document, "#BobbingCrate.js", BOBBING_CLASS);
	scene::ISceneManager* sceneManager = scene->getSceneManager();
	CVeskMeshSceneNode* node =
		new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, 95, core::vector3df(-5, 8, -10));
	node->setName("bobbing crate");
	node->setOwnMesh(crate);
	node->setScale(core::vector3df(0.5f, 0.5f, 0.5f));
	scene::CVeskAnimatorExtensionScript* bobbing = new scene::CVeskAnimatorExtensionScript(sceneManager);
	bobbing->ClassName = "BobbingCrate";
	SExtensionScriptProperty speed;
	speed.Type = EESPT_FLOAT;
	speed.Name = "speed";
	// With speed 1.5, at time 1000 ms turns is 1.5, so the crate has turned 90 degrees. The bob is
	// sin(3 rad/s), which repeats about every 2.09 s, 0.8 above and below the rest position.
	speed.FloatValue = 1.5f;
	bobbing->Properties.add(speed);
	node->addAnimator(bobbing);
	// Gives up the reference from new once the animator is handed to the node; the same holds for
	// the node on the next line.
	bobbing->drop();
	node->drop();
}
