// Behaviours and actions written in script: the property values reach the instance as data
// whatever they hold, the classes embedded in the document run at start, and a class that
// fails costs one report, not a flood and not the other behaviours.
#include "actions/CHXActionHandler.h"
#include "behaviours/CVeskAnimatorTimer.h"
#include "behaviours/CVeskEventBehaviourList.h"
#include "behaviours/veskTriggerSupport.h"
#include "document/CVeskDocument.h"
#include "extension/CHXActionExtensionScript.h"
#include "extension/CVeskAnimatorExtensionScript.h"
#include "format/CVeskDeserializer.h"
#include "format/veskTypeCodes.h"
#include "player/CPlayer.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "script/CHXActionExecuteJavaScript.h"
#include "script/IScriptEngine.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/eventBehaviourFixtures.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"
#include "tests/support/watchedNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace irr;

namespace
{

// Sets only the type and name; every value field keeps what SExtensionScriptProperty starts with,
// which is how the tests below make the empty texture and empty action list cases.
SExtensionScriptProperty property(s32 type, const c8* name)
{
	SExtensionScriptProperty made;
	made.Type = type;
	made.Name = name;
	return made;
}

// The length is handed over with the pointer so the copy takes exactly the bytes of text, the
// control bytes and the empty text of HOSTILE_TEXTS included, without depending on where a
// terminator falls.
SExtensionScriptProperty textProperty(const c8* name, const std::string& text)
{
	SExtensionScriptProperty made = property(EESPT_STRING, name);
	made.Text = core::stringc(text.c_str(), u32(text.size()));
	return made;
}

//! Texts that would end a literal, a statement or a script element if they were pasted in.
const std::vector<std::string> HOSTILE_TEXTS = {
	"plain",
	"say \"hi\"",
	"back\\slash and a trailing one\\",
	"\\\"; injected = true; //",
	"line one\nline two\r\n\ttabbed",
	"</script><script>injected = true;</script>",
	"'); injected = true; ('",
	"control \x01\x1f\x7f bytes",
	"\xc3\xa9t\xc3\xa9 \xe2\x80\xa8 separators",
	"",
};

//! A published hall with a mesh "mover" (id 20) at the origin and a camera "eye" (id 21), each
//! given the behaviours behaviours makes for them, and the class files as embedded scripts.
std::string publishHall(const hxtest::TempFolder& folder,
	const std::function<void(scene::ISceneNode* mover, scene::ISceneNode* eye)>& behaviours,
	const std::vector<std::pair<std::string, std::string>>& classFiles)
{
	// The first callback fills the scene passed in as hall, the second adds to the document
	// itself; behaviours runs only after both nodes exist and are named, so it can add further
	// nodes next to them.
	const std::vector<u8> document = hxtest::twoScenesDocument(
		[&](CVesk3DScene* hall) {
			scene::ISceneManager* manager = hall->getSceneManager();
			scene::ISceneNode* mover = hxtest::addCarriedCube(manager, 20, core::vector3df(0, 0, 0), 1.f);
			mover->setName("mover");
			// The camera is made with the root as parent, which keeps it; the drop right after
			// gives up the reference from new, so the tree alone owns the camera.
			CVeskCameraSceneNode* eye = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 21,
				core::vector3df(0, 0, -10), core::vector3df(0, 0, 0));
			eye->setName("eye");
			eye->drop();
			behaviours(mover, eye);
		},
		[&](CVeskDocument* document) {
			// Each pair is a file name and its source text, stored as an embedded script file; the
			// name is what the player's error reports cite, as in scripts/classes.js:5 in the
			// failure test.
			for (const auto& classFile : classFiles)
			{
				SVeskEmbeddedFile script;
				script.KindFlags = SVeskEmbeddedFile::KIND_SCRIPT;
				script.Name = classFile.first.c_str();
				script.Data.assign(classFile.second.begin(), classFile.second.end());
				document->addEmbeddedFile(script);
			}
		});
	// The document goes through writePublished, and each test that uses this passes the result
	// straight to hxtest::startPlayer.
	return hxtest::writePublished(folder, std::vector<u8>(16, 0x7F), document, std::vector<u8>(), SPublishedTrailer());
}

