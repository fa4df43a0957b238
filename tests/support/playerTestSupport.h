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
class CVeskMeshSceneNode;

namespace hxtest
{

class TempFolder;

//! A document with two camera-less 3D scenes "Hall" (the start scene) and "Yard", titled
//! "Control Test". furnishHall (may be empty) adds nodes to the hall before it is written;
//! the document carries embeddedFiles.
std::vector<irr::u8> twoScenesDocument(const std::function<void(CVesk3DScene*)>& furnishHall = nullptr,
	const std::vector<SVeskEmbeddedFile>& embeddedFiles = std::vector<SVeskEmbeddedFile>());

//! Writes program, document, loadingImage (may be empty) and trailer as the published
//! executable "app" in folder; the trailer gets the magic and the ranges. Answers its path.
std::string writePublished(const TempFolder& folder, const std::vector<irr::u8>& program,
	const std::vector<irr::u8>& document, const std::vector<irr::u8>& loadingImage, SPublishedTrailer trailer);

//! A published executable in folder holding twoScenesDocument (furnishHall) behind a few bytes
//! that stand for the player. Answers its path.
std::string publishTwoScenes(const TempFolder& folder, const std::function<void(CVesk3DScene*)>& furnishHall = nullptr,
	const std::vector<SVeskEmbeddedFile>& embeddedFiles = std::vector<SVeskEmbeddedFile>());

//! Makes devices with the null driver whatever the parameters ask for: no window is needed.
irr::IrrlichtDevice* createNullDriverDevice(const irr::SIrrlichtCreationParameters& parameters);

//! A player over the published executable at path, on the null driver.
CPlayer* startPlayer(const std::string& path, bool debug, const char* scriptPath = 0);

//! Writes the document inside the published executable to a file of its own; answers documentPath.
std::string extractDocument(const std::string& executablePath, const std::string& documentPath);

//! A mesh node below manager's root, which holds it, with a cube of edge size as its own mesh,
//! so that a written document carries the cube.
CVeskMeshSceneNode* addCarriedCube(irr::scene::ISceneManager* manager, irr::s32 id, const irr::core::vector3df& position,
	irr::f32 size);

} // end namespace hxtest

#endif
