// The walking and the orbiting camera driven by a stopped timer and synthetic input.
#include "behaviours/CVeskAnimatorCameraFPS.h"
#include "behaviours/CVeskAnimatorCameraModelViewer.h"
#include "format/CVeskDeserializer.h"
#include "document/CVeskDocument.h"
#include "format/veskTypeCodes.h"
#include "format/CVeskSerializer.h"
#include "behaviours/CVeskEventBehaviourList.h"
#include "render/CVeskSceneManagerExtension.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskCameraSceneNode.h"
#include "scene/CVeskScene.h"
#include "tests/support/behaviourFixtures.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;
using scene::CVeskAnimatorCameraFPS;
using scene::CVeskAnimatorCameraModelViewer;

namespace
{

class CameraBehaviours : public ::testing::Test
{
protected:
	// Each test starts from a stopped timer, a fresh Vesk scene manager, a test cursor and an
	// active camera at the origin. Its target (0, 0, 100) makes the look direction start as (0, 0,
	// 1), which every direction check below compares against.
	void SetUp() override
	{
		Device = hxtest::createNullDevice();
		ASSERT_NE(Device, nullptr);
		// With the timer stopped, time moves only when frameAt sets it. The time a behaviour sees
		// between two frames is then exactly the difference of the two arguments, which is what
		// lets the tests expect exact distances.
		Device->getTimer()->stop();
		SceneManager = createVeskSceneManager(Device);
		Extension = getSceneExtension(SceneManager);
		Cursor = new hxtest::CTestCursorControl();
		Camera = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 1,
			core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
		// The root scene node, as parent, holds its own reference, so the camera lives as long as
		// the scene does. The fixture keeps only a borrowed pointer.
		Camera->drop();
		SceneManager->setActiveCamera(Camera);
	}
	void TearDown() override
	{
		// Released in the reverse order of creation: the scene manager was made from the device,
		// so the device goes last.
		Cursor->drop();
		SceneManager->drop();
		Device->drop();
	}

	// Hands the behaviour to the camera and gives up the creator's reference, so the camera is its
	// only owner. The returned pointer is borrowed and goes stale once the camera loses its
	// behaviours, as after removeAnimators.
	template <class T>
	T* attach(T* behaviour)
	{
		Camera->addAnimator(behaviour);
		behaviour->drop();
		return behaviour;
	}

	// Sets the absolute time and draws the scene at it. Behaviours work on the time passed since
	// the frame before, so frameAt(1000) then frameAt(1100) is one 100 ms frame, and a test's
	// first call only fixes the starting time.
	void frameAt(u32 timeMs)
	{
		Device->getTimer()->setTime(timeMs);
		Extension->drawAll(Device->getTimer()->getTime());
	}
	// Answers whether some behaviour consumed the event. Several tests check it to see whether a
	// click or wheel event would still reach other behaviours.
	bool post(const SEvent& event) { return getEventBehaviourList(SceneManager)->postEventFromUser(event); }
	void key(EKEY_CODE code, bool down) { post(hxtest::keyEvent(code, down)); }
	// The relative position is set before the move is posted, so the behaviour finds the new spot
	// when it handles the event. With re-centring, the travel is the offset from (0.5, 0.5): 0.6
	// gives 0.1 to the right.
	void moveCursor(f32 x, f32 y)
	{
		Cursor->Relative.set(x, y);
		post(hxtest::mouseEvent(EMIE_MOUSE_MOVED));
	}
	// Uses the absolute position, which follows a setPosition only once it is updated, by a drawn
	// frame or by updateAbsolutePosition as the case loop below does.
	core::vector3df lookDirection() const
	{
		core::vector3df direction = Camera->getTarget() - Camera->getAbsolutePosition();
		return direction.normalize();
	}

