// Time per frame of 500 game characters that patrol a level of about 20,000 triangles and chase
// and shoot at 20 players walking through it, and the share of that time spent in line-of-sight
// tests. Prints the median over the runs.
//
//   helixpane-bench-gameai [--runs=N] [--frames=N]
//
// The level: a bumpy ground of 20,000 triangles in 4 tiles and 60 boxes standing on it. The
// enemies are cubes patrolling around their homes, 80 units of activation radius, with a direct
// shot of 100 units (no damage) as their attack, so that every target found is looked at; the
// players are cubes that the benchmark walks in circles. A frame moves the players and animates
// the scene at 16 ms of timer time.
//
// Line of sight: the enemies' world is a selector that notes every ray asked of it and hands
// the query on to the level's world selector (the shots clip against a player's world, which
// notes nothing). After the frames are timed, the noted rays are
// cast again against the level alone and timed: that time over the frames' time is the share.
#include "benchDevices.h"
#include "benchLevels.h"
#include "benchOptions.h"

#include "actions/CHXActionHandler.h"
#include "document/veskSceneManagers.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "player/CEdrixServices.h"
#include "scene/CVeskMeshSceneNode.h"
#include "scene/CVeskWorldSelector.h"

#include <irrlicht.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace irr;
using scene::CVeskAnimatorGameAI;

namespace
{

const u32 DEFAULT_RUNS = 5;
const u32 DEFAULT_FRAMES = 300;
const u32 WARM_UP_FRAMES = 60;
const u32 FRAME_MS = 16;
const u32 ENEMY_COUNT = 500;
const u32 PLAYER_COUNT = 20;
const u32 TILES_PER_SIDE = 2;
const u32 CELLS_PER_TILE = 50;
const f32 CELL_SIZE = 8.f;
const u32 BOX_COUNT = 60;
const f32 CHARACTER_EDGE = 10.f;
const f32 PLAYER_SPEED = 0.05f;

typedef std::chrono::steady_clock Clock;

f32 groundHeight(f32 x, f32 z)
{
	return 2.f * std::sin(0.03f * x) * std::cos(0.04f * z);
}

f32 levelSide()
{
	return CELL_SIZE * f32(CELLS_PER_TILE * TILES_PER_SIDE);
}

//! One tile of the ground as a mesh of its own, in world coordinates.
scene::SMesh* createTileMesh(u32 tileX, u32 tileZ)
{
	return createGroundTileMesh(-0.5f * levelSide() + CELL_SIZE * f32(CELLS_PER_TILE * tileX),
		-0.5f * levelSide() + CELL_SIZE * f32(CELLS_PER_TILE * tileZ), CELLS_PER_TILE, CELL_SIZE, &groundHeight);
}

//! A point of a grid of count places over the level, standing on the ground.
core::vector3df gridPlace(u32 i, u32 count, f32 height)
{
	const u32 perRow = u32(std::ceil(std::sqrt(f32(count))));
	const f32 spacing = 0.9f * levelSide() / f32(perRow);
	const f32 x = (f32(i % perRow) - 0.5f * f32(perRow - 1)) * spacing;
	const f32 z = (f32(i / perRow) - 0.5f * f32(perRow - 1)) * spacing;
	return core::vector3df(x, groundHeight(x, z) + height, z);
}

//! The level's world, noting every ray the characters cast into it.
class CRayNotingSelector : public scene::ITriangleSelector
{
public:
	explicit CRayNotingSelector(scene::ITriangleSelector* world) : World(world) { World->grab(); }
	~CRayNotingSelector() override { World->drop(); }

	s32 getTriangleCount() const override { return World->getTriangleCount(); }
	void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
		const core::matrix4* transform = 0) const override
	{
		World->getTriangles(triangles, arraySize, outTriangleCount, transform);
	}
	void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3d<f32>& box,
		const core::matrix4* transform = 0) const override
	{
		World->getTriangles(triangles, arraySize, outTriangleCount, box, transform);
	}
	void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3d<f32>& line,
		const core::matrix4* transform = 0) const override
	{
		Rays.push_back(line);
		World->getTriangles(triangles, arraySize, outTriangleCount, line, transform);
	}
	scene::ISceneNode* getSceneNodeForTriangle(u32 triangleIndex) const override
	{
		return World->getSceneNodeForTriangle(triangleIndex);
	}
	u32 getSelectorCount() const override { return World->getSelectorCount(); }
	scene::ITriangleSelector* getSelector(u32 index) override { return World->getSelector(index); }
	const scene::ITriangleSelector* getSelector(u32 index) const override { return World->getSelector(index); }

	mutable std::vector<core::line3df> Rays;

