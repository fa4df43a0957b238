#ifndef HX_C_VESK_ANIMATOR_ON_FIRST_FRAME_H
#define HX_C_VESK_ANIMATOR_ON_FIRST_FRAME_H

#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"
#include "format/IVeskSerializationSupport.h"

#include <ISceneNodeAnimator.h>

class IHXActionHandler;

namespace irr
{
namespace scene
{

//! Runs its list on the first frame its node is animated, once per instance; in a reloaded
//! scene only when asked to.
class CVeskAnimatorOnFirstFrame : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	explicit CVeskAnimatorOnFirstFrame(ISceneManager* sceneManager);
	~CVeskAnimatorOnFirstFrame() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	void replaceSceneNodeId(s32 oldId, s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	void setActions(IHXActionHandler* actions);
	IHXActionHandler* getActions() const { return Actions; }

	bool AlsoOnReload;

private:
	ISceneManager* SceneManager;
	IHXActionHandler* Actions;
	bool Done;
};

} // end namespace scene
} // end namespace irr

#endif
