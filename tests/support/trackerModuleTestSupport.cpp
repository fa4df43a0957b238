/*
 * Builds tiny tracker module files in memory for Impulse Tracker, Scream Tracker 3 and Fast
 * Tracker 2. Each file holds one looped square-wave sample that starts on the first row of a
 * 64-row pattern, and can add a pitch-slide effect on every later row. Small little-endian helpers
 * either append a field (put) or overwrite one in place (putAt). Where a header needs the offset
 * of a later section, the builder first appends a zero slot and patches it once that section's
 * position in the growing vector is known.
 */
#include "tests/support/trackerModuleTestSupport.h"

#include <cstring>

using namespace irr;

namespace hxtest
{
namespace
{

const u32 SAMPLE_LENGTH = 100;
const u32 ROWS = 64;

// Appends the low size bytes of value, least significant first; put(bytes, 0x0214, 2) appends 0x14
// and then 0x02.
void put(std::vector<u8>& bytes, u32 value, int size)
{
	for (int i = 0; i < size; ++i)
		bytes.push_back(u8(value >> (8 * i)));
}

// Same byte order as put, but overwrites bytes already present; at + size must not pass the end,
// because operator[] does no bounds check.
void putAt(std::vector<u8>& bytes, size_t at, u32 value, int size)
{
	for (int i = 0; i < size; ++i)
		bytes[at + size_t(i)] = u8(value >> (8 * i));
}

void putText(std::vector<u8>& bytes, const char* text)
{
	// Only the characters go in, never the terminating zero.
	bytes.insert(bytes.end(), text, text + std::strlen(text));
}

void padToParagraph(std::vector<u8>& bytes)
{
	// Zero-pads to a multiple of 16 so that a position can be stored as offset / 16, as the Scream
	// Tracker builder's pointers are.
	while (bytes.size() % 16)
		bytes.push_back(0);
}

//! A square wave of signed 8-bit samples, offset by bias (128 for unsigned ones).
void putSquare(std::vector<u8>& bytes, u8 bias)
{
	// The first 50 samples are 100 and the last 50 are -100, each plus bias: bias 0 gives the
	// bytes 100 and 156, and bias 128 gives 228 and 28.
	for (u32 i = 0; i < SAMPLE_LENGTH; ++i)
		bytes.push_back(u8((i < SAMPLE_LENGTH / 2 ? 100 : -100) + bias));
}

//! The Impulse and Scream Tracker effect letters E (down) and F (up) are commands 5 and 6.
u8 slideCommand(EPitchSlide slide)
{
	// Every value other than EPS_UP, EPS_NONE included, gives 5, so callers only call this when a
	// slide was asked for.
	return slide == EPS_UP ? 6 : 5;
}

std::vector<u8> impulseInstrument(s8 pitchEnvelope)
{
	// 554 zero bytes; every field not set below stays zero.
	std::vector<u8> instrument(554, 0);
	std::memcpy(instrument.data(), "IMPI", 4);
	instrument[0x18] = 128;      // global volume
	instrument[0x19] = 32 | 128; // centre, pan off
	putAt(instrument, 0x1C, 0x0214, 2);
	instrument[0x1E] = 1;
	// The note table has two bytes per note: note n maps to itself at 0x40 + 2n, with sample 1 at
	// 0x41 + 2n, for all 120 notes.
	for (u32 note = 0; note < 120; ++note)
	{
		instrument[0x40 + 2 * note] = u8(note);
		instrument[0x41 + 2 * note] = 1;
	}
	// On, two nodes, both at the pitch.
	const size_t envelope = 0x1D4;
	instrument[envelope] = 1;
	instrument[envelope + 1] = 2;
	// Both envelope node values get the same pitchEnvelope, so the envelope stays flat at that
	// value.
	instrument[envelope + 6] = u8(pitchEnvelope);
	instrument[envelope + 9] = u8(pitchEnvelope);
	putAt(instrument, envelope + 10, 10, 2);
	return instrument;
}

} // end anonymous namespace

std::vector<u8> makeImpulseSampleModule(u32 c5Speed, u8 note, EPitchSlide slide, bool instrument, s8 pitchEnvelope)
{
	// 0xC0 bytes of zero-filled header; the order list and the offset slots are appended after it.
	std::vector<u8> bytes(0xC0, 0);
	std::memcpy(bytes.data(), "IMPM", 4);
	putAt(bytes, 0x20, 2, 2);              // orders
	putAt(bytes, 0x22, instrument ? 1 : 0, 2);
	putAt(bytes, 0x24, 1, 2);              // samples
	putAt(bytes, 0x26, 1, 2);              // patterns
	putAt(bytes, 0x28, 0x0214, 2);
	putAt(bytes, 0x2A, 0x0214, 2);
	// Bit 4 is set only when an instrument is written, matching the instrument count at 0x22.
	putAt(bytes, 0x2C, 1 | 8 | (instrument ? 4 : 0), 2); // stereo, linear slides
	bytes[0x30] = 128;
	bytes[0x31] = 48;
	bytes[0x32] = 6;
	bytes[0x33] = 125;
	for (int channel = 0; channel < 64; ++channel)
	{
		bytes[0x40 + channel] = 32;
		bytes[0x80 + channel] = 64;
	}
	// Two orders, pattern 0 and then 255, matching the order count of 2 at 0x20.
	bytes.push_back(0);
	bytes.push_back(255);
	// The offset slots are appended as zeros in the order instrument, sample, pattern, and patched
	// below; the instrument slot exists only when instrument is true.
	const size_t instrumentOffset = bytes.size();
	if (instrument)
		put(bytes, 0, 4);
	const size_t sampleOffset = bytes.size();
	put(bytes, 0, 4);
	const size_t patternOffset = bytes.size();
	put(bytes, 0, 4);
	if (instrument)
	{
		// The instrument header goes straight after the slots, so its offset is the current size.
		putAt(bytes, instrumentOffset, u32(bytes.size()), 4);
		const std::vector<u8> header = impulseInstrument(pitchEnvelope);
		bytes.insert(bytes.end(), header.begin(), header.end());
	}
	const size_t sample = bytes.size();
	putAt(bytes, sampleOffset, u32(sample), 4);
	// resize zero-fills the 0x50-byte sample header before its fields are set.
	bytes.resize(sample + 0x50, 0);
	std::memcpy(bytes.data() + sample, "IMPS", 4);
	bytes[sample + 0x11] = 64;     // global volume
	bytes[sample + 0x12] = 1 | 16; // sample present, looped
	bytes[sample + 0x13] = 64;
	bytes[sample + 0x2E] = 1;      // signed
	bytes[sample + 0x2F] = 32;
	putAt(bytes, sample + 0x30, SAMPLE_LENGTH, 4);
	putAt(bytes, sample + 0x38, SAMPLE_LENGTH, 4);
	putAt(bytes, sample + 0x3C, c5Speed, 4);
	// Each row ends with a 0 byte. Row 0 starts the note with sample 1, and each of rows 1 to 63
	// holds only the slide command (parameter 0xDF) and its terminator, or just the terminator
	// when slide is EPS_NONE.
	std::vector<u8> packed = { 0x81, 0x03, note, 1, 0 };
	for (u32 row = 1; row < ROWS; ++row)
	{
		if (slide != EPS_NONE)
			packed.insert(packed.end(), { 0x81, 0x08, slideCommand(slide), 0xDF });
		packed.push_back(0);
	}
	// The pattern header is the packed length (2 bytes), the row count (2 bytes) and 4 zero bytes,
	// with the packed rows right after it.
	putAt(bytes, patternOffset, u32(bytes.size()), 4);
	put(bytes, u32(packed.size()), 2);
	put(bytes, ROWS, 2);
	put(bytes, 0, 4);
	bytes.insert(bytes.end(), packed.begin(), packed.end());
	// The sample data pointer is patched with the position where the wave is about to be appended,
	// so the sample data is the last thing in the file.
	putAt(bytes, sample + 0x48, u32(bytes.size()), 4);
	// Bias 0 keeps the samples signed, as the flag at 0x2E declares.
	putSquare(bytes, 0);
	return bytes;
}

std::vector<u8> makeScreamSampleModule(u32 c2Speed, u8 note, EPitchSlide slide)
{
	// Zero-filled 0x60-byte header; the order list and the 2-byte pointers follow it.
	std::vector<u8> bytes(0x60, 0);
	bytes[0x1C] = 0x1A;
	bytes[0x1D] = 16;
	putAt(bytes, 0x20, 2, 2);      // orders
	putAt(bytes, 0x22, 1, 2);      // instruments
	putAt(bytes, 0x24, 1, 2);      // patterns
	putAt(bytes, 0x28, 0x1320, 2);
	putAt(bytes, 0x2A, 2, 2);      // unsigned samples
	std::memcpy(bytes.data() + 0x2C, "SCRM", 4);
	bytes[0x30] = 64;
	bytes[0x31] = 6;
	bytes[0x32] = 125;
	bytes[0x33] = 0xB0;
	// Channels 0 to 7 get their own index; the other 24 get 0xFF.
	for (int channel = 0; channel < 32; ++channel)
		bytes[0x40 + channel] = channel < 8 ? u8(channel) : 0xFF;
	bytes.push_back(0);
	bytes.push_back(0xFF);
	// Two 2-byte slots, one for the instrument and one for the pattern; each is patched later with
	// a paragraph number rather than a byte offset.
	const size_t instrumentPointer = bytes.size();
	put(bytes, 0, 2);
	const size_t patternPointer = bytes.size();
	put(bytes, 0, 2);
	// The header, orders and slots end at 0x66, so padding moves the instrument to 0x70, and the
	// slot receives 0x70 / 16 = 7.
	padToParagraph(bytes);
	const size_t instrument = bytes.size();
	putAt(bytes, instrumentPointer, u32(instrument / 16), 2);
	bytes.resize(instrument + 0x50, 0);
	bytes[instrument] = 1;
	putAt(bytes, instrument + 0x10, SAMPLE_LENGTH, 4);
	putAt(bytes, instrument + 0x18, SAMPLE_LENGTH, 4);
	bytes[instrument + 0x1C] = 64;
	bytes[instrument + 0x1F] = 1; // looped
	putAt(bytes, instrument + 0x20, c2Speed, 4);
	std::memcpy(bytes.data() + instrument + 0x4C, "SCRS", 4);
	padToParagraph(bytes);
	// The first two bytes hold the packed length, patched below. Row 0 is the channel byte 32, the
	// note, instrument 1 and the terminating 0.
	std::vector<u8> packed = { 0, 0, 32, note, 1, 0 };
	for (u32 row = 1; row < ROWS; ++row)
	{
		if (slide != EPS_NONE)
			packed.insert(packed.end(), { 128, slideCommand(slide), 0xDF });
		packed.push_back(0);
	}
	// The stored length counts its own two bytes.
	putAt(packed, 0, u32(packed.size()), 2);
	// The padding after the instrument header makes bytes.size() a multiple of 16, so this
	// division is exact.
	putAt(bytes, patternPointer, u32(bytes.size() / 16), 2);
	bytes.insert(bytes.end(), packed.begin(), packed.end());
	padToParagraph(bytes);
	// After padding, the sample data's paragraph goes into the instrument header at 0x0E.
	putAt(bytes, instrument + 0x0E, u32(bytes.size() / 16), 2);
	// Bias 128 gives unsigned samples, matching the value 2 written at 0x2A.
	putSquare(bytes, 128);
	return bytes;
}

std::vector<u8> makeExtendedModuleHeader(u32 instruments)
{
	std::vector<u8> bytes;
	putText(bytes, "Extended Module: ");
	bytes.insert(bytes.end(), 20, ' ');
	bytes.push_back(0x1a);
	bytes.insert(bytes.end(), 20, ' ');
	put(bytes, 0x0104, 2);
	// 276 is the length of the header counted from this field: 4 bytes here, plus eight 2-byte
	// fields (16), plus the 256-byte table (256).
	put(bytes, 276, 4);
	put(bytes, 1, 2);   // song length
	put(bytes, 0, 2);   // restart
	put(bytes, 2, 2);   // channels
	put(bytes, 1, 2);   // patterns
	put(bytes, instruments, 2);
	put(bytes, 1, 2);   // linear frequencies
	put(bytes, 6, 2);   // speed
	put(bytes, 125, 2); // BPM
	// The zero-filled 256-byte table means that, with a song length of 1, the only entry used is
	// pattern 0.
	bytes.insert(bytes.end(), 256, 0);
	return bytes;
}

std::vector<u8> makeExtendedSampleModule(s8 relativeNote, u8 note, EPitchSlide slide)
{
	std::vector<u8> bytes = makeExtendedModuleHeader(1);
	// Each row holds two channels. Row 0's first channel has the note and instrument bits set,
	// followed by the note and instrument 1; the lone 0x80 that follows is the empty second
	// channel.
	std::vector<u8> packed = { 0x80 | 1 | 2, note, 1, 0x80 };
	for (u32 row = 1; row < ROWS; ++row)
	{
		// Effects 1 and 2: portamento up and down.
		if (slide != EPS_NONE)
			packed.insert(packed.end(), { 0x80 | 8 | 16, u8(slide == EPS_UP ? 1 : 2), 0xFF });
		else
			packed.push_back(0x80);
		packed.push_back(0x80);
	}
	// The pattern header is 9 bytes: this 4-byte length, one zero byte, 2 bytes of row count and 2
	// bytes of packed size.
	put(bytes, 9, 4);
	bytes.push_back(0);
	put(bytes, ROWS, 2);
	put(bytes, u32(packed.size()), 2);
	bytes.insert(bytes.end(), packed.begin(), packed.end());
	// One instrument of one sample: 263 bytes of header, then 40 of sample header.
	put(bytes, 263, 4);
	// The instrument header adds up to 263: 4 for the size, 23 zero bytes, the 2-byte sample
	// count, the 4-byte sample header size and 96 + 96 + 14 + 2 + 22 = 230 zero bytes.
	bytes.insert(bytes.end(), 23, 0);
	put(bytes, 1, 2);
	put(bytes, 40, 4);
	bytes.insert(bytes.end(), 96 + 96 + 14 + 2 + 22, 0);
	// The sample header is the declared 40 bytes: three 4-byte fields (length, 0, length), six
	// single bytes and 22 zero bytes.
	put(bytes, SAMPLE_LENGTH, 4);
	put(bytes, 0, 4);
	put(bytes, SAMPLE_LENGTH, 4);
	bytes.push_back(64);  // volume
	bytes.push_back(0);   // finetune
	bytes.push_back(1);   // forward loop
	bytes.push_back(128); // panning
	bytes.push_back(u8(relativeNote));
	bytes.push_back(0);
	bytes.insert(bytes.end(), 22, 0);
	// Deltas of signed samples.
	std::vector<u8> square;
	putSquare(square, 0);
	// Each stored byte is the difference from the previous sample, modulo 256. For this wave that
	// gives 100 first, then zeros, then 156 - 100 = 56 at the midpoint, then zeros again.
	u8 previous = 0;
	for (u8 value : square)
	{
		bytes.push_back(u8(value - previous));
		previous = value;
	}
	return bytes;
}

} // end namespace hxtest
