// Writes the seed corpora of the fuzzers into a folder:
//   helixpane-make-fuzz-seeds FOLDER
// FOLDER/documents: small documents, whole and cut short, one of them with embedded images;
// FOLDER/images: small images of every kind and layout the image decoders read;
// FOLDER/sounds: short WAV, Ogg Vorbis and tracker-module files;
// FOLDER/document-runs: inputs of the document run, made of the documents' node trees and files;
// FOLDER/movies: short clips in each container and codec the movie tests use.
// FOLDER/fonts: font descriptions as documents store them, each followed by a line of text.
#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "characters/CVeskAnimatorCollisionResponse.h"
#include "characters/CVeskAnimatorKeyboardControlled.h"
#include "actions/CHXActionDeleteSceneNode.h"
#include "actions/CHXActionHandler.h"
#include "document/CVeskDocument.h"
#include "document/SVeskEmbeddedFile.h"
#include "document/veskEmbeddedFiles.h"
#include "document/veskSceneManagers.h"
#include "format/veskNodeTree.h"
#include "fuzz/documentRun/SDocumentRunInput.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "movement/CVeskAnimatorAnimateTextures.h"
#include "movement/CVeskAnimatorFlyCircle.h"
#include "movement/CVeskAnimatorFlyStraight.h"
#include "movement/CVeskAnimatorFollowPath.h"
#include "movement/CVeskAnimatorRotation.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskHotspotNode.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskParticleSystemSceneNode.h"
#include "scene/CVeskPathSceneNode.h"
#include "scene/CVeskTerrainSceneNode.h"
#include "scene/CVeskWaterSceneNode.h"
#include "tests/support/actionTestSupport.h"
#include "tests/support/animatedMeshTestSupport.h"
#include "tests/support/movieTestSupport.h"
#include "tests/support/playerTestSupport.h"
#include "tests/support/soundTestSupport.h"
#include "tests/support/trackerModuleTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <sys/stat.h>

using namespace irr;

namespace
{

// Draws an 8 × 6 picture whose left half (x < 4) is opaque and whose right half has alpha 128. Red
// rises 30 per column, green rises 40 per row and blue stays 200. hxtest::imageFileBytes then
// encodes it in the format named by extension. Pixel (5, 2), for example, gets alpha 128, red 150,
// green 80 and blue 200.
std::vector<u8> encoded(video::IVideoDriver* driver, const char* extension)
{
	video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(8, 6));
	for (u32 y = 0; y < 6; ++y)
		for (u32 x = 0; x < 8; ++x)
			image->setPixel(x, y, video::SColor(x < 4 ? 255 : 128, x * 30, y * 40, 200));
	// The bytes are taken before the image's only reference, the one from createImage, is dropped.
	const std::vector<u8> bytes = hxtest::imageFileBytes(driver, image, extension);
	image->drop();
	return bytes;
}

// Builds a TGA file from an 18-byte header followed by colorMap and then data, both copied as
// given. The map flag and the map entry size are nonzero only when colorMap has bytes.
std::vector<u8> tga(u8 type, u8 bits, u8 descriptor, const std::vector<u8>& colorMap, const std::vector<u8>& data)
{
	// Entries are counted as three bytes each, so six bytes of colorMap give 2 entries. A size
	// that is not a multiple of three loses its remainder from the count but is still written in
	// full. The count is a u8, so more than 255 entries would wrap.
	const u8 mapEntries = u8(colorMap.size() / 3);
	std::vector<u8> bytes = { 0, u8(colorMap.empty() ? 0 : 1), type, 0, 0, mapEntries, 0, u8(colorMap.empty() ? 0 : 24),
		0, 0, 0, 0, 4, 0, 2, 0, bits, descriptor };
	bytes.insert(bytes.end(), colorMap.begin(), colorMap.end());
	bytes.insert(bytes.end(), data.begin(), data.end());
	return bytes;
}

