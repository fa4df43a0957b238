/*
 * Carries out the texture action. execute resolves Target, and a 2D overlay node gets the texture
 * as its image. Any other node gets it on texture layer 0 of every material, or of the one
 * material at MaterialIndex. The action holds one reference to Texture, taken by setTexture and
 * released by the destructor. visitStoredFields gives each field a display position and passes
 * MaterialIndex with a flag that is true only in the indexed mode.
 */
#include "actions/CHXActionChangeSceneNodeTexture.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"
#include "scene/CVesk2DOverlayNode.h"

#include <ISceneNode.h>
#include <ITexture.h>

using namespace irr;

namespace
{

const c8* const MODE_NAMES[] = { "Change all textures", "Change material with index", 0 };

} // end anonymous namespace

CHXActionChangeSceneNodeTexture::~CHXActionChangeSceneNodeTexture()
{
	// Releases the held reference, if there is one.
	setTexture(0);
}

s32 CHXActionChangeSceneNodeTexture::getType() const
{
	return EHAT_CHANGE_SCENE_NODE_TEXTURE;
}

IHXAction* CHXActionChangeSceneNodeTexture::clone() const
{
	return copiedInto(new CHXActionChangeSceneNodeTexture());
}

void CHXActionChangeSceneNodeTexture::setTexture(video::ITexture* texture)
{
	// Grabbing the new texture before dropping the old one keeps it alive when the same texture is
	// set again.
	if (texture)
		texture->grab();
	if (Texture)
		Texture->drop();
	Texture = texture;
}

void CHXActionChangeSceneNodeTexture::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!currentNode || !sceneManager)
		return;
	scene::ISceneNode* node = Target.resolve(currentNode, sceneManager);
	if (!node)
		return;
	// Overlays have no materials to speak of: the texture becomes their image, whatever the mode.
	if (CVesk2DOverlayNode::is2DNodeType(node->getType()))
	{
		static_cast<CVesk2DOverlayNode*>(node)->setImage(Texture);
		return;
	}
	// Other Mode values change nothing. An index out of range also changes nothing: on a node with
	// 3 materials, both -1 and 3 are skipped.
	if (Mode == EM_ALL_MATERIALS)
	{
		// A node with no materials gets nothing.
		for (u32 i = 0; i < node->getMaterialCount(); ++i)
			node->getMaterial(i).setTexture(0, Texture);
	}
	else if (Mode == EM_MATERIAL_WITH_INDEX && MaterialIndex >= 0 && u32(MaterialIndex) < node->getMaterialCount())
		node->getMaterial(u32(MaterialIndex)).setTexture(0, Texture);
}

void CHXActionChangeSceneNodeTexture::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.enumeration(SVeskField("Mode", "Change which texture", MODE_NAMES).shownAt(1), Mode);
	fields.nodeReference(SVeskField("Target", "Change which SceneNode").shownAt(0), Target);
	fields.texture(SVeskField("Texture", "Texture").shownAt(3), Texture);
	// The final argument is true only when the indexed mode is selected.
	fields.integer(SVeskField("MaterialIndex", "Material Index").shownAt(2), MaterialIndex, Mode == EM_MATERIAL_WITH_INDEX);
	fields.reserved("Reserved");
}
