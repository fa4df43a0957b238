#ifndef HX_C_VESK_BOX_TRIANGLE_SELECTOR_H
#define HX_C_VESK_BOX_TRIANGLE_SELECTOR_H

#include <ITriangleSelector.h>
#include <aabbox3d.h>

//! The twelve triangles of a fixed box in a node's space, placed by the node's absolute
//! transformation at every query. Unlike the engine's box selector, the box is not the node's
//! bounding box: a character collides with the box its mesh stores for collision. Like the
//! engine's selectors it keeps its node without holding it.
class CVeskBoxTriangleSelector : public irr::scene::ITriangleSelector
{
public:
	CVeskBoxTriangleSelector(irr::scene::ISceneNode* node, const irr::core::aabbox3df& box);

	irr::s32 getTriangleCount() const override;
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::matrix4* transform = 0) const override;
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::aabbox3d<irr::f32>& box, const irr::core::matrix4* transform = 0) const override;
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::line3d<irr::f32>& line, const irr::core::matrix4* transform = 0) const override;
	irr::scene::ISceneNode* getSceneNodeForTriangle(irr::u32 triangleIndex) const override { return Node; }
	irr::u32 getSelectorCount() const override { return 1; }
	irr::scene::ITriangleSelector* getSelector(irr::u32 index) override { return index == 0 ? this : 0; }
	const irr::scene::ITriangleSelector* getSelector(irr::u32 index) const override { return index == 0 ? this : 0; }

private:
	irr::scene::ISceneNode* Node;
	irr::core::aabbox3df Box;
};

#endif
