/*
 * Moves a camera on a sphere of fixed radius around its target, steered by the mouse. animateNode
 * turns cursor travel into a rotation per axis and adds the slide inertia to it. It pushes the
 * position sideways and, if allowed, upward, eases the field of view toward the wheel's zoom
 * target, and then projects the result back onto the orbit with onOrbit. OnEvent only feeds the
 * mouse tracker and the zoom target; all movement happens in animateNode. The settings are stored
 * in two ways: as a flag-dependent binary stream, which readBinary must read in the same order
 * writeBinary writes it, and as named attributes.
 */
#include "behaviours/CVeskAnimatorCameraModelViewer.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "scene/CVeskCameraSceneNode.h"

#include <IAttributes.h>
#include <ICursorControl.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

namespace irr
{
namespace scene
{

namespace
{

// Threshold below which a rotation, velocity or squared length counts as zero.
const f32 TINY = 0.000001f;
//! Marks a height not yet taken; no document places a camera there.
const f32 HEIGHT_NOT_TAKEN = -66666.f;
// Line segments in each of the three circles that drawAnimation draws.
const u32 ORBIT_SEGMENTS = 16;
//! Without vertical movement the camera orbits at its first height, but a circle must be left
//! to orbit on: a height at or beyond the radius is brought to where the circle around the
//! target's vertical keeps this share of the radius.
const f32 LEAST_CIRCLE_SHARE = 0.1f;
//! Where a camera that starts straight above or below its target begins its circle: in front
//! of the target, as the engine's cameras look along +Z.
const core::vector3df START_OF_CIRCLE(0.f, 0.f, -1.f);

// A null scene manager counts as not an editor, so the camera still animates.
bool isEditorHost(ISceneManager* sceneManager)
{
	return sceneManager && sceneManager->getParameters()->getAttributeAsBool(IRR_SCENE_MANAGER_IS_EDITOR);
}

} // end anonymous namespace

CVeskAnimatorCameraModelViewer::CVeskAnimatorCameraModelViewer(ISceneManager* sceneManager,
	gui::ICursorControl* cursorControl, f32 rotateSpeed)
	: CursorControl(cursorControl), RotateSpeed(rotateSpeed), Radius(100.f), LastAnimationTime(0),
	  SlideAfterMovementEnd(true), SlidingSpeed(500.f), AllowZooming(false), MinZoom(20.f), MaxZoom(100.f),
	  ZoomSpeed(1.6f), NoVerticalMovement(false), ZoomTarget(90.f), FirstUpdate(true), WasInactive(true),
	  LookOnlyWhenMouseDown(true), SlideVelocity(0.f, 0.f), LockedHeight(HEIGHT_NOT_TAKEN),
	  SceneManager(sceneManager)
{
	// The grab here is matched by the drop in the destructor; clones grab the same cursor control
	// again.
	if (CursorControl)
		CursorControl->grab();
}

CVeskAnimatorCameraModelViewer::~CVeskAnimatorCameraModelViewer()
{
	if (CursorControl)
		CursorControl->drop();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorCameraModelViewer::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_CAMERA_MODEL_VIEWER);
}

void CVeskAnimatorCameraModelViewer::setSliding(bool slide, f32 speed)
{
	SlideAfterMovementEnd = slide;
	SlidingSpeed = speed;
}

void CVeskAnimatorCameraModelViewer::setZooming(bool allow, f32 minZoom, f32 maxZoom, f32 zoomSpeed)
{
	AllowZooming = allow;
	MinZoom = minZoom;
	MaxZoom = maxZoom;
	ZoomSpeed = zoomSpeed;
}

bool CVeskAnimatorCameraModelViewer::OnEvent(const SEvent& event)
{
	if (event.EventType != EET_MOUSE_INPUT_EVENT)
		return false;
	bool consumed = false;
	// Buttons and movement go to the tracker first; when it reports that it took the event, its
	// own consumed answer is returned and the wheel is not looked at.
	if (Mouse.onMouseEvent(event, CursorControl, LookOnlyWhenMouseDown, consumed))
		return consumed;
	switch (event.MouseInput.Event)
	{
	case EMIE_MOUSE_WHEEL:
		if (!AllowZooming)
			return false;
		// The wheel moves only the target, in degrees of field of view; zoom() eases towards it
		// each frame. Example: target 90, wheel +1, ZoomSpeed 1.6 gives 91.6, clamped to [MinZoom,
		// MaxZoom].
		ZoomTarget = core::clamp(ZoomTarget + event.MouseInput.Wheel * ZoomSpeed, MinZoom, MaxZoom);
		return true;
	default:
		return false;
	}
}

// Callers call this only when CursorControl is set. The centre is read back from the cursor
// control, not assumed to be 0.5, so the comparison in animateNode matches what
// getRelativePosition later reports.
void CVeskAnimatorCameraModelViewer::recentreCursor()
{
	CursorControl->setPosition(0.5f, 0.5f);
	CenterCursor = CursorControl->getRelativePosition();
	Mouse.CursorPos = CenterCursor;
}

void CVeskAnimatorCameraModelViewer::slide(f32& rotation, f32& velocity, u32 timeDiff)
{
	// While the mouse turns, the velocity only records the motion. Example: rotation 0.02 at
	// SlidingSpeed 500 stores velocity 0.01, and the rotation is left unchanged.
	if (fabsf(rotation) > TINY)
	{
		velocity = rotation * SlidingSpeed / 1000.f;
		return;
	}
	// Once the mouse stops, this frame turns by the stored velocity, which then shrinks by a tenth
	// and by timeDiff/SlidingSpeed toward zero without changing sign. Example: 0.01 becomes 0.009,
	// and after 16 ms the decay of 0.032 takes it to 0.
	rotation = velocity;
	velocity *= 0.9f;
	const f32 decay = f32(timeDiff) / SlidingSpeed;
	if (velocity > 0.f)
		velocity = core::max_(velocity - decay, 0.f);
	else if (velocity < 0.f)
		velocity = core::min_(velocity + decay, 0.f);
}

void CVeskAnimatorCameraModelViewer::zoom(ICameraSceneNode* camera)
{
	// The engine keeps the field of view in radians; the zoom settings and ZoomTarget are in
	// degrees.
	f32 fov = camera->getFOV() * core::RADTODEG;
	// The target is clamped again here because setZooming or deserialization may have narrowed the
	// bounds after the wheel set it.
	ZoomTarget = core::clamp(ZoomTarget, MinZoom, MaxZoom);
	// The step is an eighth of the remaining gap, but never less than ZoomSpeed. Example: fov 45,
	// target 90 gives step 5.625 and a new fov of 50.625.
	const f32 step = core::max_(ZoomSpeed, fabsf(ZoomTarget - fov) * 0.125f);
	if (fov < ZoomTarget && fov < MaxZoom - step)
		fov = core::min_(fov + step, MaxZoom);
	if (fov > MinZoom + step && fov > ZoomTarget)
		fov = core::max_(fov - step, MinZoom);
	camera->setFOV(fov * core::DEGTORAD);
}

void CVeskAnimatorCameraModelViewer::animateNode(ISceneNode* node, u32 timeMs)
{
	CVeskCameraSceneNode* camera = dynamic_cast<CVeskCameraSceneNode*>(node);
	// Only the program's camera node is moved, and nothing moves while an editor hosts the scene.
	if (!camera || isEditorHost(SceneManager))
		return;
	// A camera without a scene manager, or not its scene's active camera, reads no mouse input but
	// still orbits and slides.
	const bool inactive = !camera->getSceneManager() || camera->getSceneManager()->getActiveCamera() != camera;

	if (FirstUpdate)
	{
		// The first frame seeds the clock so its timeDiff is 0, and it refreshes the absolute
		// position that dir below is computed from.
		camera->updateAbsolutePosition();
		LastAnimationTime = timeMs;
		FirstUpdate = false;
	}
	// Away, as another scene's or hidden, it missed the cursor's travel as much as when inactive.
	const bool comesBack = !inactive && Mouse.comesBack(camera->getSceneManager());
	if (!inactive && (WasInactive || comesBack))
	{
		// On becoming active again, the tracker restarts so that cursor travel made elsewhere does
		// not become a jump; with a hidden cursor, it is also put back in the centre.
		Mouse.restart(CursorControl);
		if (CursorControl && !LookOnlyWhenMouseDown)
			recentreCursor();
	}
	WasInactive = inactive;

	// Unsigned subtraction keeps the difference correct when the millisecond timer wraps.
	const u32 timeDiff = timeMs - LastAnimationTime;
	LastAnimationTime = timeMs;

	core::vector3df pos = camera->getPosition();
	const core::vector3df target = camera->getTarget();
	const core::vector3df dir = target - camera->getAbsolutePosition();

	core::vector2df rot(0.f, 0.f);
	if (!inactive && CursorControl)
	{
		Mouse.CursorPos = CursorControl->getRelativePosition();
		if (!LookOnlyWhenMouseDown && Mouse.CursorPos != CenterCursor)
		{
			// Free look uses the cursor's offset from the centre, then recentres it. Example:
			// RotateSpeed 300 and cursor X 0.51 give rot.X = -3.
			rot.set(RotateSpeed * (0.5f - Mouse.CursorPos.X), RotateSpeed * (0.5f - Mouse.CursorPos.Y));
			recentreCursor();
		}
		else if (LookOnlyWhenMouseDown && Mouse.LeftButtonDown)
		{
			// Dragging uses the travel since the last frame, and MouseDownPos is moved on so the
			// next frame measures only new travel. Example: RotateSpeed 300 and 0.01 to the right
			// give rot.X = 0.0384.
			rot.X = RotateSpeed * (Mouse.MouseDownPos.X - Mouse.CursorPos.X) * -640.f / 50000.f;
			rot.Y = RotateSpeed * (Mouse.MouseDownPos.Y - Mouse.CursorPos.Y) * -480.f / 50000.f;
			Mouse.MouseDownPos = Mouse.CursorPos;
		}
	}

	// slide divides by SlidingSpeed, so a speed near zero skips it and the orbit stops with the
	// mouse.
	if (SlideAfterMovementEnd && fabsf(SlidingSpeed) > TINY)
	{
		slide(rot.X, SlideVelocity.X, timeDiff);
		slide(rot.Y, SlideVelocity.Y, timeDiff);
	}

	// The horizontal direction across the view; zeroing Y keeps a sideways turn level. The step is
	// a chord, which onOrbit pulls back to the radius.
	core::vector3df side = dir.crossProduct(camera->getUpVector());
	side.Y = 0.f;
	side.normalize();
	if (fabsf(rot.X) > TINY)
		pos += side * f32(timeDiff) * rot.X;

	if (!NoVerticalMovement)
	{
		if (fabsf(rot.Y) > TINY)
		{
			core::vector3df up = camera->getUpVector();
			up.normalize();
			// A vertical step is taken only if both the current and the raised position lie
			// farther than this from the target (10 for Radius 100).
			const f32 limit = Radius / 10.f;
			const core::vector3df raised = pos + up * f32(timeDiff) * rot.Y;
			// The camera never passes over the target's pole.
			if ((pos - target).getLength() > limit && (raised - target).getLength() > limit)
				pos = raised;
		}
	}
	else
	{
		// The first frame without vertical movement fixes the height; nothing in this class resets
		// it afterwards, and clones start with it untaken.
		if (core::equals(LockedHeight, HEIGHT_NOT_TAKEN, TINY))
			LockedHeight = pos.Y;
		pos.Y = LockedHeight;
	}

	if (AllowZooming)
		zoom(camera);

	// Every path ends here, so the camera is always put back on the orbit even when it did not
	// turn.
	camera->setPosition(onOrbit(pos, target));
}

core::vector3df CVeskAnimatorCameraModelViewer::onOrbit(const core::vector3df& pos, const core::vector3df& target) const
{
	core::vector3df offset = pos - target;
	if (!NoVerticalMovement)
		return target + offset.normalize() * Radius;
	// The locked height stays exact where the orbit can have it: only the horizontal distance
	// makes up the radius.
	const f32 highest = fabsf(Radius) * sqrtf(1.f - LEAST_CIRCLE_SHARE * LEAST_CIRCLE_SHARE);
	const f32 height = core::clamp(offset.Y, -highest, highest);
	offset.Y = 0.f;
	// With no horizontal offset (straight above or below), there is no direction to scale, so a
	// fixed one is used.
	if (offset.getLengthSQ() < TINY)
		offset = START_OF_CIRCLE;
	// Height 30 on Radius 100 gives a horizontal distance of sqrt(9100), about 95.4, so the camera
	// lies exactly at the radius.
	const f32 horizontal = sqrtf(core::max_(Radius * Radius - height * height, 0.f));
	return target + offset.normalize() * horizontal + core::vector3df(0.f, height, 0.f);
}

ISceneNodeAnimator* CVeskAnimatorCameraModelViewer::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// Only the settings are copied; zoom target, slide velocity, locked height and first-frame
	// state start fresh in the clone.
	CVeskAnimatorCameraModelViewer* clone = new CVeskAnimatorCameraModelViewer(newManager ? newManager : SceneManager,
		CursorControl, RotateSpeed);
	clone->Radius = Radius;
	clone->SlideAfterMovementEnd = SlideAfterMovementEnd;
	clone->SlidingSpeed = SlidingSpeed;
	clone->AllowZooming = AllowZooming;
	clone->MinZoom = MinZoom;
	clone->MaxZoom = MaxZoom;
	clone->ZoomSpeed = ZoomSpeed;
	clone->NoVerticalMovement = NoVerticalMovement;
	clone->LookOnlyWhenMouseDown = LookOnlyWhenMouseDown;
	return clone;
}

