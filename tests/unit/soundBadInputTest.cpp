// Damaged and foreign sound files: each is refused with a log line or plays shorter, and
// nothing crashes or hangs.
#include "tests/support/soundTestSupport.h"
#include "tests/support/testSupport.h"
#include "tests/support/trackerModuleTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace irr;
using namespace ondix;

namespace
{

class SoundBadInput : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Engine = hxtest::createMixingEngine(44100);
		Log = new hxtest::CSoundLogLines;
		Engine->setLogReceiver(Log);
	}
	void TearDown() override
	{
		Engine->drop();
		Log->drop();
	}

	//! Plays the bytes under the name to their end (at most a minute); answers the frames
	//! that sounded, -1 when the file was refused.
	s32 playToTheEnd(const std::vector<u8>& bytes, const std::string& name)
	{
		if (!Engine->createSourceFromMemory(bytes.data(), s32(bytes.size()), name.c_str()))
			return -1;
		ISound* sound = Engine->startSound(name.c_str(), false, false, true);
		if (!sound)
			return -1;
		s32 frames = 0;
		std::vector<s16> block(4096 * 2);
		while (!sound->isFinished() && frames < 44100 * 60)
		{
			Engine->mix(block.data(), 4096);
			frames += 4096;
		}
		EXPECT_TRUE(sound->isFinished()) << name;
		sound->drop();
		Engine->dropSource(name.c_str());
		return frames;
	}

	COndixSoftwareSoundEngine* Engine;
	hxtest::CSoundLogLines* Log;
};

struct SFileKind
{
	const char* Extension;
	std::vector<u8> Bytes;
};

std::vector<SFileKind> goodFiles()
{
	return { { ".wav", hxtest::makeSineWave(22050, 16, 2, 440.0, 0.5) },
		{ ".ogg", hxtest::makeSineOgg(22050, 1, 440.0, 0.5) }, { ".mod", hxtest::makeProtrackerModule() },
		{ ".xm", hxtest::makeExtendedModule() } };
}

} // end anonymous namespace

TEST_F(SoundBadInput, TruncatedFilesAreRefusedOrPlayShorter)
{
	int index = 0;
	for (const SFileKind& kind : goodFiles())
	{
		const s32 whole = playToTheEnd(kind.Bytes, std::string("whole") + kind.Extension);
		ASSERT_GT(whole, 0) << kind.Extension;
		const size_t size = kind.Bytes.size();
		for (size_t length : { size_t(0), size_t(3), size_t(11), size_t(12), size_t(30), size_t(60), size / 4, size / 2,
				 size - 1 })
		{
			const std::string name = "cut" + std::to_string(index++) + kind.Extension;
			const std::vector<u8> cut(kind.Bytes.begin(), kind.Bytes.begin() + std::min(length, size));
			const size_t refusals = Log->count("Could not open audio stream") + Log->count("Cannot add sound source");
			const s32 frames = playToTheEnd(cut, name);
			if (frames < 0)
				EXPECT_EQ(Log->count("Could not open audio stream") + Log->count("Cannot add sound source"), refusals + 1)
					<< name << " of " << length << " bytes";
			else
				EXPECT_LE(frames, whole) << name << " of " << length << " bytes";
		}
	}
}

TEST_F(SoundBadInput, RandomBytesAreRefusedOrPlayAsNoiseThatEnds)
{
	std::mt19937 random(1234);
	int index = 0;
	for (const SFileKind& kind : goodFiles())
	{
		for (int round = 0; round < 12; ++round)
		{
			std::vector<u8> bytes = kind.Bytes;
			// Whole files of noise, and files whose header survives but whose body does not.
			const size_t keep = round < 4 ? 0 : size_t(random() % 200);
			for (size_t i = keep; i < bytes.size(); ++i)
				if (round < 8 || random() % 16 == 0)
					bytes[i] = u8(random());
			playToTheEnd(bytes, "noise" + std::to_string(index++) + kind.Extension);
		}
	}
}

TEST_F(SoundBadInput, WaveHeadersThatCannotBePlayedSayWhy)
{
	struct SHeaderCase
	{
		u16 FormatTag, Channels, Bits;
		const char* Message;
	} cases[] = {
		{ 2, 1, 16, "Wave file has an unsupported format: MS ADPCM (only PCM supported currently)" },
		{ 53, 1, 16, "Wave file has an unsupported format: 53 (only PCM supported currently)" },
		{ 1, 3, 16, "Wave file has an unsupported amount of channels 2 channels: 3" },
		{ 1, 1, 12, "Wave file has an unsupported bits per sample size: 12" },
	};
	int index = 0;
	for (const SHeaderCase& c : cases)
	{
		std::vector<u8> bytes = hxtest::makeSineWave(22050, 16, 1, 440.0, 0.1);
		bytes[20] = u8(c.FormatTag);
		bytes[21] = u8(c.FormatTag >> 8);
		bytes[22] = u8(c.Channels);
		bytes[34] = u8(c.Bits);
		const std::string name = "header" + std::to_string(index++) + ".wav";
		EXPECT_EQ(playToTheEnd(bytes, name), -1) << c.Message;
		EXPECT_EQ(Log->count(std::string(c.Message) + ": " + name), 1u) << c.Message;
		EXPECT_EQ(Log->count("Wave file has unknown or not supported format.: " + name), 1u) << c.Message;
	}
}