//! Adds a behaviour of className with properties to node.
void addScriptBehaviour(scene::ISceneNode* node, const c8* className, const std::vector<SExtensionScriptProperty>& properties)
{
	// The class name and all properties are set before the behaviour joins its node, in the order
	// given; the node then holds the behaviour, and the drop leaves that as its only owner.
	scene::CVeskAnimatorExtensionScript* behaviour = new scene::CVeskAnimatorExtensionScript(node->getSceneManager());
	behaviour->ClassName = className;
	for (const SExtensionScriptProperty& value : properties)
		behaviour->Properties.add(value);
	node->addAnimator(behaviour);
	behaviour->drop();
}

} // end anonymous namespace

TEST(ExtensionScripts, EveryPropertyTypeReachesTheInstanceAsData)
{
	hxtest::TempFolder folder;
	CPlayer* player = hxtest::startPlayer(hxtest::publishTwoScenes(folder), false);
	scene::ISceneManager* manager = player->getCurrentSceneManager();
	// Id 42 is what the partner property below refers to, so hxpGetSceneNodeProperty on it must
	// answer with this node's name.
	scene::ISceneNode* target = hxtest::addCarriedCube(manager, 42, core::vector3df(0, 0, 0), 1.f);
	target->setName("target");
	// The name is written with a backslash; the instance must read it with a forward slash, as
	// textures/wall.png.
	video::ITexture* texture = player->getDevice()->getVideoDriver()->addTexture(core::dimension2du(2, 2), "textures\\wall.png");
	// The instance must hold the handle that registerActionList gives for this list, so
	// registering the same list again in the checks has to return that same handle.
	CHXActionHandler* list = new CHXActionHandler(player->getDevice());

	CExtensionScriptProperties properties;
	// The properties are named text0, text1 and so on by index, so each can be matched back to its
	// entry in HOSTILE_TEXTS.
	for (size_t i = 0; i < HOSTILE_TEXTS.size(); ++i)
		properties.add(textProperty(("text" + std::to_string(i)).c_str(), HOSTILE_TEXTS[i]));
	SExtensionScriptProperty value = property(EESPT_FLOAT, "speed");
	value.FloatValue = 2.5f;
	properties.add(value);
	value = property(EESPT_FLOAT, "notANumber");
	// NaN has to arrive as the script's NaN rather than breaking the assignment text.
	value.FloatValue = std::nanf("");
	properties.add(value);
	value = property(EESPT_BOOLEAN, "enabled");
	value.IntValue = 1;
	properties.add(value);
	value = property(EESPT_COLOR, "tint");
	// The top bit is set, so the s32 is negative, and the instance must show that same signed
	// number.
	value.IntValue = s32(0xFF102030u);
	properties.add(value);
	value = property(EESPT_VECTOR, "offset");
	value.Vector = core::vector3df(1.5f, -2.f, 3.25f);
	properties.add(value);
	value = property(EESPT_TEXTURE, "skin");
	value.Texture = texture;
	properties.add(value);
	// No texture is given, and the instance must read the empty string.
	properties.add(property(EESPT_TEXTURE, "noSkin"));
	value = property(EESPT_SCENE_NODE, "partner");
	value.IntValue = 42;
	properties.add(value);
	value = property(EESPT_SCENE_NODE, "nobody");
	// An id of -1 names no node, and asking for its Id must still answer -1.
	value.IntValue = -1;
	properties.add(value);
	value = property(EESPT_ACTION_LIST, "onDone");
	value.Actions = list;
	properties.add(value);
	// No list is given, and the handle must read -1.
	properties.add(property(EESPT_ACTION_LIST, "noList"));
	// Codes 0, 4 and 77 each carry IntValue -7 - type, that is -7, -11 and -84, and each must come
	// back as that plain number.
	for (s32 type : { 0, 4, 77 })
	{
		value = property(type, ("count" + std::to_string(type)).c_str());
		value.IntValue = -7 - type;
		properties.add(value);
	}
	// Names come from the document too.
	value = property(EESPT_INTEGER, "odd\"]; injected = true; x[\"name");
	value.IntValue = 5;
	properties.add(value);

	// The assignments run after a prelude that declares injected false and instance empty, so a
	// text or name that broke out of its place would set injected true, which is checked next.
	const core::stringc assignments = properties.makeAssignments("instance", player);
	EXPECT_TRUE(player->getScriptEngine()->executeCode(
		(core::stringc("var injected = false; var instance = {}; ") + assignments).c_str()));
	EXPECT_EQ(hxtest::scriptValue(player, "injected"), "false");
	// Every hostile text has to read back byte for byte, the empty one as an empty string.
	for (size_t i = 0; i < HOSTILE_TEXTS.size(); ++i)
		EXPECT_EQ(hxtest::scriptValue(player, "instance.text" + std::to_string(i)), HOSTILE_TEXTS[i]) << i;
	const std::vector<std::pair<std::string, std::string>> expected = {
		{ "instance.speed", "2.5" },
		{ "instance.notANumber", "NaN" },
		{ "instance.enabled === true", "true" },
		{ "instance.tint", std::to_string(s32(0xFF102030u)) },
		{ "instance.offset instanceof vector3d", "true" },
		{ "[instance.offset.x, instance.offset.y, instance.offset.z].join()", "1.5,-2,3.25" },
		{ "instance.skin", "textures/wall.png" },
		{ "instance.noSkin === ''", "true" },
		{ "hxpGetSceneNodeProperty(instance.partner, 'Name')", "target" },
		{ "hxpGetSceneNodeProperty(instance.nobody, 'Id')", "-1" },
		{ "instance.onDone", std::to_string(player->registerActionList(list)) },
		{ "instance.noList", "-1" },
		{ "[instance.count0, instance.count4, instance.count77].join()", "-7,-11,-84" },
		{ "instance['odd\"]; injected = true; x[\"name']", "5" },
	};
	// Each check evaluates a script expression; forms such as === true or instanceof vector3d
	// check the value's type, not only its text.
	for (const auto& check : expected)
		EXPECT_EQ(hxtest::scriptValue(player, check.first), check.second) << check.first;

	// The stored payload gives every value back.
	const std::vector<u8> stored = hxtest::writtenBytes([&](CVeskSerializer* w) { properties.writePayload(w, "Mover"); });
	io::IReadFile* file = hxtest::createReadFileFromBytes(stored);
	CVeskDeserializer* reader = new CVeskDeserializer(file, player->getDevice());
	file->drop();
	CExtensionScriptProperties read;
	core::stringc className;
	read.readPayload(reader, className);
	// isAtEnd shows readPayload took the whole payload, no more and no less.
	EXPECT_TRUE(reader->isAtEnd());
	EXPECT_EQ(className, "Mover");
	reader->drop();
	ASSERT_EQ(read.size(), properties.size());
	// Both sides pass 0 for the player, so the comparison covers only what the payload carried,
	// not what a player would resolve.
	EXPECT_EQ(read.makeAssignments("instance", 0), properties.makeAssignments("instance", 0));
	// Counting from the end the properties are the odd name, count77, count4, count0, noList and
	// onDone, so size() - 6 is onDone, whose list must survive the round trip.
	EXPECT_NE(read[read.size() - 6].Actions, nullptr);
	list->drop();
	player->drop();
}

