#include "format/veskMaterialRecord.h"

#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskByteOrder.h"

#include <ITexture.h>

using namespace irr;

namespace
{

//! Materials of this format carry four texture layers, whatever the engine's maximum is.
const u32 STORED_TEXTURE_LAYERS = 4;
static_assert(STORED_TEXTURE_LAYERS <= video::MATERIAL_MAX_TEXTURES, "the engine holds every stored layer");

} // end anonymous namespace

video::SMaterial readMaterial(CVeskDeserializer* reader)
{
	// Type, four colours, three numbers and nine flags, then per layer a texture name and five
	// bytes of filtering and wrapping: read in blocks rather than value by value.
	u8 fixed[41];
	reader->readBytes(fixed, sizeof(fixed));
	video::SMaterial material;
	// The engine's material types are numbered below 2^31; a larger number names no renderer,
	// as the largest of them does, and is kept as that one.
	const u32 storedType = veskLittleEndian32(fixed);
	material.MaterialType = storedType <= u32(video::EMT_FORCE_32BIT) ? video::E_MATERIAL_TYPE(storedType) : video::EMT_FORCE_32BIT;
	material.AmbientColor = video::SColor(veskLittleEndian32(fixed + 4));
	material.DiffuseColor = video::SColor(veskLittleEndian32(fixed + 8));
	material.EmissiveColor = video::SColor(veskLittleEndian32(fixed + 12));
	material.SpecularColor = video::SColor(veskLittleEndian32(fixed + 16));
	material.Shininess = veskLittleEndianFloat(fixed + 20);
	material.MaterialTypeParam = veskLittleEndianFloat(fixed + 24);
	material.MaterialTypeParam2 = veskLittleEndianFloat(fixed + 28);
	const u8* flags = fixed + 32;
	material.Wireframe = flags[0] != 0;
	material.GouraudShading = flags[1] != 0;
	material.Lighting = flags[2] != 0;
	material.ZWriteEnable = flags[3] != 0;
	material.ZBuffer = flags[4];
	material.BackfaceCulling = flags[5] != 0;
	material.FrontfaceCulling = flags[6] != 0;
	material.FogEnable = flags[7] != 0;
	material.NormalizeNormals = flags[8] != 0;
	for (u32 i = 0; i < STORED_TEXTURE_LAYERS; ++i)
	{
		video::ITexture* texture = reader->readTexture();
		u8 filtering[5];
		reader->readBytes(filtering, sizeof(filtering));
		const s32 wrap = s16(veskLittleEndian16(filtering + 3));
		video::SMaterialLayer& layer = material.TextureLayer[i];
		layer.Texture = texture;
		layer.BilinearFilter = filtering[0] != 0;
		layer.TrilinearFilter = filtering[1] != 0;
		layer.AnisotropicFilter = filtering[2] != 0 ? 1 : 0;
		layer.TextureWrapU = u8(wrap);
		layer.TextureWrapV = u8(wrap);
	}
	return material;
}

void writeMaterial(CVeskSerializer* writer, const video::SMaterial& material)
{
	writer->writeUInt(u32(material.MaterialType));
	writer->writeColor(material.AmbientColor);
	writer->writeColor(material.DiffuseColor);
	writer->writeColor(material.EmissiveColor);
	writer->writeColor(material.SpecularColor);
	writer->writeFloat(material.Shininess);
	writer->writeFloat(material.MaterialTypeParam);
	writer->writeFloat(material.MaterialTypeParam2);
	writer->writeBool(material.Wireframe);
	writer->writeBool(material.GouraudShading);
	writer->writeBool(material.Lighting);
	writer->writeBool(material.ZWriteEnable);
	writer->writeByte(material.ZBuffer);
	writer->writeBool(material.BackfaceCulling);
	writer->writeBool(material.FrontfaceCulling);
	writer->writeBool(material.FogEnable);
	writer->writeBool(material.NormalizeNormals);
	for (u32 i = 0; i < STORED_TEXTURE_LAYERS; ++i)
	{
		const video::SMaterialLayer& layer = material.TextureLayer[i];
		writer->writeTexture(layer.Texture);
		writer->writeBool(layer.BilinearFilter);
		writer->writeBool(layer.TrilinearFilter);
		writer->writeBool(layer.AnisotropicFilter != 0);
		writer->writeShort(s16(layer.TextureWrapU));
	}
}
