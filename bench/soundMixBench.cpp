// CPU time to mix 32 looping, moving 3D voices of different sample rates into 16-bit stereo
// at 44,100 Hz: the program's software mixer against OpenAL Soft's mixer through its loopback
// device, with the same voices and the same paths, runs of both in turns. Each run mixes one
// second of sound in blocks of 1024 frames; the voices move between blocks. Prints the
// real-time factor of every run and the medians' ratio.
//
//   helixpane-bench-sound-mix [--runs=N] [benchmark options]
#include "CAlternatingRunsReporter.h"
#include "alternatingRuns.h"

#include "sound/COndixLogger.h"
#include "sound/COndixSoftwareSoundEngine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 7;
const s32 OUTPUT_RATE = 44100;
const s32 BLOCK_FRAMES = 1024;
const int VOICE_COUNT = 32;
const s32 VOICE_RATES[] = { 22050, 32000, 44100, 48000 };

//! One second of a mono 16-bit tone, a little different for every voice.
std::vector<s16> voiceSamples(int voice)
{
	const s32 rate = VOICE_RATES[voice % 4];
	std::vector<s16> samples(static_cast<size_t>(rate));
	const double frequency = 200.0 + 37.0 * voice;
	for (size_t i = 0; i < samples.size(); ++i)
		samples[i] = s16(3000.0 * std::sin(2.0 * 3.14159265358979 * frequency * double(i) / rate));
	return samples;
}

//! Mixes one second in blocks: before each block, place(voice, x, y, z) moves every voice on
//! its circle around the listener, each at its own pace; then render(frames) mixes.
template <class Place, class Render>
void mixOneSecond(s32& block, const Place& place, const Render& render)
{
	for (s32 done = 0; done < OUTPUT_RATE; done += BLOCK_FRAMES, ++block)
	{
		for (int voice = 0; voice < VOICE_COUNT; ++voice)
		{
			const f32 angle = 0.3f * voice + 0.01f * f32(block) * (1 + voice % 5);
			const f32 radius = 2.0f + voice % 8;
			place(voice, radius * std::cos(angle), 0.5f * (voice % 3), radius * std::sin(angle));
		}
		render(std::min(BLOCK_FRAMES, OUTPUT_RATE - done));
	}
}

void putLittleEndian(std::vector<u8>& bytes, u32 value, int size)
{
	for (int i = 0; i < size; ++i)
		bytes.push_back(u8(value >> (8 * i)));
}

std::vector<u8> waveFile(const std::vector<s16>& samples, s32 rate)
{
	std::vector<u8> bytes = { 'R', 'I', 'F', 'F' };
	putLittleEndian(bytes, u32(36 + samples.size() * 2), 4);
	for (char c : std::string("WAVEfmt "))
		bytes.push_back(u8(c));
	putLittleEndian(bytes, 16, 4);
	putLittleEndian(bytes, 1, 2);
	putLittleEndian(bytes, 1, 2);
	putLittleEndian(bytes, u32(rate), 4);
	putLittleEndian(bytes, u32(rate * 2), 4);
	putLittleEndian(bytes, 2, 2);
	putLittleEndian(bytes, 16, 2);
	for (char c : std::string("data"))
		bytes.push_back(u8(c));
	putLittleEndian(bytes, u32(samples.size() * 2), 4);
	for (s16 sample : samples)
		putLittleEndian(bytes, u32(u16(sample)), 2);
	return bytes;
}