TEST(ExtensionScripts, EmbeddedClassesRunAtStartAndEachBehaviourKeepsItsOwnInstance)
{
	hxtest::TempFolder folder;
	// Each call to onAnimate counts a frame and shifts the node's x by this instance's speed.
	const std::string bobbing = "function Bobbing() { this.frames = 0; }\n"
								"Bobbing.prototype.onAnimate = function(node, time) {\n"
								"  this.frames += 1;\n"
								"  var p = hxpGetSceneNodeProperty(node, 'Position');\n"
								"  hxpSetSceneNodeProperty(node, 'Position', p.x + this.speed, p.y, p.z);\n"
								"};\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder,
		[](scene::ISceneNode* mover, scene::ISceneNode*) {
			// The same speed struct is changed between the two calls, yet the first instance must
			// still read 1, as the cache check at the end shows.
			SExtensionScriptProperty speed = property(EESPT_FLOAT, "speed");
			speed.FloatValue = 1.f;
			addScriptBehaviour(mover, "Bobbing", { speed });
			speed.FloatValue = 10.f;
			addScriptBehaviour(mover, "Bobbing", { speed });
		},
		{ { "scripts/Bobbing.js", bobbing } }), false);
	scene::ISceneNode* mover = player->getCurrentSceneManager()->getSceneNodeFromName("mover");
	ASSERT_NE(mover, nullptr);
	ASSERT_EQ(mover->getAnimators().size(), 2u);
	// Each frame moves the mover by 1 + 10 = 11 along x, so three frames from the origin put it at
	// 33.
	for (int frame = 0; frame < 3; ++frame)
		player->drawFrame();
	EXPECT_EQ(mover->getPosition(), core::vector3df(33, 0, 0));
	// begin() is the behaviour added first and getLast() the second; each names its own entry in
	// _hxpScriptCache.
	const s32 first = static_cast<scene::CVeskAnimatorExtensionScript*>(*mover->getAnimators().begin())->getInstanceIndex();
	const s32 second = static_cast<scene::CVeskAnimatorExtensionScript*>(*mover->getAnimators().getLast())->getInstanceIndex();
	EXPECT_NE(first, second);
	// The first entry holds the speed given to it, 1, and the second counted its own three frames.
	EXPECT_EQ(hxtest::scriptValue(player, "[_hxpScriptCache[" + std::to_string(first) + "].speed, _hxpScriptCache["
		+ std::to_string(second) + "].frames].join()"), "1,3");
	player->drop();
}