	IrrlichtDevice* Device = 0;
	scene::ISceneManager* SceneManager = 0;
	CVeskSceneManagerExtension* Extension = 0;
	hxtest::CTestCursorControl* Cursor = 0;
	CVeskCameraSceneNode* Camera = 0;
};

void expectNear(const core::vector3df& actual, const core::vector3df& expected, f32 tolerance = 0.001f)
{
	EXPECT_NEAR(actual.X, expected.X, tolerance);
	EXPECT_NEAR(actual.Y, expected.Y, tolerance);
	EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// Collects the exact bytes writeBinary produces, so two behaviours compare equal only if every
// stored property matches.
std::vector<u8> payloadOf(IVeskSerializationSupport* behaviour)
{
	return hxtest::writtenBytes([&](CVeskSerializer* w) { behaviour->writeBinary(w); });
}

//! Reads bytes into the behaviour and answers what it writes back.
std::vector<u8> readAndWriteBack(IVeskSerializationSupport* behaviour, const std::vector<u8>& bytes)
{
	io::IReadFile* file = hxtest::createReadFileFromBytes(bytes);
	CVeskDeserializer* reader = new CVeskDeserializer(file, 0);
	file->drop();
	behaviour->readBinary(reader);
	// Checks that readBinary consumed every byte. A reader that stops early fails here even when
	// the bytes written back happen to match.
	EXPECT_TRUE(reader->isAtEnd());
	reader->drop();
	return payloadOf(behaviour);
}

} // end anonymous namespace

TEST_F(CameraBehaviours, WalkingKeysMoveAtOneSpeedStraightAndDiagonalAndLongFramesAreCut)
{
	// The default move speed is 0.1 units per ms, so the 100 ms frame from 1000 to 1100 carries
	// the camera 10 along its +Z facing.
	attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor));
	frameAt(1000);
	key(KEY_UP, true);
	frameAt(1100);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 10));

	// A two-second pause moves as far as a 150 ms frame.
	frameAt(3100);
	// The 2000 ms gap counts as 150 ms, adding 0.1 × 150 = 15 to the earlier 10.
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 25));

	// A strafes left while UP is still down. The diagonal step stays 10 long, not 10 × 1.414, so
	// the combined direction is held to one speed, with X negative and Z positive.
	key(KEY_KEY_A, true);
	frameAt(3200);
	const core::vector3df step = Camera->getPosition() - core::vector3df(0, 0, 25);
	EXPECT_NEAR(step.getLength(), 10.f, 0.001f);
	EXPECT_LT(step.X, 0.f);
	EXPECT_GT(step.Z, 0.f);

	// Both directions of one axis cancel.
	key(KEY_UP, false);
	key(KEY_KEY_A, false);
	// W is a second forward key besides UP, and DOWN walks backward, so these two sum to no
	// movement over the 100 ms frame.
	key(KEY_KEY_W, true);
	key(KEY_DOWN, true);
	const core::vector3df before = Camera->getPosition();
	frameAt(3300);
	expectNear(Camera->getPosition(), before);
	// The camera looks where it walks.
	expectNear(lookDirection(), core::vector3df(0, 0, 1));
}

TEST_F(CameraBehaviours, MouseLookTurnsByTheCursorsTravelRecentresItAndStopsAtTheVerticalLimit)
{
	attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor));
	// An off-centre cursor before the first frame is only taken up: the first frame re-centres it
	// without turning the camera.
	Cursor->Relative.set(0.2f, 0.7f);
	frameAt(1000);
	EXPECT_EQ(Cursor->Relative, core::position2df(0.5f, 0.5f));
	expectNear(lookDirection(), core::vector3df(0, 0, 1));

	moveCursor(0.6f, 0.5f);
	frameAt(1016);
	EXPECT_EQ(Cursor->Relative, core::position2df(0.5f, 0.5f));
	// 0.1 of horizontal travel turns the camera 30 degrees to the right: (sin 30°, 0, cos 30°) =
	// (0.5, 0, 0.866).
	expectNear(lookDirection(), core::vector3df(0.5f, 0.f, 0.8660254f));

	// At that rate 0.4 of travel down would pitch 120 degrees, but pitch stops at 88. Moving the
	// cursor down looks down, so Y is negative.
	moveCursor(0.5f, 0.9f);
	frameAt(1032);
	const f32 pitch = asinf(fabsf(lookDirection().Y)) * core::RADTODEG;
	EXPECT_NEAR(pitch, 88.f, 0.05f);
	EXPECT_LT(lookDirection().Y, 0.f);
}

