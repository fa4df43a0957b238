/*
 * A perspective camera node that keeps a target, an up vector, a field of view, an aspect ratio
 * and clip distances, and holds its view and projection matrices and its frustum in ViewArea.
 * Changing the field of view, aspect or a clip distance rebuilds the projection at once.
 * updateMatrices rebuilds the view from the absolute position and Target, then recomputes the
 * frustum from projection times view; it runs after animation, at render and after a binary read,
 * so culling and drawing use the current placement. While AutomaticAspect is on, the aspect is
 * re-read from the screen at each registration; the attribute format stores automatic as index 0
 * and the binary format as aspect 0.
 */
#include "scene/CVeskCameraSceneNode.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/veskRenderPass.h"

#include <IAttributes.h>
#include <ISceneManager.h>
#include <ISceneNodeAnimator.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

// Names for the AspectRatio enum attribute, ending with a null entry; index 0 means the aspect
// follows the screen.
const c8* const ASPECT_RATIO_NAMES[] = {
	"Auto (screen resolution)", "4:3", "16:9", "3:2", "2:1", "2.35:1", "1:1", 0
};
// Parallel to the names; entry 0 is never compared, because automatic mode is handled by the flag.
const f32 ASPECT_RATIOS[] = { 0.f, 1.333333f, 1.777778f, 1.5f, 2.f, 2.35f, 1.f };
const s32 ASPECT_RATIO_COUNT = 7;
// Tolerance for matching an aspect to a table entry, and for treating a screen or stored aspect as
// 0.
const f32 ASPECT_TOLERANCE = 1e-6f;
// Used when the screen size is unknown or its height is zero.
const f32 FALLBACK_ASPECT = 1.3333334f;

} // end anonymous namespace

CVeskCameraSceneNode::CVeskCameraSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
	const core::vector3df& position, const core::vector3df& target)
	: scene::ICameraSceneNode(parent, sceneManager, id, position),
	  Box(-1, -1, -1, 1, 1, 1), Target(target), UpVector(0, 1, 0),
	  Fovy(core::PI / 2.5f), Aspect(FALLBACK_ASPECT), ZNear(1.f), ZFar(3000.f),
	  InputReceiverEnabled(true), TargetAndRotationAreBound(false), Active(false), AutomaticAspect(true)
{
	// The order matters: the projection needs the aspect, and updateMatrices builds the frustum
	// from that projection.
	takeScreenAspect();
	recalculateProjectionMatrix();
	updateMatrices();
}

void CVeskCameraSceneNode::takeScreenAspect()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	const core::dimension2du screen = driver ? driver->getScreenSize() : core::dimension2du(0, 0);
	// A zero height gives 0, which then becomes the fallback; a 1920 by 1080 screen gives about
	// 1.7778.
	const f32 aspect = screen.Height ? f32(screen.Width) / f32(screen.Height) : 0.f;
	Aspect = core::equals(aspect, 0.f, ASPECT_TOLERANCE) ? FALLBACK_ASPECT : aspect;
}

void CVeskCameraSceneNode::recalculateProjectionMatrix()
{
	ViewArea.getTransform(video::ETS_PROJECTION).buildProjectionMatrixPerspectiveFovLH(Fovy, Aspect, ZNear, ZFar);
	// A rebuilt perspective matrix replaces any projection set through setProjectionMatrix,
	// orthogonal or not.
	IsOrthogonal = false;
}

void CVeskCameraSceneNode::recalculateViewArea()
{
	ViewArea.cameraPosition = getAbsolutePosition();
	// Left uninitialised because setbyproduct_nocheck writes every element.
	core::matrix4 viewProjection(core::matrix4::EM4CONST_NOTHING);
	viewProjection.setbyproduct_nocheck(ViewArea.getTransform(video::ETS_PROJECTION),
		ViewArea.getTransform(video::ETS_VIEW));
	// The frustum planes come from projection times view, so culling uses both matrices.
	ViewArea.setFrom(viewProjection);
}

void CVeskCameraSceneNode::updateMatrices()
{
	const core::vector3df position = getAbsolutePosition();
	core::vector3df direction = Target - position;
	direction.normalize();
	core::vector3df up = UpVector;
	up.normalize();
	// A look-at matrix needs an up vector that is not parallel to the view direction.
	if (core::equals(fabsf(direction.dotProduct(up)), 1.f))
		up.X += 0.5f;
	ViewArea.getTransform(video::ETS_VIEW).buildCameraLookAtMatrixLH(position, Target, up);
	// The affector is applied after the look-at, and to the view matrix only.
	ViewArea.getTransform(video::ETS_VIEW) *= Affector;
	recalculateViewArea();
}