TEST(ExtensionScripts, AFailingClassIsReportedOnceAndTheOthersRunOn)
{
	hxtest::TempFolder folder;
	// The throw sits on the fifth line of this text, which is why the reports below cite
	// classes.js:5.
	const std::string classes = "var counted = 0;\n"
								"function Counter() {}\n"
								"Counter.prototype.onAnimate = function(node, time) { counted += 1; };\n"
								"function Thrower() {}\n"
								"Thrower.prototype.onAnimate = function(node, time) { throw new Error('broken ' + this.kind); };\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder,
		[](scene::ISceneNode* mover, scene::ISceneNode* eye) {
			// Each node gets one Thrower, one Counter and one behaviour that cannot be made: a
			// class that is not defined, and a name that is code rather than a class name.
			addScriptBehaviour(mover, "Thrower", { textProperty("kind", "always") });
			addScriptBehaviour(mover, "Missing", {});
			addScriptBehaviour(mover, "Counter", {});
			addScriptBehaviour(eye, "Counter", {});
			addScriptBehaviour(eye, "Thrower", { textProperty("kind", "too") });
			addScriptBehaviour(eye, "Counter(); injected = true; new Counter", {});
		},
		{ { "scripts/classes.js", classes } }), false);
	// Every line logged, before the console could fold repeats.
	hxtest::LogLines log;
	// Log text reaches the device's event receiver, so LogLines sees every line while it is set;
	// the level goes to information so none is filtered out.
	player->getDevice()->setEventReceiver(&log);
	player->getDevice()->getLogger()->setLogLevel(ELL_INFORMATION);
	// Declared before any frame, so a class name run as code would turn it true.
	player->getScriptEngine()->executeCode("var injected = false;");
	const int frames = 10;
	for (int frame = 0; frame < frames; ++frame)
		player->drawFrame();
	// Two Counters, one on each node, run in each of the ten frames, so 20 shows that no failure
	// stopped the others, the camera's behaviours included.
	EXPECT_EQ(hxtest::scriptValue(player, "counted"), std::to_string(2 * frames));
	EXPECT_EQ(hxtest::scriptValue(player, "injected"), "false");
	// Ten frames, yet each failure is logged once; the two Thrower reports differ by kind, so they
	// are counted apart.
	EXPECT_EQ(log.countContaining("scripts/classes.js:5:Error: broken always"), 1);
	EXPECT_EQ(log.countContaining("scripts/classes.js:5:Error: broken too"), 1);
	EXPECT_EQ(log.countContaining("Missing:1:ReferenceError: Missing is not defined"), 1);
	EXPECT_EQ(log.countContaining("is not a script class name"), 1);
	// The player is made the receiver again before it goes, so no further log line reaches log.
	player->getDevice()->setEventReceiver(player);
	player->drop();
}

