/*
 * Encodes an SClip into a movie file through the FFmpeg libraries. writeClip silences FFmpeg's log
 * and hands the clip to a CClipWriter, whose write allocates the output for the container, opens
 * one picture encoder and, if a sound codec is named, one sound encoder, each with its own stream,
 * and writes the header. It then encodes the pictures in order, and after each one encodes sound
 * frames until the sound reaches the time that picture ends. Finally it flushes both encoders with
 * a null frame and writes the trailer. Each failing step prints its reason and returns false, and
 * the destructor frees whatever was allocated up to that point.
 */
#include "tools/clip/writeClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace irr;

namespace
{

// The sound time base is 1/SOUND_RATE, so sound timestamps count samples.
const int SOUND_RATE = 44100;
// Samples per sound frame when the encoder reports no fixed frame_size.
const int SOUND_FRAMES_PER_PACKET = 1024;

// write fills Output, the encoders and Packet without freeing earlier ones, so each writer is
// meant for a single write.
class CClipWriter
{
public:
	explicit CClipWriter(const SClip& clip) : Clip(clip) {}
	~CClipWriter();

	bool write(const std::string& path);

private:
	// Returns false so that callers can write "return fail(...)".
	bool fail(const char* what)
	{
		std::fprintf(stderr, "clip: %s\n", what);
		return false;
	}
	AVCodecContext* openEncoder(const std::string& name, AVStream*& stream, bool picture);
	bool encode(AVCodecContext* encoder, AVStream* stream, AVFrame* frame);
	bool writePicture(u32 index);
	bool writeSound(s64 index);