private:
	scene::ITriangleSelector* World;
};

class CGameScene
{
public:
	explicit CGameScene(IrrlichtDevice* device) : Device(device), Time(1000)
	{
		Device->getTimer()->stop();
		Device->getTimer()->setTime(Time);
		SceneManager = createVeskSceneManager(device);
		World = new CVeskWorldSelector(SceneManager);
		for (u32 tile = 0; tile < TILES_PER_SIDE * TILES_PER_SIDE; ++tile)
		{
			scene::SMesh* mesh = createTileMesh(tile % TILES_PER_SIDE, tile / TILES_PER_SIDE);
			addMeshNode(mesh, core::vector3df(0, 0, 0), 1.f, true);
			mesh->drop();
		}
		scene::IMesh* cube = device->getSceneManager()->getGeometryCreator()->createCubeMesh(core::vector3df(1, 1, 1));
		CubeMesh = new scene::SMesh();
		CubeMesh->addMeshBuffer(cube->getMeshBuffer(0));
		CubeMesh->recalculateBoundingBox();
		cube->drop();
		for (u32 i = 0; i < BOX_COUNT; ++i)
		{
			const f32 edge = 12.f + f32(i % 5) * 4.f;
			addMeshNode(CubeMesh, gridPlace(i * 7 % BOX_COUNT, BOX_COUNT, 0.4f * edge) + core::vector3df(23, 0, 17), edge, true);
		}
		Rays = new CRayNotingSelector(World);
		for (u32 i = 0; i < PLAYER_COUNT; ++i)
			Players.push_back(addCharacter(gridPlace(i, PLAYER_COUNT, CHARACTER_EDGE), "player", "", CVeskAnimatorGameAI::EM_PLAYER));
		for (u32 i = 0; i < ENEMY_COUNT; ++i)
			addCharacter(gridPlace(i, ENEMY_COUNT, CHARACTER_EDGE), "enemy", "player", CVeskAnimatorGameAI::EM_PATROL);
		frame();
	}
	~CGameScene()
	{
		Rays->drop();
		World->removeAllTriangleSelectors();
		World->drop();
		CubeMesh->drop();
		SceneManager->drop();
	}

