// Decoding: generated WAV, Ogg Vorbis and tracker-module files through the loaders and the
// resampler, measured at the mixer's output.
#include "tests/support/soundTestSupport.h"

#include "sound/CMemoryFileReader.h"
#include "sound/COndixAudioStreamMOD.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;
using namespace ondix;

namespace
{

// Builds sound files in memory with the test helpers and checks what comes out of them. WAV and
// Ogg files go through a mixing engine and are judged by the peak frequency, level and length of
// its mixed output. Tracker modules are opened straight as MOD streams, and their frames are
// counted. The mixed output is interleaved stereo, so frame n's left sample sits at index 2n, and
// each test drops the engine it made.
struct SToneCase
{
	u32 BitsPerSample;
	u32 Channels;
	u32 SampleRate;
};

class DecodedTone : public ::testing::TestWithParam<SToneCase>
{
};

//! Frames that a stream yields to the end.
s32 countFrames(IAudioStream* stream)
{
	// The buffer has room for 4096 frames of up to four bytes each. The loop stops on the first
	// read that yields no frames, so the total runs from the current position to the end.
	std::vector<u8> buffer(4096 * 4);
	s32 total = 0;
	while (s32 got = stream->readFrames(buffer.data(), 4096))
		total += got;
	return total;
}

IAudioStream* openModule(const std::vector<u8>& bytes, const char* name)
{
	CMemoryFileReader* reader = new CMemoryFileReader(bytes.data(), s32(bytes.size()), name, false);
	COndixAudioStreamMOD* stream = new COndixAudioStreamMOD(reader);
	reader->drop();
	// The MOD reader may reject the bytes; the stream is then dropped here and null is returned,
	// so callers must test the pointer.
	if (stream->isValid())
		return stream;
	stream->drop();
	return 0;
}

} // end anonymous namespace

TEST_P(DecodedTone, PeaksAtOneKilohertzAtTheOutputRate)
{
	const SToneCase tone = GetParam();
	// Each file is played at two output rates. A 44,100 Hz file passes through unchanged once and
	// resampled once, and a 22,050 Hz file is resampled both times.
	for (s32 outputRate : { 44100, 48000 })
	{
		COndixSoftwareSoundEngine* engine = hxtest::createMixingEngine(outputRate);
		const std::vector<u8> file = hxtest::makeSineWave(tone.SampleRate, tone.BitsPerSample, tone.Channels, 1000.0, 1.2);
		ASSERT_TRUE(engine->createSourceFromMemory(file.data(), s32(file.size()), "tone.wav"));
		engine->startSound("tone.wav");
		const std::vector<s16> mixed = hxtest::mixFrames(engine, outputRate);
		for (int channel = 0; channel < 2; ++channel)
		{
			// Mono files must reach both channels, and each channel's strongest frequency must lie
			// within 5 Hz of the 1 kHz tone.
			EXPECT_NEAR(hxtest::findPeakFrequency(mixed, channel, u32(outputRate)), 1000.0, 5.0)
				<< tone.BitsPerSample << " bit, " << tone.Channels << " channels, " << tone.SampleRate << " Hz to "
				<< outputRate << " Hz, channel " << channel;
			// Half of full scale, whatever the sample size.
			EXPECT_NEAR(hxtest::findPeakLevel(mixed, channel, 100), 16384, 16384 * 0.03) << "channel " << channel;
		}
		engine->drop();
	}
}

INSTANTIATE_TEST_SUITE_P(Sound, DecodedTone,
	::testing::Values(SToneCase{ 8, 1, 22050 }, SToneCase{ 8, 1, 44100 }, SToneCase{ 8, 2, 22050 },
		SToneCase{ 8, 2, 44100 }, SToneCase{ 16, 1, 22050 }, SToneCase{ 16, 1, 44100 }, SToneCase{ 16, 2, 22050 },
		SToneCase{ 16, 2, 44100 }));

TEST(SoundDecoding, AnOggFileDecodesToItsLengthAndTone)
{
	const std::vector<u8> file = hxtest::makeSineOgg(44100, 2, 1000.0, 1.5);
	COndixSoftwareSoundEngine* engine = hxtest::createMixingEngine(44100);
	ISoundSource* source = engine->createSourceFromMemory(file.data(), s32(file.size()), "Music.OGG");
	ASSERT_TRUE(source);
	EXPECT_NEAR(source->getPlayLength(), 1500, 15);
	engine->startSound(source);
	// Two seconds are mixed. The 1.5 s of tone is 66,150 frames, so frames 65,000 to 66,000 still
	// carry it, and every sample from frame 67,000 on must be zero.
	const std::vector<s16> mixed = hxtest::mixFrames(engine, 44100 * 2);
	EXPECT_NEAR(hxtest::findPeakFrequency(mixed, 0, 44100), 1000.0, 5.0);
	// Sound for 1.5 s, silence after it.
	EXPECT_GT(hxtest::findPeakLevel(std::vector<s16>(mixed.begin() + 2 * 65000, mixed.begin() + 2 * 66000), 0), 8000);
	EXPECT_EQ(hxtest::findPeakLevel(std::vector<s16>(mixed.begin() + 2 * 67000, mixed.end()), 0), 0);
	engine->drop();
}

