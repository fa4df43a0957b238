#include "sound/trackerModulePitch.h"
#include "sound/CTrackerModuleBytes.h"
#include "sound/trackerModuleSamples.h"

using namespace irr;

namespace ondix
{
namespace
{

void mendImpulse(CTrackerModuleBytes& module)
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

void mendScream(CTrackerModuleBytes& module)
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

void clampRelativeNotes(CTrackerModuleBytes& module, const core::array<s64>& sampleHeaders, s64)
{
	// A sample plays at 8363 Hz times 2^(relative note / 12): -12 and 52 semitones keep it
	// within the module sample rates.
	const s32 LOWEST_RELATIVE_NOTE = -12, HIGHEST_RELATIVE_NOTE = 52;
	for (u32 i = 0; i < sampleHeaders.size(); ++i)
		module.clampSigned8(sampleHeaders[i] + 16, LOWEST_RELATIVE_NOTE, HIGHEST_RELATIVE_NOTE);
}

} // end anonymous namespace

void makeSamplePitchesPlayable(u8* bytes, s32 size, ETrackerModuleKind kind)
{
	CTrackerModuleBytes module(bytes, size);
	switch (kind)
	{
	case ETMK_IT: mendImpulse(module); break;
	case ETMK_S3M: mendScream(module); break;
	case ETMK_XM: walkExtendedInstruments(module, &clampRelativeNotes); break;
	case ETMK_MOD: break;
	}
}

} // end namespace ondix