	// Held by reference, so the clip must outlive the writer.
	const SClip& Clip;
	AVFormatContext* Output = 0;
	AVCodecContext* PictureEncoder = 0;
	AVCodecContext* SoundEncoder = 0;
	AVStream* PictureStream = 0;
	AVStream* SoundStream = 0;
	AVPacket* Packet = 0;
};

// These FFmpeg free functions accept null and reset the pointer, so members left at 0 by an early
// failure are harmless. avio_closep nulls pb, so after a successful write the file is not closed
// twice.
CClipWriter::~CClipWriter()
{
	avcodec_free_context(&PictureEncoder);
	avcodec_free_context(&SoundEncoder);
	av_packet_free(&Packet);
	if (Output && Output->pb)
		avio_closep(&Output->pb);
	avformat_free_context(Output);
}

// Needs Output allocated, since it reads the container's flags and adds a stream to it. Returns 0
// for an unknown codec, a failed open or no stream, freeing the context it made.
AVCodecContext* CClipWriter::openEncoder(const std::string& name, AVStream*& stream, bool picture)
{
	const AVCodec* codec = avcodec_find_encoder_by_name(name.c_str());
	if (!codec)
		return 0;
	AVCodecContext* encoder = avcodec_alloc_context3(codec);
	if (!encoder)
		return 0;
	if (picture)
	{
		encoder->width = int(Clip.Width);
		encoder->height = int(Clip.Height);
		// One tick per picture, so a picture's pts is simply its index.
		encoder->time_base = AVRational{ 1, Clip.FramesPerSecond };
		encoder->framerate = AVRational{ Clip.FramesPerSecond, 1 };
		// The codec's first listed pixel format, else YUV420P; writePicture converts its RGB into
		// whatever this is.
		encoder->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
		encoder->gop_size = 12;
		encoder->bit_rate = 4000000;
	}
	else
	{
		encoder->sample_rate = SOUND_RATE;
		// writeSound fills samples only for S16, FLTP and S16P.
		encoder->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
		av_channel_layout_default(&encoder->ch_layout, 2);
		encoder->time_base = AVRational{ 1, SOUND_RATE };
		encoder->bit_rate = 128000;
	}
	// Must be set before avcodec_open2 so that the codec headers go into extradata, where such
	// containers expect them.
	if (Output->oformat->flags & AVFMT_GLOBALHEADER)
		encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
	if (avcodec_open2(encoder, codec, 0) < 0)
	{
		avcodec_free_context(&encoder);
		return 0;
	}
	stream = avformat_new_stream(Output, 0);
	if (!stream)
	{
		avcodec_free_context(&encoder);
		return 0;
	}
	// The muxer may still change the stream's time base in avformat_write_header, which is why
	// encode rescales every packet.
	stream->time_base = encoder->time_base;
	avcodec_parameters_from_context(stream->codecpar, encoder);
	return encoder;
}

// Sends one frame, or null to flush, then drains every packet that is ready. EAGAIN (wants more
// input) and EOF (fully flushed) both count as success.
bool CClipWriter::encode(AVCodecContext* encoder, AVStream* stream, AVFrame* frame)
{
	if (avcodec_send_frame(encoder, frame) < 0)
		return false;
	for (;;)
	{
		const int result = avcodec_receive_packet(encoder, Packet);
		if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
			return true;
		if (result < 0)
			return false;
		av_packet_rescale_ts(Packet, encoder->time_base, stream->time_base);
		Packet->stream_index = stream->index;
		// This call takes over the packet's data and resets it, so Packet can be reused on the
		// next loop.
		if (av_interleaved_write_frame(Output, Packet) < 0)
			return false;
	}
}

bool CClipWriter::writePicture(u32 index)
{
	AVFrame* frame = av_frame_alloc();
	if (!frame)
		return false;
	frame->width = PictureEncoder->width;
	frame->height = PictureEncoder->height;
	frame->format = PictureEncoder->pix_fmt;
	frame->pts = index;
	if (av_frame_get_buffer(frame, 0) < 0)
	{
		av_frame_free(&frame);
		return false;
	}
	// index must be below Colours.size().
	const video::SColor colour = Clip.Colours[index];
	std::vector<u8> rgb(size_t(Clip.Width) * Clip.Height * 3);
	for (u32 y = 0; y < Clip.Height; ++y)
		for (u32 x = 0; x < Clip.Width; ++x)
		{
			// Adds 0..63 to each channel from x XOR y, sliding 4 pixels per picture. For example,
			// x=3, y=5, index=1 gives (7^5)&63 = 2.
			const u32 shade = Clip.Patterned ? (((x + index * 4) ^ y) & 63) : 0;
			u8* pixel = &rgb[(size_t(y) * Clip.Width + x) * 3];
			pixel[0] = u8(std::min<u32>(colour.getRed() + shade, 255));
			pixel[1] = u8(std::min<u32>(colour.getGreen() + shade, 255));
			pixel[2] = u8(std::min<u32>(colour.getBlue() + shade, 255));
		}
	// Converts packed RGB24 to the encoder's format at the same size; the converter is made and
	// freed for each picture.
	SwsContext* converter = sws_getContext(frame->width, frame->height, AV_PIX_FMT_RGB24, frame->width, frame->height,
		AVPixelFormat(frame->format), SWS_BILINEAR, 0, 0, 0);
	const u8* const planes[1] = { rgb.data() };
	const int strides[1] = { int(Clip.Width * 3) };
	const bool converted = converter && sws_scale(converter, planes, strides, 0, frame->height, frame->data, frame->linesize) > 0;
	sws_freeContext(converter);
	const bool written = converted && encode(PictureEncoder, PictureStream, frame);
	av_frame_free(&frame);
	return written;
}

// index is the number of the frame's first sample, used both as its pts and for its time t =
// index/44100.
bool CClipWriter::writeSound(s64 index)
{
	AVFrame* frame = av_frame_alloc();
	if (!frame)
		return false;
	frame->nb_samples = SoundEncoder->frame_size > 0 ? SoundEncoder->frame_size : SOUND_FRAMES_PER_PACKET;
	frame->format = SoundEncoder->sample_fmt;
	frame->sample_rate = SOUND_RATE;
	av_channel_layout_copy(&frame->ch_layout, &SoundEncoder->ch_layout);
	frame->pts = index;
	if (av_frame_get_buffer(frame, 0) < 0)
	{
		av_frame_free(&frame);
		return false;
	}
	for (int i = 0; i < frame->nb_samples; ++i)
	{
		const double t = double(index + i) / SOUND_RATE;
		// A tone of amplitude 0.5 inside [ToneStart, ToneEnd). At 1000 Hz and t=0.00025 s,
		// sin(π/2)=1, giving 0.5 and an S16 value of 16383.
		const double value = t >= Clip.ToneStart && t < Clip.ToneEnd ? 0.5 * std::sin(2 * M_PI * Clip.ToneHz * t) : 0.0;
		for (int channel = 0; channel < 2; ++channel)
		{
			// S16 interleaves left and right samples in plane 0, while the planar formats give
			// each channel its own plane.
			if (frame->format == AV_SAMPLE_FMT_S16)
				reinterpret_cast<s16*>(frame->data[0])[2 * i + channel] = s16(value * 32767);
			else if (frame->format == AV_SAMPLE_FMT_FLTP)
				reinterpret_cast<float*>(frame->data[channel])[i] = float(value);
			else if (frame->format == AV_SAMPLE_FMT_S16P)
				reinterpret_cast<s16*>(frame->data[channel])[i] = s16(value * 32767);
		}
	}
	const bool written = encode(SoundEncoder, SoundStream, frame);
	av_frame_free(&frame);
	return written;
}

// The order matters: the output context before the encoders, the streams before the header, and
// the header before any packet.
bool CClipWriter::write(const std::string& path)
{
	if (avformat_alloc_output_context2(&Output, 0, Clip.Container.c_str(), path.c_str()) < 0)
		return fail("no such container");
	PictureEncoder = openEncoder(Clip.PictureCodec, PictureStream, true);
	if (!PictureEncoder)
		return fail("no such picture encoder");
	if (!Clip.SoundCodec.empty())
	{
		SoundEncoder = openEncoder(Clip.SoundCodec, SoundStream, false);
		if (!SoundEncoder)
			return fail("no such sound encoder");
	}
	Packet = av_packet_alloc();
	if (!Packet)
		return fail("out of memory");
	if (avio_open(&Output->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(Output, 0) < 0)
		return fail("cannot write the file");
	// Total samples: for example, 25 pictures at 25 fps give 44100.
	const s64 soundFrames = s64(Clip.Colours.size()) * SOUND_RATE / Clip.FramesPerSecond;
	s64 soundWritten = 0;
	for (u32 picture = 0; picture < Clip.Colours.size(); ++picture)
	{
		if (!writePicture(picture))
			return fail("cannot encode a picture");
		// Sound due by the end of this picture. Picture 0 at 25 fps needs 1764 samples; with
		// 1024-sample frames, the frames at 0 and 1024 are written, so the sound can run up to one
		// frame ahead of the pictures.
		const s64 soundDue = s64(picture + 1) * SOUND_RATE / Clip.FramesPerSecond;
		while (SoundEncoder && soundWritten < soundDue && soundWritten < soundFrames)
		{
			if (!writeSound(soundWritten))
				return fail("cannot encode the sound");
			soundWritten += SoundEncoder->frame_size > 0 ? SoundEncoder->frame_size : SOUND_FRAMES_PER_PACKET;
		}
	}
	// A null frame flushes the delayed packets; encode treats the resulting EOF as success.
	if (!encode(PictureEncoder, PictureStream, 0) || (SoundEncoder && !encode(SoundEncoder, SoundStream, 0)))
		return fail("cannot finish the encoding");
	if (av_write_trailer(Output) < 0 || avio_closep(&Output->pb) < 0)
		return fail("cannot finish the file");
	return true;
}

} // end anonymous namespace

bool writeClip(const std::string& path, const SClip& clip)
{
	// The encoders' own remarks would only clutter the output; failures are told.
	av_log_set_level(AV_LOG_QUIET);
	CClipWriter writer(clip);
	return writer.write(path);
}
