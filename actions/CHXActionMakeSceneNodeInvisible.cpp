/*
 * Carries out the visibility action. execute resolves Target and, by Mode, hides the node, shows
 * it or flips its own visible flag. visitStoredFields passes Mode, Target and a reserved slot to
 * the visitor. CHXActionDoInTheFuture reuses both methods.
 */
#include "actions/CHXActionMakeSceneNodeInvisible.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

#include <ISceneNode.h>

using namespace irr;

namespace
{

// Indexed by Mode in E_MODE order; the null entry ends the list.
const c8* const MODE_NAMES[] = { "Make Invisible", "Make Visible", "Toggle Visibility", 0 };

} // end anonymous namespace

s32 CHXActionMakeSceneNodeInvisible::getType() const
{
	return EHAT_MAKE_SCENE_NODE_INVISIBLE;
}

IHXAction* CHXActionMakeSceneNodeInvisible::clone() const
{
	return copiedInto(new CHXActionMakeSceneNodeInvisible());
}

void CHXActionMakeSceneNodeInvisible::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* node = Target.resolve(currentNode, sceneManager);
	if (!node)
		return;
	// Other Mode values change nothing. Toggle reads the node's own flag, so a shown node under a
	// hidden parent becomes hidden.
	if (Mode == EM_MAKE_INVISIBLE)
		node->setVisible(false);
	else if (Mode == EM_MAKE_VISIBLE)
		node->setVisible(true);
	else if (Mode == EM_TOGGLE)
		node->setVisible(!node->isVisible());
}

void CHXActionMakeSceneNodeInvisible::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.enumeration(SVeskField("Mode", "Visibility change type", MODE_NAMES), Mode);
	fields.nodeReference(SVeskField("Target", "Change which SceneNode"), Target);
	fields.reserved("Reserved");
}
