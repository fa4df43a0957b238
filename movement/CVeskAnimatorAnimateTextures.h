#ifndef HX_C_VESK_ANIMATOR_ANIMATE_TEXTURES_H
#define HX_C_VESK_ANIMATOR_ANIMATE_TEXTURES_H

#include "format/IVeskSerializationSupport.h"
#include "scene/IVeskAnimationDrawerSupport.h"
#include "scene/IVeskAnimatorAdditions.h"

#include <ISceneNodeAnimator.h>
#include <irrArray.h>

namespace irr
{
namespace video
{
class ITexture;
}
namespace scene
{

//! Flips through a list of textures on the first texture layer of one material or of all of
//! its node's materials, a frame every so many milliseconds, once or in a loop.
class CVeskAnimatorAnimateTextures : public ISceneNodeAnimator, public IVeskSerializationSupport,
	public IVeskAnimationDrawerSupport, public IVeskAnimatorAdditions
{
public:
	enum E_CHANGE_WHICH_MATERIAL
	{
		ECWM_ALL_MATERIALS = 0,
		ECWM_MATERIAL_WITH_INDEX = 1
	};

	explicit CVeskAnimatorAnimateTextures(ISceneManager* sceneManager);
	~CVeskAnimatorAnimateTextures() override;

	void animateNode(ISceneNode* node, u32 timeMs) override;
	ISceneNodeAnimator* createClone(ISceneNode* node, ISceneManager* newManager = 0) override;
	ESCENE_NODE_ANIMATOR_TYPE getType() const override;
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = 0) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = 0) override;

	//! Counts the frames from now on.
	void restart() override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	//! Replaces the textures (each grabbed; null entries clear the layer when shown).
	void setTextures(const core::array<video::ITexture*>& textures);
	const core::array<video::ITexture*>& getTextures() const { return Textures; }

	bool Loop;
	s32 TimePerFrame;
	s32 ChangeWhichMaterial;
	s32 MaterialIndex;

private:
	void dropTextures();
	//! The index of the texture shown at timeMs.
	u32 frameAt(u32 timeMs) const;

	ISceneManager* SceneManager;
	core::array<video::ITexture*> Textures;
	//! 0: the scene's first drawing time.
	u32 StartTime;
};

} // end namespace scene
} // end namespace irr

#endif
