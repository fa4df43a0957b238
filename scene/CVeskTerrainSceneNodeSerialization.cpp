/*
 * Reads and writes the terrain's stored state in two forms. The attribute form holds only the
 * texture scale and the grass's wind switch, and changing either one rebuilds every patch. The
 * binary form is a fixed sequence: box, wind flag, the reserved and grid integers, lighting mode,
 * origin and scale, then counted lists of textures, samples, tufts and patch ids. readBinary must
 * read the fields in exactly the order writeBinary writes them. The blending fields are not
 * stored; readBinary derives them again from the samples once all lists are read.
 */
#include "scene/CVeskTerrainSceneNode.h"

#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "scene/CVeskMeshSceneNode.h"

#include <IAttributes.h>
#include <ILogger.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <initializer_list>

using namespace irr;

namespace
{

// Stored size of one sample (a height and a texture) and of one tuft (five floats and a texture),
// used only to bound the counts read back.
const long SAMPLE_BYTES = 8;
const long TUFT_BYTES = 24;

//! A stored count, limited to the items of itemBytes the rest of the file can hold.
u32 readCount(CVeskDeserializer* reader, long itemBytes)
{
	// A zero or negative count reads as no items; a larger count is cut to what the remaining
	// bytes could hold. For example, a stored 1000 with 80 bytes left and 8-byte items yields 10,
	// so a damaged count cannot run the loops past the data.
	const s32 stored = reader->readInt();
	if (stored <= 0)
		return 0;
	const long fits = reader->getRemainingBytes() / itemBytes;
	return long(stored) > fits ? u32(fits) : u32(stored);
}

} // end anonymous namespace

void CVeskTerrainSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (!out)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addFloat("TextureScale", TextureScale);
	out->addBool("GrassUsesWind", GrassUsesWind);
}

void CVeskTerrainSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (!in)
		return;
	ISceneNode::deserializeAttributes(in, options);
	const f32 oldScale = TextureScale;
	const bool oldWind = GrassUsesWind;
	if (in->existsAttribute("TextureScale"))
		TextureScale = in->getAttributeAsFloat("TextureScale");
	if (in->existsAttribute("GrassUsesWind"))
		GrassUsesWind = in->getAttributeAsBool("GrassUsesWind");
	// Patch meshes carry the scale and the wind switch, so any change rebuilds the whole grid; a
	// scale change of 1e-6 or less is ignored.
	if (GrassUsesWind != oldWind || fabsf(TextureScale - oldScale) > 1e-6f)
		rebuild(0, 0, Grid.Width, Grid.Depth);
}

void CVeskTerrainSceneNode::writeBinary(CVeskSerializer* writer)
{
	writer->writeBox(Box);
	writer->writeInt(GrassUsesWind ? 1 : 0);
	// This order must match the pointer list in readBinary.
	const s32 fields[8] = { Reserved, Grid.Spacing, Grid.PatchSize, Grid.PatchCountX, Grid.PatchCountZ, Grid.Width,
		Grid.Depth, Grid.QuadsPerPatch };
	for (s32 field : fields)
		writer->writeInt(field);
	writer->writeInt(LightingMode);
	writer->writeVector(Origin);
	writer->writeFloat(TextureScale);
	writer->writeInt(s32(Textures.size()));
	for (u32 i = 0; i < Textures.size(); ++i)
		writer->writeTexture(Textures[i]);
	writer->writeInt(s32(Samples.size()));
	for (u32 i = 0; i < Samples.size(); ++i)
	{
		writer->writeFloat(Samples[i].Height);
		writer->writeInt(Samples[i].Texture);
	}
	writer->writeInt(s32(Grass.size()));
	for (u32 i = 0; i < Grass.size(); ++i)
	{
		const SGrassInstance& tuft = Grass[i];
		for (f32 value : { tuft.Height, tuft.Width, tuft.X, tuft.Z, tuft.Angle })
			writer->writeFloat(value);
		writer->writeInt(tuft.Texture);
	}
	writer->writeInt(s32(Patches.size()));
	for (u32 i = 0; i < Patches.size(); ++i)
		writer->writeInt(Patches[i] ? Patches[i]->getID() : -1);
}

void CVeskTerrainSceneNode::readBinary(CVeskDeserializer* reader)
{
	Box = reader->readBox();
	// Only the lowest bit counts as the flag.
	GrassUsesWind = (reader->readInt() & 1) != 0;
	s32* fields[8] = { &Reserved, &Grid.Spacing, &Grid.PatchSize, &Grid.PatchCountX, &Grid.PatchCountZ, &Grid.Width,
		&Grid.Depth, &Grid.QuadsPerPatch };
	for (s32* field : fields)
		*field = reader->readInt();
	LightingMode = reader->readInt();
	Origin = reader->readVector();
	TextureScale = reader->readFloat();

	// Loaded textures are appended after any the node already has.
	core::array<video::ITexture*> textures = Textures;
	for (u32 n = readCount(reader, 4), i = 0; i < n; ++i)
		textures.push_back(reader->readTexture());
	setTextures(textures);
	for (u32 n = readCount(reader, SAMPLE_BYTES), i = 0; i < n; ++i)
	{
		STerrainData sample;
		sample.Height = reader->readFloat();
		sample.Texture = reader->readInt();
		Samples.push_back(sample);
	}
	for (u32 n = readCount(reader, TUFT_BYTES), i = 0; i < n; ++i)
	{
		SGrassInstance tuft;
		tuft.Height = reader->readFloat();
		tuft.Width = reader->readFloat();
		tuft.X = reader->readFloat();
		tuft.Z = reader->readFloat();
		tuft.Angle = reader->readFloat();
		tuft.Texture = reader->readInt();
		Grass.push_back(tuft);
	}
	// Stored ids are only kept here; cleared first so a second read does not mix two lists.
	PendingPatchIds.clear();
	for (u32 n = readCount(reader, 4), i = 0; i < n; ++i)
		PendingPatchIds.push_back(reader->readInt());

	// The warning is logged only when a device is available; loading goes on either way.
	if (!isGridConsistent() && reader->getDevice())
		reader->getDevice()->getLogger()->log("A terrain's grid does not match its samples; it keeps its stored patches",
			ELL_WARNING);
	// Derives TextureA, TextureB and CornerBlend, which the binary form does not store.
	updateTextureBlending(0, 0, Grid.Width, Grid.Depth);
}