void CVeskAnimatorCameraModelViewer::writeBinary(CVeskSerializer* writer)
{
	writer->writeFloat(Radius);
	writer->writeFloat(RotateSpeed);
	writer->writeBool(NoVerticalMovement);
	// Example: look only with the mouse down, sliding on, zooming off gives flags 3, followed by
	// one float (SlidingSpeed).
	s32 flags = 0;
	if (LookOnlyWhenMouseDown)
		flags |= FLAG_LOOK_ONLY_WHEN_MOUSE_DOWN;
	if (SlideAfterMovementEnd)
		flags |= FLAG_SLIDE_AFTER_MOVEMENT_END;
	if (AllowZooming)
		flags |= FLAG_ALLOW_ZOOMING;
	writer->writeInt(flags);
	// Optional values are written only when their flag is set, so the stream's length depends on
	// the flags.
	if (SlideAfterMovementEnd)
		writer->writeFloat(SlidingSpeed);
	if (AllowZooming)
	{
		writer->writeFloat(MinZoom);
		writer->writeFloat(MaxZoom);
		writer->writeFloat(ZoomSpeed);
	}
}

void CVeskAnimatorCameraModelViewer::readBinary(CVeskDeserializer* reader)
{
	Radius = reader->readFloat();
	RotateSpeed = reader->readFloat();
	NoVerticalMovement = reader->readBool();
	// The flags decide which optional floats follow; values not in the stream keep their current
	// settings.
	const s32 flags = reader->readInt();
	LookOnlyWhenMouseDown = (flags & FLAG_LOOK_ONLY_WHEN_MOUSE_DOWN) != 0;
	SlideAfterMovementEnd = (flags & FLAG_SLIDE_AFTER_MOVEMENT_END) != 0;
	AllowZooming = (flags & FLAG_ALLOW_ZOOMING) != 0;
	if (SlideAfterMovementEnd)
		SlidingSpeed = reader->readFloat();
	if (AllowZooming)
	{
		MinZoom = reader->readFloat();
		MaxZoom = reader->readFloat();
		ZoomSpeed = reader->readFloat();
	}
}

