/*
 * Runs its action list once, on the first frame its node is animated, unless an editor hosts the
 * scene. It also stays silent when the scene parameters mark a reload and AlsoOnReload is off.
 * Clones get the stored fields and a new Done flag, so each clone has its own first frame.
 */
#include "behaviours/CVeskAnimatorOnFirstFrame.h"
#include "behaviours/veskTriggerSupport.h"
#include "format/IVeskFieldVisitor.h"
#include "format/veskStoredFields.h"
#include "format/veskTypeCodes.h"

#include <ISceneNode.h>
#include <ISceneManager.h>

namespace irr
{
namespace scene
{

CVeskAnimatorOnFirstFrame::CVeskAnimatorOnFirstFrame(ISceneManager* sceneManager)
	: AlsoOnReload(false), SceneManager(sceneManager), Done(false)
{
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorOnFirstFrame::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_ON_FIRST_FRAME);
}

void CVeskAnimatorOnFirstFrame::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node || Done)
		return;
	// The flag is set before the checks, so a frame skipped for the editor or a reload still uses
	// up the one chance.
	Done = true;
	ISceneManager* sceneManager = SceneManager ? SceneManager : node->getSceneManager();
	if (isSceneEditorHost(sceneManager))
		return;
	// The reload mark is read from the scene manager's parameters; a missing attribute reads as
	// false.
	if (!AlsoOnReload && sceneManager && sceneManager->getParameters()->getAttributeAsBool("IRR_Reloaded"))
		return;
	runTriggeredActions(Actions.get(), node, sceneManager);
}

ISceneNodeAnimator* CVeskAnimatorOnFirstFrame::createClone(ISceneNode* node, ISceneManager* newManager)
{
	CVeskAnimatorOnFirstFrame* clone = new CVeskAnimatorOnFirstFrame(newManager ? newManager : SceneManager);
	copyStoredFields(*this, *clone);
	return clone;
}

void CVeskAnimatorOnFirstFrame::visitStoredFields(IVeskFieldVisitor& fields)
{
	// The list behind "Action" is edited as a list, not as a property.
	fields.flag(SVeskField("AlsoOnReload", "AlsoOnReload"), AlsoOnReload);
	fields.reserved("Reserved");
	fields.hook(SVeskField("Actions", 0), Actions);
}

} // end namespace scene
} // end namespace irr