	void frame()
	{
		Time += FRAME_MS;
		Device->getTimer()->setTime(Time);
		for (u32 i = 0; i < Players.size(); ++i)
		{
			const f32 heading = f32(i) * 2.39996f + f32(Time) * 0.0004f;
			core::vector3df at = Players[i]->getPosition() + core::vector3df(std::cos(heading), 0, std::sin(heading)) * PLAYER_SPEED * f32(FRAME_MS);
			at.Y = groundHeight(at.X, at.Z) + CHARACTER_EDGE;
			Players[i]->setPosition(at);
		}
		SceneManager->getRootSceneNode()->OnAnimate(Time);
	}
	//! Casts the noted rays again against the level; answers the seconds it took.
	f64 castNotedRaysAgain() const
	{
		scene::ISceneCollisionManager* collision = SceneManager->getSceneCollisionManager();
		const Clock::time_point start = Clock::now();
		for (const core::line3df& ray : Rays->Rays)
		{
			core::vector3df hit;
			core::triangle3df triangle;
			scene::ISceneNode* hitNode = 0;
			collision->getCollisionPoint(ray, World, hit, triangle, hitNode);
		}
		return std::chrono::duration<f64>(Clock::now() - start).count();
	}
	void forgetRays() { Rays->Rays.clear(); }
	size_t rayCount() const { return Rays->Rays.size(); }
	s32 triangleCount() const { return World->getTriangleCount(); }
	//! How many enemies are in each state.
	void countStates(u32 (&counts)[4]) const
	{
		std::fill(counts, counts + 4, 0u);
		for (CVeskAnimatorGameAI* enemy : Enemies)
			++counts[enemy->getState()];
	}

private:
	void addMeshNode(scene::SMesh* mesh, const core::vector3df& position, f32 scale, bool world)
	{
		CVeskMeshSceneNode* node = new CVeskMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1, position);
		node->setOwnMesh(mesh);
		node->setCollision(world);
		node->setScale(core::vector3df(scale, scale, scale));
		node->updateAbsolutePosition();
		if (world)
			World->addNode(node);
		node->drop();
	}
	scene::ISceneNode* addCharacter(const core::vector3df& position, const c8* tags, const c8* attacks, s32 mode)
	{
		CVeskMeshSceneNode* node = new CVeskMeshSceneNode(SceneManager->getRootSceneNode(), SceneManager, -1, position);
		node->setOwnMesh(CubeMesh);
		node->setCollision(false);
		node->setScale(core::vector3df(CHARACTER_EDGE, CHARACTER_EDGE, CHARACTER_EDGE));
		node->updateAbsolutePosition();
		CVeskAnimatorGameAI* ai = new CVeskAnimatorGameAI(SceneManager);
		ai->setMode(mode);
		ai->setTags(tags);
		ai->setAttacksActorsWithTags(attacks);
		ai->setActivationRadius(80.f);
		ai->setPatrolWaitTimeMs(2000);
		ai->setHealth(1000000);
		CHXActionShoot* shot = new CHXActionShoot();
		shot->setDamage(0);
		shot->setWeaponRange(100.f);
		CHXActionHandler* attack = new CHXActionHandler();
		attack->addAction(shot);
		shot->drop();
		ai->setActions(CVeskAnimatorGameAI::EAL_ATTACK, attack);
		attack->drop();
		// The shots clip their lines against the first actor's world, a player's: only the
		// enemies' sight is noted.
		ai->setWorldSelector(mode == CVeskAnimatorGameAI::EM_PLAYER ? static_cast<scene::ITriangleSelector*>(World) : Rays);
		node->addAnimator(ai);
		if (mode != CVeskAnimatorGameAI::EM_PLAYER)
			Enemies.push_back(ai);
		ai->drop();
		node->drop();
		return node;
	}

	IrrlichtDevice* Device;
	u32 Time;
	scene::ISceneManager* SceneManager;
	CVeskWorldSelector* World;
	CRayNotingSelector* Rays;
	scene::SMesh* CubeMesh;
	std::vector<scene::ISceneNode*> Players;
	std::vector<CVeskAnimatorGameAI*> Enemies;
};

f64 median(std::vector<f64> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = DEFAULT_RUNS;
	u32 frames = DEFAULT_FRAMES;
	if (!takeNumberOption(argc, argv, "--runs=", 1, 1000, runs) || !takeNumberOption(argc, argv, "--frames=", 1, 100000, frames))
		return 1;
	if (argc > 1)
	{
		std::fprintf(stderr, "unknown option %s\n", argv[1]);
		return 1;
	}
	IrrlichtDevice* device = createBenchDevice(video::EDT_NULL, 800, 600);
	if (!device)
	{
		std::fprintf(stderr, "no null device\n");
		return 1;
	}
	// The characters read the engine timer and its random generator through the services.
	CEdrixServices* services = new CEdrixServices(device);
	device->getRandomizer()->reset(1);

	std::vector<f64> msPerFrame;
	std::vector<f64> sightShares;
	std::vector<f64> raysPerFrame;
	u32 states[4] = { 0, 0, 0, 0 };
	s32 triangles = 0;
	for (u32 run = 0; run < runs; ++run)
	{
		CGameScene scene(device);
		triangles = scene.triangleCount();
		for (u32 i = 0; i < WARM_UP_FRAMES; ++i)
			scene.frame();
		scene.forgetRays();
		const Clock::time_point start = Clock::now();
		for (u32 i = 0; i < frames; ++i)
			scene.frame();
		const f64 seconds = std::chrono::duration<f64>(Clock::now() - start).count();
		msPerFrame.push_back(seconds * 1000.0 / f64(frames));
		sightShares.push_back(scene.castNotedRaysAgain() / seconds);
		raysPerFrame.push_back(f64(scene.rayCount()) / f64(frames));
		scene.countStates(states);
	}
	std::printf("%u enemies patrolling and chasing %u players, %d triangles, %u frames of %u ms, %u runs\n", ENEMY_COUNT,
		PLAYER_COUNT, triangles, frames, FRAME_MS, runs);
	std::printf("%.3f ms per frame (median); line of sight %.1f %% of it, %.1f rays per frame\n", median(msPerFrame),
		100.0 * median(sightShares), median(raysPerFrame));
	std::printf("at the end: %u idle, %u moving, %u attacking, %u dead\n", states[0], states[1], states[2], states[3]);
	services->drop();
	device->drop();
	return 0;
}
