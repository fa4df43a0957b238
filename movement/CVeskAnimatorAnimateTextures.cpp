/*
 * An animator that shows one texture after another on the first texture layer of a node's
 * materials. It holds a reference on each texture. frameAt turns the time since StartTime, or
 * since the scene's first drawing when none is set, into a texture index, and animateNode puts
 * that texture on one indexed material or on all of them. The binary and attribute forms both
 * rebuild the list through setTextures.
 */
#include "movement/CVeskAnimatorAnimateTextures.h"
#include "actions/veskActionServices.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"

#include <IAttributes.h>
#include <ILogger.h>
#include <ISceneNode.h>
#include <ITexture.h>

namespace irr
{
namespace scene
{

namespace
{

const c8* const CHANGE_WHICH_MATERIAL_NAMES[] = { "Change all materials of node", "Change material with index", 0 };
//! The least bytes a stored texture reference takes: its name's length.
const long TEXTURE_REFERENCE_BYTES = 4;

} // end anonymous namespace

CVeskAnimatorAnimateTextures::CVeskAnimatorAnimateTextures(ISceneManager* sceneManager)
	: Loop(true), TimePerFrame(200), ChangeWhichMaterial(ECWM_MATERIAL_WITH_INDEX), MaterialIndex(0),
	  SceneManager(sceneManager), StartTime(0)
{
}

CVeskAnimatorAnimateTextures::~CVeskAnimatorAnimateTextures()
{
	dropTextures();
}

ESCENE_NODE_ANIMATOR_TYPE CVeskAnimatorAnimateTextures::getType() const
{
	return ESCENE_NODE_ANIMATOR_TYPE(EVBT_ANIMATE_TEXTURES);
}

void CVeskAnimatorAnimateTextures::dropTextures()
{
	for (u32 i = 0; i < Textures.size(); ++i)
		if (Textures[i])
			Textures[i]->drop();
	Textures.clear();
}

void CVeskAnimatorAnimateTextures::setTextures(const core::array<video::ITexture*>& textures)
{
	for (u32 i = 0; i < textures.size(); ++i)
		if (textures[i])
			textures[i]->grab();
	// New textures are grabbed before the old ones are dropped, so a texture in both lists is
	// never released in between.
	dropTextures();
	Textures = textures;
}

void CVeskAnimatorAnimateTextures::restart()
{
	// getActionTime is given StartTime to fill, so frames count from the moment of the restart.
	getActionTime(StartTime);
}

u32 CVeskAnimatorAnimateTextures::frameAt(u32 timeMs) const
{
	u32 start = StartTime;
	if (start == 0)
		if (CVeskSceneManagerExtension* extension = getSceneExtension(SceneManager))
			start = extension->getFirstDrawTime();
	const u32 count = Textures.size();
	// Without looping, the last texture stays once every frame has passed. Example: 5 textures,
	// 200 ms each, start 1000: at 2100 this answers 4. With a TimePerFrame of 0 or less, this test
	// already holds from the start.
	if (!Loop && s64(timeMs) >= s64(start) + s64(count) * s64(TimePerFrame))
		return count - 1;
	// A TimePerFrame below 1 would divide by zero, so the first texture is shown.
	if (TimePerFrame < 1)
		return 0;
	// Example: start 1000, 200 ms per frame, 5 textures. At 1900 this gives 4, and at 2100 looping
	// wraps to 0. The count is never zero here, because animateNode returns on an empty list.
	return ((timeMs - start) / u32(TimePerFrame)) % count;
}

void CVeskAnimatorAnimateTextures::animateNode(ISceneNode* node, u32 timeMs)
{
	if (!node || Textures.empty())
		return;
	video::ITexture* texture = Textures[frameAt(timeMs)];
	if (ChangeWhichMaterial == ECWM_MATERIAL_WITH_INDEX)
	{
		// An index outside the node's materials changes nothing.
		if (MaterialIndex >= 0 && u32(MaterialIndex) < node->getMaterialCount())
			node->getMaterial(u32(MaterialIndex)).setTexture(0, texture);
		return;
	}
	for (u32 i = 0; i < node->getMaterialCount(); ++i)
		node->getMaterial(i).setTexture(0, texture);
}

ISceneNodeAnimator* CVeskAnimatorAnimateTextures::createClone(ISceneNode* node, ISceneManager* newManager)
{
	// The clone shares the textures by grabbing them again, and its start time is left at 0.
	CVeskAnimatorAnimateTextures* clone = new CVeskAnimatorAnimateTextures(newManager ? newManager : SceneManager);
	clone->Loop = Loop;
	clone->TimePerFrame = TimePerFrame;
	clone->ChangeWhichMaterial = ChangeWhichMaterial;
	clone->MaterialIndex = MaterialIndex;
	clone->setTextures(Textures);
	return clone;
}

void CVeskAnimatorAnimateTextures::writeBinary(CVeskSerializer* writer)
{
	// The field order must match readBinary.
	writer->writeInt(ChangeWhichMaterial);
	writer->writeInt(TimePerFrame);
	writer->writeInt(MaterialIndex);
	writer->writeBool(Loop);
	writer->writeInt(s32(Textures.size()));
	for (u32 i = 0; i < Textures.size(); ++i)
		writer->writeTexture(Textures[i]);
}

void CVeskAnimatorAnimateTextures::readBinary(CVeskDeserializer* reader)
{
	ChangeWhichMaterial = reader->readInt();
	TimePerFrame = reader->readInt();
	MaterialIndex = reader->readInt();
	Loop = reader->readBool();
	const s32 stored = reader->readInt();
	// Every reference starts with its name's length, inside the record.
	const long end = reader->getChunkEnd();
	core::array<video::ITexture*> textures;
	// Reading stops when fewer bytes are left in the record than a texture reference takes, even
	// if the stored count promises more.
	for (s32 i = 0; i < stored && end - reader->getPosition() >= TEXTURE_REFERENCE_BYTES; ++i)
		textures.push_back(reader->readTexture());
	if (s32(textures.size()) != stored && reader->getDevice())
		reader->getDevice()->getLogger()->log("A texture animation's count does not fit its record; it keeps the textures stored",
			core::stringc(stored).c_str(), ELL_WARNING);
	setTextures(textures);
}

void CVeskAnimatorAnimateTextures::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	out->addInt("TimePerFrame", TimePerFrame);
	// Any value other than ECWM_ALL_MATERIALS is written as the index choice.
	out->addEnum("Change which material", ChangeWhichMaterial == ECWM_ALL_MATERIALS ? 0 : 1, CHANGE_WHICH_MATERIAL_NAMES);
	if (ChangeWhichMaterial == ECWM_MATERIAL_WITH_INDEX)
		out->addInt("Material Index to change", MaterialIndex);
	for (u32 i = 0; i < Textures.size(); ++i)
		out->addTexture("Texture", Textures[i]);
	// One more, empty, for adding a texture.
	out->addTexture("Texture", 0);
}

void CVeskAnimatorAnimateTextures::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	if (in->existsAttribute("TimePerFrame"))
		TimePerFrame = in->getAttributeAsInt("TimePerFrame");
	if (in->existsAttribute("Change which material"))
		ChangeWhichMaterial = in->getAttributeAsEnumeration("Change which material", CHANGE_WHICH_MATERIAL_NAMES) == 0
			? ECWM_ALL_MATERIALS : ECWM_MATERIAL_WITH_INDEX;
	if (in->existsAttribute("Material Index to change"))
		MaterialIndex = in->getAttributeAsInt("Material Index to change");
	const s32 first = in->findAttribute("Texture");
	// Without any texture attribute the current textures are kept.
	if (first < 0)
		return;
	core::array<video::ITexture*> textures;
	// Only attributes named Texture from the first one onward are gathered. Null textures are
	// skipped, so emptying a slot removes that texture.
	for (u32 i = u32(first); i < in->getAttributeCount(); ++i)
		if (core::stringc("Texture") == in->getAttributeName(i))
			if (video::ITexture* texture = in->getAttributeAsTexture(s32(i)))
				textures.push_back(texture);
	setTextures(textures);
}

} // end namespace scene
} // end namespace irr