TEST_F(CameraBehaviours, LookingOnlyWithTheButtonDownTellsClicksFromDrags)
{
	CVeskAnimatorCameraFPS* fps = attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor));
	// In this mode, travel without the button neither turns the camera nor re-centres the cursor,
	// which stays at 0.7.
	fps->setLookOnlyWhenMouseDown(true);
	frameAt(1000);
	moveCursor(0.7f, 0.5f);
	frameAt(1016);
	expectNear(lookDirection(), core::vector3df(0, 0, 1));
	EXPECT_EQ(Cursor->Relative, core::position2df(0.7f, 0.5f));

	// A click without movement reaches the behaviours behind the camera.
	EXPECT_TRUE(post(hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN)));
	// The press is consumed, but with no movement in between the release is not, so a plain click
	// still passes on.
	EXPECT_FALSE(post(hxtest::mouseEvent(EMIE_LMOUSE_LEFT_UP)));

	// A drag over several frames turns the camera and is consumed as a whole.
	EXPECT_TRUE(post(hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN)));
	// Both moves set the cursor to the same spot. Across the two held frames the test expects 30
	// degrees of yaw in all, and the release is consumed because a drag happened.
	moveCursor(0.8f, 0.55f);
	frameAt(1032);
	moveCursor(0.8f, 0.55f);
	frameAt(1048);
	EXPECT_TRUE(post(hxtest::mouseEvent(EMIE_LMOUSE_LEFT_UP)));
	const core::vector3df turned = lookDirection();
	EXPECT_NEAR(atan2f(turned.X, turned.Z) * core::RADTODEG, 30.f, 0.05f);
}

TEST_F(CameraBehaviours, JumpKeyJumpsOncePerPressAndOnlyWhileNotFalling)
{
	// The last constructor argument, 4, is the jump speed that the test response records for each
	// jump.
	attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor, 0, 0, false, 300.f, 0.1f, 4.f));
	hxtest::CTestCollisionResponse* response = attach(new hxtest::CTestCollisionResponse());
	u32 t = 1000;
	frameAt(t);
	key(KEY_SPACE, true);
	// Space held over three frames yields a single jump: a held key jumps once per press.
	for (int i = 0; i < 3; ++i)
		frameAt(t += 16);
	EXPECT_EQ(response->Jumps, (std::vector<f32>{ 4.f }));

	key(KEY_SPACE, false);
	frameAt(t += 16);
	// While the response reports falling, a fresh press starts no jump. Once falling ends, the
	// still-held press jumps on the next frame without being pressed again.
	response->Falling = true;
	key(KEY_SPACE, true);
	frameAt(t += 16);
	EXPECT_EQ(response->Jumps.size(), 1u);
	response->Falling = false;
	frameAt(t += 16);
	EXPECT_EQ(response->Jumps.size(), 2u);
}

TEST_F(CameraBehaviours, SmoothMovingGlidesOnAndComesToRest)
{
	CVeskAnimatorCameraFPS* fps = attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor));
	fps->setMsToSlowDown(250);
	frameAt(1000);
	key(KEY_UP, true);
	frameAt(1100);
	key(KEY_UP, false);
	std::vector<f32> steps;
	f32 last = Camera->getPosition().Z;
	for (u32 t = 1150; t <= 1500; t += 50)
	{
		frameAt(t);
		steps.push_back(Camera->getPosition().Z - last);
		last = Camera->getPosition().Z;
	}
	// Half the last speed (0.1 per ms) fading linearly over 250 ms, then rest.
	ASSERT_EQ(steps.size(), 8u);
	// The first 50 ms after release move at half of 0.1 per ms, scaled by (250 − 50) / 250 = 0.8,
	// giving 2 units. The fourth step, ending 200 ms after release, is scaled by 0.2, and from 250
	// ms on the steps are zero.
	EXPECT_NEAR(steps[0], 0.05f * 50 * 0.8f, 0.001f);
	EXPECT_NEAR(steps[3], 0.05f * 50 * 0.2f, 0.001f);
	for (size_t i = 1; i < 4; ++i)
		EXPECT_LT(steps[i], steps[i - 1]);
	for (size_t i = 4; i < steps.size(); ++i)
		EXPECT_FLOAT_EQ(steps[i], 0.f);
}

TEST_F(CameraBehaviours, WalkingWithoutFlyingStaysLevelAndWorksWithoutACursor)
{
	// A null cursor is accepted: the keys still walk the camera, and mouse look has nothing to
	// read.
	CVeskAnimatorCameraFPS* fps = attach(new CVeskAnimatorCameraFPS(SceneManager, 0));
	fps->setVerticalMovement(false);
	// This target pitches the view 45 degrees down. With vertical movement off, W still moves 10
	// straight along Z with no drop in Y, and the view stays pitched at Y of about −0.707.
	Camera->setTarget(core::vector3df(0, -100, 100));
	frameAt(1000);
	key(KEY_KEY_W, true);
	frameAt(1100);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 10));
	EXPECT_LT(lookDirection().Y, -0.7f);
}

