#ifndef HX_I_VESK_NODE_KIND_FACTORY_H
#define HX_I_VESK_NODE_KIND_FACTORY_H

#include <irrTypes.h>
#include <vector3d.h>

namespace irr
{
namespace scene
{
class ISceneNode;
}
}

//! What the document reader asks of a node factory registered on a scene manager (next to the
//! engine's ISceneNodeFactory): node classes by their stored type codes, made the way a record
//! makes them.
class IVeskNodeKindFactory
{
public:
	//! True when typeCode is a node class of this factory's table, whether this player makes it or not.
	virtual bool knowsNodeKind(irr::u32 typeCode) const = 0;

	//! A new node of class typeCode without a parent (the reader adds it once its payload was
	//! read). One reference for the caller; null when this player does not make the class.
	virtual irr::scene::ISceneNode* createNodeOfKind(irr::u32 typeCode, irr::s32 id, const irr::core::vector3df& position) = 0;

protected:
	~IVeskNodeKindFactory() {}
};

#endif
