#ifndef HX_C_VESK_ANIMATOR_ROTATION_H
#define HX_C_VESK_ANIMATOR_ROTATION_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>

namespace irr
{
namespace scene
{

//! Turns its node by a rotation (degrees per 10 ms) continuously; or, in its rotate-to mode,
//! turns it smoothly from a start rotation to a target by an end time, sets the target exactly
//! and removes itself.
class CVeskAnimatorRotation : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	CVeskAnimatorRotation(u32 startTime, const core::vector3df& rotation);

	void animateNode(ISceneNode* node, u32 timeMs) override;
	//! A continuous rotation with the same rotation and start time.
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! Switches to the rotate-to mode: from start (at the start time) to target at endTime.
	void setRotateTo(const core::vector3df& target, const core::vector3df& start, u32 endTime);

	const core::vector3df& getRotation() const { return Rotation; }
	bool isRotatingTo() const { return RotateTo; }

	//! Adds to node a rotation from its rotation now to target in timeMs, starting now by the
	//! engine timer: the turns over time of the rotation action.
	static void addRotationTo(ISceneNode* node, const core::vector3df& target, u32 timeMs);

private:
	void turnTowardsTarget(ISceneNode* node, u32 timeMs);

	core::vector3df Rotation;
	u32 StartTime;
	bool RotateTo;
	u32 EndTime;
	core::vector3df StartRotation;
};

} // end namespace scene
} // end namespace irr

#endif
