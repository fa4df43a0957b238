/*
 * Decodes the sound stream packet by packet. libswresample converts each frame to 16-bit stereo at
 * SOUND_RATE, and the result is appended to the exchange. The first frame after construction or
 * restart sets the write index to the loop's offset plus the frame's own time. If the codec fails
 * to open, Context stays null and decode does nothing.
 */
#include "movie/CMovieSoundDecoder.h"

using namespace irr;

namespace
{

const int MAX_SAMPLE_RATE = 768000;
const int MAX_CHANNELS = 64;
//! Frames converted at once at most; a frame claiming more is passed over.
const int MAX_CONVERTED_FRAMES = 1 << 20;

} // end anonymous namespace

CMovieSoundDecoder::CMovieSoundDecoder(const SMediaLibraries& media, const AVStream* stream, s64 originUs)
	: Media(media), TimeBase(stream->time_base), OriginUs(originUs)
{
	const AVCodec* codec = Media.avcodec_find_decoder(stream->codecpar->codec_id);
	if (!codec)
		return;
	Context = Media.avcodec_alloc_context3(codec);
	Frame = Media.av_frame_alloc();
	if (!Context || !Frame || Media.avcodec_parameters_to_context(Context, stream->codecpar) < 0 ||
		Media.avcodec_open2(Context, codec, 0) < 0)
		Media.avcodec_free_context(&Context);
}

CMovieSoundDecoder::~CMovieSoundDecoder()
{
	Media.swr_free(&Converter);
	Media.av_frame_free(&Frame);
	Media.avcodec_free_context(&Context);
}

void CMovieSoundDecoder::decode(const AVPacket* packet, CMovieExchange* exchange)
{
	// A packet the codec refuses is dropped; a null packet flushes what the codec holds.
	if (!Context || Media.avcodec_send_packet(Context, packet) < 0)
		return;
	for (;;)
	{
		Media.av_frame_unref(Frame);
		// Pulls every frame until the codec wants more input, has ended or fails; frames that
		// cannot be converted are dropped.
		if (Media.avcodec_receive_frame(Context, Frame) < 0)
			return;
		convertFrame(exchange);
	}
}

bool CMovieSoundDecoder::prepareConverter()
{
	const int channels = Frame->ch_layout.nb_channels;
	if (Frame->sample_rate <= 0 || Frame->sample_rate > MAX_SAMPLE_RATE || channels <= 0 || channels > MAX_CHANNELS)
		return false;
	// The converter is reused while the input format, rate and channel count stay the same.
	if (Converter && ConverterFormat == Frame->format && ConverterRate == Frame->sample_rate && ConverterChannels == channels)
		return true;
	Media.swr_free(&Converter);
	AVChannelLayout stereo;
	Media.av_channel_layout_default(&stereo, 2);
	const bool made = Media.swr_alloc_set_opts2(&Converter, &stereo, AV_SAMPLE_FMT_S16, CMovieExchange::SOUND_RATE,
		&Frame->ch_layout, AVSampleFormat(Frame->format), Frame->sample_rate, 0, 0) >= 0 && Media.swr_init(Converter) >= 0;
	Media.av_channel_layout_uninit(&stereo);
	if (!made)
	{
		// Freed on failure, so the next frame tries to build it again.
		Media.swr_free(&Converter);
		return false;
	}
	ConverterFormat = Frame->format;
	ConverterRate = Frame->sample_rate;
	ConverterChannels = channels;
	return true;
}

bool CMovieSoundDecoder::convertFrame(CMovieExchange* exchange)
{
	if (!prepareConverter())
		return false;
	if (!Placed)
	{
		// A loop's sound begins where its time says, whatever the loop before left.
		s64 startUs = OffsetUs;
		if (Frame->best_effort_timestamp != AV_NOPTS_VALUE && TimeBase.num > 0 && TimeBase.den > 0)
		{
			// Example: OffsetUs 10000000 and a frame 500000 us past the origin place the sound at
			// 10500000 us, frame 463050. Times not above zero, or not below 1e12 us, are ignored.
			const double us = double(Frame->best_effort_timestamp) * TimeBase.num * 1e6 / TimeBase.den - double(OriginUs);
			if (us > 0 && us < 1e12)
				startUs += s64(us);
		}
		exchange->setSoundWriteIndex(startUs * CMovieExchange::SOUND_RATE / 1000000);
		Placed = true;
	}
	// An upper bound on the output frames for this input, counting samples the converter still
	// holds back.
	const int capacity = Media.swr_get_out_samples(Converter, Frame->nb_samples);
	if (capacity <= 0 || capacity > MAX_CONVERTED_FRAMES)
		return false;
	Converted.resize(size_t(capacity) * 2);
	uint8_t* output = reinterpret_cast<uint8_t*>(Converted.data());
	const int frames = Media.swr_convert(Converter, &output, capacity, const_cast<const uint8_t**>(Frame->extended_data),
		Frame->nb_samples);
	if (frames > 0)
		exchange->appendSound(Converted.data(), frames);
	return frames >= 0;
}

void CMovieSoundDecoder::restart(s64 offsetUs)
{
	if (Context)
		Media.avcodec_flush_buffers(Context);
	// A fresh converter for the next loop drops the samples held over from the last.
	Media.swr_free(&Converter);
	OffsetUs = offsetUs;
	Placed = false;
}