void CVeskCameraSceneNode::OnAnimate(u32 timeMs)
{
	ISceneNode::OnAnimate(timeMs);
	// Runs after the base animation, so the view follows the position the animators have just set.
	endNodeAnimation(timeMs);
}

void CVeskCameraSceneNode::endNodeAnimation(u32 timeMs)
{
	// Every node registers after the tree was animated, and is culled against this view.
	if (IsVisible)
		updateMatrices();
}

void CVeskCameraSceneNode::OnRegisterSceneNode()
{
	// Reset at every registration, so the camera is always culled by its box.
	AutomaticCullingState = scene::EAC_BOX;
	if (AutomaticAspect)
	{
		takeScreenAspect();
		recalculateProjectionMatrix();
	}
	// Only the scene's active camera goes into the camera pass; every other camera still registers
	// its children.
	if (SceneManager && SceneManager->getActiveCamera() == this)
		registerVeskNodeForRendering(SceneManager, this, EVRP_CAMERA);
	ISceneNode::OnRegisterSceneNode();
}

void CVeskCameraSceneNode::render()
{
	video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : 0;
	// A non-null driver means SceneManager is set, so the second test can use it.
	if (!driver || SceneManager->getActiveCamera() != this)
		return;
	// Rebuilt here as well, so the driver receives the view for the camera's placement at draw
	// time.
	updateMatrices();
	driver->setTransform(video::ETS_PROJECTION, ViewArea.getTransform(video::ETS_PROJECTION));
	driver->setTransform(video::ETS_VIEW, ViewArea.getTransform(video::ETS_VIEW));
}

scene::ESCENE_NODE_TYPE CVeskCameraSceneNode::getType() const
{
	return scene::ESCENE_NODE_TYPE(VESK_NODE_CAMERA);
}

void CVeskCameraSceneNode::setProjectionMatrix(const core::matrix4& projection, bool isOrthogonal)
{
	// A projection given by hand carries its own aspect; the screen must not replace it.
	AutomaticAspect = false;
	// The frustum is not recomputed here but at the next updateMatrices; a later setFOV,
	// setNearValue, setFarValue or setAspectRatio builds a perspective matrix over this one.
	IsOrthogonal = isOrthogonal;
	ViewArea.getTransform(video::ETS_PROJECTION) = projection;
}

const core::matrix4& CVeskCameraSceneNode::getProjectionMatrix() const
{
	return ViewArea.getTransform(video::ETS_PROJECTION);
}

const core::matrix4& CVeskCameraSceneNode::getViewMatrix() const
{
	return ViewArea.getTransform(video::ETS_VIEW);
}

bool CVeskCameraSceneNode::OnEvent(const SEvent& event)
{
	if (!InputReceiverEnabled)
		return false;
	// The first enabled animator that consumes the event ends the search.
	for (scene::ISceneNodeAnimatorList::Iterator it = Animators.begin(); it != Animators.end(); ++it)
		if ((*it)->isEventReceiverEnabled() && (*it)->OnEvent(event))
			return true;
	return false;
}

void CVeskCameraSceneNode::setTarget(const core::vector3df& position)
{
	Target = position;
	// With binding on, the rotation is turned to point at the new target.
	if (TargetAndRotationAreBound)
		ISceneNode::setRotation((Target - getAbsolutePosition()).getHorizontalAngle());
}

void CVeskCameraSceneNode::setRotation(const core::vector3df& rotation)
{
	// With binding on, the target becomes a point one unit from the camera along the new
	// rotation's direction.
	if (TargetAndRotationAreBound)
		Target = getAbsolutePosition() + rotation.rotationToDirection();
	ISceneNode::setRotation(rotation);
}

void CVeskCameraSceneNode::setNearValue(f32 zNear)
{
	// Each of these setters rebuilds the projection at once; the frustum waits for updateMatrices.
	ZNear = zNear;
	recalculateProjectionMatrix();
}

void CVeskCameraSceneNode::setFarValue(f32 zFar)
{
	ZFar = zFar;
	recalculateProjectionMatrix();
}

void CVeskCameraSceneNode::setAspectRatio(f32 aspect)
{
	Aspect = aspect;
	AutomaticAspect = false;
	recalculateProjectionMatrix();
}

void CVeskCameraSceneNode::setFOV(f32 fovy)
{
	Fovy = fovy;
	recalculateProjectionMatrix();
}

void CVeskCameraSceneNode::setAutomaticAspect(bool automatic)
{
	// Turning the flag off keeps the current aspect as a fixed value.
	AutomaticAspect = automatic;
	if (AutomaticAspect)
	{
		takeScreenAspect();
		recalculateProjectionMatrix();
	}
}