void reportRealTime(benchmark::State& state)
{
	// One second of sound per iteration: seconds of sound per second of CPU time.
	state.counters["x_real_time"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void mixWithProgram(benchmark::State& state)
{
	ondix::COndixLogger* logger = new ondix::COndixLogger(false);
	ondix::COndixSoftwareSoundEngine* engine = new ondix::COndixSoftwareSoundEngine(0, OUTPUT_RATE, logger);
	logger->drop();
	engine->setListener(core::vector3df(0, 0, 0), core::vector3df(0, 0, 1));
	std::vector<ondix::ISound*> voices;
	for (int voice = 0; voice < VOICE_COUNT; ++voice)
	{
		const std::string name = "voice" + std::to_string(voice) + ".wav";
		const std::vector<u8> file = waveFile(voiceSamples(voice), VOICE_RATES[voice % 4]);
		engine->createSourceFromMemory(file.data(), s32(file.size()), name.c_str());
		voices.push_back(engine->startSoundAt(name.c_str(), core::vector3df(0, 0, 1), true, false, true));
	}
	std::vector<s16> block(BLOCK_FRAMES * 2);
	s32 blockIndex = 0;
	for (auto _ : state)
	{
		mixOneSecond(
			blockIndex, [&](int voice, f32 x, f32 y, f32 z) { voices[voice]->setPosition(core::vector3df(x, y, z)); },
			[&](s32 frames) {
				engine->update();
				engine->mix(block.data(), frames);
			});
		benchmark::DoNotOptimize(block.data());
	}
	reportRealTime(state);
	for (ondix::ISound* voice : voices)
		voice->drop();
	engine->drop();
}

void mixWithOpenAL(benchmark::State& state)
{
	LPALCLOOPBACKOPENDEVICESOFT openLoopback =
		reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(0, "alcLoopbackOpenDeviceSOFT"));
	ALCdevice* device = openLoopback ? openLoopback(0) : 0;
	LPALCRENDERSAMPLESSOFT render =
		device ? reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT")) : 0;
	if (!render)
	{
		state.SkipWithError("OpenAL Soft's loopback device is not there");
		if (device)
			alcCloseDevice(device);
		return;
	}
	const ALCint attributes[] = { ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
		ALC_FREQUENCY, OUTPUT_RATE, ALC_HRTF_SOFT, ALC_FALSE, 0 };
	ALCcontext* context = alcCreateContext(device, attributes);
	alcMakeContextCurrent(context);
	const ALfloat orientation[] = { 0, 0, 1, 0, 1, 0 };
	alListenerfv(AL_ORIENTATION, orientation);
	ALuint buffers[VOICE_COUNT], sources[VOICE_COUNT];
	alGenBuffers(VOICE_COUNT, buffers);
	alGenSources(VOICE_COUNT, sources);
	for (int voice = 0; voice < VOICE_COUNT; ++voice)
	{
		const std::vector<s16> samples = voiceSamples(voice);
		alBufferData(buffers[voice], AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size() * 2), VOICE_RATES[voice % 4]);
		alSourcei(sources[voice], AL_BUFFER, ALint(buffers[voice]));
		alSourcei(sources[voice], AL_LOOPING, AL_TRUE);
		alSource3f(sources[voice], AL_POSITION, 0, 0, 1);
		alSourcePlay(sources[voice]);
	}
	std::vector<s16> block(BLOCK_FRAMES * 2);
	s32 blockIndex = 0;
	for (auto _ : state)
	{
		mixOneSecond(
			blockIndex, [&](int voice, f32 x, f32 y, f32 z) { alSource3f(sources[voice], AL_POSITION, x, y, z); },
			[&](s32 frames) { render(device, block.data(), frames); });
		benchmark::DoNotOptimize(block.data());
	}
	reportRealTime(state);
	alDeleteSources(VOICE_COUNT, sources);
	alDeleteBuffers(VOICE_COUNT, buffers);
	alcMakeContextCurrent(0);
	alcDestroyContext(context);
	alcCloseDevice(device);
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = DEFAULT_RUNS;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, nullptr))
		return 1;
	registerAlternatingRuns("mix 32 voices, 1 s", runs, &mixWithProgram, &mixWithOpenAL,
		[](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond)->MinTime(0.5); });
	CAlternatingRunsReporter reporter("at most 1.0: as fast as OpenAL Soft", true);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	return reporter.hadFailures() ? 1 : 0;
}