void CVeskAnimatorCameraModelViewer::drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour)
{
	// Any camera can be drawn, not only the kind animateNode moves.
	ICameraSceneNode* camera = dynamic_cast<ICameraSceneNode*>(node);
	if (!driver || !camera)
		return;
	const core::vector3df centre = camera->getTarget();
	// The circles are given in world coordinates around the target, so the world transform is
	// reset.
	driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
	for (u32 plane = 0; plane < 3; ++plane)
		for (u32 i = 0; i < ORBIT_SEGMENTS; ++i)
		{
			const f32 a = 2.f * core::PI * f32(i) / f32(ORBIT_SEGMENTS);
			const f32 b = 2.f * core::PI * f32(i + 1) / f32(ORBIT_SEGMENTS);
			core::vector3df from, to;
			// Plane 0 is XZ, plane 1 is XY and plane 2 is YZ, each a circle of Radius around the
			// target.
			if (plane == 0)
			{
				from.set(cosf(a), 0.f, sinf(a));
				to.set(cosf(b), 0.f, sinf(b));
			}
			else if (plane == 1)
			{
				from.set(cosf(a), sinf(a), 0.f);
				to.set(cosf(b), sinf(b), 0.f);
			}
			else
			{
				from.set(0.f, cosf(a), sinf(a));
				to.set(0.f, cosf(b), sinf(b));
			}
			driver->draw3DLine(centre + from * Radius, centre + to * Radius, colour);
		}
}