scene::ISceneNode* CVeskCameraSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
	if (!newParent)
		newParent = Parent;
	if (!newManager)
		newManager = SceneManager;
	// The constructor computes matrices from the defaults; the copies below overwrite them,
	// ViewArea included.
	CVeskCameraSceneNode* node = new CVeskCameraSceneNode(newParent, newManager, ID, RelativeTranslation, Target);
	node->ISceneNode::cloneMembers(this, newManager);
	// Each base class copies its own members.
	node->ICameraSceneNode::cloneMembers(this);
	node->Box = Box;
	node->UpVector = UpVector;
	node->Affector = Affector;
	node->ViewArea = ViewArea;
	node->Fovy = Fovy;
	node->Aspect = Aspect;
	node->ZNear = ZNear;
	node->ZFar = ZFar;
	node->InputReceiverEnabled = InputReceiverEnabled;
	node->TargetAndRotationAreBound = TargetAndRotationAreBound;
	node->AutomaticAspect = AutomaticAspect;
	// A parent takes its own reference, so dropping this one leaves the parent as owner.
	if (newParent)
		node->drop();
	return node;
}

s32 CVeskCameraSceneNode::getAspectRatioIndex() const
{
	if (AutomaticAspect)
		return 0;
	// Index 0 also covers a fixed aspect that is not in the table: 1.6 is written as Auto and
	// reloads as the screen aspect, while 1.5 finds index 3, "3:2".
	for (s32 i = 1; i < ASPECT_RATIO_COUNT; ++i)
		if (core::equals(Aspect, ASPECT_RATIOS[i], ASPECT_TOLERANCE))
			return i;
	return 0;
}

void CVeskCameraSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addVector3d("Target", Target);
	out->addVector3d("UpVector", UpVector);
	// Stored in degrees, kept in radians.
	out->addFloat("FieldOfView_Degrees", Fovy * core::RADTODEG);
	out->addEnum("AspectRatio", getAspectRatioIndex(), ASPECT_RATIO_NAMES);
	out->addFloat("NearPlane", ZNear);
	out->addFloat("FarPlane", ZFar);
	out->addBool("Active", Active);
}

void CVeskCameraSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	// setTarget is used rather than plain assignment, so a bound rotation follows the loaded
	// target.
	if (in->existsAttribute("Target"))
		setTarget(in->getAttributeAsVector3d("Target"));
	if (in->existsAttribute("UpVector"))
		UpVector = in->getAttributeAsVector3d("UpVector");
	if (in->existsAttribute("FieldOfView_Degrees"))
		Fovy = in->getAttributeAsFloat("FieldOfView_Degrees") * core::DEGTORAD;
	if (in->existsAttribute("NearPlane"))
		ZNear = in->getAttributeAsFloat("NearPlane");
	if (in->existsAttribute("FarPlane"))
		ZFar = in->getAttributeAsFloat("FarPlane");
	if (in->existsAttribute("Active"))
		Active = in->getAttributeAsBool("Active");

	// Index 0 turns automatic mode on, indices 1 to 6 fix the aspect from the table, and any other
	// value leaves both settings unchanged.
	const s32 aspectIndex = in->getAttributeAsEnumeration("AspectRatio", ASPECT_RATIO_NAMES);
	if (aspectIndex == 0)
		AutomaticAspect = true;
	else if (aspectIndex > 0 && aspectIndex < ASPECT_RATIO_COUNT)
	{
		Aspect = ASPECT_RATIOS[aspectIndex];
		AutomaticAspect = false;
	}
	// The projection and frustum are rebuilt once, after every field is read; the view matrix
	// itself is not rebuilt here.
	if (AutomaticAspect)
		takeScreenAspect();
	recalculateProjectionMatrix();
	recalculateViewArea();
}

void CVeskCameraSceneNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeBox(Box);
	writer->writeVector(Target);
	writer->writeVector(UpVector);
	writer->writeFloat(Fovy);
	// 0 marks automatic mode; readBinary treats any value within the tolerance of 0 as automatic
	// again.
	writer->writeFloat(AutomaticAspect ? 0.f : Aspect);
	writer->writeFloat(ZNear);
	writer->writeFloat(ZFar);
	writer->writeBool(Active);
}

void CVeskCameraSceneNode::readBinary(CVeskDeserializer* reader)
{
	// Read in the same order that writeBinary writes.
	Box = reader->readBox();
	Target = reader->readVector();
	UpVector = reader->readVector();
	Fovy = reader->readFloat();
	const f32 aspect = reader->readFloat();
	ZNear = reader->readFloat();
	ZFar = reader->readFloat();
	Active = reader->readBool();

	AutomaticAspect = core::equals(aspect, 0.f, ASPECT_TOLERANCE);
	if (AutomaticAspect)
		takeScreenAspect();
	else
		Aspect = aspect;
	recalculateProjectionMatrix();
	// Unlike deserializeAttributes, this rebuilds the view matrix too.
	updateMatrices();
}
