// CPU time to decode a 720p clip and convert every picture for the texture it is shown in: the
// program's movie decoding (its container reader on the engine's file, its picture decoder and
// conversion) against the same libraries called directly, as a user's own player would, each
// picture decoded and converted to 8-bit blue, green, red, alpha in memory. Both decode with a
// thread per core. Runs of both in turns; prints the medians' ratio of real time.
//
//   helixpane-bench-movie-decode [--runs=N] [benchmark options]
#include "alternatingRuns.h"

#include "movie/CMovieContainer.h"
#include "movie/CMoviePictureDecoder.h"
#include "tests/support/movieTestSupport.h"
#include "tests/support/testSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 5;
const u32 WIDTH = 1280;
const u32 HEIGHT = 720;

//! The program's way: every picture of the file decoded and converted; answers how many.
u32 decodeWithProgram(IrrlichtDevice* device, const std::string& path)
{
	const SMediaLibraries* media = getMediaLibraries();
	io::IReadFile* file = device->getFileSystem()->createAndOpenFile(path.c_str());
	if (!media || !file)
		return 0;
	const SMovieLimits limits;
	CMovieContainer container(*media, file, limits);
	file->drop();
	if (!container.isOpen())
		return 0;
	CMoviePictureDecoder pictures(*media, container.getPictureStream(), container.getStartTimeUs(),
		container.getPictureSize(), limits);
	AVPacket* packet = media->av_packet_alloc();
	std::vector<u8> pixels(size_t(container.getPictureSize().Width) * container.getPictureSize().Height * 4);
	u32 count = 0;
	bool reading = true;
	CMoviePictureDecoder::E_RESULT result = CMoviePictureDecoder::ER_NEEDS_PACKET;
	while (result != CMoviePictureDecoder::ER_DRAINED && pictures.isOpen())
	{
		if (result == CMoviePictureDecoder::ER_NEEDS_PACKET)
		{
			reading = reading && container.readPacket(packet);
			if (!reading)
				pictures.send(0);
			else if (packet->stream_index == container.getPictureStream()->index)
				pictures.send(packet);
			media->av_packet_unref(packet);
		}
		result = pictures.receive();
		if (result == CMoviePictureDecoder::ER_PICTURE && pictures.convert(pixels))
			++count;
	}
	media->av_packet_free(&packet);
	return count;
}

//! The libraries called directly: every picture decoded and converted; answers how many.
u32 decodeDirectly(const std::string& path)
{
	AVFormatContext* format = 0;
	if (avformat_open_input(&format, path.c_str(), 0, 0) < 0)
		return 0;
	avformat_find_stream_info(format, 0);
	const AVCodec* codec = 0;
	const int streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
	AVCodecContext* decoder = avcodec_alloc_context3(codec);
	avcodec_parameters_to_context(decoder, format->streams[streamIndex]->codecpar);
	// As many decoding threads as the machine has cores, as the program asks for.
	decoder->thread_count = 0;
	avcodec_open2(decoder, codec, 0);
	AVPacket* packet = av_packet_alloc();
	AVFrame* frame = av_frame_alloc();
	SwsContext* scaler = 0;
	std::vector<u8> pixels(size_t(WIDTH) * HEIGHT * 4);
	u32 count = 0;
	auto receive = [&]() {
		while (avcodec_receive_frame(decoder, frame) == 0)
		{
			scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format), WIDTH,
				HEIGHT, AV_PIX_FMT_BGRA, SWS_BILINEAR, 0, 0, 0);
			u8* const planes[1] = { pixels.data() };
			const int strides[1] = { int(WIDTH * 4) };
			sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
			++count;
		}
	};
	while (av_read_frame(format, packet) >= 0)
	{
		if (packet->stream_index == streamIndex)
		{
			avcodec_send_packet(decoder, packet);
			receive();
		}
		av_packet_unref(packet);
	}
	avcodec_send_packet(decoder, 0);
	receive();
	sws_freeContext(scaler);
	av_frame_free(&frame);
	av_packet_free(&packet);
	avcodec_free_context(&decoder);
	avformat_close_input(&format);
	return count;
}

void reportPictures(benchmark::State& state, u32 pictures, u32 expected)
{
	if (pictures != expected)
		state.SkipWithError(("decoded " + std::to_string(pictures) + " of " + std::to_string(expected) + " pictures").c_str());
	state.counters["pictures_per_s"] =
		benchmark::Counter(double(state.iterations()) * pictures, benchmark::Counter::kIsRate);
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = DEFAULT_RUNS;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, OptionTaker()))
		return 1;
	hxtest::TempFolder folder;
	IrrlichtDevice* device = hxtest::createNullDevice();
	if (!device)
		return 1;
	struct SCodecChoice
	{
		const char* Name;
		const char* Container;
		const char* PictureCodec;
	};
	const SCodecChoice clips[] = { { "h264.mkv", "matroska", "libx264" }, { "mpeg4.mkv", "matroska", "mpeg4" } };
	// Two seconds at 25 pictures a second.
	const u32 pictureCount = 50;
	for (const SCodecChoice& clip : clips)
	{
		SClip movie;
		movie.Width = WIDTH;
		movie.Height = HEIGHT;
		movie.Colours = hxtest::repeatColours({ video::SColor(255, 120, 60, 30), video::SColor(255, 30, 90, 160) }, pictureCount / 2);
		movie.Patterned = true;
		movie.Container = clip.Container;
		movie.PictureCodec = clip.PictureCodec;
		movie.SoundCodec.clear();
		const std::string path = folder.file(clip.Name);
		if (!writeClip(path, movie))
			return 1;
		registerAlternatingRuns(std::string("720p ") + clip.PictureCodec, runs,
			[device, path, pictureCount](benchmark::State& state) {
				u32 pictures = 0;
				for (auto _ : state)
					pictures = decodeWithProgram(device, path);
				reportPictures(state, pictures, pictureCount);
			},
			[path, pictureCount](benchmark::State& state) {
				u32 pictures = 0;
				for (auto _ : state)
					pictures = decodeDirectly(path);
				reportPictures(state, pictures, pictureCount);
			},
			[](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime(); });
	}
	// The decoders' own threads do part of the work on both sides, so the main thread's CPU time
	// tells nothing.
	const int status = runAlternatingRuns("at most 1.2: decoding for the player costs at most a fifth more", false);
	device->drop();
	return status;
}
