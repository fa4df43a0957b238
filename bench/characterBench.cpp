// Time per frame of 200 characters walking with the program's collision response against the
// stock engine's collision-response animator, over the same level in the same run, program and
// stock runs in turns. Prints the median of each side and program / stock.
//
//   helixpane-bench-characters [--runs=N] [--frames=N] [benchmark options]
//
// The level: a bumpy ground of 48,672 triangles in 16 tiles and 60 boxes standing on it, about
// 50,000 triangles. Each tile and box is a node of its own with an octree selector, gathered in
// the world selector (program) or a stock meta selector (stock). The characters start in a
// grid above the ground and walk 0.1 units per millisecond, each turning slowly on its own
// course, into boxes and over the bumps; a frame moves them all, then animates the scene at
// 16 ms of timer time.
#include "CAlternatingRunsReporter.h"
#include "benchDevices.h"
#include "alternatingRuns.h"
#include "benchLevels.h"
#include "benchOptions.h"

#include "characters/CVeskAnimatorCollisionResponse.h"
#include "document/veskSceneManagers.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskWorldSelector.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 7;
const u32 DEFAULT_FRAMES = 60;
const u32 FRAME_MS = 16;
const u32 CHARACTER_COUNT = 200;
const f32 WALK_SPEED = 0.1f;
const u32 TILES_PER_SIDE = 4;
const u32 CELLS_PER_TILE = 39;
const f32 CELL_SIZE = 4.f;
const u32 BOX_COUNT = 60;
const core::vector3df RADIUS(2.f, 5.f, 2.f);
const core::vector3df TRANSLATION(0.f, 0.f, 0.f);
const f32 SLIDING_VALUE = 0.0005f;

f32 groundHeight(f32 x, f32 z)
{
	return 3.f * std::sin(0.05f * x) * std::cos(0.07f * z);
}

//! One tile of the ground as a mesh of its own, in world coordinates.
scene::SMesh* createTileMesh(u32 tileX, u32 tileZ)
{
	const f32 side = CELL_SIZE * f32(CELLS_PER_TILE * TILES_PER_SIDE);
	return createGroundTileMesh(-0.5f * side + CELL_SIZE * f32(CELLS_PER_TILE * tileX),
		-0.5f * side + CELL_SIZE * f32(CELLS_PER_TILE * tileZ), CELLS_PER_TILE, CELL_SIZE, &groundHeight);
}

//! Where box i stands and how big it is (a cube of that edge).
void boxPlace(u32 i, core::vector3df& position, f32& edge)
{
	const f32 spread = 0.4f * CELL_SIZE * f32(CELLS_PER_TILE * TILES_PER_SIDE);
	const f32 x = std::fmod(f32(i) * 97.f, 2.f * spread) - spread;
	const f32 z = std::fmod(f32(i) * 61.f + 13.f, 2.f * spread) - spread;
	edge = 8.f + f32(i % 5) * 2.f;
	position.set(x, groundHeight(x, z) + 0.25f * edge, z);
}

//! Where character i starts: a grid in the middle of the level, above the ground.
core::vector3df characterStart(u32 i)
{
	const f32 x = (f32(i % 20) - 9.5f) * 20.f;
	const f32 z = (f32(i / 20) - 4.5f) * 20.f;
	return core::vector3df(x, groundHeight(x, z) + 8.f, z);
}

//! The level and its characters in one scene manager of either side.
class CCharacterScene
{
public:
	CCharacterScene(IrrlichtDevice* device, bool program) : Time(1000)
	{
		device->getTimer()->setTime(Time);
		scene::ISceneManager* deviceManager = device->getSceneManager();
		SceneManager = program ? createVeskSceneManager(device) : deviceManager->createNewSceneManager(false);
		CVeskWorldSelector* worldSelector = program ? new CVeskWorldSelector(SceneManager) : 0;
		World = program ? static_cast<scene::IMetaTriangleSelector*>(worldSelector) : SceneManager->createMetaTriangleSelector();

		for (u32 tile = 0; tile < TILES_PER_SIDE * TILES_PER_SIDE; ++tile)
		{
			scene::SMesh* mesh = createTileMesh(tile % TILES_PER_SIDE, tile / TILES_PER_SIDE);
			addWorldNode(program, mesh, core::vector3df(0, 0, 0), 1.f);
			mesh->drop();
		}
		scene::IMesh* cube = deviceManager->getGeometryCreator()->createCubeMesh(core::vector3df(1, 1, 1));
		scene::SMesh* cubeMesh = new scene::SMesh();
		cubeMesh->addMeshBuffer(cube->getMeshBuffer(0));
		cubeMesh->recalculateBoundingBox();
		cube->drop();
		for (u32 i = 0; i < BOX_COUNT; ++i)
		{
			core::vector3df position;
			f32 edge = 0.f;
			boxPlace(i, position, edge);
			addWorldNode(program, cubeMesh, position, edge);
		}
		cubeMesh->drop();

		for (u32 i = 0; i < CHARACTER_COUNT; ++i)
		{
			scene::ISceneNode* character = SceneManager->addEmptySceneNode(0, s32(100 + i));
			character->setPosition(characterStart(i));
			character->updateAbsolutePosition();
			scene::ISceneNodeAnimator* response = program
				? static_cast<scene::ISceneNodeAnimator*>(new scene::CVeskAnimatorCollisionResponse(SceneManager, World,
					character, RADIUS, TRANSLATION, SLIDING_VALUE))
				: SceneManager->createCollisionResponseAnimator(World, character, RADIUS, core::vector3df(0, -10.f, 0),
					TRANSLATION, SLIDING_VALUE);
			character->addAnimator(response);
			response->drop();
			Characters.push_back(character);
		}
		// The first frame binds every behaviour to its node.
		frame(device);
	}
	~CCharacterScene()
	{
		World->removeAllTriangleSelectors();
		World->drop();
		SceneManager->drop();
	}

