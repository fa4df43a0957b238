#include "demoCharacter.h"

#include "demoMeshes.h"

#include "document/CVeskDocument.h"
#include "scene/CVeskSkinnedMeshData.h"

using namespace irr;

const char* const DEMO_CHARACTER_HAND = "hand_right";

namespace
{

//! The joints, parents before children.
enum E_JOINT
{
	EJ_HIPS,
	EJ_TORSO,
	EJ_HEAD,
	EJ_LEG_LEFT,
	EJ_LEG_RIGHT,
	EJ_ARM_LEFT,
	EJ_ARM_RIGHT,
	EJ_HAND_RIGHT,
	EJ_COUNT
};

struct SJointPlan
{
	const c8* Name;
	s32 Parent;
	//! Where the joint sits in the standing pose, in mesh space.
	core::vector3df Position;
};

const SJointPlan JOINTS[EJ_COUNT] = {
	{ "hips", -1, { 0.f, 0.95f, 0.f } },
	{ "torso", EJ_HIPS, { 0.f, 1.f, 0.f } },
	{ "head", EJ_TORSO, { 0.f, 1.6f, 0.f } },
	{ "leg_left", EJ_HIPS, { 0.13f, 0.95f, 0.f } },
	{ "leg_right", EJ_HIPS, { -0.13f, 0.95f, 0.f } },
	{ "arm_left", EJ_TORSO, { 0.34f, 1.55f, 0.f } },
	{ "arm_right", EJ_TORSO, { -0.34f, 1.55f, 0.f } },
	{ DEMO_CHARACTER_HAND, EJ_ARM_RIGHT, { -0.34f, 0.93f, 0.f } },
};

//! A box of the body, skinned whole to one joint.
struct SBodyPart
{
	E_JOINT Joint;
	core::vector3df Centre;
	core::vector3df HalfSize;
	video::SColor Colour;
};

const video::SColor SHIRT(255, 60, 90, 150);
const video::SColor FIGHTER_SHIRT(255, 170, 50, 40);
const video::SColor TROUSERS(255, 50, 50, 60);
const video::SColor SKIN(255, 200, 150, 120);

//! The shirt's parts take the colour the figure is made with.
const SBodyPart BODY[] = {
	{ EJ_TORSO, { 0.f, 1.3f, 0.f }, { 0.25f, 0.3f, 0.14f }, SHIRT },
	{ EJ_HEAD, { 0.f, 1.77f, 0.f }, { 0.14f, 0.15f, 0.14f }, SKIN },
	{ EJ_LEG_LEFT, { 0.13f, 0.5f, 0.f }, { 0.1f, 0.45f, 0.1f }, TROUSERS },
	{ EJ_LEG_RIGHT, { -0.13f, 0.5f, 0.f }, { 0.1f, 0.45f, 0.1f }, TROUSERS },
	{ EJ_ARM_LEFT, { 0.34f, 1.25f, 0.f }, { 0.07f, 0.3f, 0.07f }, SHIRT },
	{ EJ_ARM_RIGHT, { -0.34f, 1.25f, 0.f }, { 0.07f, 0.3f, 0.07f }, SHIRT },
	{ EJ_HAND_RIGHT, { -0.34f, 0.9f, 0.f }, { 0.06f, 0.06f, 0.06f }, SKIN },
};

//! One key frame of the swinging joints: the turn of each about X in degrees, and how high the
//! hips are above their standing height.
struct SPose
{
	f32 Frame;
	f32 Torso;
	f32 LegLeft;
	f32 LegRight;
	f32 ArmLeft;
	f32 ArmRight;
	f32 HipsRaised;
};

//! Every animation starts and ends on a key, so none borrows from its neighbours. The last key
//! is repeated one frame on, since the engine counts the last key's frame out.
const SPose POSES[] = {
	// stand: breathing
	{ 0.f, 0.f, 0.f, 0.f, 3.f, -3.f, 0.f },
	{ 10.f, 2.f, 0.f, 0.f, -3.f, 3.f, -0.02f },
	{ 20.f, 0.f, 0.f, 0.f, 3.f, -3.f, 0.f },
	// walk: legs and arms swing in turn
	{ 21.f, 3.f, 25.f, -25.f, -20.f, 20.f, 0.f },
	{ 28.f, 3.f, 0.f, 0.f, 0.f, 0.f, 0.04f },
	{ 36.f, 3.f, -25.f, 25.f, 20.f, -20.f, 0.f },
	{ 43.f, 3.f, 0.f, 0.f, 0.f, 0.f, 0.04f },
	{ 51.f, 3.f, 25.f, -25.f, -20.f, 20.f, 0.f },
	// run: wider, leaning forwards
	{ 52.f, 12.f, 45.f, -45.f, -40.f, 40.f, 0.f },
	{ 57.f, 12.f, 0.f, 0.f, 0.f, 0.f, 0.08f },
	{ 62.f, 12.f, -45.f, 45.f, 40.f, -40.f, 0.f },
	{ 67.f, 12.f, 0.f, 0.f, 0.f, 0.f, 0.08f },
	{ 72.f, 12.f, 45.f, -45.f, -40.f, 40.f, 0.f },
	// jump: crouch, arms up, legs tucked
	{ 73.f, 5.f, -30.f, -30.f, -60.f, -60.f, -0.1f },
	{ 80.f, 0.f, -50.f, -50.f, -160.f, -160.f, 0.f },
	{ 88.f, 0.f, -20.f, -20.f, -120.f, -120.f, 0.f },
	{ 89.f, 0.f, -20.f, -20.f, -120.f, -120.f, 0.f },
};

const SVeskAnimationRange ANIMATIONS[] = {
	{ "stand", 0, 20, 0.02f },
	{ "walk", 21, 51, 0.04f },
	{ "run", 52, 72, 0.05f },
	{ "jump", 73, 88, 0.03f },
};

//! A fighter's further moves, after the others. Turns about X lean the torso forwards and swing
//! legs and arms backwards when positive.
const SPose FIGHT_POSES[] = {
	// attack: the right arm thrusts forwards
	{ 90.f, 0.f, 0.f, 0.f, 3.f, -3.f, 0.f },
	{ 96.f, 10.f, -10.f, 10.f, -25.f, -95.f, -0.05f },
	{ 100.f, 10.f, -10.f, 10.f, -25.f, -90.f, -0.05f },
	{ 106.f, 0.f, 0.f, 0.f, 3.f, -3.f, 0.f },
	{ 107.f, 0.f, 0.f, 0.f, 3.f, -3.f, 0.f },
	// die: the knees buckle, the figure sits down and falls on its back
	{ 108.f, 0.f, 0.f, 0.f, 3.f, -3.f, 0.f },
	{ 114.f, 15.f, -45.f, -45.f, -40.f, -40.f, -0.3f },
	{ 122.f, -80.f, -90.f, -90.f, 10.f, 10.f, -0.8f },
	{ 130.f, -80.f, -90.f, -90.f, 10.f, 10.f, -0.8f },
	{ 131.f, -80.f, -90.f, -90.f, 10.f, 10.f, -0.8f },
};

const SVeskAnimationRange FIGHT_ANIMATIONS[] = {
	{ "attack", 90, 106, 0.03f },
	{ "die", 108, 130, 0.03f },
};

core::vector3df offsetFromParent(E_JOINT joint)
{
	const SJointPlan& plan = JOINTS[joint];
	return plan.Position - (plan.Parent >= 0 ? JOINTS[plan.Parent].Position : core::vector3df());
}

//! A joint with keys is placed by its keys alone: it keeps its offset from its parent through
//! a position key beside the turn.
void addTurnKey(scene::ISkinnedMesh* mesh, scene::ISkinnedMesh::SJoint* joints[], E_JOINT joint, f32 frame, f32 degrees)
{
	scene::ISkinnedMesh::SRotationKey* turn = mesh->addRotationKey(joints[joint]);
	turn->frame = frame;
	turn->rotation.set(degrees * core::DEGTORAD, 0.f, 0.f);
	scene::ISkinnedMesh::SPositionKey* place = mesh->addPositionKey(joints[joint]);
	place->frame = frame;
	place->position = offsetFromParent(joint);
}

void addBodyPart(scene::ISkinnedMesh* mesh, scene::ISkinnedMesh::SJoint* joint, const SBodyPart& part,
	video::ITexture* texture, video::SColor shirt)
{
	scene::SMeshBuffer box;
	addBoxFaces(&box, part.HalfSize, 1.f, part.Centre.Y - part.HalfSize.Y, part.Colour == SHIRT ? shirt : part.Colour);
	const u32 bufferIndex = mesh->getMeshBuffers().size();
	scene::SSkinMeshBuffer* buffer = mesh->addMeshBuffer();
	for (u32 i = 0; i < box.Vertices.size(); ++i)
	{
		video::S3DVertex vertex = box.Vertices[i];
		vertex.Pos.X += part.Centre.X;
		vertex.Pos.Z += part.Centre.Z;
		buffer->Vertices_Standard.push_back(vertex);
		scene::ISkinnedMesh::SWeight* weight = mesh->addWeight(joint);
		weight->buffer_id = u16(bufferIndex);
		weight->vertex_id = i;
		weight->strength = 1.f;
	}
	buffer->Indices = box.Indices;
	buffer->Material.setTexture(0, texture);
	buffer->recalculateBoundingBox();
}

void addPose(scene::ISkinnedMesh* mesh, scene::ISkinnedMesh::SJoint* joints[], const SPose& pose)
{
	scene::ISkinnedMesh::SPositionKey* hips = mesh->addPositionKey(joints[EJ_HIPS]);
	hips->frame = pose.Frame;
	hips->position = JOINTS[EJ_HIPS].Position + core::vector3df(0.f, pose.HipsRaised, 0.f);
	addTurnKey(mesh, joints, EJ_TORSO, pose.Frame, pose.Torso);
	addTurnKey(mesh, joints, EJ_LEG_LEFT, pose.Frame, pose.LegLeft);
	addTurnKey(mesh, joints, EJ_LEG_RIGHT, pose.Frame, pose.LegRight);
	addTurnKey(mesh, joints, EJ_ARM_LEFT, pose.Frame, pose.ArmLeft);
	addTurnKey(mesh, joints, EJ_ARM_RIGHT, pose.Frame, pose.ArmRight);
}

//! The figure in the shirt colour; a fighter also attacks and dies.
scene::ISkinnedMesh* createFigure(scene::ISceneManager* sceneManager, video::ITexture* texture, video::SColor shirt,
	bool fighter)
{
	scene::ISkinnedMesh* mesh = sceneManager->createSkinnedMesh();
	scene::ISkinnedMesh::SJoint* joints[EJ_COUNT];
	for (u32 j = 0; j < EJ_COUNT; ++j)
	{
		const SJointPlan& plan = JOINTS[j];
		joints[j] = mesh->addJoint(plan.Parent >= 0 ? joints[plan.Parent] : 0);
		joints[j]->Name = plan.Name;
		joints[j]->LocalMatrix.setTranslation(offsetFromParent(E_JOINT(j)));
	}
	for (const SBodyPart& part : BODY)
		addBodyPart(mesh, joints[part.Joint], part, texture, shirt);

	for (const SPose& pose : POSES)
		addPose(mesh, joints, pose);
	if (fighter)
		for (const SPose& pose : FIGHT_POSES)
			addPose(mesh, joints, pose);
	mesh->finalize();

	CVeskSkinnedMeshData* data = new CVeskSkinnedMeshData();
	data->Flags = CVeskSkinnedMeshData::FLAG_COLLISION_BOX;
	data->AnimationSpeed = 0.03f;
	data->CollisionBox = core::aabbox3df(-0.4f, 0.f, -0.3f, 0.4f, 1.92f, 0.3f);
	for (const SVeskAnimationRange& animation : ANIMATIONS)
		data->Ranges.push_back(animation);
	if (fighter)
		for (const SVeskAnimationRange& animation : FIGHT_ANIMATIONS)
			data->Ranges.push_back(animation);
	CVeskSkinnedMeshData::attach(mesh, data);
	data->drop();
	return mesh;
}

} // end anonymous namespace

scene::ISkinnedMesh* createDemoCharacterMesh(scene::ISceneManager* sceneManager, video::ITexture* texture)
{
	return createFigure(sceneManager, texture, SHIRT, false);
}

scene::ISkinnedMesh* createDemoFighterMesh(scene::ISceneManager* sceneManager, video::ITexture* texture)
{
	return createFigure(sceneManager, texture, FIGHTER_SHIRT, true);
}

void embedDemoCharacter(CVeskDocument* document, const char* name, video::ITexture* texture)
{
	scene::ISkinnedMesh* mesh = createDemoCharacterMesh(document->getDevice()->getSceneManager(), texture);
	embedSkinnedMesh(document, name, mesh);
	CVeskSkinnedMeshData::detach(mesh);
	mesh->drop();
}
