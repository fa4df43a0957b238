/*
 * Keeps the program's rendering state beside the video driver and turns a node's stored material
 * into the one the driver is given. setMaterial first saves the type, the fog flag and texture
 * layers 1 and up. It then runs adaptForDriver (fog override, clearing the upper layers, swapping
 * in a brightening or unfogged blend type) and then receiveShadows. It hands the result to the
 * driver and restores the saved fields. The 2D transformation is kept as a flag plus a copied
 * matrix.
 */
#include "render/CVeskDriverExtension.h"

#include "render/ICustomShadowMapMaterialMapper.h"
#include "render/veskMaterialRenderers.h"

using namespace irr;

CVeskDriverExtension::CVeskDriverExtension(video::IVideoDriver* driver)
	: Driver(driver), Timer(0), Logger(0), UnfoggedTwoTextureBlend(-1), WindSpeed(1.f), WindStrength(1.f), FogOverride(true), FogEnabled(false),
	  ReceivesShadows(true), ShadowMapMaterialMapper(0),
	  Has2DTransformation(false)
{
	// -1 marks a stock type without a brightening renderer; getBrighteningRenderer also answers -1
	// for any type outside 0 to 23.
	for (s32 i = 0; i < STOCK_TYPE_COUNT; ++i)
		BrighteningRenderers[i] = -1;
}

void CVeskDriverExtension::adaptForDriver(video::SMaterial& material) const
{
	if (FogOverride)
		material.FogEnable = FogEnabled;
	const s32 type = s32(material.MaterialType);
	const s32 brightening = getBrighteningRenderer(type);
	if (brightening >= 0 || type == EVMT_TRANS_VERTEX_ALPHA_AND_CHANNEL)
	{
		// These draw the first layer only, but the engine enables every layer that holds a
		// texture and its renderers disable the others only when the material changes.
		for (u32 i = 1; i < video::MATERIAL_MAX_TEXTURES; ++i)
			material.setTexture(i, 0);
	}
	// A brightening swap takes precedence over the unfogged blend. FogEnable here already carries
	// the override, so with the override on and fog off, every two-texture blend is swapped once
	// its renderer is set.
	if (brightening >= 0)
		material.MaterialType = video::E_MATERIAL_TYPE(brightening);
	else if (type == EVMT_VERTEX_ALPHA_TWO_TEXTURE_BLEND && !material.FogEnable && UnfoggedTwoTextureBlend >= 0)
		material.MaterialType = video::E_MATERIAL_TYPE(UnfoggedTwoTextureBlend);
}

void CVeskDriverExtension::receiveShadows(video::SMaterial& material, s32 storedType) const
{
	// Leaves the material as it is when the maps are inactive, when shadows are switched off for
	// this draw, or when no mapper is set; a negative receiving type means the stored type
	// receives none.
	if (!ShadowMapState.Active || !ReceivesShadows || !ShadowMapMaterialMapper)
		return;
	const s32 receiving = ShadowMapMaterialMapper->getShadowReceivingMaterialType(storedType);
	if (receiving < 0)
		return;
	material.MaterialType = video::E_MATERIAL_TYPE(receiving);
	// Set after adaptForDriver, whose clearing of layers 1 and up would otherwise remove the
	// shadow maps from a receiver.
	material.setTexture(2, ShadowMapState.ShadowMaps[0]);
	material.setTexture(3, ShadowMapState.ShadowMaps[1]);
}

video::SMaterial CVeskDriverExtension::makeDriverMaterial(const video::SMaterial& material) const
{
	video::SMaterial driverMaterial(material);
	adaptForDriver(driverMaterial);
	return driverMaterial;
}

void CVeskDriverExtension::setMaterial(video::SMaterial& material)
{
	// Adapted in place and put back once the driver has taken it: a copy of the whole material
	// per drawn buffer costs about as much as a fast driver spends on the buffer itself.
	const video::E_MATERIAL_TYPE type = material.MaterialType;
	const bool fogEnable = material.FogEnable;
	// Layer 0 is not saved, because only layers 1 and up are changed by adaptForDriver and
	// receiveShadows.
	video::ITexture* upperLayers[video::MATERIAL_MAX_TEXTURES];
	for (u32 i = 1; i < video::MATERIAL_MAX_TEXTURES; ++i)
		upperLayers[i] = material.getTexture(i);

	adaptForDriver(material);
	// Given the stored type, not the swapped one, so the mapper chooses from the type the document
	// holds.
	receiveShadows(material, s32(type));
	Driver->setMaterial(material);

	material.MaterialType = type;
	material.FogEnable = fogEnable;
	for (u32 i = 1; i < video::MATERIAL_MAX_TEXTURES; ++i)
		material.setTexture(i, upperLayers[i]);
}

void CVeskDriverExtension::setFogOverride(bool fogOverride, bool fogEnabled)
{
	FogOverride = fogOverride;
	FogEnabled = fogEnabled;
}

void CVeskDriverExtension::getFogOverride(bool& fogOverride, bool& fogEnabled) const
{
	fogOverride = FogOverride;
	fogEnabled = FogEnabled;
}

void CVeskDriverExtension::setWind(f32 speed, f32 strength)
{
	WindSpeed = speed;
	WindStrength = strength;
}

void CVeskDriverExtension::setBrighteningRenderer(video::E_MATERIAL_TYPE stockType, s32 renderer)
{
	// A type outside the table is ignored and keeps no renderer.
	if (s32(stockType) >= 0 && s32(stockType) < STOCK_TYPE_COUNT)
		BrighteningRenderers[stockType] = renderer;
}

s32 CVeskDriverExtension::getBrighteningRenderer(s32 materialType) const
{
	if (materialType < 0 || materialType >= STOCK_TYPE_COUNT)
		return -1;
	return BrighteningRenderers[materialType];
}

void CVeskDriverExtension::set2DTransformation(const core::matrix4* transformation)
{
	Has2DTransformation = transformation != 0;
	if (transformation)
		Transformation2D = *transformation;
}

core::recti CVeskDriverExtension::transform2DRectangle(const core::recti& rectangle) const
{
	if (!Has2DTransformation)
		return rectangle;
	const s32 xs[2] = { rectangle.UpperLeftCorner.X, rectangle.LowerRightCorner.X };
	const s32 ys[2] = { rectangle.UpperLeftCorner.Y, rectangle.LowerRightCorner.Y };
	core::rectf bounds;
	// Corner i takes x from bit 0 and y from bit 1, so i = 0 to 3 gives (x0,y0), (x1,y0), (x0,y1),
	// (x1,y1).
	for (u32 i = 0; i < 4; ++i)
	{
		core::vector3df corner(f32(xs[i & 1]), f32(ys[i >> 1]), 0.f);
		Transformation2D.transformVect(corner);
		// The first corner seeds the bounds, so the default rectangle's origin is not counted in
		// them.
		if (i == 0)
			bounds = core::rectf(corner.X, corner.Y, corner.X, corner.Y);
		else
			bounds.addInternalPoint(corner.X, corner.Y);
	}
	// Rounded to the nearest pixel. Under a rotation the result is the axis-aligned box around the
	// four corners; a 10 × 20 rectangle scaled by 2 becomes 20 × 40.
	return core::recti(core::round32(bounds.UpperLeftCorner.X), core::round32(bounds.UpperLeftCorner.Y),
		core::round32(bounds.LowerRightCorner.X), core::round32(bounds.LowerRightCorner.Y));
}
