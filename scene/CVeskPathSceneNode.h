#ifndef HX_C_VESK_PATH_SCENE_NODE_H
#define HX_C_VESK_PATH_SCENE_NODE_H

#include "format/IVeskSerializationSupport.h"

#include <ISceneNode.h>
#include <irrArray.h>

//! A smooth curve through control points in the node's space: a cubic Hermite spline whose
//! tangents are scaled by the tightness, open or closed. It draws nothing but its debug
//! figure; movement behaviours walk along it and game characters walk its points.
class CVeskPathSceneNode : public irr::scene::ISceneNode, public IVeskSerializationSupport
{
public:
	CVeskPathSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
		const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0));

	void OnRegisterSceneNode() override;
	void render() override;
	const irr::core::aabbox3df& getBoundingBox() const override { return Box; }
	irr::scene::ESCENE_NODE_TYPE getType() const override;
	irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = 0, irr::scene::ISceneManager* newManager = 0) override;

	irr::s32 getPointCount() const { return irr::s32(Points.size()); }
	//! The point in world space; (0, 0, 0) for an index outside the points.
	irr::core::vector3df getPointWorldPosition(irr::s32 index) const;
	//! The world position on the curve at t: 0 is the first point, 1 the last one (open) or the
	//! first again (closed); an open curve clamps t to 0..1. (0, 0, 0) with fewer than two points.
	irr::core::vector3df getPathPosition(irr::f32 t) const;

	bool isClosedCircle() const { return IsClosedCircle; }
	void setClosedCircle(bool closed) { IsClosedCircle = closed; }
	irr::f32 getTightness() const { return Tightness; }
	//! A tightness that is not a usable number is refused with a warning.
	void setTightness(irr::f32 tightness);
	const irr::core::array<irr::core::vector3df>& getPoints() const { return Points; }
	//! Replaces the points (node space) and fits the box to them. A point that is not a usable
	//! coordinate takes the place of the one before it (the origin for the first), with a warning.
	void setPoints(const irr::core::array<irr::core::vector3df>& points);

	void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = 0) override;

	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

private:
	void fitBoxToPoints();
	void replaceUnusablePoints();
	//! The point of index wrapped around a closed curve or clamped to the ends of an open one.
	const irr::core::vector3df& pointAround(irr::s32 index) const;

	irr::core::aabbox3df Box;
	irr::f32 Tightness;
	bool IsClosedCircle;
	irr::core::array<irr::core::vector3df> Points;
};

#endif
