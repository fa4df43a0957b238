#ifndef HX_C_SCRIPT_SHADER_CALLBACK_H
#define HX_C_SCRIPT_SHADER_CALLBACK_H

#include <IShaderConstantSetCallBack.h>

//! Sets the constants of a shader material that a script created, each time a node with it is
//! drawn: the transformations every such shader may declare, then whatever the script's own
//! callback sets through hxpSetShaderConstant.
class CScriptShaderCallback : public irr::video::IShaderConstantSetCallBack
{
public:
	//! userData is the index of the script's callback, −1 for none.
	void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

	//! The services of the callback running now, or null outside one.
	static irr::video::IMaterialRendererServices* getCurrentServices();
};

#endif
