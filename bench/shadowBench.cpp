// Frame time of real-time shadows: 1,000 cubes over a floor, lit by a directional light that
// casts shadows, drawn with the program's shadow maps against the stock scene manager's own
// stencil shadow volumes on the same cubes, and against the program's frame with shadows off
// (what shadows cost), each pair in turns in the same run on the OpenGL driver.
//
//   helixpane-bench-shadows [--runs=N] [benchmark options]
#include "alternatingRuns.h"
#include "benchLevels.h"
#include "CAlternatingRunsReporter.h"

#include "document/veskSceneManagers.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/CVeskSceneShadowMaps.h"
#include "render/veskMaterialRenderers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskLightSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 5;
const u32 CUBE_COUNT = 1000;
const u32 WINDOW_WIDTH = 320;
const u32 WINDOW_HEIGHT = 240;
const core::vector3df LIGHT_DIRECTION(0.5f, -1.f, 0.3f);
const core::vector3df EYE(0, 45, -70);

enum E_SIDE
{
	ES_SHADOW_MAPS,
	ES_NO_SHADOWS,
	ES_STENCIL_VOLUMES
};

//! Cube i of the grid, standing on the floor.
core::vector3df cubePosition(u32 i)
{
	u32 side = 1;
	while (side * side < CUBE_COUNT)
		++side;
	const f32 spacing = 3.f;
	const f32 half = f32(side - 1) * spacing * 0.5f;
	return core::vector3df(f32(i % side) * spacing - half, 0.5f, f32(i / side) * spacing - half);
}

f32 flatGround(f32, f32)
{
	return 0.f;
}

class CShadowScene
{
public:
	CShadowScene(IrrlichtDevice* device, E_SIDE side) : Device(device), Side(side), Extension(0)
	{
		scene::ISceneManager* deviceManager = device->getSceneManager();
		const bool program = side != ES_STENCIL_VOLUMES;
		SceneManager = program ? createVeskSceneManager(device) : deviceManager->createNewSceneManager(false);
		SceneManager->setAmbientLight(video::SColorf(0.2f, 0.2f, 0.2f));
		scene::ISceneNode* root = SceneManager->getRootSceneNode();
		scene::IMesh* cube = deviceManager->getGeometryCreator()->createCubeMesh(core::vector3df(1, 1, 1));
		scene::IMesh* floor = createGroundTileMesh(-60.f, -60.f, 1, 120.f, &flatGround);
		if (program)
		{
			Extension = getSceneExtension(SceneManager);
			Extension->getSettings().Shadows.Enabled = side == ES_SHADOW_MAPS;
			CVeskMeshSceneNode* floorNode = new CVeskMeshSceneNode(root, SceneManager, -1);
			floorNode->setMesh(floor);
			floorNode->setReceivesNoShadows(false);
			floorNode->setOccludesLight(false);
			floorNode->drop();
			for (u32 i = 0; i < CUBE_COUNT; ++i)
			{
				CVeskMeshSceneNode* node = new CVeskMeshSceneNode(root, SceneManager, -1, cubePosition(i));
				node->setMesh(cube);
				node->drop();
			}
			CVeskLightSceneNode* light = new CVeskLightSceneNode(root, SceneManager, -1);
			light->setLightType(video::ELT_DIRECTIONAL);
			light->setDirection(LIGHT_DIRECTION);
			light->enableCastShadow(true);
			light->drop();
			CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(root, SceneManager, -1, EYE, core::vector3df(0, 0, 0));
			camera->setFarValue(250.f);
			SceneManager->setActiveCamera(camera);
			camera->drop();
		}
		else
		{
			SceneManager->addMeshSceneNode(floor, root);
			for (u32 i = 0; i < CUBE_COUNT; ++i)
				SceneManager->addMeshSceneNode(cube, root, -1, cubePosition(i))->addShadowVolumeSceneNode();
			// The stock light shines along its rotation; its volumes are extruded from its position,
			// and only for nodes within twice its radius.
			scene::ILightSceneNode* light = SceneManager->addLightSceneNode(root, LIGHT_DIRECTION * -60.f);
			light->setLightType(video::ELT_DIRECTIONAL);
			light->setRotation(LIGHT_DIRECTION.getHorizontalAngle());
			light->setRadius(200.f);
			light->enableCastShadow(true);
			SceneManager->addCameraSceneNode(root, EYE, core::vector3df(0, 0, 0))->setFarValue(250.f);
		}
		floor->drop();
		cube->drop();
	}

