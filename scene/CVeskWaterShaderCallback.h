#ifndef HX_C_VESK_WATER_SHADER_CALLBACK_H
#define HX_C_VESK_WATER_SHADER_CALLBACK_H

#include <IShaderConstantSetCallBack.h>

class CVeskWaterSceneNode;

//! Hands the water program its transformation, the waves' movement, length and height, the
//! tint and its two textures.
class CVeskWaterShaderCallback : public irr::video::IShaderConstantSetCallBack
{
public:
	//! The node must call detach before it goes: the driver keeps its material, and with it
	//! this callback, longer.
	explicit CVeskWaterShaderCallback(const CVeskWaterSceneNode* water) : Water(water) {}

	void detach() { Water = 0; }

	void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

private:
	const CVeskWaterSceneNode* Water;
};

#endif