std::vector<u8> paletteBmp()
{
	// 4 × 2 pixels at 8 bits with a palette of four colours, stored top row first.
	std::vector<u8> bytes = { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54 + 16, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
		1, 0, 8, 0 };
	// Pads the 30 bytes above with zeros up to 46; the 8 bytes appended next bring the header to
	// 54.
	bytes.resize(46, 0);
	bytes.insert(bytes.end(), { 4, 0, 0, 0, 0, 0, 0, 0 });
	// Four palette entries of four bytes each, 16 in all, so the pixels begin at byte 70, which is
	// the 54 + 16 written near the start.
	bytes.insert(bytes.end(), { 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0 });
	// One index byte per pixel of the 4 × 2 picture, each between 0 and 3 and so inside the
	// four-entry palette.
	bytes.insert(bytes.end(), { 0, 1, 2, 3, 3, 2, 1, 0 });
	return bytes;
}

std::vector<u8> text(const std::string& characters)
{
	// The bytes of characters, without a terminating zero.
	return std::vector<u8>(characters.begin(), characters.end());
}

//! A 3 × 2 RGB picture with alpha, its rows packed: repeats and literals.
std::vector<u8> packedPsd()
{
	std::vector<u8> bytes = { '8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 3, 0, 8, 0, 3 };
	bytes.insert(bytes.end(), 12, 0);
	bytes.insert(bytes.end(), { 0, 1 });
	// Both loops run eight times, once per packed row: the four channels have two rows each. The
	// first loop writes the table of each row's packed length, 4. The second writes the rows
	// themselves, four bytes each. The value row * 30 peaks at 210, which still fits in a byte.
	for (int row = 0; row < 8; ++row)
		bytes.insert(bytes.end(), { 0, 4 });
	for (int row = 0; row < 8; ++row)
		bytes.insert(bytes.end(), { 0xFF, u8(row * 30), 0, 9 });
	return bytes;
}

std::map<std::string, std::vector<u8>> imageSeeds(video::IVideoDriver* driver)
{
	// Keyed by file name, so names are unique and iterate in sorted order. Both the images folder
	// and images.vesk take every entry.
	std::map<std::string, std::vector<u8>> seeds;
	// The six engine-written seeds share one picture from encoded and are named engine.png,
	// engine.jpg and so on.
	for (const char* extension : { "png", "jpg", "bmp", "tga", "pcx", "ppm" })
		seeds[std::string("engine.") + extension] = encoded(driver, extension);
	seeds["palette.bmp"] = paletteBmp();
	seeds["run-length.tga"] = tga(10, 24, 0x20, {}, { 0x82, 10, 20, 30, 0x01, 40, 50, 60, 70, 80, 90, 0x82, 1, 2, 3 });
	seeds["colour-mapped.tga"] = tga(9, 8, 0, { 255, 0, 0, 0, 255, 0 }, { 0x87, 1 });
	seeds["grey.tga"] = tga(3, 8, 0x20, {}, { 0, 32, 64, 96, 128, 160, 192, 224 });
	seeds["text.pbm"] = text("P1\n# a comment\n3 2\n101\n0 1 0\n");
	seeds["text.ppm"] = text("P3 2 1 15 15 0 0 0 7 15\n");
	// The maximum of 1000 exceeds 255, so each of the 2 × 2 samples takes two bytes, eight in all.
	// The next line appends them to the entry this line creates.
	seeds["wide.pgm"] = text("P5 2 2 1000\n");
	seeds["wide.pgm"].insert(seeds["wide.pgm"].end(), { 0x01, 0x00, 0x03, 0xE8, 0x00, 0x00, 0x02, 0x00 });
	seeds["packed.psd"] = packedPsd();
	return seeds;
}

//! A walking character with every behaviour that moves one, their optional fields written.
std::vector<u8> characterDocument()
{
	// Every object made with new is dropped once a node or an animator list holds it. The camera
	// finds the walker by the id 20 passed to addCarriedCube, so the two ids must stay equal.
	return hxtest::twoScenesDocument([](CVesk3DScene* scene) {
		scene::ISceneManager* manager = scene->getSceneManager();
		CVeskMeshSceneNode* walker = hxtest::addCarriedCube(manager, 20, core::vector3df(0, 2, 0), 2.f);
		scene::CVeskAnimatorCollisionResponse* response = new scene::CVeskAnimatorCollisionResponse(manager);
		response->setInclinationEnabled(true);
		walker->addAnimator(response);
		response->drop();
		scene::CVeskAnimatorKeyboardControlled* keys = new scene::CVeskAnimatorKeyboardControlled(manager, 0);
		keys->setAcceleration(true, 0.2f, 0.3f);
		keys->setAnimationNames("stand", "walk", "run", "jump");
		walker->addAnimator(keys);
		keys->drop();
		CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(manager->getRootSceneNode(), manager, 3,
			core::vector3df(0, 6, -12), core::vector3df(0, 0, 0));
		scene::CVeskAnimator3rdPersonCamera* follower = new scene::CVeskAnimator3rdPersonCamera(manager, 0);
		follower->setFollowedNodeId(20);
		camera->addAnimator(follower);
		follower->drop();
		camera->drop();
	});
}

//! Two game characters, one in each mode that stores more, with shots in their lists: a direct
//! one from a chosen node with a displaced muzzle, and bullets with impact actions.
std::vector<u8> gameDocument()
{
	// The guard is node 30 and the walker is node 31. The direct shot fires from node 30, the
	// guard itself, and the bullet shot also uses node 30 as its bullet node.
	return hxtest::twoScenesDocument([](CVesk3DScene* scene) {
		scene::ISceneManager* manager = scene->getSceneManager();
		CVeskMeshSceneNode* guard = hxtest::addCarriedCube(manager, 30, core::vector3df(0, 2, 0), 2.f);
		CVeskMeshSceneNode* walker = hxtest::addCarriedCube(manager, 31, core::vector3df(20, 2, 0), 2.f);
		scene::CVeskAnimatorGameAI* guarding = new scene::CVeskAnimatorGameAI(manager);
		guarding->setTags("guard");
		guarding->setAnimationName(scene::CVeskAnimatorGameAI::ES_ATTACKING, "attack");
		CHXActionShoot* direct = new CHXActionShoot();
		direct->ShootFromNodeId = 30;
		direct->ShootPositionDisplacement = core::vector3df(0, 1, 0);
		CHXActionHandler* attack = hxtest::listOf(direct);
		direct->drop();
		guarding->setActions(scene::CVeskAnimatorGameAI::EAL_ATTACK, attack);
		attack->drop();
		guard->addAnimator(guarding);
		guarding->drop();

		scene::CVeskAnimatorGameAI* walking = new scene::CVeskAnimatorGameAI(manager);
		walking->setMode(scene::CVeskAnimatorGameAI::EM_WALK_PATH);
		walking->setPathNodeId(40);
		CHXActionShoot* bullets = new CHXActionShoot();
		bullets->ShootType = CHXActionShoot::EST_BULLET;
		bullets->BulletNodeId = 30;
		// An empty impact list, still attached to the bullet shot.
		CHXActionHandler* impact = new CHXActionHandler();
		bullets->setImpactActions(impact);
		impact->drop();
		CHXActionHandler* onHit = hxtest::listOf(bullets);
		bullets->drop();
		walking->setActions(scene::CVeskAnimatorGameAI::EAL_HIT, onHit);
		onHit->drop();
		walker->addAnimator(walking);
		walking->drop();
	});
}

//! A node with every movement behaviour, the follower with its optional fields and end actions.
std::vector<u8> movementDocument(IrrlichtDevice* device)
{
	// The follower finds its path by the name "route" given to the path node, not by its id 21, so
	// the two strings must match.
	return hxtest::twoScenesDocument([device](CVesk3DScene* scene) {
		scene::ISceneManager* manager = scene->getSceneManager();
		CVeskPathSceneNode* path = new CVeskPathSceneNode(manager->getRootSceneNode(), manager, 21);
		path->setName("route");
		path->drop();
		CVeskMeshSceneNode* mover = hxtest::addCarriedCube(manager, 22, core::vector3df(0, 1, 0), 1.f);
		scene::CVeskAnimatorFollowPath* follower = new scene::CVeskAnimatorFollowPath(manager);
		follower->PathName = "route";
		follower->TimeDisplacement = 300;
		follower->WhenEndReached = scene::CVeskAnimatorFollowPath::EWER_STOP_AND_DO_ACTION;
		CHXActionHandler* actions = new CHXActionHandler(0);
		CHXActionDeleteSceneNode* remove = new CHXActionDeleteSceneNode();
		actions->addAction(remove);
		remove->drop();
		follower->setActions(actions);
		actions->drop();
		// The array holds each behaviour's one reference; the loop below hands each to the mover
		// and then drops it.
		scene::ISceneNodeAnimator* behaviours[] = { follower,
			new scene::CVeskAnimatorRotation(0, core::vector3df(0, 1, 0)),
			new scene::CVeskAnimatorFlyStraight(0, core::vector3df(0, 0, 0), core::vector3df(5, 0, 0), 900, true, 0),
			new scene::CVeskAnimatorFlyCircle(0, core::vector3df(0, 2, 0), 4.f, 0.002f, core::vector3df(0, 1, 0)) };
		scene::CVeskAnimatorAnimateTextures* textures = new scene::CVeskAnimatorAnimateTextures(manager);
		core::array<video::ITexture*> list;
		list.push_back(device->getVideoDriver()->findTexture("#sample.png"));
		list.push_back(0);
		textures->setTextures(list);
		for (scene::ISceneNodeAnimator* behaviour : behaviours)
		{
			mover->addAnimator(behaviour);
			behaviour->drop();
		}
		mover->addAnimator(textures);
		textures->drop();
	});
}

//! A scene of the nodes whose payloads carry counts, flags and sub-chunks: a particle system
//! with every effect, a hotspot with every click setting, a terrain with textures, grass and
//! patches, water with its mesh and a closed path of four points. One reference.
CVeskDocument* createEffectNodesDocument(IrrlichtDevice* device)
{
	// Each node is created under the scene manager's root, which keeps it after the node's own
	// reference is dropped. The document takes the scene at the end, and the caller receives the
	// document's one reference.
	CVeskDocument* document = new CVeskDocument(device);
	CVesk3DScene* scene = new CVesk3DScene();
	scene::ISceneManager* manager = createVeskSceneManager(device);
	scene->setSceneManager(manager);
	manager->drop();
	scene->setName("Effects");
	scene::ISceneNode* root = manager->getRootSceneNode();

	CVeskParticleSystemSceneNode* particles = new CVeskParticleSystemSceneNode(root, manager, 1);
	// The chained assignment sets all three flags to true.
	particles->getSettings().FadeOut = particles->getSettings().Gravity = particles->getSettings().ChangeScale = true;
	particles->drop();

	CVeskHotspotNode* hotspot = new CVeskHotspotNode(root, manager, 2);
	io::IAttributes* clicks = device->getFileSystem()->createEmptyAttributes();
	// The hotspot's current attributes are read out first. Deserializing them back then changes
	// only the caption, click switches and strings set here, and every other field keeps its
	// value.
	hotspot->serializeAttributes(clicks);
	clicks->setAttribute("Caption", "door");
	for (const char* name : { "OnClick open website", "OnClick goto scene", "OnClick execute JScript" })
		clicks->setAttribute(name, true);
	clicks->addString("Website", "https://example.org");
	clicks->addString("Target", "_blank");
	clicks->addString("Scene", "Effects");
	clicks->addString("JScript", "print(1);");
	hotspot->deserializeAttributes(clicks);
	clicks->drop();
	hotspot->drop();

	CVeskTerrainSceneNode* terrain = new CVeskTerrainSceneNode(root, manager, 3);
	const CVeskTerrainSceneNode::SGrid grid = { 10, 20, 2, 2, 5, 5, 2 };
	core::array<CVeskTerrainSceneNode::STerrainData> samples;
	// Heights cycle from 0 to 6 through i % 7, and every third sample (i = 0, 3, 6, ...) takes
	// texture 1. Sample 10, for example, gets height 3 and texture 0.
	for (s32 i = 0; i < 25; ++i)
	{
		CVeskTerrainSceneNode::STerrainData sample = {};
		sample.Height = f32(i % 7);
		sample.Texture = i % 3 == 0 ? 1 : 0;
		samples.push_back(sample);
	}
	terrain->setGrid(grid, samples);
	terrain->addGrass({ 2.f, 1.f, 5.f, 5.f, 0.5f, 1 });
	terrain->rebuild(0, 0, 5, 5);
	terrain->drop();

	CVeskWaterSceneNode* water = new CVeskWaterSceneNode(root, manager, 4);
	scene::SMesh* surface = new scene::SMesh();
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	// Bit 0 of corner picks x and bit 1 picks z, giving the corners (0, 0), (10, 0), (0, 10) and
	// (10, 10) of a flat quad with normal (0, 1, 0).
	for (s32 corner = 0; corner < 4; ++corner)
		buffer->Vertices.push_back(video::S3DVertex(f32(corner & 1) * 10, 0, f32(corner >> 1) * 10, 0, 1, 0,
			video::SColor(0xFFFFFFFF), 0, 0));
	// Two triangles, 0-3-1 and 0-2-3, sharing the diagonal from corner 0 to corner 3.
	for (u16 index : { 0, 3, 1, 0, 2, 3 })
		buffer->Indices.push_back(index);
	surface->addMeshBuffer(buffer);
	buffer->drop();
	water->setOwnMesh(surface);
	surface->drop();
	water->drop();

	CVeskPathSceneNode* path = new CVeskPathSceneNode(root, manager, 5);
	core::array<core::vector3df> points;
	// The same four corners as the water, each raised by its index, so corner 3 sits at (10, 3,
	// 10). Closing the circle joins it back to corner 0.
	for (s32 corner = 0; corner < 4; ++corner)
		points.push_back(core::vector3df(f32(corner & 1) * 10, f32(corner), f32(corner >> 1) * 10));
	path->setPoints(points);
	path->setClosedCircle(true);
	path->drop();

	document->addScene(scene);
	scene->drop();
	return document;
}

//! The whole documents of the seeds, by file name.
std::map<std::string, std::vector<u8>> seedDocuments(IrrlichtDevice* device)
{
	// sample.vesk is written before any image is embedded. The same document, now holding every
	// image seed as a texture named "#" plus its file name (such as #palette.bmp), is then written
	// again as images.vesk. Swapping these steps would put the images into both files.
	std::map<std::string, std::vector<u8>> documents;
	CVeskDocument* effectNodes = createEffectNodesDocument(device);
	documents["effect-nodes.vesk"] = hxtest::documentFileBytes(effectNodes);
	effectNodes->drop();
	CVeskDocument* sample = hxtest::createSampleDocument(device);
	documents["sample.vesk"] = hxtest::documentFileBytes(sample);
	for (const auto& seed : imageSeeds(device->getVideoDriver()))
		hxtest::addEmbeddedFile(sample, SVeskEmbeddedFile::KIND_TEXTURE, ("#" + seed.first).c_str(), seed.second);
	documents["images.vesk"] = hxtest::documentFileBytes(sample);
	sample->drop();
	documents["character.vesk"] = hxtest::characterDocumentBytes(device);
	documents["characters.vesk"] = characterDocument();
	documents["game.vesk"] = gameDocument();
	documents["movement.vesk"] = movementDocument(device);
	return documents;
}

bool writeDocumentSeeds(const std::map<std::string, std::vector<u8>>& documents, const std::string& folder)
{
	// Each write sits on the left of && ok, so it still runs after an earlier failure; ok ends
	// false if any write failed.
	bool ok = true;
	for (const auto& document : documents)
		ok = hxtest::writeWholeFile(folder + "/" + document.first, document.second) && ok;
	// Shorter seeds reach the later records with fewer mutations.
	const std::vector<u8>& whole = documents.at("sample.vesk");
	const size_t cuts[] = { 12, 64, 512, 2048 };
	// Only cuts shorter than the whole document are written. A 1500-byte document, for example,
	// gives sample-12, sample-64 and sample-512 but no sample-2048.
	for (size_t cut : cuts)
		if (cut < whole.size())
			ok = hxtest::writeWholeFile(folder + "/sample-" + std::to_string(cut) + ".vesk",
				std::vector<u8>(whole.begin(), whole.begin() + cut)) && ok;
	return ok;
}

//! Sounds for the scripts and sound nodes of the played documents to play, by the names they use.
void addSeedSounds(CVeskDocument* document)
{
	const std::pair<const char*, std::vector<u8>> sounds[] = { { "#tone.wav", hxtest::makeSineWave(11025, 16, 1, 440.0, 0.3) },
		{ "#tone.ogg", hxtest::makeSineOgg(8000, 1, 440.0, 0.3) }, { "#song.mod", hxtest::makeProtrackerModule() } };
	for (const auto& sound : sounds)
		hxtest::addEmbeddedFile(document, SVeskEmbeddedFile::KIND_SOUND, sound.first, sound.second);
}

//! Inputs of the document run: each seed document's first 3D node tree and its embedded files,
//! with sounds, under each of the switches, and choices for the input and the script.
bool writeDocumentRunSeeds(IrrlichtDevice* device, const std::map<std::string, std::vector<u8>>& documents,
	const std::string& folder)
{
	// A fixed seed makes mt19937 produce the same choices on every run, so the corpus is
	// reproducible.
	std::mt19937 random(29);
	bool ok = true;
	u8 switches = 0;
	for (const auto& seed : documents)
	{
		CVeskDocument* document = 0;
		// A document that fails to load stops this whole stage, after whatever was loaded is
		// dropped.
		if (hxtest::loadDocument(device, seed.second, document, 0, true) != CVeskDocument::LOAD_OK)
		{
			if (document)
				document->drop();
			return false;
		}
		SDocumentRunInput input;
		// Switches cycle through 0, 1, 2 and 3 over the documents in name order, so the first and
		// the fifth both get 0.
		input.Switches = switches++ % 4;
		// Stops at the first scene of type 0 whose written node tree is not empty. A document
		// without such a scene leaves NodeRecords empty.
		for (s32 i = 0; i < document->getSceneCount() && input.NodeRecords.empty(); ++i)
			if (scene::ISceneManager* manager = document->getScene(i)->getSceneType() == 0 ? document->getScene(i)->getSceneManager() : 0)
				input.NodeRecords = hxtest::writtenBytes(
					[&](CVeskSerializer* writer) { writeNodeRecord(writer, manager->getRootSceneNode(), manager); }, device);
		// Sounds are added after the node tree is captured but before the embedded files are
		// written, so they appear only in EmbeddedFiles.
		addSeedSounds(document);
		input.EmbeddedFiles = hxtest::writtenBytes([&](CVeskSerializer* writer) { writeEmbeddedFiles(writer, document); }, device);
		document->drop();
		input.Choices.resize(800);
		// Each of the 800 choices keeps the low 8 bits of one generator output.
		for (u8& choice : input.Choices)
			choice = u8(random());
		// Each file is named after its document plus .run, such as sample.vesk.run.
		ok = hxtest::writeWholeFile(folder + "/" + seed.first + ".run", input.toBytes()) && ok;
	}
	return ok;
}

bool writeSoundSeeds(const std::string& folder)
{
	// The first write sets ok directly; each later one sits left of && ok, so every file is
	// attempted.
	bool ok = hxtest::writeWholeFile(folder + "/tone-8-bit.wav", hxtest::makeSineWave(8000, 8, 1, 440.0, 0.05));
	ok = hxtest::writeWholeFile(folder + "/tone-16-bit.wav", hxtest::makeSineWave(11025, 16, 2, 440.0, 0.05)) && ok;
	ok = hxtest::writeWholeFile(folder + "/tone.ogg", hxtest::makeSineOgg(8000, 1, 440.0, 0.2)) && ok;
	ok = hxtest::writeWholeFile(folder + "/song.mod", hxtest::makeProtrackerModule()) && ok;
	ok = hxtest::writeWholeFile(folder + "/song.xm", hxtest::makeExtendedModule()) && ok;
	// Samples that notes, slides and an envelope move, for the module player's pitch.
	ok = hxtest::writeWholeFile(folder + "/sample.it",
			 hxtest::makeImpulseSampleModule(8363, 60, hxtest::EPS_UP, true, 12)) && ok;
	ok = hxtest::writeWholeFile(folder + "/sample.s3m", hxtest::makeScreamSampleModule(8363, 0x40, hxtest::EPS_DOWN))
		&& ok;
	ok = hxtest::writeWholeFile(folder + "/sample.xm", hxtest::makeExtendedSampleModule(0, 49, hxtest::EPS_UP)) && ok;
	return ok;
}

bool writeMovieSeeds(const std::string& folder)
{
	struct SSeed
	{
		const char* Name;
		const char* Container;
		const char* PictureCodec;
		const char* SoundCodec;
	};
	const SSeed seeds[] = {
		{ "clip.mkv", "matroska", "mpeg4", "pcm_s16le" },
		{ "clip.avi", "avi", "mjpeg", "" },
		{ "clip.ogg", "ogg", "libtheora", "libvorbis" },
		{ "clip.webm", "webm", "libvpx", "libvorbis" },
		{ "clip.mp4", "mp4", "mpeg4", "" },
	};
	bool ok = true;
	// The clips share the same 32 × 24 size and colours and differ only in name, container and
	// codecs. An empty SoundCodec is passed on as given.
	for (const SSeed& seed : seeds)
	{
		SClip movie;
		movie.Width = 32;
		movie.Height = 24;
		movie.Colours = hxtest::repeatColours({ video::SColor(255, 200, 30, 30), video::SColor(255, 30, 30, 200) }, 3);
		movie.Container = seed.Container;
		movie.PictureCodec = seed.PictureCodec;
		movie.SoundCodec = seed.SoundCodec;
		ok = writeClip(folder + "/" + seed.Name, movie) && ok;
	}
	return ok;
}

} // end anonymous namespace