TEST_F(CameraBehaviours, WalkingCameraDoesNothingWhileAnotherCameraIsActive)
{
	attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor));
	CVeskCameraSceneNode* other = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 2);
	other->drop();
	SceneManager->setActiveCamera(other);
	Cursor->Relative.set(0.9f, 0.9f);
	// The key goes straight to the camera's OnEvent, past the event list. Even so, while another
	// camera is active, neither the key nor the cursor at (0.9, 0.9) has any effect: no move and
	// no re-centring.
	Camera->OnEvent(hxtest::keyEvent(KEY_UP, true));
	frameAt(1000);
	frameAt(1100);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 0));
	EXPECT_EQ(Cursor->Relative, core::position2df(0.9f, 0.9f));
}

TEST_F(CameraBehaviours, MouseCamerasComingBackAfterBeingAwayTakeUpTheCursorWhereItIs)
{
	// The three ways the camera misses frames: another camera is active, another scene is drawn
	// instead, or the camera is hidden.
	enum EAway
	{
		ANOTHER_CAMERA,
		ANOTHER_SCENE,
		HIDDEN
	};
	struct SCase
	{
		bool modelViewer;
		bool lookOnlyWhenMouseDown;
		EAway away;
	};
	const SCase cases[] = {
		{ false, false, ANOTHER_CAMERA },
		{ false, false, ANOTHER_SCENE },
		{ false, false, HIDDEN },
		{ false, true, ANOTHER_SCENE },
		{ true, false, ANOTHER_SCENE },
		{ true, false, HIDDEN },
		{ true, true, ANOTHER_CAMERA },
	};
	CVeskCameraSceneNode* other = new CVeskCameraSceneNode(SceneManager->getRootSceneNode(), SceneManager, 2);
	other->drop();
	// A second scene manager on the same device. Drawing it advances time for its own scene only,
	// so this camera skips those frames.
	scene::ISceneManager* elsewhere = createVeskSceneManager(Device);
	u32 t = 1000;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "model viewer " << c.modelViewer << ", look only with the button down "
			<< c.lookOnlyWhenMouseDown << ", away " << c.away);
		// Each case starts from a fresh behaviour and a reset pose. updateAbsolutePosition lets
		// lookDirection see the reset position before any frame is drawn.
		Camera->removeAnimators();
		Camera->setPosition(core::vector3df(0, 0, -100));
		Camera->setTarget(core::vector3df(0, 0, 0));
		Camera->updateAbsolutePosition();
		if (c.modelViewer)
		{
			CVeskAnimatorCameraModelViewer* viewer = attach(new CVeskAnimatorCameraModelViewer(SceneManager, Cursor));
			viewer->setLookOnlyWhenMouseDown(c.lookOnlyWhenMouseDown);
			// Sliding off stops the viewer from drifting after the last travel, so an unchanged
			// position can be checked exactly.
			viewer->setSliding(false, 500.f);
		}
		else
			attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor))->setLookOnlyWhenMouseDown(c.lookOnlyWhenMouseDown);
		Cursor->Relative.set(0.5f, 0.5f);
		frameAt(t += 10);
		// A key and the button go down; their release goes elsewhere while the camera is away.
		key(KEY_UP, true);
		post(hxtest::mouseEvent(EMIE_LMOUSE_PRESSED_DOWN));
		frameAt(t += 10);
		const core::vector3df position = Camera->getPosition();
		const core::vector3df direction = lookDirection();

		switch (c.away)
		{
		case ANOTHER_CAMERA:
			SceneManager->setActiveCamera(other);
			frameAt(t += 10);
			SceneManager->setActiveCamera(Camera);
			break;
		case ANOTHER_SCENE:
			for (int i = 0; i < 3; ++i)
				getSceneExtension(elsewhere)->drawAll(t += 10);
			break;
		case HIDDEN:
			Camera->setVisible(false);
			frameAt(t += 10);
			Camera->setVisible(true);
			break;
		}
		// The cursor jumps to (0.9, 0.8) while the camera is away. On return the camera must
		// neither move nor turn, so the held key, the held button and the cursor's jump all count
		// for nothing.
		Cursor->Relative.set(0.9f, 0.8f);
		frameAt(t += 10);
		expectNear(Camera->getPosition(), position);
		expectNear(lookDirection(), direction);
		if (!c.lookOnlyWhenMouseDown)
		{
			// Where looking needs no button, the return frame re-centres the cursor instead of
			// turning by the 0.4 and 0.3 offsets.
			EXPECT_EQ(Cursor->Relative, core::position2df(0.5f, 0.5f));
			// Travel from there on turns it as ever.
			moveCursor(0.6f, 0.5f);
			frameAt(t += 10);
			// The sum covers both kinds of camera: the walking one turns in place, the orbiting
			// one moves round its target.
			EXPECT_GT((lookDirection() - direction).getLength() + (Camera->getPosition() - position).getLength(), 0.1f);
		}
	}
	elsewhere->drop();
}

