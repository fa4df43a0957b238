/*
 * Opens the codec for one picture stream; the decoder thread then feeds packets with send and
 * pulls pictures with receive. Each picture received gets a time in microseconds from the movie's
 * start, shifted by the loop's offset, and a duration. convert scales it to OutputSize in BGRA
 * through a swscale context, rebuilt when the frame's size or format changes. restart flushes the
 * codec for the next loop.
 */
#include "movie/CMoviePictureDecoder.h"

#include <algorithm>

using namespace irr;

namespace
{

const s64 MICROSECONDS = 1000000;
//! Where a file gives no frame rate.
const s64 FALLBACK_DURATION_US = 40000;

s64 frameDurationUs(const AVStream* stream)
{
	// The average rate is preferred: 25/1 gives 40000 us, and 30000/1001 gives 33366 us.
	const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
	if (rate.num <= 0 || rate.den <= 0)
		return FALLBACK_DURATION_US;
	const s64 duration = s64(rate.den) * MICROSECONDS / rate.num;
	return duration > 0 ? duration : FALLBACK_DURATION_US;
}

} // end anonymous namespace

CMoviePictureDecoder::CMoviePictureDecoder(const SMediaLibraries& media, const AVStream* stream, s64 originUs,
	core::dimension2du outputSize, const SMovieLimits& limits)
	: Media(media), Limits(limits), TimeBase(stream->time_base), DefaultDurationUs(frameDurationUs(stream)),
	  OriginUs(originUs), OutputSize(outputSize)
{
	const AVCodec* codec = Media.avcodec_find_decoder(stream->codecpar->codec_id);
	if (!codec)
	{
		Failure = "its pictures are in a format this player does not decode";
		return;
	}
	Context = Media.avcodec_alloc_context3(codec);
	Frame = Media.av_frame_alloc();
	if (!Context || !Frame || Media.avcodec_parameters_to_context(Context, stream->codecpar) < 0)
	{
		Failure = "out of memory";
		// Freeing leaves Context null, which is what isOpen reports.
		Media.avcodec_free_context(&Context);
		return;
	}
	// The decoder refuses any picture beyond the limit before it allocates one, whatever size
	// the stream changes to on the way.
	Context->max_pixels = s64(limits.MaxPicturePixels);
	Context->pkt_timebase = TimeBase;
	// Zero lets libavcodec choose the number of decoding threads.
	Context->thread_count = 0;
	if (Media.avcodec_open2(Context, codec, 0) < 0)
	{
		Failure = "its pictures cannot be decoded";
		Media.avcodec_free_context(&Context);
	}
}

CMoviePictureDecoder::~CMoviePictureDecoder()
{
	if (Scaler)
		Media.sws_freeContext(Scaler);
	Media.av_frame_free(&Frame);
	Media.avcodec_free_context(&Context);
}

s64 CMoviePictureDecoder::toMicroseconds(s64 timestamp) const
{
	if (TimeBase.num <= 0 || TimeBase.den <= 0)
		return 0;
	// In floating point: a hostile timestamp times the base must not overflow.
	const double us = double(timestamp) * TimeBase.num * double(MICROSECONDS) / TimeBase.den;
	// Clamped to plus or minus 1e15 us. With a base of 1/90000, the timestamp 90000 gives 1000000
	// us.
	return s64(std::max(-1e15, std::min(1e15, us)));
}

void CMoviePictureDecoder::send(const AVPacket* packet)
{
	if (Draining)
		return;
	// A null packet starts draining, after which sends are ignored until restart; the send's
	// result is not checked.
	Draining = packet == 0;
	Media.avcodec_send_packet(Context, packet);
}

CMoviePictureDecoder::E_RESULT CMoviePictureDecoder::receive()
{
	// The previous picture's data is released before the next one is received.
	Media.av_frame_unref(Frame);
	const int result = Media.avcodec_receive_frame(Context, Frame);
	if (result == 0)
	{
		timeReceivedPicture();
		return ER_PICTURE;
	}
	// EAGAIN while draining, the end of the stream and any error all count as drained.
	if (result == AVERROR(EAGAIN) && !Draining)
		return ER_NEEDS_PACKET;
	return ER_DRAINED;
}

void CMoviePictureDecoder::timeReceivedPicture()
{
	// A picture without a time follows the one before; times never go back.
	s64 time = EndUs;
	if (Frame->best_effort_timestamp != AV_NOPTS_VALUE)
		time = std::max(OffsetUs + toMicroseconds(Frame->best_effort_timestamp) - OriginUs, TimeUs);
	// A missing or non-positive packet duration falls back to the stream's frame duration.
	s64 duration = Frame->pkt_duration > 0 ? toMicroseconds(Frame->pkt_duration) : DefaultDurationUs;
	if (duration <= 0)
		duration = DefaultDurationUs;
	TimeUs = std::max(time, OffsetUs);
	EndUs = TimeUs + duration;
}

bool CMoviePictureDecoder::convert(std::vector<u8>& pixels)
{
	if (Frame->width <= 0 || Frame->height <= 0 || u32(Frame->width) > Limits.MaxPictureSide ||
		u32(Frame->height) > Limits.MaxPictureSide)
		return false;
	// If creation fails, Scaler stays null, this returns false, and the next picture tries again.
	if (!Scaler || ScalerWidth != Frame->width || ScalerHeight != Frame->height || ScalerFormat != Frame->format)
	{
		if (Scaler)
			Media.sws_freeContext(Scaler);
		Scaler = Media.sws_getContext(Frame->width, Frame->height, AVPixelFormat(Frame->format), int(OutputSize.Width),
			int(OutputSize.Height), AV_PIX_FMT_BGRA, SWS_BILINEAR, 0, 0, 0);
		ScalerWidth = Frame->width;
		ScalerHeight = Frame->height;
		ScalerFormat = Frame->format;
	}
	if (!Scaler || pixels.size() < size_t(OutputSize.Width) * OutputSize.Height * 4)
		return false;
	// One packed plane of width * 4 bytes per row.
	uint8_t* const planes[4] = { pixels.data(), 0, 0, 0 };
	const int strides[4] = { int(OutputSize.Width * 4), 0, 0, 0 };
	return Media.sws_scale(Scaler, Frame->data, Frame->linesize, 0, Frame->height, planes, strides) > 0;
}

void CMoviePictureDecoder::restart(s64 offsetUs)
{
	Media.avcodec_flush_buffers(Context);
	// Clearing Draining lets the next loop's packets through. The times start at the offset, so
	// the loop's first picture cannot come earlier.
	Draining = false;
	OffsetUs = offsetUs;
	TimeUs = offsetUs;
	EndUs = offsetUs;
}
