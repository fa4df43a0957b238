/*
 * Opens the system's media libraries once per process and fills a table of function pointers from
 * them, so movies call the libraries without linking them. getMediaLibraries keeps the table and
 * the outcome in function statics. The first call opens every library in the listed order, looks
 * up each function through CFunctionFinder and quiets the libraries' logging. Later calls get the
 * same table or the same null.
 */
#include "movie/SMediaLibraries.h"
#include "movie/mediaLibraryNames.h"

#include <dlfcn.h>

const char* const MEDIA_LIBRARY_NAMES[] = { "libavutil.so.57", "libswresample.so.4", "libswscale.so.6",
	"libavcodec.so.59", "libavformat.so.59" };
const unsigned MEDIA_LIBRARY_COUNT = sizeof(MEDIA_LIBRARY_NAMES) / sizeof(MEDIA_LIBRARY_NAMES[0]);

namespace
{

// The same count as an int constant, for the loops and the handle array below.
enum { LIBRARY_COUNT = sizeof(MEDIA_LIBRARY_NAMES) / sizeof(MEDIA_LIBRARY_NAMES[0]) };

class CFunctionFinder
{
public:
	explicit CFunctionFinder(void* const* handles) : Handles(handles) {}

	// Tries each library in the listed order and keeps the first hit. A name found nowhere leaves
	// function null and marks the finder, so every name is looked up before one check decides.
	template <typename F> void find(const char* name, F& function)
	{
		function = nullptr;
		for (int i = 0; i < LIBRARY_COUNT && !function; ++i)
			function = reinterpret_cast<F>(dlsym(Handles[i], name));
		if (!function)
			Missing = true;
	}

	bool isMissing() const { return Missing; }

private:
	void* const* Handles;
	bool Missing = false;
};

bool loadMediaLibraries(SMediaLibraries& libraries)
{
	// Never unloaded: the decoders' code must stay while any thread may still run it.
	void* handles[LIBRARY_COUNT];
	for (int i = 0; i < LIBRARY_COUNT; ++i)
	{
		// RTLD_LOCAL keeps their symbols out of the global scope, so functions are found through
		// these handles only. RTLD_NOW makes an unresolvable library fail here rather than at a
		// later call. Handles opened before a failing one stay open.
		handles[i] = dlopen(MEDIA_LIBRARY_NAMES[i], RTLD_NOW | RTLD_LOCAL);
		if (!handles[i])
			return false;
	}
	CFunctionFinder finder(handles);
	SMediaLibraries& l = libraries;
	finder.find("avformat_alloc_context", l.avformat_alloc_context);
	finder.find("avformat_open_input", l.avformat_open_input);
	finder.find("avformat_find_stream_info", l.avformat_find_stream_info);
	finder.find("av_find_best_stream", l.av_find_best_stream);
	finder.find("av_read_frame", l.av_read_frame);
	finder.find("av_seek_frame", l.av_seek_frame);
	finder.find("avformat_close_input", l.avformat_close_input);
	finder.find("avio_alloc_context", l.avio_alloc_context);
	finder.find("avio_context_free", l.avio_context_free);
	finder.find("avcodec_find_decoder", l.avcodec_find_decoder);
	finder.find("avcodec_alloc_context3", l.avcodec_alloc_context3);
	finder.find("avcodec_parameters_to_context", l.avcodec_parameters_to_context);
	finder.find("avcodec_open2", l.avcodec_open2);
	finder.find("avcodec_send_packet", l.avcodec_send_packet);
	finder.find("avcodec_receive_frame", l.avcodec_receive_frame);
	finder.find("avcodec_flush_buffers", l.avcodec_flush_buffers);
	finder.find("avcodec_free_context", l.avcodec_free_context);
	finder.find("av_packet_alloc", l.av_packet_alloc);
	finder.find("av_packet_free", l.av_packet_free);
	finder.find("av_packet_unref", l.av_packet_unref);
	finder.find("av_frame_alloc", l.av_frame_alloc);
	finder.find("av_frame_free", l.av_frame_free);
	finder.find("av_frame_unref", l.av_frame_unref);
	finder.find("av_malloc", l.av_malloc);
	finder.find("av_free", l.av_free);
	finder.find("av_log_set_level", l.av_log_set_level);
	finder.find("av_channel_layout_default", l.av_channel_layout_default);
	finder.find("av_channel_layout_uninit", l.av_channel_layout_uninit);
	finder.find("av_dict_set", l.av_dict_set);
	finder.find("av_dict_free", l.av_dict_free);
	finder.find("sws_getContext", l.sws_getContext);
	finder.find("sws_scale", l.sws_scale);
	finder.find("sws_freeContext", l.sws_freeContext);
	finder.find("swr_alloc_set_opts2", l.swr_alloc_set_opts2);
	finder.find("swr_init", l.swr_init);
	finder.find("swr_convert", l.swr_convert);
	finder.find("swr_get_out_samples", l.swr_get_out_samples);
	finder.find("swr_free", l.swr_free);
	// One missing function refuses the whole table, so callers never get a table with a null
	// member.
	if (finder.isMissing())
		return false;
	// Their own messages would go to standard error, from the decoding threads; what fails
	// is told once, in the engine's log, by the movie.
	l.av_log_set_level(AV_LOG_QUIET);
	return true;
}

} // end anonymous namespace

const SMediaLibraries* getMediaLibraries()
{
	static SMediaLibraries libraries;
	// The outcome is decided once: a failed load is not retried, and every later call answers
	// null.
	static const bool loaded = loadMediaLibraries(libraries);
	return loaded ? &libraries : nullptr;
}

