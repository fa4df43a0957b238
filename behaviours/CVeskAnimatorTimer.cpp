#include "behaviours/CVeskAnimatorTimer.h"
#include "actions/CHXActionHandler.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"

#include <IAttributes.h>
#include <ISceneNode.h>

namespace irr
{
namespace scene
{

CVeskAnimatorTimer::CVeskAnimatorTimer(ISceneManager* sceneManager)
	: IntervalMs(5000), SceneManager(sceneManager), Actions(0), LastTime(getTriggerRealTime())
{
}

CVeskAnimatorTimer::~CVeskAnimatorTimer()
{
	dropActionList(Actions);
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorTimer::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_TIMER);
}

void CVeskAnimatorTimer::setActions(IHXActionHandler* actions)
{
	if (actions)
		actions->grab();
	dropActionList(Actions);
	Actions = actions;
}

void CVeskAnimatorTimer::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node || isSceneEditorHost(SceneManager) || IntervalMs < 1)
		return;
	const u32 now = getTriggerRealTime();
	if (now - LastTime <= u32(IntervalMs))
		return;
	LastTime = now;
	runTriggeredActions(Actions, node, SceneManager ? SceneManager : node->getSceneManager());
}

void CVeskAnimatorTimer::restart()
{
	LastTime = getTriggerRealTime();
}

ISceneNodeAnimator* CVeskAnimatorTimer::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The copy's first interval starts now, when it is made.
	CVeskAnimatorTimer* clone = new CVeskAnimatorTimer(newManager ? newManager : SceneManager);
	clone->IntervalMs = IntervalMs;
	clone->Actions = cloneActionList(Actions);
	return clone;
}

IHXAction* CVeskAnimatorTimer::getActionOfType(s32 actionType)
{
	return getListActionOfType(Actions, actionType);
}

void CVeskAnimatorTimer::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceListSceneNodeId(Actions, oldId, newId);
}

void CVeskAnimatorTimer::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(IntervalMs);
	writer->writeInt(0);
	CHXActionHandler::writeOptional(writer, Actions);
}

void CVeskAnimatorTimer::readBinary(CVeskDeserializer* reader)
{
	IntervalMs = reader->readInt();
	reader->readInt();
	readActionListInto(reader, Actions);
}

void CVeskAnimatorTimer::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	// The list behind "Action" is edited as a list, not as an attribute.
	if (out)
		out->addInt("IntervalMS", IntervalMs);
}

void CVeskAnimatorTimer::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in && in->existsAttribute("IntervalMS"))
		IntervalMs = in->getAttributeAsInt("IntervalMS");
}

} // end namespace scene
} // end namespace irr