TEST_F(CameraBehaviours, RestartForgetsHeldKeysAndTheLastFrameAndCloneStartsAfresh)
{
	// getRotateSpeed reads back the 200, and 0.3 is the move speed per ms, so a 10 ms frame
	// carries the camera 3.
	CVeskAnimatorCameraFPS* fps = attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor, 0, 0, true, 200.f, 0.3f, 6.f));
	fps->setMsToSlowDown(100);
	fps->setLookOnlyWhenMouseDown(true);
	frameAt(1000);
	key(KEY_UP, true);
	frameAt(1010);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 3));

	// A second restart in a row must change nothing. Afterwards the held UP is forgotten and the
	// gap from 1010 to 5000 is not taken as a frame, so at 5010 the camera is still at Z 3.
	fps->restart();
	fps->restart();
	frameAt(5000);
	frameAt(5010);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 3));

	// UP goes down for the original just before cloning, so the clone standing still shows that
	// held keys are not copied.
	key(KEY_UP, true);
	scene::ISceneNodeAnimator* clone = fps->createClone(Camera);
	EXPECT_EQ(payloadOf(dynamic_cast<IVeskSerializationSupport*>(clone)), payloadOf(fps));
	CVeskAnimatorCameraFPS* cloned = static_cast<CVeskAnimatorCameraFPS*>(clone);
	EXPECT_FLOAT_EQ(cloned->getRotateSpeed(), 200.f);
	EXPECT_EQ(cloned->getCamKeyMap().size(), fps->getCamKeyMap().size());
	// This drops the camera's reference to fps, its only owner since attach, so fps is not touched
	// after this point.
	Camera->removeAnimators();
	Camera->addAnimator(clone);
	clone->drop();
	// The clone holds no key: it stands still until a key of its own goes down.
	frameAt(6000);
	frameAt(6010);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 3));
}

TEST_F(CameraBehaviours, EngineKeyMapsReplaceTheMapWithTheirWalkingAndJumpingKeys)
{
	CVeskAnimatorCameraFPS* fps = attach(new CVeskAnimatorCameraFPS(SceneManager, Cursor));
	SKeyMap map[] = { SKeyMap(EKA_MOVE_FORWARD, KEY_KEY_I), SKeyMap(EKA_CROUCH, KEY_KEY_C), SKeyMap(EKA_JUMP_UP, KEY_KEY_J) };
	fps->setKeyMap(map, 3);
	ASSERT_EQ(fps->getKeyMap().size(), 2u);
	EXPECT_EQ(fps->getKeyMap()[1].KeyCode, KEY_KEY_J);
	frameAt(1000);
	key(KEY_UP, true);
	frameAt(1100);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 0));
	key(KEY_KEY_I, true);
	frameAt(1200);
	expectNear(Camera->getPosition(), core::vector3df(0, 0, 10));
}

TEST_F(CameraBehaviours, OrbitKeepsTheRadiusAroundTheTarget)
{
	Camera->setPosition(core::vector3df(0, 0, -100));
	Camera->setTarget(core::vector3df(0, 0, 0));
	CVeskAnimatorCameraModelViewer* viewer = attach(new CVeskAnimatorCameraModelViewer(SceneManager, Cursor));
	viewer->setLookOnlyWhenMouseDown(false);
	viewer->setSliding(false, 500.f);
	frameAt(1000);
	EXPECT_EQ(Cursor->Relative, core::position2df(0.5f, 0.5f));
	moveCursor(0.6f, 0.5f);
	frameAt(1010);
	EXPECT_NEAR(Camera->getPosition().getLength(), 100.f, 0.01f);
	// 0.1 of horizontal travel carries the camera more than 10 sideways round the target, keeping
	// the radius and re-centring the cursor.
	EXPECT_GT(Camera->getPosition().X, 10.f);
	EXPECT_EQ(Cursor->Relative, core::position2df(0.5f, 0.5f));

	// Without movement (and without inertia) the camera stays.
	const core::vector3df resting = Camera->getPosition();
	frameAt(1020);
	expectNear(Camera->getPosition(), resting);

	// Up and over, but never across the pole.
	for (u32 t = 1030; t < 1400; t += 10)
	{
		// Each frame asks for 0.4 down, which over 37 frames would go far past the pole, yet Y
		// stays under the radius of 100.
		moveCursor(0.5f, 0.9f);
		frameAt(t);
	}
	EXPECT_NEAR(Camera->getPosition().getLength(), 100.f, 0.01f);
	EXPECT_LT(Camera->getPosition().Y, 100.f);
}