TEST(SoundDecoding, AnOggFileNamedLikeAWaveIsFoundByTryingEveryLoader)
{
	const std::vector<u8> file = hxtest::makeSineOgg(22050, 1, 1000.0, 0.5);
	COndixSoftwareSoundEngine* engine = hxtest::createMixingEngine(44100);
	// The name points at the WAV loader, yet the source still comes out 500 ms long, which shows
	// that the file was decoded as Ogg.
	ISoundSource* source = engine->createSourceFromMemory(file.data(), s32(file.size()), "x.wav");
	EXPECT_NEAR(source->getPlayLength(), 500, 5);
	engine->drop();
}

TEST(SoundDecoding, TrackerModulesAreReadByTheirSignatureAndEndWhereTheyWouldLoop)
{
	// One pattern of 64 rows at speed 6 and 125 BPM lasts 64 * 6 * 2.5 / 125 s.
	const s32 expectedFrames = s32(64 * 6 * 2.5 / 125 * 44100);
	struct SModuleCase
	{
		const char* Name;
		std::vector<u8> Bytes;
	};
	std::vector<u8> extendedWithoutTempo = hxtest::makeExtendedModule();
	// Zeroes one header byte of an otherwise valid XM module; the case "no tempo.xm" below must
	// still last the expected length.
	extendedWithoutTempo[78] = 0;
	const SModuleCase modules[] = { { "song.mod", hxtest::makeProtrackerModule() },
		{ "song.xm", hxtest::makeExtendedModule() }, { "song.it", hxtest::makeImpulseModule(6, 125) },
		// The name says nothing; the signature tells the XM reader to read it.
		{ "song.mod", hxtest::makeExtendedModule() },
		// Damaged headers without a tempo play at the usual one.
		{ "no tempo.it", hxtest::makeImpulseModule(0, 0) }, { "no tempo.xm", extendedWithoutTempo } };
	for (const SModuleCase& module : modules)
	{
		IAudioStream* stream = openModule(module.Bytes, module.Name);
		ASSERT_TRUE(stream) << module.Name;
		// The length the header reports and the number of frames actually read must both match.
		EXPECT_NEAR(stream->getFormat().FrameCount, expectedFrames, expectedFrames / 100) << module.Name;
		EXPECT_NEAR(countFrames(stream), expectedFrames, expectedFrames / 100) << module.Name;
		// A seek to any position but the start is refused, while a seek to 0 succeeds, and a
		// second full read then yields the same length again.
		EXPECT_FALSE(stream->setPosition(100));
		EXPECT_TRUE(stream->setPosition(0));
		EXPECT_NEAR(countFrames(stream), expectedFrames, expectedFrames / 100) << module.Name << " restarted";
		stream->drop();
	}
}

TEST(SoundDecoding, AModuleSoundPlaysItsSampleThroughTheMixer)
{
	const std::vector<u8> file = hxtest::makeProtrackerModule();
	COndixSoftwareSoundEngine* engine = hxtest::createMixingEngine(44100);
	ISoundSource* source = engine->createSourceFromMemory(file.data(), s32(file.size()), "song.mod");
	// 7,680 ms is the 7.68 s worked out in the test above, within 1%.
	EXPECT_NEAR(source->getPlayLength(), 7680, 77);
	engine->startSound(source);
	const std::vector<s16> mixed = hxtest::mixFrames(engine, 44100);
	EXPECT_GT(hxtest::findPeakLevel(mixed, 0), 1000);
	engine->drop();
}

TEST(SoundDecoding, WaveChunksOfOddSizeAreFollowedByAPadByte)
{
	const std::vector<s16> samples = { 1000, 2000, 3000, 4000, 5000 };
	const std::vector<u8> plain = hxtest::makeWave(44100, 1, samples);
	// A chunk of three bytes and its pad, before the format and between the format and the data.
	const u8 odd[] = { 'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0 };
	// The first offset puts the chunk right after the 12-byte RIFF header. Offset 36 is where the
	// plain file's data chunk begins. The 12 inserted bytes are an 8-byte chunk header, three
	// bytes of content and one pad byte.
	for (size_t at : { size_t(12), size_t(36) })
	{
		std::vector<u8> file = plain;
		file.insert(file.begin() + long(at), std::begin(odd), std::end(odd));
		COndixSoftwareSoundEngine* engine = hxtest::createMixingEngine(44100);
		ISoundSource* source = engine->createSourceFromMemory(file.data(), s32(file.size()), "padded.wav");
		ASSERT_TRUE(source);
		// Five frames must still be found, and each left sample must equal its source sample,
		// which holds only if the reader steps over the pad byte to the next chunk header.
		EXPECT_EQ(source->getAudioFormat().FrameCount, 5) << "odd chunk at " << at;
		engine->startSound(source);
		const std::vector<s16> mixed = hxtest::mixFrames(engine, 5);
		for (size_t frame = 0; frame < samples.size(); ++frame)
			EXPECT_EQ(mixed[frame * 2], samples[frame]) << "odd chunk at " << at << ", frame " << frame;
		engine->drop();
	}
}
