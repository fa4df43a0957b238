// CPU time of one frame of 10,000 particles: the program's particle system node against the
// stock engine's particle system node with a box emitter and fade-out, gravity and scale
// affectors, the same emission and particle sizes on both sides, runs in turns. Prints the
// median of each side and program / stock.
//
//   helixpane-bench-particles [--runs=N] [benchmark options]
//
// The null driver measures what both spend outside the driver; the OpenGL driver (only when
// a display is there) adds what the driver costs at a small window.
#include "alternatingRuns.h"
#include "benchDevices.h"

#include "document/veskSceneManagers.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskParticleSystemSceneNode.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cmath>
#include <string>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 7;
const u32 PARTICLES = 10000;
const u32 LIFE_MS = 1000;
const u32 FRAME_MS = 16;
const u32 WINDOW_WIDTH = 320;
const u32 WINDOW_HEIGHT = 240;
const core::vector3df AREA(20, 2, 20);
const core::vector3df DIRECTION(0, 0.02f, 0);
const core::vector3df GRAVITY(0, -0.01f, 0);
const video::SColor START_COLOR(255, 255, 160, 60);
const core::dimension2df START_SIZE(1, 1);
// The program's particles start at the start size times the length of the node's scale
// diagonal, √3 for an unscaled node; the stock node's start as large, so that both sides fill
// the same pixels. (With equal start sizes the program's would cover about twice the area, and
// a software rasteriser spends most of the OpenGL frame filling them.)
const core::dimension2df STOCK_START_SIZE = START_SIZE * sqrtf(3.f);

//! One emitter of PARTICLES live particles (rate × life) in a scene manager of its own.
class CParticleScene
{
public:
	CParticleScene(IrrlichtDevice* device, bool program) : Device(device), Program(program), Time(1000), Particles(0)
	{
		scene::ISceneManager* deviceManager = device->getSceneManager();
		SceneManager = program ? createVeskSceneManager(device) : deviceManager->createNewSceneManager(false);
		scene::ISceneNode* root = SceneManager->getRootSceneNode();
		const core::vector3df eye(0, 10, -60);
		const u32 perSecond = PARTICLES * 1000 / LIFE_MS;
		if (program)
		{
			CVeskCameraSceneNode* camera = new CVeskCameraSceneNode(root, SceneManager, -1, eye, core::vector3df(0, 0, 0));
			SceneManager->setActiveCamera(camera);
			camera->drop();
			CVeskParticleSystemSceneNode* node = new CVeskParticleSystemSceneNode(root, SceneManager, -1);
			SVeskParticleSettings& s = node->getSettings();
			s.EmittArea = AREA;
			s.Direction = DIRECTION;
			s.MaxAngleDegrees = 20;
			s.MinParticlesPerSecond = s.MaxParticlesPerSecond = s32(perSecond);
			s.MaxParticles = s32(PARTICLES + PARTICLES / 10);
			s.MinLifeTime = s.MaxLifeTime = s32(LIFE_MS);
			s.MinStartColor = s.MaxStartColor = START_COLOR;
			s.MinStartSize = s.MaxStartSize = START_SIZE;
			s.FadeOut = true;
			s.FadeTime = s32(LIFE_MS);
			s.Gravity = true;
			s.GravityAffectingTime = s32(LIFE_MS);
			s.GravityForce = GRAVITY;
			s.ChangeScale = true;
			s.ScaleToX = s.ScaleToY = 2;
			Particles = node;
			node->drop();
			Extension = getSceneExtension(SceneManager);
		}
		else
		{
			SceneManager->addCameraSceneNode(root, eye, core::vector3df(0, 0, 0));
			scene::IParticleSystemSceneNode* node = SceneManager->addParticleSystemSceneNode(false, root);
			scene::IParticleEmitter* emitter = node->createBoxEmitter(core::aabbox3df(-AREA / 2, AREA / 2), DIRECTION,
				perSecond, perSecond, START_COLOR, START_COLOR, LIFE_MS, LIFE_MS, 20, STOCK_START_SIZE,
				STOCK_START_SIZE);
			node->setEmitter(emitter);
			emitter->drop();
			scene::IParticleAffector* fade = node->createFadeOutParticleAffector(video::SColor(0, 0, 0, 0), LIFE_MS);
			node->addAffector(fade);
			fade->drop();
			scene::IParticleAffector* gravity = node->createGravityAffector(GRAVITY, LIFE_MS);
			node->addAffector(gravity);
			gravity->drop();
			scene::IParticleAffector* scale = node->createScaleParticleAffector(core::dimension2df(2, 2));
			node->addAffector(scale);
			scale->drop();
			node->getMaterial(0).Lighting = false;
			node->getMaterial(0).MaterialType = video::EMT_TRANSPARENT_VERTEX_ALPHA;
			Extension = 0;
		}
		// A whole life and a little more, so that the count has settled.
		for (u32 i = 0; i < (LIFE_MS * 3 / 2) / FRAME_MS; ++i)
			drawFrame();
	}

	~CParticleScene() { SceneManager->drop(); }

	void drawFrame()
	{
		Time += FRAME_MS;
		video::IVideoDriver* driver = Device->getVideoDriver();
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		if (Program)
			Extension->drawAll(Time);
		else
		{
			// The stock scene manager animates with the engine timer's time.
			Device->getTimer()->setTime(Time);
			SceneManager->drawAll();
		}
		driver->endScene();
	}

	//! Triangles the driver was given in the last frame: two per particle.
	u32 trianglesLastFrame() const { return Device->getVideoDriver()->getPrimitiveCountDrawn(0); }

private:
	IrrlichtDevice* Device;
	bool Program;
	u32 Time;
	scene::ISceneManager* SceneManager;
	CVeskSceneManagerExtension* Extension;
	CVeskParticleSystemSceneNode* Particles;
};

void drawFrames(benchmark::State& state, IrrlichtDevice* device, bool program)
{
	device->getTimer()->stop();
	CParticleScene scene(device, program);
	const u32 particles = scene.trianglesLastFrame() / 2;
	if (particles < PARTICLES * 9 / 10 || particles > PARTICLES * 11 / 10)
	{
		state.SkipWithError(("not about " + std::to_string(PARTICLES) + " particles: " + std::to_string(particles)).c_str());
		return;
	}
	for (auto _ : state)
		scene.drawFrame();
	state.counters["particles"] = particles;
}

void registerFor(IrrlichtDevice* device, const char* driverName, u32 runs)
{
	registerAlternatingRuns(std::string(driverName) + "/" + std::to_string(PARTICLES), runs,
		[device](benchmark::State& state) { drawFrames(state, device, true); },
		[device](benchmark::State& state) { drawFrames(state, device, false); },
		[](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMicrosecond); });
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, OptionTaker()))
		return 1;
	return runOnNullAndOpenGL(runs, WINDOW_WIDTH, WINDOW_HEIGHT, "at most 1.0", registerFor);
}
