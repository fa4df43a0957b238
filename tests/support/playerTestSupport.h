#ifndef HX_PLAYER_TEST_SUPPORT_H
#define HX_PLAYER_TEST_SUPPORT_H

#include "document/SPublishedTrailer.h"
#include "document/SVeskEmbeddedFile.h"

#include <irrlicht.h>

#include <functional>
#include <string>
#include <vector>

class CPlayer;
class CVesk3DScene;
class CVeskDocument;
class CVeskMeshSceneNode;

namespace hxtest
{

class TempFolder;

//! A document with two camera-less 3D scenes "Hall" (the start scene) and "Yard", titled
//! "Control Test". furnishHall (may be empty) adds nodes to the hall before it is written,
//! furnishDocument (may be empty) changes the document then.
std::vector<irr::u8> twoScenesDocument(const std::function<void(CVesk3DScene*)>& furnishHall = nullptr,
	const std::function<void(CVeskDocument*)>& furnishDocument = nullptr);

//! Program, document, loadingImage (may be empty) and trailer as a published executable's
//! bytes; the trailer gets the magic and the ranges.
std::vector<irr::u8> publishedBytes(const std::vector<irr::u8>& program, const std::vector<irr::u8>& document,
	const std::vector<irr::u8>& loadingImage, SPublishedTrailer trailer);
//! Writes program, document, loadingImage (may be empty) and trailer as the published
//! executable "app" in folder; the trailer gets the magic and the ranges. Answers its path.
std::string writePublished(const TempFolder& folder, const std::vector<irr::u8>& program,
	const std::vector<irr::u8>& document, const std::vector<irr::u8>& loadingImage, SPublishedTrailer trailer);

//! A published executable in folder holding twoScenesDocument (furnishHall, furnishDocument)
//! behind a few bytes that stand for the player. Answers its path.
std::string publishTwoScenes(const TempFolder& folder, const std::function<void(CVesk3DScene*)>& furnishHall = nullptr,
	const std::function<void(CVeskDocument*)>& furnishDocument = nullptr);

//! The bundled demo's document, written by its builder into folder and published behind a few
//! bytes that stand for the player, with the demo's movie beside it. Answers its path, or an
//! empty string when the builder failed.
std::string publishDemo(const TempFolder& folder);

//! Writes document to folder, publishes it as a 320 x 240 application and runs that on the
//! display through playerWindow.sh, focused and windowed, with the player arguments and the
//! PLAYER_INPUT commands of input (may be empty), and under the window manager windowManager
//! when that is not empty. Answers the prefix of the screenshots.
std::string runPublishedOnDisplay(const TempFolder& folder, CVeskDocument* document, const std::string& arguments,
	const std::string& input, const std::string& windowManager = "");

//! Makes devices with the null driver whatever the parameters ask for: no window is needed.
irr::IrrlichtDevice* createNullDriverDevice(const irr::SIrrlichtCreationParameters& parameters);

//! A player over the published executable at path, on the null driver.
CPlayer* startPlayer(const std::string& path, bool debug, const char* scriptPath = 0);

//! Makes devices with the OpenGL driver in a window of the size the player asks for (run under
//! tests/support/with-display.sh).
irr::IrrlichtDevice* createOpenGLPlayerDevice(const irr::SIrrlichtCreationParameters& parameters);

//! A player over the published executable at path, on OpenGL in a window of that size; its
//! device is null when no OpenGL device could be made.
CPlayer* startOpenGLPlayer(const std::string& path, irr::s32 width, irr::s32 height);

//! Furnishes a hall with what the program builds shader programs for: every post effect
//! switched on, real-time shadows from a sun, a water surface named "water" below the default
//! camera, carried in the document with its mesh, and a cube above it to be mirrored and to cast.
void furnishPool(CVesk3DScene* hall);

//! Draws the player's frames for durationMs of its (stopped) engine timer, moving the timer by
//! frameMs before each frame.
void drawPlayerFramesFor(CPlayer* player, irr::u32 durationMs, irr::u32 frameMs = 10);

//! What the player's scripts see as String(expression), read back through the name of the
//! current scene's root node.
std::string scriptValue(CPlayer* player, const std::string& expression);

//! The text of the current scene's overlay panel of that id, or "(no panel)".
std::string overlayText(CPlayer* player, irr::s32 id);

//! What a run of helixpane-run gave: its exit status, its log.txt and its standard error.
struct SHeadlessRun
{
	int Status;
	std::string Log;
	std::string Errors;
};

//! Runs helixpane-run in folder on application with no display set (at most two minutes),
//! writing into out (relative to folder when it is no absolute path), with a window of
//! 160 × 120 and the options.
SHeadlessRun runHeadless(const TempFolder& folder, const std::string& application, const std::string& out,
	const std::string& options);

//! The text of a file; empty for anything else, such as a device that never ends.
std::string readFileText(const std::string& path);

//! How many lines of the player's debug console (started with debug) contain text.
irr::u32 countConsoleLines(CPlayer* player, const std::wstring& text);

//! Writes the document inside the published executable to a file of its own; answers documentPath.
std::string extractDocument(const std::string& executablePath, const std::string& documentPath);

//! A mesh node below manager's root, which holds it, with a cube of edge size as its own mesh,
//! so that a written document carries the cube.
CVeskMeshSceneNode* addCarriedCube(irr::scene::ISceneManager* manager, irr::s32 id, const irr::core::vector3df& position,
	irr::f32 size);

} // end namespace hxtest

#endif
