#include "sound/trackerModulePitch.h"

using namespace irr;

namespace ondix
{
namespace
{

//! A module's bytes, read and mended only where they lie within the file.
class CModuleBytes
{
public:
	CModuleBytes(u8* bytes, s32 size) : Bytes(bytes), Size(size) {}

	bool holds(s64 offset, s64 count) const { return offset >= 0 && count >= 0 && offset + count <= Size; }
	u32 read(s64 offset, int count) const
	{
		u32 value = 0;
		if (holds(offset, count))
			for (int i = count - 1; i >= 0; --i)
				value = (value << 8) | Bytes[offset + i];
		return value;
	}
	void write(s64 offset, u32 value, int count)
	{
		if (holds(offset, count))
			for (int i = 0; i < count; ++i)
				Bytes[offset + i] = u8(value >> (8 * i));
	}
	void clamp32(s64 offset, u32 lowest, u32 highest)
	{
		const u32 value = read(offset, 4);
		write(offset, value < lowest ? lowest : (value > highest ? highest : value), 4);
	}
	void clampSigned8(s64 offset, s32 lowest, s32 highest)
	{
		const s32 value = s8(read(offset, 1));
		write(offset, u32(value < lowest ? lowest : (value > highest ? highest : value)), 1);
	}

private:
	u8* Bytes;
	s64 Size;
};

void mendImpulse(CModuleBytes& module)
{
	const u32 orders = module.read(0x20, 2), instruments = module.read(0x22, 2), samples = module.read(0x24, 2);
	const s64 instrumentTable = 0xC0 + s64(orders);
	const s64 sampleTable = instrumentTable + 4 * s64(instruments);
	for (u32 i = 0; i < samples; ++i)
		module.clamp32(s64(module.read(sampleTable + 4 * s64(i), 4)) + 0x3C, LOWEST_MODULE_SAMPLE_RATE,
			HIGHEST_MODULE_SAMPLE_RATE);
	// Instruments of the old format (before version 2.00) have no pitch envelope.
	if (module.read(0x2A, 2) < 0x200)
		return;
	const s64 PITCH_ENVELOPE_NODES = 0x1D4 + 6;
	const int NODE_COUNT = 25;
	for (u32 i = 0; i < instruments; ++i)
	{
		const s64 instrument = module.read(instrumentTable + 4 * s64(i), 4);
		for (int node = 0; node < NODE_COUNT; ++node)
			module.clampSigned8(instrument + PITCH_ENVELOPE_NODES + 3 * node, -32, 32);
	}
}

void mendScream(CModuleBytes& module)
{
	const u32 orders = module.read(0x20, 2), instruments = module.read(0x22, 2);
	const s64 pointers = 0x60 + s64(orders);
	for (u32 i = 0; i < instruments; ++i)
	{
		const s64 instrument = 16 * s64(module.read(pointers + 2 * s64(i), 2));
		// Type 1: a sample (the others are AdLib instruments, which are not played).
		if (module.read(instrument, 1) == 1)
			module.clamp32(instrument + 0x20, LOWEST_MODULE_SAMPLE_RATE, HIGHEST_MODULE_SAMPLE_RATE);
	}
}

void mendExtended(CModuleBytes& module)
{
	// A sample plays at 8363 Hz times 2^(relative note / 12): -12 and 52 semitones keep it
	// within the module sample rates.
	const s32 LOWEST_RELATIVE_NOTE = -12, HIGHEST_RELATIVE_NOTE = 52;
	const u32 patterns = module.read(70, 2), instruments = module.read(72, 2);
	s64 at = 60 + s64(module.read(60, 4));
	for (u32 i = 0; i < patterns && module.holds(at, 9); ++i)
		at += s64(module.read(at, 4)) + s64(module.read(at + 7, 2));
	for (u32 i = 0; i < instruments && module.holds(at, 29); ++i)
	{
		const s64 headerSize = module.read(at, 4);
		const u32 samples = module.read(at + 27, 2);
		const s64 sampleHeaderSize = samples ? s64(module.read(at + 29, 4)) : 0;
		s64 sample = at + headerSize;
		s64 sampleBytes = 0;
		for (u32 s = 0; s < samples && module.holds(sample, 17); ++s, sample += sampleHeaderSize)
		{
			sampleBytes += module.read(sample, 4);
			module.clampSigned8(sample + 16, LOWEST_RELATIVE_NOTE, HIGHEST_RELATIVE_NOTE);
		}
		at = sample + sampleBytes;
	}
}

} // end anonymous namespace

void makeSamplePitchesPlayable(u8* bytes, s32 size, ETrackerModuleKind kind)
{
	CModuleBytes module(bytes, size);
	switch (kind)
	{
	case ETMK_IT: mendImpulse(module); break;
	case ETMK_S3M: mendScream(module); break;
	case ETMK_XM: mendExtended(module); break;
	case ETMK_MOD: break;
	}
}

} // end namespace ondix