TEST(ExtensionScripts, AnActionMakesAnInstanceWithItsValuesAndExecutesItOnTheNode)
{
	hxtest::TempFolder folder;
	// execute takes the node the list runs on and uses the instance's hide and label values.
	const std::string hider = "function Hider() {}\n"
							  "Hider.prototype.execute = function(node) {\n"
							  "  hxpSetSceneNodeProperty(node, 'Visible', !this.hide);\n"
							  "  hxpSetSceneNodeProperty(node, 'Name', this.label);\n"
							  "};\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder, [](scene::ISceneNode*, scene::ISceneNode*) {},
		{ { "scripts/Hider.js", hider } }), false);
	scene::ISceneManager* manager = player->getCurrentSceneManager();
	scene::ISceneNode* mover = manager->getSceneNodeFromName("mover");
	CHXActionHandler* list = new CHXActionHandler(player->getDevice());
	IHXAction* made = list->createAction(EHAT_EXTENSION_SCRIPT);
	ASSERT_NE(made, nullptr);
	// The cast relies on EHAT_EXTENSION_SCRIPT giving a CHXActionExtensionScript.
	CHXActionExtensionScript* action = static_cast<CHXActionExtensionScript*>(made);
	action->ClassName = "Hider";
	SExtensionScriptProperty hide = property(EESPT_BOOLEAN, "hide");
	hide.IntValue = 1;
	action->Properties.add(hide);
	// The label holds quotes and a backslash, and the name set by script must match it byte for
	// byte.
	action->Properties.add(textProperty("label", "hidden \"by\" \\script"));
	list->addAction(action);
	// The list now holds the action, so action stays usable for the clone below.
	action->drop();
	// Running on mover makes it the node execute gets: hide is true, so Visible becomes false.
	list->runActions(mover, manager);
	EXPECT_FALSE(mover->isVisible());
	EXPECT_STREQ(mover->getName(), "hidden \"by\" \\script");

	// The clone must carry the class name and both properties.
	IHXAction* copy = action->clone();
	ASSERT_EQ(static_cast<CHXActionExtensionScript*>(copy)->Properties.size(), 2u);
	EXPECT_EQ(static_cast<CHXActionExtensionScript*>(copy)->ClassName, "Hider");
	copy->drop();
	list->drop();
	player->drop();
}

TEST(ExtensionScripts, InstancesWithInputFunctionsHearEventsThroughTheSceneUnlessOnACamera)
{
	hxtest::TempFolder folder;
	// Listener has input functions; Quiet has only onAnimate.
	const std::string listener = "var heard = [];\n"
								 "function Listener() {}\n"
								 "Listener.prototype.onAnimate = function(node, time) {};\n"
								 "Listener.prototype.onMouseEvent = function(code, wheel) { heard.push(this.tag + ':mouse:' + code + ',' + wheel); };\n"
								 "Listener.prototype.onKeyEvent = function(key, down) { heard.push(this.tag + ':key:' + key + ',' + down); };\n"
								 "function Quiet() {}\n"
								 "Quiet.prototype.onAnimate = function(node, time) {};\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder,
		[](scene::ISceneNode* mover, scene::ISceneNode* eye) {
			addScriptBehaviour(mover, "Listener", { textProperty("tag", "mesh") });
			addScriptBehaviour(mover, "Quiet", {});
			addScriptBehaviour(eye, "Listener", { textProperty("tag", "camera") });
		},
		{ { "scripts/Listener.js", listener } }), false);
	scene::ISceneManager* manager = player->getCurrentSceneManager();
	// One frame is drawn first so that the behaviours have run before their registration is looked
	// at.
	player->drawFrame();
	scene::ISceneNodeAnimator* onMesh = *manager->getSceneNodeFromName("mover")->getAnimators().begin();
	scene::ISceneNodeAnimator* onCamera = *manager->getSceneNodeFromName("eye")->getAnimators().begin();
	CVeskEventBehaviourList* events = getEventBehaviourList(manager);
	// The mesh's Listener is registered with the scene's event list; the camera's is not, though
	// it still has event receiving on.
	EXPECT_TRUE(events->isEventBehaviourRegistered(onMesh));
	EXPECT_FALSE(events->isEventBehaviourRegistered(onCamera));
	// One that takes no input is not listed: the list would keep it long after its node.
	EXPECT_FALSE(events->isEventBehaviourRegistered(*manager->getSceneNodeFromName("mover")->getAnimators().getLast()));
	EXPECT_TRUE(onCamera->isEventReceiverEnabled());

	// Zero-filled first so every field not set below holds zero.
	SEvent key = {};
	key.EventType = EET_KEY_INPUT_EVENT;
	key.KeyInput.Key = KEY_KEY_A;
	key.KeyInput.PressedDown = true;
	player->OnEvent(key);
	SEvent mouse = {};
	mouse.EventType = EET_MOUSE_INPUT_EVENT;
	// The same event is reused with Wheel set to -1 each time; only its kind changes.
	for (EMOUSE_INPUT_EVENT kind : { EMIE_MOUSE_WHEEL, EMIE_MMOUSE_PRESSED_DOWN, EMIE_LMOUSE_LEFT_UP })
	{
		mouse.MouseInput.Event = kind;
		mouse.MouseInput.Wheel = -1.f;
		player->OnEvent(mouse);
	}
	// Entries not starting with mesh are filtered out. The key A press gives code 65 and true; of
	// the three mouse events the mesh hears two, and only the first carries the -1 wheel value.
	EXPECT_EQ(hxtest::scriptValue(player, "heard.filter(function(h) { return h.indexOf('mesh') == 0; }).join(' ')"),
		"mesh:key:65,true mesh:mouse:1,-1 mesh:mouse:2,0");
	player->drop();
}

