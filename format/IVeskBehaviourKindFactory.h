#ifndef HX_I_VESK_BEHAVIOUR_KIND_FACTORY_H
#define HX_I_VESK_BEHAVIOUR_KIND_FACTORY_H

#include <irrTypes.h>

namespace irr
{
namespace scene
{
class ISceneNodeAnimator;
}
}

class IVeskSerializationSupport;

//! What the document reader asks of an animator factory registered on a scene manager (next to
//! the engine's ISceneNodeAnimatorFactory): behaviours by their stored type ids.
class IVeskBehaviourKindFactory
{
public:
	//! A new behaviour of type typeId, on no node yet, with its payload interface stored through
	//! outSerialization. One reference for the caller; null when this factory does not make it.
	virtual irr::scene::ISceneNodeAnimator* createBehaviourOfKind(irr::s32 typeId,
		IVeskSerializationSupport** outSerialization) = 0;

protected:
	~IVeskBehaviourKindFactory() {}
};

#endif