	~CShadowScene() { SceneManager->drop(); }

	void drawFrame(u32 timeMs)
	{
		video::IVideoDriver* driver = Device->getVideoDriver();
		driver->beginScene(true, true, video::SColor(255, 40, 40, 60));
		if (Extension)
			Extension->drawAll(timeMs);
		else
			SceneManager->drawAll();
		driver->endScene();
	}

	//! Why the last frame did not show what the side measures, or empty.
	std::string missing() const
	{
		if (Side == ES_SHADOW_MAPS)
		{
			const CVeskSceneShadowMaps* maps = getSceneShadowMaps(SceneManager);
			if (!maps || maps->getCastersDrawn(0) + maps->getCastersDrawn(1) < CUBE_COUNT)
				return "the cubes were not drawn into the shadow maps";
		}
		if (Side == ES_STENCIL_VOLUMES && !Device->getVideoDriver()->queryFeature(video::EVDF_STENCIL_BUFFER))
			return "the window has no stencil buffer";
		return std::string();
	}

private:
	IrrlichtDevice* Device;
	E_SIDE Side;
	scene::ISceneManager* SceneManager;
	CVeskSceneManagerExtension* Extension;
};

void drawFrames(benchmark::State& state, IrrlichtDevice* device, E_SIDE side)
{
	CShadowScene scene(device, side);
	u32 time = 0;
	scene.drawFrame(time);
	const std::string missing = scene.missing();
	if (!missing.empty())
	{
		state.SkipWithError(missing.c_str());
		return;
	}
	for (auto _ : state)
		scene.drawFrame(time += 16);
}

void registerRuns(IrrlichtDevice* device, u32 runs)
{
	const BenchSettings milliseconds = [](benchmark::internal::Benchmark* run) {
		run->Unit(benchmark::kMillisecond)->UseRealTime();
	};
	registerAlternatingRuns("maps/stencil-volumes", runs,
		[device](benchmark::State& state) { drawFrames(state, device, ES_SHADOW_MAPS); },
		[device](benchmark::State& state) { drawFrames(state, device, ES_STENCIL_VOLUMES); }, milliseconds);
	registerAlternatingRuns("maps/shadows-off", runs,
		[device](benchmark::State& state) { drawFrames(state, device, ES_SHADOW_MAPS); },
		[device](benchmark::State& state) { drawFrames(state, device, ES_NO_SHADOWS); }, milliseconds);
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, OptionTaker()))
		return 1;
	if (!std::getenv("DISPLAY"))
	{
		std::fprintf(stderr, "shadows are drawn only with OpenGL: run with a display\n");
		return 1;
	}
	SIrrlichtCreationParameters parameters;
	parameters.DriverType = video::EDT_OPENGL;
	parameters.WindowSize = core::dimension2du(WINDOW_WIDTH, WINDOW_HEIGHT);
	parameters.Stencilbuffer = true;
	parameters.LoggingLevel = ELL_NONE;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (!device || !installVeskMaterialRenderers(device))
	{
		std::fprintf(stderr, "no OpenGL device with the program's materials\n");
		if (device)
			device->drop();
		return 1;
	}
	registerRuns(device, runs);
	// The first ratio is the aim; the second says what shadows cost the program's frame.
	CAlternatingRunsReporter reporter("maps/stencil-volumes at most 1.0", false);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	device->drop();
	return reporter.hadFailures() ? 1 : 0;
}