//! Descriptions of every field's kinds of value, with texts of several scripts and line breaks.
bool writeFontSeeds(const std::string& folder)
{
	const char* const seeds[] = { "#fnt_10;Default;Arial;Normal;Normal;False\nScore: 100",
		"#fnt_24;Default;Times New Roman;Bold;Italic;True\nTitle\r\nSecond line",
		"#fnt_8.5;Greek;Courier New;Semi-Bold;Oblique;1\n\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xD5\x80\xE4\xB8\xAD\xEE\x80\x80",
		"#fnt_72;Default;DejaVu Sans;Black;Regular;no\nAV\tWa", "#fnt_400;Default;Unknown Face;Light;Normal;False\nW" };
	bool ok = true;
	// Each seed is a description, a line break and the text. They are written as description-0 to
	// description-4, and strlen leaves out the terminating zero.
	for (u32 i = 0; i < sizeof(seeds) / sizeof(seeds[0]); ++i)
		ok = hxtest::writeWholeFile(folder + "/description-" + std::to_string(i),
				 std::vector<u8>(seeds[i], seeds[i] + strlen(seeds[i])))
			&& ok;
	return ok;
}

int main(int argc, char** argv)
{
	// Any other argument count prints the usage and exits with 2, which sets it apart from the 1
	// returned for a failed stage.
	if (argc != 2)
	{
		fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
		return 2;
	}
	const std::string documents = std::string(argv[1]) + "/documents";
	const std::string images = std::string(argv[1]) + "/images";
	// The results of mkdir are not checked, so folders that already exist are reused.
	mkdir(argv[1], 0755);
	mkdir(documents.c_str(), 0755);
	mkdir(images.c_str(), 0755);
	const std::string sounds = std::string(argv[1]) + "/sounds";
	mkdir(sounds.c_str(), 0755);
	// The sound, font and movie stages need no device and end the program with 1 at their first
	// failure. The later stages gather their results in ok and run to the end.
	if (!writeSoundSeeds(sounds))
		return 1;
	const std::string fonts = std::string(argv[1]) + "/fonts";
	mkdir(fonts.c_str(), 0755);
	if (!writeFontSeeds(fonts))
		return 1;
	const std::string movies = std::string(argv[1]) + "/movies";
	mkdir(movies.c_str(), 0755);
	if (!writeMovieSeeds(movies))
		return 1;
	const std::string runs = std::string(argv[1]) + "/document-runs";
	mkdir(runs.c_str(), 0755);
	// The null device serves the document, run and image stages. Without it the program stops with
	// 1 after the earlier folders are filled.
	IrrlichtDevice* device = hxtest::createNullDevice();
	if (!device)
		return 1;
	// The same documents feed both the documents folder and the run inputs.
	const std::map<std::string, std::vector<u8>> seeds = seedDocuments(device);
	bool ok = writeDocumentSeeds(seeds, documents);
	ok = writeDocumentRunSeeds(device, seeds, runs) && ok;
	// The image seeds are built a second time here, from the same driver.
	for (const auto& seed : imageSeeds(device->getVideoDriver()))
		ok = hxtest::writeWholeFile(images + "/" + seed.first, seed.second) && ok;
	device->drop();
	return ok ? 0 : 1;
}
