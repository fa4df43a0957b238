#ifndef HX_C_VESK_ANIMATOR_FLY_CIRCLE_H
#define HX_C_VESK_ANIMATOR_FLY_CIRCLE_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>

namespace irr
{
namespace scene
{

//! Moves its node on a circle around a centre, in the plane across an axis, at a speed in
//! radians per millisecond.
class CVeskAnimatorFlyCircle : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	CVeskAnimatorFlyCircle(u32 startTime, const core::vector3df& center, f32 radius, f32 speed,
		const core::vector3df& direction);

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;
	//! The circle as 16 lines and a spoke to the point at angle 0.
	void drawAnimation(video::IVideoDriver* driver, ISceneNode* node, video::SColor colour) override;

	const core::vector3df& getCenter() const { return Center; }
	const core::vector3df& getDirection() const { return Direction; }
	f32 getRadius() const { return Radius; }
	f32 getSpeed() const { return Speed; }

private:
	//! Takes each value that is a usable number; the others keep what they were.
	void takeValues(const core::vector3df& center, const core::vector3df& direction, f32 radius, f32 speed);
	//! Normalises the axis (none becomes up) and finds the circle's plane across it.
	void initialise();
	core::vector3df pointAt(f32 angle) const;

	core::vector3df Center;
	core::vector3df Direction;
	core::vector3df VecU;
	core::vector3df VecV;
	f32 Radius;
	f32 Speed;
	u32 StartTime;
};

} // end namespace scene
} // end namespace irr

#endif