TEST_F(SoundBadInput, TwentyFourBitWavesPlayAsSixteenBit)
{
	std::vector<u8> bytes = hxtest::makeWave(22050, 2, std::vector<s16>(2, 0));
	bytes.resize(44);
	bytes[34] = 24;
	bytes[40] = u8(6000 & 0xff);
	bytes[41] = u8(6000 >> 8);
	for (int frame = 0; frame < 1000; ++frame)
		for (int channel = 0; channel < 2; ++channel)
		{
			bytes.push_back(0x55);
			bytes.push_back(0x34);
			bytes.push_back(0x12);
		}
	ASSERT_TRUE(Engine->createSourceFromMemory(bytes.data(), s32(bytes.size()), "deep.wav"));
	EXPECT_EQ(Engine->findSource("deep.wav", false)->getAudioFormat().FrameCount, 1000);
	Engine->startSound("deep.wav");
	EXPECT_EQ(hxtest::mixFrames(Engine, 100)[100], 0x1234);
}

TEST_F(SoundBadInput, MissingFilesAndEmptyMemoryAreLogged)
{
	EXPECT_FALSE(Engine->startSound("/nonexistent/missing.wav", false, false, true));
	EXPECT_EQ(Log->count("Could not open sound file: /nonexistent/missing.wav"), 1u);
	EXPECT_FALSE(Engine->createSourceFromMemory(0, 0, "empty.wav"));
	EXPECT_EQ(Log->count("Cannot add sound source from empty memory: empty.wav"), 1u);
	const std::vector<u8> bytes(100, 7);
	EXPECT_FALSE(Engine->startSound(Engine->createSourceFromMemory(bytes.data(), 100, "song.mp3"), false, false, true));
	EXPECT_EQ(Log->count("Could not open audio stream for sound file (is the mp3 plug-in missing?): song.mp3"), 1u);
	Engine->dropSource("never added");
	EXPECT_EQ(Log->count("Cannot find sound source to remove: never added"), 1u);
}

TEST_F(SoundBadInput, SampleRatesNoRealFileUsesAreRefusedAndTheHighestRealOnePlays)
{
	// A claimed rate above 2^31 / 65536 steps of 44.1 kHz once froze the mixer.
	struct SRateCase
	{
		const char* Name;
		std::vector<u8> Bytes;
		const char* Refusal;
	} cases[] = {
		{ "huge.ogg", hxtest::makeSineOgg(22050, 1, 440.0, 0.2, 1500000000u),
			"Ogg file has an unsupported sample rate: 1500000000: huge.ogg" },
		{ "above.ogg", hxtest::makeSineOgg(22050, 2, 440.0, 0.2, 768001u),
			"Ogg file has an unsupported sample rate: 768001: above.ogg" },
		{ "highest.ogg", hxtest::makeSineOgg(22050, 2, 440.0, 0.2, 768000u), 0 },
		{ "huge.wav", hxtest::makeWave(1500000000u, 1, std::vector<s16>(1000, 1000)),
			"Wave file has an unsupported sample rate: 1500000000: huge.wav" },
		{ "highest.wav", hxtest::makeSineWave(768000u, 16, 1, 440.0, 0.1), 0 },
		// At a hundredth of the speed, the resampler's step from such a rate rounds to nothing.
		{ "crawling.wav", hxtest::makeWave(20, 1, std::vector<s16>(100, 1000)),
			"Wave file has an unsupported sample rate: 20: crawling.wav" },
		{ "lowest.wav", hxtest::makeSineWave(1000, 16, 1, 100.0, 0.5), 0 },
	};
	for (const SRateCase& c : cases)
	{
		const s32 frames = playToTheEnd(c.Bytes, c.Name);
		if (c.Refusal)
		{
			EXPECT_EQ(frames, -1) << c.Name;
			EXPECT_EQ(Log->count(c.Refusal), 1u) << c.Name;
		}
		else
			EXPECT_GT(frames, 0) << c.Name;
	}
	// Samples handed over with such a rate are refused as well.
	const std::vector<s16> samples(1000, 1000);
	SAudioFormat format;
	format.ChannelCount = 1;
	format.FrameCount = 1000;
	format.SampleRate = 1500000000;
	EXPECT_FALSE(Engine->createSourceFromSamples(samples.data(), format, "huge samples"));
	EXPECT_EQ(Log->count("Cannot add sound source of an unsupported sample rate: huge samples"), 1u);
}

