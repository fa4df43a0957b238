#ifndef HX_C_VESK_WATER_PROGRAM_H
#define HX_C_VESK_WATER_PROGRAM_H

#include "render/IVeskSideObject.h"

#include <IShaderConstantSetCallBack.h>
#include <IVideoDriver.h>

class CVeskWaterSceneNode;

//! The water surface's shader program on one video driver, built the first time a surface is
//! drawn and shared by every water node after: the driver keeps each material made on it until
//! it goes, so a program per node would pile up with every reload and every copy. It is also
//! the program's constant callback, which hands over the transformation, the waves' movement,
//! length and height, the tint and the two textures of the surface being drawn.
class CVeskWaterProgram : public irr::video::IShaderConstantSetCallBack, public IVeskSideObject
{
public:
	//! The driver's program (not yet built), made once per driver; null when the driver has no
	//! program state.
	static CVeskWaterProgram* get(irr::video::IVideoDriver* driver);

	explicit CVeskWaterProgram(irr::video::IVideoDriver* driver);

	//! Builds the program on the first call; its material type, -1 when the driver cannot build it.
	irr::s32 build();

	//! The surface whose constants the program gets while it is drawn; null after.
	void setSurface(const CVeskWaterSceneNode* water) { Surface = water; }

	void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

private:
	irr::video::IVideoDriver* Driver;
	bool Attempted;
	irr::s32 MaterialType;
	const CVeskWaterSceneNode* Surface;
};

#endif