TEST(ExtensionScripts, NodesMovedWhileTheSceneIsAnimatedAreAnimatedOnceAFrame)
{
	// The mover hops between two later nodes every time it runs: from the root's list, which is
	// being walked, to a list not walked yet, and back to one walked already.
	const std::string classes = "var counted = 0, hops = 0;\n"
								"function hop(node) { hxpSetSceneNodeParent(node, hxpGetSceneNodeFromName(++hops % 2 ? 'shelf' : 'floor')); }\n"
								"function Counter() {}\n"
								"Counter.prototype.onAnimate = function(node, time) { ++counted; };\n"
								"function Hopper() {}\n"
								"Hopper.prototype.onAnimate = function(node, time) { hop(node); };\n";
	// Each case adds a different way of hopping the mover, next to a Counter on the same node.
	struct SCase
	{
		const c8* Name;
		std::function<void(scene::ISceneNode* mover)> AddHopping;
	};
	const SCase cases[] = {
		{ "a behaviour written in script", [](scene::ISceneNode* mover) { addScriptBehaviour(mover, "Hopper", {}); } },
		{ "a script run by a timer's action",
			[](scene::ISceneNode* mover) {
				scene::CVeskAnimatorTimer* timer = new scene::CVeskAnimatorTimer(mover->getSceneManager());
				// An interval of 1 ms is passed by the 10 ms the test clock moves each frame, so
				// the timer runs its action every frame.
				timer->IntervalMs = 1;
				CHXActionExecuteJavaScript* hopping = new CHXActionExecuteJavaScript();
				hopping->Script = "hop(hxpGetCurrentNode());";
				hxtest::giveList(timer, &scene::CVeskAnimatorTimer::setActions, { hopping });
				mover->addAnimator(timer);
				timer->drop();
			} },
	};
	for (const SCase& c : cases)
	{
		// Names the case in any failure message from this pass.
		SCOPED_TRACE(c.Name);
		hxtest::TempFolder folder;
		hxtest::CTestRealTimeClock clock;
		// The trigger clock is set before the player starts and set back to 0 after it is dropped,
		// since clock lives only in this pass.
		setTriggerRealTimeClock(&clock);
		CPlayer* player = hxtest::startPlayer(publishHall(folder,
			[&c](scene::ISceneNode* mover, scene::ISceneNode*) {
				scene::ISceneManager* manager = mover->getSceneManager();
				// floor and shelf are added after mover, so they come later in the root's children
				// than the node that hops to them.
				hxtest::addCarriedCube(manager, 30, core::vector3df(0, -5, 0), 1.f)->setName("floor");
				hxtest::addCarriedCube(manager, 31, core::vector3df(0, 5, 0), 1.f)->setName("shelf");
				// Counter is added before the hopping behaviour, so it counts each frame in which
				// the mover is animated.
				addScriptBehaviour(mover, "Counter", {});
				c.AddHopping(mover);
			},
			{ { "scripts/Hopper.js", classes } }), false);
		for (int frame = 0; frame < 4; ++frame)
		{
			clock.Now += 10;
			player->drawFrame();
		}
		// 4,4 means the mover was animated exactly once a frame: not a second time when it joins a
		// list walked later in the same frame, and not skipped when it leaves the list being
		// walked.
		EXPECT_EQ(hxtest::scriptValue(player, "[counted, hops].join()"), "4,4");
		EXPECT_EQ(player->getCurrentSceneManager()->getSceneNodeFromName("mover")->getParent()->getName(), std::string("floor"));
		player->drop();
		setTriggerRealTimeClock(0);
	}
}

