/*
 * Builds and runs published applications for player tests. twoScenesDocument writes a document's
 * bytes, and publishedBytes appends them, an optional loading image and a trailer to some program
 * bytes. writePublished and publishTwoScenes put the result on disk, and startPlayer or
 * startOpenGLPlayer then open it in a CPlayer with a device factory of their own. Other helpers
 * drive frames on the player's stopped timer, read back script values, overlay text and console
 * lines, and run the built programs through the shell.
 */
#include "tests/support/playerTestSupport.h"

#include "document/CVeskDocument.h"
#include "document/SPublishedTrailer.h"
#include "player/CDebugConsole.h"
#include "player/CPlayer.h"
#include "script/IScriptEngine.h"
#include "document/veskSceneManagers.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskWaterSceneNode.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "tests/support/drawingTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace irr;

namespace hxtest
{

IrrlichtDevice* createNullDriverDevice(const SIrrlichtCreationParameters& parameters)
{
	SIrrlichtCreationParameters withoutWindow = parameters;
	// Every other parameter is kept; only the driver becomes the null driver.
	withoutWindow.DriverType = video::EDT_NULL;
	return createDeviceEx(withoutWindow);
}

CPlayer* startPlayer(const std::string& path, bool debug, const char* scriptPath)
{
	io::IReadFile* executable = io::createReadFile(path.c_str());
	CPlayer* player = new CPlayer(executable, debug, true, scriptPath, 0, createNullDriverDevice);
	executable->drop();
	return player;
}

IrrlichtDevice* createOpenGLPlayerDevice(const SIrrlichtCreationParameters& parameters)
{
	SIrrlichtCreationParameters opengl = parameters;
	opengl.DriverType = video::EDT_OPENGL;
	// Colour and depth bits are set to 24 whatever the parameters ask.
	opengl.Bits = 24;
	opengl.ZBufferBits = 24;
	return createDeviceEx(opengl);
}

CPlayer* startOpenGLPlayer(const std::string& path, s32 width, s32 height)
{
	io::IReadFile* executable = io::createReadFile(path.c_str());
	const core::dimension2di size(width, height);
	CPlayer* player = new CPlayer(executable, false, true, 0, &size, createOpenGLPlayerDevice);
	executable->drop();
	return player;
}

void furnishPool(CVesk3DScene* hall)
{
	scene::ISceneManager* manager = hall->getSceneManager();
	// Every post effect entry of the scene settings is switched on, and so are shadows.
	for (bool& enabled : getSceneExtension(manager)->getSettings().PostEffects.Enabled)
		enabled = true;
	getSceneExtension(manager)->getSettings().Shadows.Enabled = true;
	CVeskLightSceneNode* sun = new CVeskLightSceneNode(manager->getRootSceneNode(), manager, 9);
	sun->setLightType(video::ELT_DIRECTIONAL);
	sun->enableCastShadow(true);
	// The parent holds each new node, so dropping this reference leaves the node in the scene.
	sun->drop();
	CVeskWaterSceneNode* water = new CVeskWaterSceneNode(manager->getRootSceneNode(), manager, 7);
	water->setName("water");
	scene::SMesh* mesh = createMesh({ createWaterSurface() });
	water->setOwnMesh(mesh);
	mesh->drop();
	water->drop();
	addCarriedCube(manager, 8, core::vector3df(0, 3, 20), 4.f);
}

void drawPlayerFramesFor(CPlayer* player, u32 durationMs, u32 frameMs)
{
	ITimer* timer = player->getDevice()->getTimer();
	// The timer moves before each frame: 25 ms at 10 ms per frame draws at +10, +20 and +30, so
	// the last frame can pass end; 0 ms draws no frame.
	const u32 end = timer->getTime() + durationMs;
	while (timer->getTime() < end)
	{
		timer->setTime(timer->getTime() + frameMs);
		player->drawFrame();
	}
}

std::string runPublishedOnDisplay(const TempFolder& folder, CVeskDocument* document, const std::string& arguments,
	const std::string& input, const std::string& windowManager)
{
	const std::string documentPath = folder.file("app.vesk");
	writeWholeFile(documentPath, documentFileBytes(document));
	const std::string application = folder.file("app");
	// A failed publish is recorded but does not stop the run: the player script below still runs.
	EXPECT_EQ(runCommand(builtProgram("helixpane-publish") + " --document '" + documentPath + "' --output '" + application
		+ "' --width 320 --height 240 > /dev/null"), 0);
	const std::string prefix = folder.file("run");
	// The environment variables are set for the script alone; the screenshots it takes are named
	// from prefix.
	EXPECT_EQ(runCommand("PLAYER_WINDOW_MANAGER='" + windowManager + "' PLAYER_INPUT='" + input + "' " + hxtest::sourceFile("tests/support/playerWindow.sh") + " '"
		+ application + "' '" + prefix + "' focus -windowed " + arguments), 0);
	return prefix;
}

std::string extractDocument(const std::string& executablePath, const std::string& documentPath)
{
	const std::vector<u8> executable = readWholeFile(executablePath);
	SPublishedTrailer trailer;
	// The trailer is the executable's last BYTE_SIZE bytes, laid out as publishedBytes writes it;
	// its offset and size pick out the document.
	trailer.fromBytes(executable.data() + executable.size() - SPublishedTrailer::BYTE_SIZE);
	writeWholeFile(documentPath, std::vector<u8>(executable.begin() + trailer.documentOffset,
		executable.begin() + trailer.documentOffset + trailer.documentSize));
	return documentPath;
}

CVeskMeshSceneNode* addCarriedCube(scene::ISceneManager* manager, s32 id, const core::vector3df& position, f32 size)
{
	CVeskMeshSceneNode* node = new CVeskMeshSceneNode(manager->getRootSceneNode(), manager, id, position);
	// Only the first buffer of the generated cube goes into a fresh SMesh, and addMeshBuffer
	// leaves that mesh's box unset, hence recalculateBoundingBox.
	scene::IMesh* cube = manager->getGeometryCreator()->createCubeMesh(core::vector3df(size, size, size));
	scene::SMesh* mesh = new scene::SMesh();
	mesh->addMeshBuffer(cube->getMeshBuffer(0));
	mesh->recalculateBoundingBox();
	cube->drop();
	node->setOwnMesh(mesh);
	mesh->drop();
	// The root keeps the node, so the returned pointer stays valid while the node is in the scene.
	node->drop();
	return node;
}

std::vector<u8> twoScenesDocument(const std::function<void(CVesk3DScene*)>& furnishHall,
	const std::function<void(CVeskDocument*)>& furnishDocument)
{
	IrrlichtDevice* device = createNullDevice();
	CVeskDocument* document = new CVeskDocument(device);
	const char* names[] = { "Hall", "Yard" };
	for (const char* name : names)
	{
		CVesk3DScene* scene = new CVesk3DScene();
		scene->setName(name);
		// Each scene gets a scene manager of its own.
		scene::ISceneManager* manager = createVeskSceneManager(device);
		scene->setSceneManager(manager);
		manager->drop();
		scene->setDefaultCamera(core::vector3df(1, 2, 3), core::vector3df(0, 0, 50));
		// The scene count is 0 only before the hall is added, so furnishHall reaches the hall and
		// never the yard.
		if (furnishHall && document->getSceneCount() == 0)
			furnishHall(scene);
		document->addScene(scene);
		scene->drop();
	}
	document->setStartSceneIndex(0);
	document->getSettings().applicationTitle = "Control Test";
	if (furnishDocument)
		furnishDocument(document);
	// The bytes are taken before the document and the device are dropped.
	const std::vector<u8> bytes = documentFileBytes(document);
	document->drop();
	device->drop();
	return bytes;
}

std::vector<u8> publishedBytes(const std::vector<u8>& program, const std::vector<u8>& document,
	const std::vector<u8>& loadingImage, SPublishedTrailer trailer)
{
	std::vector<u8> executable = program;
	// The layout is program, document, loading image, trailer: 16 program bytes and a 100-byte
	// document give documentOffset 16, documentSize 100 and the trailer at byte 116 when there is
	// no image. Other trailer fields keep what the caller set.
	trailer.magic = SPublishedTrailer::MAGIC;
	trailer.documentOffset = s32(executable.size());
	trailer.documentSize = s32(document.size());
	trailer.loadingImageSize = u32(loadingImage.size());
	executable.insert(executable.end(), document.begin(), document.end());
	executable.insert(executable.end(), loadingImage.begin(), loadingImage.end());
	u8 bytes[SPublishedTrailer::BYTE_SIZE];
	trailer.toBytes(bytes);
	executable.insert(executable.end(), bytes, bytes + sizeof(bytes));
	return executable;
}

std::string writePublished(const TempFolder& folder, const std::vector<u8>& program, const std::vector<u8>& document,
	const std::vector<u8>& loadingImage, SPublishedTrailer trailer)
{
	const std::string path = folder.file("app");
	writeWholeFile(path, publishedBytes(program, document, loadingImage, trailer));
	// Mode 0755 lets the file be run as a program.
	chmod(path.c_str(), 0755);
	return path;
}

std::string scriptValue(CPlayer* player, const std::string& expression)
{
	// The value travels through the root node's name, which this call overwrites.
	player->getScriptEngine()->executeCode(("hxpSetSceneNodeProperty(hxpGetRootSceneNode(), 'Name', String("
		+ expression + "));").c_str());
	return player->getCurrentSceneManager()->getRootSceneNode()->getName();
}

std::string overlayText(CPlayer* player, s32 id)
{
	scene::ISceneNode* panel = player->getCurrentSceneManager()->getSceneNodeFromId(id);
	if (!panel)
		return "(no panel)";
	// The panel's attributes are serialized into an empty set, and only Text is read from it.
	io::IAttributes* attributes = player->getDevice()->getFileSystem()->createEmptyAttributes();
	panel->serializeAttributes(attributes);
	const std::string text = attributes->getAttributeAsString("Text").c_str();
	attributes->drop();
	return text;
}

SHeadlessRun runHeadless(const TempFolder& folder, const std::string& application, const std::string& out,
	const std::string& options)
{
	const std::string errors = folder.file("errors.txt");
	SHeadlessRun result;
	// Running inside folder makes a relative out resolve there. env -u DISPLAY removes the
	// display, timeout 120 ends the run after two minutes, standard output is discarded and
	// standard error goes to errors.txt.
	result.Status = runCommand("cd '" + folder.path() + "' && env -u DISPLAY timeout 120 '"
		+ builtProgram("helixpane-run") + "' '" + application + "' --out '" + out + "' --size 160x120 " + options
		+ " > /dev/null 2> '" + errors + "'");
	// log.txt is read from out itself when out starts with '/', otherwise from out inside folder;
	// a missing log gives an empty string.
	result.Log = readFileText((out[0] == '/' ? out : folder.file(out)) + "/log.txt");
	result.Errors = readFileText(errors);
	return result;
}

std::string readFileText(const std::string& path)
{
	struct stat status;
	// Missing paths and anything that is not a regular file answer empty without being read.
	if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
		return std::string();
	const std::vector<u8> bytes = readWholeFile(path);
	return std::string(bytes.begin(), bytes.end());
}

u32 countConsoleLines(CPlayer* player, const std::wstring& text)
{
	gui::IGUIListBox* box = player->getDebugConsole()->getListBox();
	u32 count = 0;
	// An item counts once, however often text occurs in it.
	for (u32 i = 0; i < box->getItemCount(); ++i)
		if (std::wstring(box->getListItem(i)).find(text) != std::wstring::npos)
			++count;
	return count;
}

std::string publishDemo(const TempFolder& folder)
{
	const std::string path = folder.file("demo.vesk");
	if (runCommand("'" + builtProgram("helixpane-demo-document") + "' '" + path + "'") != 0)
		return std::string();
	// Its movie lies beside it, as the build publishes it.
	const char* const movie = "helixpane-demo-clip.mkv";
	const std::vector<irr::u8> movieBytes = readWholeFile(builtProgram(movie));
	// A missing or unwritable movie also answers an empty string.
	if (movieBytes.empty() || !writeWholeFile(folder.file(movie), movieBytes))
		return std::string();
	// Uses the same program bytes and default trailer as publishTwoScenes, this time around the
	// builder's document.
	return writePublished(folder, std::vector<irr::u8>(16, 0x7F), readWholeFile(path), std::vector<irr::u8>(),
		SPublishedTrailer());
}

std::string publishTwoScenes(const TempFolder& folder, const std::function<void(CVesk3DScene*)>& furnishHall,
	const std::function<void(CVeskDocument*)>& furnishDocument)
{
	return writePublished(folder, std::vector<u8>(16, 0x7F), twoScenesDocument(furnishHall, furnishDocument), std::vector<u8>(),
		SPublishedTrailer());
}

} // end namespace hxtest
