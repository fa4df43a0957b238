#ifndef HX_C_VESK_WORLD_SELECTOR_H
#define HX_C_VESK_WORLD_SELECTOR_H

#include <IMetaTriangleSelector.h>
#include <irrArray.h>

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
}
}

//! The collision geometry of a whole scene: one triangle selector per colliding node.
//!
//! The engine's selectors keep their node without holding it. This one holds each member's
//! node with its selector, so a node deleted from the scene never leaves a selector reading a
//! freed node: a member whose node is no longer in the scene gives no triangles, and
//! removeDetachedNodes lets go of it. The behaviours that test against this selector live on
//! the nodes it holds, so whoever owns the scene empties it (removeAllTriangleSelectors) when
//! the scene goes. Callers of the removing operations hold a reference to the selector: a
//! node let go may take the last behaviour holding it along.
class CVeskWorldSelector : public irr::scene::IMetaTriangleSelector
{
public:
	//! Nodes count as in the scene while they hang below sceneManager's root, which is not held.
	explicit CVeskWorldSelector(irr::scene::ISceneManager* sceneManager);
	~CVeskWorldSelector() override;

	//! Adds node's collision geometry when node is world geometry (a mesh node of the program
	//! with its collision flag set and a mesh, or an animated mesh node whose skinned mesh has
	//! no animation and a collision box) and not a member yet; true when it was added.
	bool addNode(irr::scene::ISceneNode* node);
	bool containsNode(const irr::scene::ISceneNode* node) const;
	//! Lets go of every member whose node has left the scene.
	void removeDetachedNodes();

	//! A selector of one node is held with that node; others count as always in the scene.
	void addTriangleSelector(irr::scene::ITriangleSelector* toAdd) override;
	bool removeTriangleSelector(irr::scene::ITriangleSelector* toRemove) override;
	void removeAllTriangleSelectors() override;

	irr::s32 getTriangleCount() const override;
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::matrix4* transform = 0) const override;
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::aabbox3d<irr::f32>& box, const irr::core::matrix4* transform = 0) const override;
	void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount,
		const irr::core::line3d<irr::f32>& line, const irr::core::matrix4* transform = 0) const override;
	//! The node of a triangle of the last getTriangles call.
	irr::scene::ISceneNode* getSceneNodeForTriangle(irr::u32 triangleIndex) const override;
	//! Members whose node has left the scene are counted until they are let go.
	irr::u32 getSelectorCount() const override;
	irr::scene::ITriangleSelector* getSelector(irr::u32 index) override;
	const irr::scene::ITriangleSelector* getSelector(irr::u32 index) const override;

private:
	struct SMember
	{
		irr::scene::ISceneNode* Node;
		irr::scene::ITriangleSelector* Selector;
	};
	//! Where one member's triangles end in the output of the last getTriangles call.
	struct SCollected
	{
		irr::s32 End;
		irr::u32 Member;
	};

	bool isInScene(const irr::scene::ISceneNode* node) const;
	void addMember(irr::scene::ISceneNode* node, irr::scene::ITriangleSelector* selector);
	//! Drops what the members hold; they are out of Members already, so that a node freed
	//! here finds the selector consistent whatever it does.
	static void dropMembers(irr::core::array<SMember>& members);
	//! Fills triangles from every member in the scene through query(selector, out, size, count).
	template <class Query>
	void collect(irr::core::triangle3df* triangles, irr::s32 arraySize, irr::s32& outTriangleCount, Query query) const;

	irr::scene::ISceneNode* Root;
	irr::core::array<SMember> Members;
	mutable irr::core::array<SCollected> LastCollection;
};

#endif