TEST(ExtensionScripts, ABehaviourThatCopiesItsNodeCopiesItOnceAFrame)
{
	hxtest::TempFolder folder;
	// Bounded, so that a walk that animated the copies at once would still end.
	const std::string cloner = "var copies = 0;\n"
							   "function Cloner() {}\n"
							   "Cloner.prototype.onAnimate = function(node, time) { if (copies < 64) { hxpCloneSceneNode(node); ++copies; } };\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder,
		[](scene::ISceneNode* mover, scene::ISceneNode*) { addScriptBehaviour(mover, "Cloner", {}); },
		{ { "scripts/Cloner.js", cloner } }), false);
	// The first frame has only the mover, so one copy.
	player->drawFrame();
	EXPECT_EQ(hxtest::scriptValue(player, "copies"), "1");
	// Every node made so far copies itself in each later frame.
	player->drawFrame();
	player->drawFrame();
	// Frame two has 2 nodes, making 3 copies in all; frame three has 4, making 7. Had copies run
	// in the frame they were made, the count would be higher.
	EXPECT_EQ(hxtest::scriptValue(player, "copies"), "7");
	player->drop();
}

TEST(ExtensionScripts, TheActionListsOfARemovedBehaviourAreLetGo)
{
	hxtest::TempFolder folder;
	// Each frame the previous copy of the mover goes and a new one comes; every instance notes
	// the handle of its list.
	const std::string classes = "var handles = [], last = null;\n"
								"function Holder() {}\n"
								"Holder.prototype.onAnimate = function(node, time) {\n"
								"  if (this.noted) return;\n"
								"  this.noted = true;\n"
								"  handles.push(this.onHit);\n"
								"};\n"
								"hxpRegisterOnFrameEvent(function() {\n"
								"  if (last) hxpRemoveSceneNode(last);\n"
								"  last = hxpCloneSceneNode(hxpGetSceneNodeFromName('mover'));\n"
								"});\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder,
		[](scene::ISceneNode* mover, scene::ISceneNode*) {
			SExtensionScriptProperty onHit = property(EESPT_ACTION_LIST, "onHit");
			// A list with no device holding one script action; the test's own reference is dropped
			// once the behaviour has been given the property.
			onHit.Actions = new CHXActionHandler(0);
			CHXActionExecuteJavaScript* action = new CHXActionExecuteJavaScript();
			action->Script = "hit = true;";
			onHit.Actions->addAction(action);
			action->drop();
			addScriptBehaviour(mover, "Holder", { onHit });
			onHit.Actions->drop();
		},
		{ { "scripts/Holder.js", classes } }), false);
	const int frames = 20;
	for (int frame = 0; frame < frames; ++frame)
		player->drawFrame();
	// Twenty frames give twenty instances that each note their handle once.
	ASSERT_EQ(hxtest::scriptValue(player, "handles.length"), std::to_string(frames));
	// The mover's own list and that of the copy still there stay; the others went with their copies.
	std::vector<s32> held;
	for (int i = 0; i < frames; ++i)
	{
		// Each noted handle is read back and asked of the player; a handle still registered gives
		// a list.
		const s32 handle = std::stoi(hxtest::scriptValue(player, "handles[" + std::to_string(i) + "]"));
		if (player->getRegisteredActionList(handle))
			held.push_back(i);
	}
	// held keeps indexes into handles, not the handles themselves.
	EXPECT_EQ(held, (std::vector<s32>{ 0, frames - 1 }));
	// A handle let go is never given out again.
	EXPECT_EQ(hxtest::scriptValue(player, "handles.filter(function(h, i) { return handles.indexOf(h) != i; }).length"), "0");
	player->drop();
}