void CVeskAnimatorCameraModelViewer::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	// Unlike the binary form, every value is written whatever the flags are.
	out->addFloat("RotateSpeed", RotateSpeed);
	out->addFloat("Radius", Radius);
	// The attribute stores the positive sense, so it is the inverse of NoVerticalMovement.
	out->addBool("VerticalMovementAllowed", !NoVerticalMovement);
	out->addBool("LookOnlyWhenMouseDown", LookOnlyWhenMouseDown);
	out->addBool("SlideAfterMovementEnd", SlideAfterMovementEnd);
	out->addFloat("SlidingSpeed", SlidingSpeed);
	out->addBool("AllowZooming", AllowZooming);
	out->addFloat("MinZoom", MinZoom);
	out->addFloat("MaxZoom", MaxZoom);
	out->addFloat("ZoomSpeed", ZoomSpeed);
}

void CVeskAnimatorCameraModelViewer::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	// Only attributes that are present change a setting; the others keep their values.
	if (in->existsAttribute("RotateSpeed"))
		RotateSpeed = in->getAttributeAsFloat("RotateSpeed");
	if (in->existsAttribute("Radius"))
		Radius = in->getAttributeAsFloat("Radius");
	if (in->existsAttribute("VerticalMovementAllowed"))
		NoVerticalMovement = !in->getAttributeAsBool("VerticalMovementAllowed");
	if (in->existsAttribute("LookOnlyWhenMouseDown"))
		LookOnlyWhenMouseDown = in->getAttributeAsBool("LookOnlyWhenMouseDown");
	if (in->existsAttribute("SlideAfterMovementEnd"))
		SlideAfterMovementEnd = in->getAttributeAsBool("SlideAfterMovementEnd");
	if (in->existsAttribute("SlidingSpeed"))
		SlidingSpeed = in->getAttributeAsFloat("SlidingSpeed");
	if (in->existsAttribute("AllowZooming"))
		AllowZooming = in->getAttributeAsBool("AllowZooming");
	if (in->existsAttribute("MinZoom"))
		MinZoom = in->getAttributeAsFloat("MinZoom");
	if (in->existsAttribute("MaxZoom"))
		MaxZoom = in->getAttributeAsFloat("MaxZoom");
	if (in->existsAttribute("ZoomSpeed"))
		ZoomSpeed = in->getAttributeAsFloat("ZoomSpeed");
}

} // end namespace scene
} // end namespace irr
