// CPU time of one frame of the program's drawing against the stock scene manager's drawAll
// over the same cube meshes, with the same driver in the same run, program and stock runs in
// turns. Prints the median of each side and program / stock.
//
//   helixpane-bench-draw-all [--runs=N] [benchmark options]
//
// The null driver measures what both spend outside the driver; the OpenGL driver (only
// when a display is there) adds what the driver costs at a small window.
#include "alternatingRuns.h"
#include "benchDevices.h"

#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskMeshSceneNode.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <string>

using namespace irr;

namespace
{

//! Runs per side unless --runs says otherwise.
const u32 DEFAULT_RUNS = 7;

const u32 NODE_COUNTS[] = { 1000, 10000 };
const u32 CUBE_TRIANGLES = 12;
const u32 WINDOW_WIDTH = 320;
const u32 WINDOW_HEIGHT = 240;

//! Position of node i of count: a square grid in the plane z = 0, all of it in view of a
//! camera on the -z side, so that culling keeps every node and each one is drawn.
core::vector3df gridPosition(u32 i, u32 count)
{
	u32 side = 1;
	while (side * side < count)
		++side;
	const f32 spacing = 3.f;
	const f32 half = f32(side - 1) * spacing * 0.5f;
	return core::vector3df(f32(i % side) * spacing - half, f32(i / side) * spacing - half, 0.f);
}

f32 cameraDistance(u32 count)
{
	return gridPosition(0, count).getLength() * 2.5f + 10.f;
}

//! One scene of count cube nodes in a scene manager of its own.
class CBenchScene
{
public:
	CBenchScene(IrrlichtDevice* device, bool program, u32 count) : Device(device), Program(program)
	{
		scene::ISceneManager* deviceManager = device->getSceneManager();
		SceneManager = program ? createVeskSceneManager(device) : deviceManager->createNewSceneManager(false);
		scene::IMesh* cube = deviceManager->getGeometryCreator()->createCubeMesh(core::vector3df(1, 1, 1));
		scene::ISceneNode* root = SceneManager->getRootSceneNode();
		for (u32 i = 0; i < count; ++i)
		{
			if (program)
			{
				CVeskMeshSceneNode* node = new CVeskMeshSceneNode(root, SceneManager, -1, gridPosition(i, count));
				node->setMesh(cube);
				node->drop();
			}
			else
				SceneManager->addMeshSceneNode(cube, root, -1, gridPosition(i, count));
		}
		cube->drop();

		const core::vector3df eye(0, 0, -cameraDistance(count));
		if (program)
		{
			CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(root, SceneManager, -1, eye, core::vector3df(0, 0, 0));
			camera->setFarValue(cameraDistance(count) * 2.f);
			SceneManager->setActiveCamera(camera);
			camera->drop();
		}
		else
		{
			scene::ICameraSceneNode* camera = SceneManager->addCameraSceneNode(root, eye, core::vector3df(0, 0, 0));
			camera->setFarValue(cameraDistance(count) * 2.f);
		}
		Extension = program ? getSceneExtension(SceneManager) : 0;
	}

	~CBenchScene() { SceneManager->drop(); }

	void drawFrame(u32 timeMs)
	{
		video::IVideoDriver* driver = Device->getVideoDriver();
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		if (Program)
			Extension->drawAll(timeMs);
		else
			SceneManager->drawAll();
		driver->endScene();
	}

	//! Triangles the driver was given in the last frame.
	u32 trianglesLastFrame() const { return Device->getVideoDriver()->getPrimitiveCountDrawn(0); }

private:
	IrrlichtDevice* Device;
	bool Program;
	scene::ISceneManager* SceneManager;
	CVeskSceneManagerExtension* Extension;
};

void drawFrames(benchmark::State& state, IrrlichtDevice* device, bool program, u32 count)
{
	CBenchScene scene(device, program, count);
	u32 time = 0;
	scene.drawFrame(time);
	if (scene.trianglesLastFrame() != count * CUBE_TRIANGLES)
	{
		state.SkipWithError(("not every cube was drawn: " + std::to_string(scene.trianglesLastFrame())).c_str());
		return;
	}
	for (auto _ : state)
		scene.drawFrame(time += 16);
	state.counters["nodes"] = count;
}

void registerFor(IrrlichtDevice* device, const char* driverName, u32 runs)
{
	for (u32 count : NODE_COUNTS)
		registerAlternatingRuns(std::string(driverName) + "/" + std::to_string(count), runs,
			[device, count](benchmark::State& state) { drawFrames(state, device, true, count); },
			[device, count](benchmark::State& state) { drawFrames(state, device, false, count); },
			[](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMicrosecond); });
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, OptionTaker()))
		return 1;
	return runOnNullAndOpenGL(runs, WINDOW_WIDTH, WINDOW_HEIGHT, "at most 1.1", registerFor);
}
