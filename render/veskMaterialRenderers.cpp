/*
 * Puts the program's material renderers on a driver and offers the lookups that reach its driver
 * extension afterwards. Installing creates the extension, which the vertex-alpha renderer holds.
 * It then adds the blend and grass types so that the three land on 24, 25 and 26. After them comes
 * one brightening renderer per stock type found, each recorded in the extension.
 * getDriverExtension finds the extension again through the renderer at 24.
 */
#include "render/veskMaterialRenderers.h"

#include "render/CVeskBrighteningMaterialRenderer.h"
#include "render/CVeskDeferredShaderMaterialRenderer.h"
#include "render/CVeskDriverExtension.h"
#include "render/CVeskMovingGrassShaderCallback.h"
#include "render/CVeskVertexAlphaAndChannelRenderer.h"
#include "render/veskMaterialPrograms.h"

#include <IGPUProgrammingServices.h>
#include <ILogger.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

// Each stock type here gets a brightening renderer. A type the driver has no renderer for is
// skipped.
const video::E_MATERIAL_TYPE BRIGHTENED_STOCK_TYPES[] = { video::EMT_SOLID, video::EMT_TRANSPARENT_ADD_COLOR,
	video::EMT_TRANSPARENT_ALPHA_CHANNEL, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, video::EMT_ONETEXTURE_BLEND };

//! The blend as a program on the fixed pipeline's vertices; -1 without ARB programs.
s32 addTwoTextureBlendProgram(video::IVideoDriver* driver, const char* fragmentProgram)
{
	video::IGPUProgrammingServices* gpu = driver->getGPUProgrammingServices();
	if (!gpu || !driver->queryFeature(video::EVDF_ARB_VERTEX_PROGRAM_1) || !driver->queryFeature(video::EVDF_ARB_FRAGMENT_PROGRAM_1))
		return -1;
	// Vertices go through the fixed pipeline, which lights them and computes the fog coordinate.
	return gpu->addShaderMaterial(0, fragmentProgram, 0, video::EMT_SOLID, 0);
}

s32 addTwoTextureBlend(video::IVideoDriver* driver, bool& programmed)
{
	const s32 type = addTwoTextureBlendProgram(driver, VESK_TWO_TEXTURE_BLEND_FRAGMENT_PROGRAM);
	programmed = type >= 0;
	if (programmed)
		return type;
	// Without ARB programs the solid renderer is added again under the blend's name, so number 25
	// is still taken.
	return driver->addMaterialRenderer(driver->getMaterialRenderer(video::EMT_SOLID), "vertex_alpha_two_texture_blend");
}

s32 addMovingGrass(IrrlichtDevice* device, CVeskDriverExtension* extension)
{
	video::IVideoDriver* driver = device->getVideoDriver();
	video::IGPUProgrammingServices* gpu = driver->getGPUProgrammingServices();
	if (gpu && driver->queryFeature(video::EVDF_ARB_GLSL))
	{
		// Compiled when grass is first drawn: start-up only takes the number.
		CVeskMovingGrassShaderCallback* callback = new CVeskMovingGrassShaderCallback(extension, device->getTimer());
		CVeskDeferredShaderMaterialRenderer* grass = new CVeskDeferredShaderMaterialRenderer(driver, device->getLogger(),
			VESK_MOVING_GRASS_VERTEX_SHADER, VESK_MOVING_GRASS_PIXEL_SHADER, callback, video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
		callback->drop();
		const s32 type = driver->addMaterialRenderer(grass);
		grass->drop();
		return type;
	}
	// Without shaders the number is still taken, so stored materials keep their meaning.
	return driver->addMaterialRenderer(driver->getMaterialRenderer(video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF));
}

} // end anonymous namespace

bool installVeskMaterialRenderers(IrrlichtDevice* device)
{
	video::IVideoDriver* driver = device ? device->getVideoDriver() : 0;
	if (!driver)
		return false;
	CVeskDriverExtension* extension = new CVeskDriverExtension(driver);
	extension->setTimerAndLogger(device->getTimer(), device->getLogger());
	CVeskVertexAlphaAndChannelRenderer* vertexAlpha = new CVeskVertexAlphaAndChannelRenderer(extension);
	const s32 vertexAlphaType = driver->addMaterialRenderer(vertexAlpha, "trans_vertex_alpha_and_channel");
	vertexAlpha->drop();
	bool twoTextureProgrammed = false;
	const s32 twoTextureType = addTwoTextureBlend(driver, twoTextureProgrammed);
	const s32 grassType = addMovingGrass(device, extension);
	// The unfogged program is added only after grass, so it cannot take one of the three fixed
	// numbers. It is tried only when the fogged one was added.
	if (twoTextureProgrammed)
		extension->setUnfoggedTwoTextureBlend(addTwoTextureBlendProgram(driver, VESK_UNFOGGED_TWO_TEXTURE_BLEND_FRAGMENT_PROGRAM));
	// On a driver with nothing added before, the three calls give 24, 25 and 26. One renderer
	// added earlier shifts them to 25, 26 and 27, which fails this test.
	bool numbered = vertexAlphaType == EVMT_TRANS_VERTEX_ALPHA_AND_CHANNEL
		&& twoTextureType == EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND && grassType == EVMT_MOVING_GRASS;

	for (u32 i = 0; i < sizeof(BRIGHTENED_STOCK_TYPES) / sizeof(BRIGHTENED_STOCK_TYPES[0]); ++i)
	{
		video::IMaterialRenderer* stock = driver->getMaterialRenderer(BRIGHTENED_STOCK_TYPES[i]);
		if (!stock)
			continue;
		CVeskBrighteningMaterialRenderer* brightening = new CVeskBrighteningMaterialRenderer(stock);
		const s32 type = driver->addMaterialRenderer(brightening);
		brightening->drop();
		extension->setBrighteningRenderer(BRIGHTENED_STOCK_TYPES[i], type);
	}
	// Dropped after the brightening loop has used it. From here the vertex-alpha renderer's
	// reference alone keeps it alive.
	extension->drop();

	if (!numbered)
		device->getLogger()->log("The program's material types did not get the numbers 24, 25 and 26", ELL_ERROR);
	return numbered;
}

CVeskDriverExtension* getDriverExtension(video::IVideoDriver* driver)
{
	// When the numbering failed, the renderer at 24 may be another one, and this then answers
	// null.
	return CVeskVertexAlphaAndChannelRenderer::findDriverExtension(driver, EVMT_TRANS_VERTEX_ALPHA_AND_CHANNEL);
}

void setVeskMaterial(video::IVideoDriver* driver, video::SMaterial& material)
{
	setVeskMaterial(driver, getDriverExtension(driver), material);
}

void setVeskMaterial(video::IVideoDriver* driver, CVeskDriverExtension* extension, video::SMaterial& material)
{
	if (extension)
		extension->setMaterial(material);
	else
		driver->setMaterial(material);
}