TEST(ExtensionScripts, TheInstancesOfBehavioursThatWentLeaveTheScript)
{
	hxtest::TempFolder folder;
	// Each frame the previous copy of the mover goes and a new one comes.
	const std::string classes = "var last = null, made = 0;\n"
								"function Counted() { ++made; }\n"
								"Counted.prototype.onAnimate = function(node, time) {};\n"
								"function cached() { return Object.keys(_hxpScriptCache).length; }\n"
								"hxpRegisterOnFrameEvent(function() {\n"
								"  if (last) hxpRemoveSceneNode(last);\n"
								"  last = hxpCloneSceneNode(hxpGetSceneNodeFromName('mover'));\n"
								"});\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder,
		[](scene::ISceneNode* mover, scene::ISceneNode*) { addScriptBehaviour(mover, "Counted", {}); },
		{ { "scripts/Counted.js", classes } }), false);
	const int frames = 50;
	for (int frame = 0; frame < frames; ++frame)
		player->drawFrame();
	// made counts every instance ever built, so 50 against a cache of 2 shows the others were
	// taken out.
	ASSERT_EQ(hxtest::scriptValue(player, "made"), std::to_string(frames));
	// The mover's, and that of the copy removed in the last frame, which goes in the next.
	EXPECT_EQ(hxtest::scriptValue(player, "cached()"), "2");
	// Key 0 must still hold a whole instance whose onAnimate comes from Counted's prototype.
	EXPECT_EQ(hxtest::scriptValue(player, "typeof _hxpScriptCache[0].onAnimate"), "function");
	player->drop();
}

TEST(ExtensionScripts, AReloadedSceneAndADroppedPlayerLetTheirSceneManagersGo)
{
	hxtest::TempFolder folder;
	// The root is the scene manager itself: a script that holds it must not keep the manager.
	const std::string classes = "var root = null, last = null;\n"
								"function Counted() {}\n"
								"Counted.prototype.onAnimate = function(node, time) { root = hxpGetRootSceneNode(); };\n"
								"hxpRegisterOnFrameEvent(function() {\n"
								"  if (last) hxpRemoveSceneNode(last);\n"
								"  last = hxpCloneSceneNode(hxpGetSceneNodeFromName('mover'));\n"
								"});\n";
	CPlayer* player = hxtest::startPlayer(publishHall(folder,
		[](scene::ISceneNode* mover, scene::ISceneNode*) { addScriptBehaviour(mover, "Counted", {}); },
		{ { "scripts/Counted.js", classes } }), false);
	// One frame so Counted runs and root holds the root node of the first manager.
	player->drawFrame();
	scene::ISceneManager* reloaded = player->getCurrentSceneManager();
	// Grabbed so the old manager can still be asked for its count after the reload lets it go.
	reloaded->grab();
	player->reloadScene("Hall");
	for (int frame = 0; frame < 3; ++frame)
		player->drawFrame();
	// A count of 1 means neither the script's root nor anything else from the old scene still
	// holds the manager.
	EXPECT_EQ(reloaded->getReferenceCount(), 1) << "the reloaded scene's old manager is held by this test alone";
	reloaded->drop();
	// Watched by a node of its tree: a manager kept beyond its device would outlive the engine's log.
	scene::ISceneManager* last = player->getCurrentSceneManager();
	ASSERT_NE(last, reloaded);
	bool lastDestroyed = false;
	(new hxtest::CWatchedNode(last->getRootSceneNode(), last, lastDestroyed))->drop();
	player->drop();
	EXPECT_TRUE(lastDestroyed) << "the dropped player's manager went with it";
}
