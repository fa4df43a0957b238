#ifndef HX_S_MEDIA_LIBRARIES_H
#define HX_S_MEDIA_LIBRARIES_H

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

//! The functions of the system's container, codec, picture and sound conversion libraries
//! that movies use. They are loaded when the first movie opens: together they bring well over
//! a hundred shared libraries along, which would cost every start a fifth of a second here.
struct SMediaLibraries
{
	decltype(&::avformat_alloc_context) avformat_alloc_context;
	decltype(&::avformat_open_input) avformat_open_input;
	decltype(&::avformat_find_stream_info) avformat_find_stream_info;
	decltype(&::av_find_best_stream) av_find_best_stream;
	decltype(&::av_read_frame) av_read_frame;
	decltype(&::av_seek_frame) av_seek_frame;
	decltype(&::avformat_close_input) avformat_close_input;
	decltype(&::avio_alloc_context) avio_alloc_context;
	decltype(&::avio_context_free) avio_context_free;

	decltype(&::avcodec_find_decoder) avcodec_find_decoder;
	decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
	decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
	decltype(&::avcodec_open2) avcodec_open2;
	decltype(&::avcodec_send_packet) avcodec_send_packet;
	decltype(&::avcodec_receive_frame) avcodec_receive_frame;
	decltype(&::avcodec_flush_buffers) avcodec_flush_buffers;
	decltype(&::avcodec_free_context) avcodec_free_context;
	decltype(&::av_packet_alloc) av_packet_alloc;
	decltype(&::av_packet_free) av_packet_free;
	decltype(&::av_packet_unref) av_packet_unref;

	decltype(&::av_frame_alloc) av_frame_alloc;
	decltype(&::av_frame_free) av_frame_free;
	decltype(&::av_frame_unref) av_frame_unref;
	decltype(&::av_malloc) av_malloc;
	decltype(&::av_free) av_free;
	decltype(&::av_log_set_level) av_log_set_level;
	decltype(&::av_channel_layout_default) av_channel_layout_default;
	decltype(&::av_channel_layout_uninit) av_channel_layout_uninit;
	decltype(&::av_dict_set) av_dict_set;
	decltype(&::av_dict_free) av_dict_free;

	decltype(&::sws_getContext) sws_getContext;
	decltype(&::sws_scale) sws_scale;
	decltype(&::sws_freeContext) sws_freeContext;

	decltype(&::swr_alloc_set_opts2) swr_alloc_set_opts2;
	decltype(&::swr_init) swr_init;
	decltype(&::swr_convert) swr_convert;
	decltype(&::swr_get_out_samples) swr_get_out_samples;
	decltype(&::swr_free) swr_free;
};

//! The system's libraries, loaded by the first call (on any thread; later calls wait for it);
//! null when one of them or one of their functions is missing.
const SMediaLibraries* getMediaLibraries();

#endif
