/*
 * Reads and writes one material record, field by field, in a fixed order: the type, four colours,
 * three floats, the flags with the z-buffer byte among them, then four texture layers. Each layer
 * holds a texture, three filter flags and one wrap value. readMaterial and writeMaterial must keep
 * the same sequence, because nothing in the record marks where a field begins. Some values are
 * narrowed when stored. Only the U wrap is written, and reading sets both U and V from it. An
 * anisotropic level comes back as 0 or 1.
 */
#include "document/veskMaterialRecord.h"

#include "document/CVeskDeserializer.h"
#include "document/CVeskSerializer.h"

#include <ITexture.h>

using namespace irr;

namespace
{

//! Materials of this format carry four texture layers, whatever the engine's maximum is.
const u32 STORED_TEXTURE_LAYERS = 4;
// Every stored layer index must exist in SMaterial::TextureLayer, or the loops below would index
// past the array.
static_assert(STORED_TEXTURE_LAYERS <= video::MATERIAL_MAX_TEXTURES, "the engine holds every stored layer");

} // end anonymous namespace

// Starts from a default SMaterial, so every field the record does not carry keeps the engine's
// default.
video::SMaterial readMaterial(CVeskDeserializer* reader)
{
	video::SMaterial material;
	// The engine's material types are numbered below 2^31; a larger number names no renderer,
	// as the largest of them does, and is kept as that one.
	const u32 storedType = reader->readUInt();
	// For example, a stored 0x80000000 is above EMT_FORCE_32BIT (0x7fffffff) and becomes it, while
	// a stored 3 is kept as type 3.
	material.MaterialType = storedType <= u32(video::EMT_FORCE_32BIT) ? video::E_MATERIAL_TYPE(storedType) : video::EMT_FORCE_32BIT;
	material.AmbientColor = reader->readColor();
	material.DiffuseColor = reader->readColor();
	material.EmissiveColor = reader->readColor();
	material.SpecularColor = reader->readColor();
	material.Shininess = reader->readFloat();
	material.MaterialTypeParam = reader->readFloat();
	material.MaterialTypeParam2 = reader->readFloat();
	material.Wireframe = reader->readBool();
	material.GouraudShading = reader->readBool();
	material.Lighting = reader->readBool();
	material.ZWriteEnable = reader->readBool();
	// ZBuffer is a comparison mode rather than a flag, so it is stored as a whole byte.
	material.ZBuffer = reader->readByte();
	material.BackfaceCulling = reader->readBool();
	material.FrontfaceCulling = reader->readBool();
	material.FogEnable = reader->readBool();
	material.NormalizeNormals = reader->readBool();
	// Layers from index 4 up to the engine's maximum are not read and keep their defaults.
	for (u32 i = 0; i < STORED_TEXTURE_LAYERS; ++i)
	{
		video::ITexture* texture = reader->readTexture();
		const bool bilinear = reader->readBool();
		const bool trilinear = reader->readBool();
		const bool anisotropic = reader->readBool();
		// One wrap value serves both axes: a stored 2 sets TextureWrapU and TextureWrapV to 2, and
		// a value above 255 is cut to its low byte.
		const s32 wrap = reader->readShort();
		video::SMaterialLayer& layer = material.TextureLayer[i];
		layer.Texture = texture;
		layer.BilinearFilter = bilinear;
		layer.TrilinearFilter = trilinear;
		layer.AnisotropicFilter = anisotropic ? 1 : 0;
		layer.TextureWrapU = u8(wrap);
		layer.TextureWrapV = u8(wrap);
	}
	return material;
}

void writeMaterial(CVeskSerializer* writer, const video::SMaterial& material)
{
	// Written unclamped; readMaterial maps any value above EMT_FORCE_32BIT back onto it.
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
	// Must write exactly the per-layer fields that readMaterial reads, in the same order.
	for (u32 i = 0; i < STORED_TEXTURE_LAYERS; ++i)
	{
		const video::SMaterialLayer& layer = material.TextureLayer[i];
		writer->writeTexture(layer.Texture);
		writer->writeBool(layer.BilinearFilter);
		writer->writeBool(layer.TrilinearFilter);
		// Only whether anisotropic filtering is on is kept, so a level of 8 is read back as 1.
		writer->writeBool(layer.AnisotropicFilter != 0);
		// Only the U wrap is written; readMaterial applies it to V as well.
		writer->writeShort(s16(layer.TextureWrapU));
	}
}