TEST_F(CameraBehaviours, OrbitWithoutVerticalMovementKeepsItsFirstHeightAndInertiaFadesOut)
{
	Camera->setPosition(core::vector3df(0, 30, -100));
	Camera->setTarget(core::vector3df(0, 0, 0));
	CVeskAnimatorCameraModelViewer* viewer = attach(new CVeskAnimatorCameraModelViewer(SceneManager, Cursor));
	viewer->setLookOnlyWhenMouseDown(false);
	viewer->setVerticalMovement(false);
	// Radius 50 replaces the starting distance of about 104.4, √(30² + 100²). The first frame
	// pulls the camera in to 50 while keeping height 30.
	viewer->setRadius(50.f);
	frameAt(1000);
	const f32 height = Camera->getPosition().Y;
	EXPECT_FLOAT_EQ(height, 30.f);
	EXPECT_NEAR(Camera->getPosition().getLength(), 50.f, 0.01f);
	// With vertical movement off, the 0.4 of vertical travel is ignored and only the 0.05 of
	// horizontal travel orbits. Sliding is not switched off here, so the motion goes on after the
	// cursor stops.
	moveCursor(0.55f, 0.9f);
	frameAt(1010);
	EXPECT_FLOAT_EQ(Camera->getPosition().Y, height);
	core::vector3df last = Camera->getPosition();
	u32 t = 1010;
	f32 previousStep = 1e9f;
	for (int i = 0; i < 5; ++i)
	{
		frameAt(t += 10);
		const f32 step = (Camera->getPosition() - last).getLength();
		EXPECT_GT(step, 0.f);
		EXPECT_LT(step, previousStep);
		previousStep = step;
		last = Camera->getPosition();
	}
	// 2000 ms of frames with no input bring the glide to rest, with height and radius unchanged.
	for (int i = 0; i < 200; ++i)
		frameAt(t += 10);
	last = Camera->getPosition();
	frameAt(t += 10);
	expectNear(Camera->getPosition(), last);
	EXPECT_FLOAT_EQ(Camera->getPosition().Y, height);
	EXPECT_NEAR(Camera->getPosition().getLength(), 50.f, 0.01f);
}

TEST_F(CameraBehaviours, OrbitWithoutVerticalMovementStartingHigherThanTheRadiusStillCircles)
{
	struct SCase
	{
		core::vector3df start;
		f32 expectedHeight;
	};
	// Radius 100 around (0, 10, 0): the highest height with a circle of a tenth of the radius
	// left is 99.5 above or below the target.
	const SCase cases[] = {
		{ { 0, 310, -100 }, 10 + 99.4987f },
		{ { 40, 10 + 100, 0 }, 10 + 99.4987f },
		{ { 0, 510, 0 }, 10 + 99.4987f },
		{ { 30, -400, 30 }, 10 - 99.4987f },
		{ { 0, 70, -300 }, 70 },
	};
	// 100² − 10² = 99.4987², so a height of 99.4987 from the target leaves a circle of radius 10.
	// The last case starts 60 above the target, below that limit, so it keeps its height of 70.
	const core::vector3df target(0, 10, 0);
	for (const SCase& c : cases)
	{
		Camera->removeAnimators();
		Camera->setPosition(c.start);
		Camera->setTarget(target);
		Camera->updateAbsolutePosition();
		CVeskAnimatorCameraModelViewer* viewer = attach(new CVeskAnimatorCameraModelViewer(SceneManager, Cursor));
		viewer->setLookOnlyWhenMouseDown(false);
		viewer->setVerticalMovement(false);
		viewer->setSliding(false, 500.f);
		viewer->setRadius(100.f);
		frameAt(1000);
		const core::vector3df first = Camera->getPosition();
		EXPECT_NEAR(first.Y, c.expectedHeight, 0.01f) << c.start.Y;
		EXPECT_NEAR((first - target).getLength(), 100.f, 0.01f) << c.start.Y;

		// A quarter turn of mouse travel carries it round the target at that height.
		f32 turned = 0.f;
		core::vector3df last = first;
		// Nineteen frames of 0.01 travel to the left. turned adds up the angles between successive
		// horizontal positions, and the clamp keeps rounding from pushing the cosine past ±1
		// inside acosf.
		for (u32 t = 1010; t < 1200; t += 10)
		{
			moveCursor(0.49f, 0.5f);
			frameAt(t);
			const core::vector3df now = Camera->getPosition();
			EXPECT_NEAR(now.Y, c.expectedHeight, 0.01f) << c.start.Y;
			EXPECT_NEAR((now - target).getLength(), 100.f, 0.01f) << c.start.Y;
			const core::vector2df from(last.X, last.Z), to(now.X, now.Z);
			turned += acosf(core::clamp(from.dotProduct(to) / (from.getLength() * to.getLength()), -1.f, 1.f));
			last = now;
		}
		EXPECT_GT(turned * core::RADTODEG, 90.f) << c.start.Y;
	}
}