	//! Walks every character on its course, then animates the scene.
	void frame(IrrlichtDevice* device)
	{
		Time += FRAME_MS;
		device->getTimer()->setTime(Time);
		const f32 step = WALK_SPEED * f32(FRAME_MS);
		for (u32 i = 0; i < Characters.size(); ++i)
		{
			const f32 heading = f32(i) * 2.39996f + f32(Time) * 0.0005f * (i % 2 ? 1.f : -1.f);
			Characters[i]->setPosition(Characters[i]->getPosition() + core::vector3df(std::cos(heading), 0, std::sin(heading)) * step);
		}
		SceneManager->getRootSceneNode()->OnAnimate(Time);
	}
	s32 triangleCount() const { return World->getTriangleCount(); }
	//! How many characters stand no lower than a little under the ground.
	u32 charactersAboveGround() const
	{
		u32 count = 0;
		for (scene::ISceneNode* character : Characters)
		{
			const core::vector3df at = character->getPosition();
			if (at.Y > groundHeight(at.X, at.Z) - 0.5f)
				++count;
		}
		return count;
	}

private:
	void addWorldNode(bool program, scene::SMesh* mesh, const core::vector3df& position, f32 scale)
	{
		scene::ISceneNode* node = 0;
		if (program)
		{
			CVeskMeshSceneNode* meshNode = new CVeskMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1, position);
			meshNode->setOwnMesh(mesh);
			meshNode->setCollision(true);
			node = meshNode;
		}
		else
		{
			node = SceneManager->addMeshSceneNode(mesh, 0, -1, position);
			node->grab();
		}
		node->setScale(core::vector3df(scale, scale, scale));
		node->updateAbsolutePosition();
		if (program)
			static_cast<CVeskWorldSelector*>(World)->addNode(node);
		else
		{
			// The same kind of selector the world selector makes for a mesh of this size.
			scene::ITriangleSelector* selector = mesh->getMeshBuffer(0)->getIndexCount() / 3 < 65
				? SceneManager->createTriangleSelector(mesh, node)
				: SceneManager->createOctreeTriangleSelector(mesh, node, 32);
			World->addTriangleSelector(selector);
			node->setTriangleSelector(selector);
			selector->drop();
		}
		node->drop();
	}

	u32 Time;
	scene::ISceneManager* SceneManager;
	scene::IMetaTriangleSelector* World;
	std::vector<scene::ISceneNode*> Characters;
};

void walk(benchmark::State& state, IrrlichtDevice* device, bool program)
{
	CCharacterScene scene(device, program);
	for (auto _ : state)
		scene.frame(device);
	if (scene.charactersAboveGround() != CHARACTER_COUNT)
		state.SkipWithError("a character fell through the ground");
	state.counters["characters"] = CHARACTER_COUNT;
	state.counters["triangles"] = scene.triangleCount();
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	u32 frames = DEFAULT_FRAMES;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs,
			[&frames](int& count, char** arguments) { return takeNumberOption(count, arguments, "--frames=", 1, 100000, frames); }))
		return 1;

	IrrlichtDevice* device = createBenchDevice(video::EDT_NULL, 800, 600);
	if (!device)
	{
		std::fprintf(stderr, "no null device\n");
		return 1;
	}
	device->getTimer()->stop();
	{
		CCharacterScene program(device, true);
		CCharacterScene stock(device, false);
		if (program.triangleCount() != stock.triangleCount())
		{
			std::fprintf(stderr, "the program's level holds %d triangles, the stock one %d\n", program.triangleCount(),
				stock.triangleCount());
			return 1;
		}
		std::printf("level: %d triangles, %u characters\n", program.triangleCount(), CHARACTER_COUNT);
	}

	registerAlternatingRuns(std::to_string(CHARACTER_COUNT) + " characters", runs,
		[device](benchmark::State& state) { walk(state, device, true); },
		[device](benchmark::State& state) { walk(state, device, false); },
		[frames](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond)->Iterations(frames); });

	CAlternatingRunsReporter reporter("at most 1.2", true);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	device->drop();
	return reporter.hadFailures() ? 1 : 0;
}
