/*
 * Synthesises the demo's looping sounds sample by sample and packs them as WAV bytes, which
 * embedSound stores in a document as a sound file. Each generator fills LOOP_SAMPLES values and
 * hands them to monoWave, which writes the 44-byte header and then each sample as 16 bits.
 */
#include "demoSounds.h"

#include "document/CVeskDocument.h"

#include <cmath>
#include <string>

using namespace irr;

namespace
{

const u32 SAMPLE_RATE = 22050;
//! Every frequency is a multiple of a quarter hertz and every envelope repeats in the loop's
//! four seconds, so the last sample leads straight into the first.
const u32 LOOP_SAMPLES = SAMPLE_RATE * 4;
const f64 TWO_PI = 6.283185307179586;

void appendLittleEndian(std::vector<u8>& bytes, u32 value, u32 byteCount)
{
	for (u32 i = 0; i < byteCount; ++i)
		bytes.push_back(u8(value >> (8 * i)));
}

std::vector<u8> monoWave(const std::vector<f64>& samples)
{
	const u32 dataSize = u32(samples.size() * 2);
	std::vector<u8> bytes = { 'R', 'I', 'F', 'F' };
	// The RIFF size counts every byte after this field: 36 bytes of header plus the data. For a
	// loop of 88200 samples that is 36 + 176400.
	appendLittleEndian(bytes, 36 + dataSize, 4);
	for (char c : std::string("WAVEfmt "))
		bytes.push_back(u8(c));
	appendLittleEndian(bytes, 16, 4);
	appendLittleEndian(bytes, 1, 2); // PCM
	appendLittleEndian(bytes, 1, 2); // mono
	appendLittleEndian(bytes, SAMPLE_RATE, 4);
	appendLittleEndian(bytes, SAMPLE_RATE * 2, 4);
	appendLittleEndian(bytes, 2, 2);
	appendLittleEndian(bytes, 16, 2);
	for (char c : std::string("data"))
		bytes.push_back(u8(c));
	appendLittleEndian(bytes, dataSize, 4);
	for (f64 sample : samples)
		appendLittleEndian(bytes, u32(u16(s16(core::clamp(sample, -1.0, 1.0) * 32767.0))), 2);
	return bytes;
}

} // end anonymous namespace

std::vector<u8> createHummingChordWave()
{
	const f64 chord[] = { 220.0, 261.75, 329.75, 440.0 };
	std::vector<f64> samples(LOOP_SAMPLES);
	for (u32 i = 0; i < LOOP_SAMPLES; ++i)
	{
		const f64 t = f64(i) / SAMPLE_RATE;
		// swell runs from 0.2 to 1.0 over the loop. Four sines peak at 4 together, so samples stay
		// within ±0.6.
		const f64 swell = 0.6 + 0.4 * std::sin(TWO_PI * t / 4.0);
		f64 sum = 0;
		for (f64 frequency : chord)
			sum += std::sin(TWO_PI * frequency * t);
		samples[i] = 0.15 * swell * sum;
	}
	return monoWave(samples);
}

std::vector<u8> createWindWave()
{
	std::vector<f64> samples(LOOP_SAMPLES);
	u32 seed = 0x2545F491u;
	f64 low = 0, lower = 0;
	for (u32 i = 0; i < LOOP_SAMPLES; ++i)
	{
		seed = seed * 1664525u + 1013904223u;
		// The top 24 bits of the seed divided by 2^24 give 0 … 1, which is then mapped to -1 … 1.
		const f64 noise = f64(seed >> 8) / f64(1 << 24) * 2.0 - 1.0;
		// Two gentle low-passes leave the rumble of air; gusts come twice per loop.
		low += 0.04 * (noise - low);
		lower += 0.04 * (low - lower);
		const f64 t = f64(i) / SAMPLE_RATE;
		const f64 gust = 0.4 + 0.6 * std::pow(std::sin(TWO_PI * t / 4.0), 2.0);
		samples[i] = 3.0 * gust * lower;
	}
	return monoWave(samples);
}

void embedSound(CVeskDocument* document, const char* name, const std::vector<u8>& wave)
{
	SVeskEmbeddedFile sound;
	sound.KindFlags = SVeskEmbeddedFile::KIND_SOUND;
	sound.Name = name;
	sound.Data = wave;
	document->addEmbeddedFile(sound);
}