TEST_F(CameraBehaviours, WheelZoomsTowardTheWantedFieldOfViewWithinTheLimits)
{
	CVeskAnimatorCameraModelViewer* viewer = attach(new CVeskAnimatorCameraModelViewer(SceneManager, Cursor));
	// Zooming is off until setZooming, so the wheel is not consumed.
	EXPECT_FALSE(post(hxtest::mouseEvent(EMIE_MOUSE_WHEEL, -1.f)));
	viewer->setZooming(true, 20.f, 100.f, 1.6f);
	Camera->setFOV(72.f * core::DEGTORAD);
	frameAt(1000);
	// Fifty notches toward narrowing ask for more than the 52 degrees from 72 down to the lower
	// limit of 20, so the limit must stop the zoom.
	for (int i = 0; i < 50; ++i)
		EXPECT_TRUE(post(hxtest::mouseEvent(EMIE_MOUSE_WHEEL, -1.f)));
	f32 fov = Camera->getFOV() * core::RADTODEG;
	for (u32 t = 1016; t < 2000; t += 16)
	{
		frameAt(t);
		const f32 now = Camera->getFOV() * core::RADTODEG;
		EXPECT_GE(now, 20.f - 0.001f);
		// While the view is more than one 1.6 degree step above the limit, each 16 ms frame must
		// narrow by at least that step. Nearer the limit the last step may be shorter.
		if (fov - 20.f > 1.6f + 0.001f)
			EXPECT_GE(fov - now, 1.6f - 0.001f);
		fov = now;
	}
	EXPECT_NEAR(fov, 20.f, 1.6f);
}

TEST(CameraBehaviourPayloads, EveryFlagCombinationIsWrittenBackAsRead)
{
	struct Case
	{
		bool modelViewer;
		std::function<void(CVeskSerializer*)> fill;
	};
	// The cases vary the written integer and how many values follow it. Each payload must be read
	// to its end and written back byte for byte.
	const Case cases[] = {
		{ false, [](CVeskSerializer* w) { w->writeFloat(80.f); w->writeFloat(0.2f); w->writeFloat(150.f); w->writeFloat(3.f); w->writeBool(true); w->writeInt(0); } },
		{ false, [](CVeskSerializer* w) { w->writeFloat(88.f); w->writeFloat(0.1f); w->writeFloat(300.f); w->writeFloat(4.f); w->writeBool(false); w->writeInt(7); w->writeInt(250); } },
		{ false, [](CVeskSerializer* w) { w->writeFloat(45.f); w->writeFloat(1.f); w->writeFloat(10.f); w->writeFloat(0.f); w->writeBool(false); w->writeInt(4); } },
		{ true, [](CVeskSerializer* w) { w->writeFloat(100.f); w->writeFloat(300.f); w->writeBool(false); w->writeInt(0); } },
		{ true, [](CVeskSerializer* w) { w->writeFloat(25.f); w->writeFloat(120.f); w->writeBool(true); w->writeInt(3); w->writeFloat(700.f); } },
		{ true, [](CVeskSerializer* w) { w->writeFloat(60.f); w->writeFloat(90.f); w->writeBool(false); w->writeInt(7); w->writeFloat(400.f); w->writeFloat(10.f); w->writeFloat(80.f); w->writeFloat(2.f); } },
		{ true, [](CVeskSerializer* w) { w->writeFloat(60.f); w->writeFloat(90.f); w->writeBool(false); w->writeInt(4); w->writeFloat(15.f); w->writeFloat(95.f); w->writeFloat(3.f); } },
	};
	for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
	{
		const std::vector<u8> bytes = hxtest::writtenBytes(cases[i].fill);
		// Made without a scene manager or cursor: reading, writing and cloning need neither.
		scene::ISceneNodeAnimator* behaviour = cases[i].modelViewer
			? static_cast<scene::ISceneNodeAnimator*>(new CVeskAnimatorCameraModelViewer(0, 0))
			: static_cast<scene::ISceneNodeAnimator*>(new CVeskAnimatorCameraFPS(0, 0));
		EXPECT_EQ(readAndWriteBack(dynamic_cast<IVeskSerializationSupport*>(behaviour), bytes), bytes) << "case " << i;
		// A clone carries every stored property.
		scene::ISceneNodeAnimator* clone = behaviour->createClone(0);
		EXPECT_EQ(payloadOf(dynamic_cast<IVeskSerializationSupport*>(clone)), bytes) << "case " << i;
		clone->drop();
		behaviour->drop();
	}
}

