#include "sound/trackerModuleSamples.h"
#include "sound/CTrackerModuleBytes.h"

using namespace irr;

namespace ondix
{
namespace
{

//! The bytes of a pattern header, of an instrument header up to its sample count, and of a
//! sample header up to its relative note.
const s64 PATTERN_FIELDS = 9;
const s64 INSTRUMENT_FIELDS = 29;
const s64 SAMPLE_FIELDS = 17;

void fitSampleLengths(CTrackerModuleBytes& module, const core::array<s64>& sampleHeaders, s64 dataStart)
{
	s64 left = module.getSize() - dataStart;
	for (u32 i = 0; i < sampleHeaders.size(); ++i)
	{
		const s64 header = sampleHeaders[i];
		const s64 length = module.read(header, 4);
		const s64 held = left > 0 ? core::min_(length, left) : 0;
		left -= held;
		if (held == length)
			continue;
		// Lengths, loop starts and loop lengths count bytes, also for 16-bit samples.
		const s64 loopStart = core::min_(s64(module.read(header + 4, 4)), held);
		const s64 loopLength = core::min_(s64(module.read(header + 8, 4)), held - loopStart);
		module.write(header, u32(held), 4);
		module.write(header + 4, u32(loopStart), 4);
		module.write(header + 8, u32(loopLength), 4);
	}
}

} // end anonymous namespace

s64 findExtendedPatterns(const CTrackerModuleBytes& module, core::array<s64>& outHeaders)
{
	const u32 patterns = module.read(70, 2);
	s64 at = 60 + s64(module.read(60, 4));
	for (u32 i = 0; i < patterns && module.holds(at, PATTERN_FIELDS); ++i)
	{
		outHeaders.push_back(at);
		at += s64(module.read(at, 4)) + s64(module.read(at + 7, 2));
	}
	return at;
}

void walkExtendedInstruments(CTrackerModuleBytes& module, ExtendedInstrumentVisit visit)
{
	core::array<s64> patterns;
	s64 at = findExtendedPatterns(module, patterns);
	const u32 instruments = module.read(72, 2);
	core::array<s64> sampleHeaders;
	for (u32 i = 0; i < instruments && module.holds(at, INSTRUMENT_FIELDS); ++i)
	{
		const s64 headerSize = module.read(at, 4);
		const u32 samples = module.read(at + 27, 2);
		const s64 sampleHeaderSize = samples ? s64(module.read(at + 29, 4)) : 0;
		// Headers shorter than their own fields would have the walk read the same bytes again for
		// every one of up to 65,535 instruments and samples.
		if (headerSize < INSTRUMENT_FIELDS || (samples && sampleHeaderSize < SAMPLE_FIELDS))
			return;
		sampleHeaders.set_used(0);
		s64 sample = at + headerSize;
		for (u32 s = 0; s < samples && module.holds(sample, SAMPLE_FIELDS); ++s, sample += sampleHeaderSize)
			sampleHeaders.push_back(sample);
		if (sampleHeaders.size() < samples)
			return;
		visit(module, sampleHeaders, sample);
		s64 sampleBytes = 0;
		for (u32 s = 0; s < sampleHeaders.size(); ++s)
			sampleBytes += module.read(sampleHeaders[s], 4);
		at = sample + sampleBytes;
	}
}

void makeSampleLengthsFit(u8* bytes, s32 size, ETrackerModuleKind kind)
{
	// Only the XM reader is known to allocate a sample before it finds the file too short.
	if (kind != ETMK_XM)
		return;
	CTrackerModuleBytes module(bytes, size);
	walkExtendedInstruments(module, &fitSampleLengths);
}

} // end namespace ondix