TEST_F(SoundBadInput, ModuleSamplesPitchedBeyondWhatModulesUsePlayToTheirEnd)
{
	// The module player loops for ever when a voice's pitch outgrows what its resampler counts,
	// and divides by zero when the pitch rounds to nothing. Header values and effects at their
	// extremes get there.
	using hxtest::EPS_DOWN;
	using hxtest::EPS_NONE;
	using hxtest::EPS_UP;
	const struct
	{
		const char* Name;
		std::vector<u8> Bytes;
	} cases[] = {
		{ "fast.it", hxtest::makeImpulseSampleModule(2000000000u, 60, EPS_NONE) },
		{ "fast slide.it", hxtest::makeImpulseSampleModule(9999999, 119, EPS_UP) },
		{ "fast envelope.it", hxtest::makeImpulseSampleModule(300000, 119, EPS_UP, true, 127) },
		{ "slow slide.it", hxtest::makeImpulseSampleModule(100, 0, EPS_DOWN) },
		{ "slow envelope.it", hxtest::makeImpulseSampleModule(8363, 0, EPS_DOWN, true, -128) },
		{ "fast.s3m", hxtest::makeScreamSampleModule(2000000000u, 0x40, EPS_NONE) },
		{ "slow slide.s3m", hxtest::makeScreamSampleModule(1, 0x00, EPS_DOWN) },
		{ "fast slide.xm", hxtest::makeExtendedSampleModule(127, 96, EPS_UP) },
		{ "slow slide.xm", hxtest::makeExtendedSampleModule(-128, 1, EPS_DOWN) },
	};
	for (const auto& c : cases)
	{
		// One pattern of 64 rows at speed 6 and 125 BPM: 7.68 s.
		EXPECT_NEAR(playToTheEnd(c.Bytes, c.Name), 44100 * 7.68, 4096) << c.Name;
	}
}

TEST_F(SoundBadInput, ModuleSamplesThatClaimMoreBytesThanTheFileHoldsPlayWhatItHoldsAndKeepNoMemory)
{
	// The module player allocates what a sample's length claims before it reads the data; when
	// the file ends first it loses that block (unlooped samples) or plays what else the block
	// holds (looped ones).
	const std::vector<u8> whole = hxtest::makeExtendedSampleModule(0, 49, hxtest::EPS_NONE);
	const s32 wholeFrames = playToTheEnd(whole, "whole.xm");
	ASSERT_GT(wholeFrames, 0);
	// The sample's data (100 bytes) ends the file; its header starts with its length, and its
	// type (bit 0: looped) is the 15th byte.
	const size_t header = whole.size() - 100 - 40;
	ASSERT_EQ(whole[header], 100);
	ASSERT_EQ(whole[header + 14], 1);
	// What the fuzzer found: a byte more in the instrument header moves the sample header, which
	// then claims 25,600 bytes of an unlooped sample.
	std::vector<u8> found = hxtest::makeExtendedSampleModule(0, 49, hxtest::EPS_UP);
	found.insert(found.begin() + std::ptrdiff_t(header - 2), 49);
	const size_t before = hxtest::allocatedBytes();
	EXPECT_GT(playToTheEnd(found, "found.xm"), 0);
	int index = 0;
	for (u8 type : { 0, 1 })
		for (u32 claim : { 101u, 25600u, 0xC0000000u })
		{
			std::vector<u8> forged = whole;
			for (int i = 0; i < 4; ++i)
				forged[header + size_t(i)] = u8(claim >> (8 * i));
			forged[header + 14] = type;
			EXPECT_EQ(playToTheEnd(forged, "forged" + std::to_string(index++) + ".xm"), wholeFrames)
				<< claim << (type ? " looped" : "");
		}
	// Room for log lines.
	EXPECT_LT(hxtest::allocatedBytes(), before + 8192);
}

TEST_F(SoundBadInput, AnXMPatternWithoutRowsPlaysAsOneEmptyRow)
{
	// The module player's first run through the song, which finds its length, never ended on it.
	std::vector<u8> module = hxtest::makeExtendedSampleModule(0, 49, hxtest::EPS_NONE);
	// One pattern of no rows and no data, as the fuzzer found it.
	const size_t pattern = 60 + (module[60] | size_t(module[61]) << 8);
	ASSERT_EQ(module[pattern + 5], 64);
	const size_t packed = module[pattern + 7] | size_t(module[pattern + 8]) << 8;
	module.erase(module.begin() + std::ptrdiff_t(pattern + 9), module.begin() + std::ptrdiff_t(pattern + 9 + packed));
	for (size_t field = pattern + 5; field < pattern + 9; ++field)
		module[field] = 0;
	const s32 frames = playToTheEnd(module, "no rows.xm");
	// A row at speed 6 and 125 BPM lasts 0.12 s; the mixer plays blocks of 4096 frames.
	EXPECT_GT(frames, 0);
	EXPECT_LE(frames, 2 * 4096);
}