TEST(CameraBehaviourPayloads, AttributesCarryTheEditorProperties)
{
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes();
	CVeskAnimatorCameraFPS* fps = new CVeskAnimatorCameraFPS(0, 0);
	// Only some attributes are given. The ones left out keep their values, such as the 250 read
	// back below for MsToSlowDown.
	attributes->addFloat("MoveSpeed", 0.5f);
	attributes->addBool("CanFly", false);
	attributes->addBool("SmoothMoving", true);
	fps->deserializeAttributes(attributes);
	EXPECT_FLOAT_EQ(fps->getMoveSpeed(), 0.5f);
	attributes->clear();
	fps->serializeAttributes(attributes);
	EXPECT_FALSE(attributes->getAttributeAsBool("CanFly"));
	EXPECT_EQ(attributes->getAttributeAsInt("MsToSlowDown"), 250);
	fps->drop();

	CVeskAnimatorCameraModelViewer* viewer = new CVeskAnimatorCameraModelViewer(0, 0);
	attributes->clear();
	attributes->addFloat("Radius", 12.f);
	attributes->addBool("VerticalMovementAllowed", false);
	viewer->deserializeAttributes(attributes);
	EXPECT_FLOAT_EQ(viewer->getRadius(), 12.f);
	attributes->clear();
	viewer->serializeAttributes(attributes);
	EXPECT_FALSE(attributes->getAttributeAsBool("VerticalMovementAllowed"));
	// Never given, LookOnlyWhenMouseDown still reads back as true.
	EXPECT_TRUE(attributes->getAttributeAsBool("LookOnlyWhenMouseDown"));
	viewer->drop();
	attributes->drop();
	device->drop();
}

TEST(DemoCameras, CourtyardWalksGalleryOrbitsYardFollowsAndArenaWalksWithCollision)
{
	hxtest::TempFolder folder;
	const std::string path = folder.file("demo.vesk");
	// Both paths are wrapped in single quotes so that spaces in them survive the shell. The demo
	// program must write the document and exit with 0.
	ASSERT_EQ(hxtest::runCommand("'" + hxtest::builtProgram("helixpane-demo-document") + "' '" + path + "'"), 0);
	IrrlichtDevice* device = hxtest::createNullDevice();
	ASSERT_NE(device, nullptr);
	CVeskDocument* document = 0;
	ASSERT_EQ(hxtest::loadDocument(device, hxtest::readWholeFile(path), document), 0);
	ASSERT_EQ(document->getSceneCount(), 5);
	// The fifth, the intro, only shows a movie: the player gives it a default camera.
	EXPECT_EQ(document->getScene(4)->findActiveCamera(), nullptr);
	// The arena's camera also collides, is the player's game character and shoots on F and the
	// left mouse button.
	const std::vector<s32> expected[] = { { EVBT_CAMERA_FPS }, { EVBT_CAMERA_MODEL_VIEWER }, { EVBT_3RD_PERSON_CAMERA },
		{ EVBT_CAMERA_FPS, EVBT_COLLISION_RESPONSE, EVBT_GAME_AI, EVBT_ON_KEY_PRESS, EVBT_ON_KEY_PRESS } };
	// Only the first four scenes are checked, since the fifth has no camera.
	for (s32 i = 0; i < 4; ++i)
	{
		scene::ICameraSceneNode* camera = document->getScene(i)->findActiveCamera();
		ASSERT_NE(camera, nullptr) << i;
		std::vector<s32> types;
		for (scene::ISceneNodeAnimator* behaviour : camera->getAnimators())
			types.push_back(s32(behaviour->getType()));
		EXPECT_EQ(types, expected[i]) << i;
	}
	document->drop();
	device->drop();
}
