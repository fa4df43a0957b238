#ifndef HX_C_VESK_ANIMATOR_TIMER_H
#define HX_C_VESK_ANIMATOR_TIMER_H

#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"
#include "format/IVeskSerializationSupport.h"

#include <ISceneNodeAnimator.h>

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Runs its list each time the interval of real time has passed, at most once a frame;
//! intervals missed while the node was hidden are not made up. The first interval starts when
//! the behaviour is made (loaded or copied).
class CVeskAnimatorTimer : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	explicit CVeskAnimatorTimer(ISceneManager* sceneManager);
	~CVeskAnimatorTimer() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	//! The interval starts again now.
	void restart() override;
	IHXAction* getActionOfType(s32 actionType) override;
	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	void setActions(IHXActionHandler* actions);
	IHXActionHandler* getActions() const { return Actions; }

	s32 IntervalMs;

private:
	ISceneManager* SceneManager;
	IHXActionHandler* Actions;
	//! Real time of the last run, or of the making when it has not run yet.
	u32 LastTime;
};

} // end namespace scene
} // end namespace irr

#endif
