/*
 * Opens a movie from an engine read file through the media libraries' custom input. open allocates
 * an input context whose read and seek callbacks work on the file, limits the container formats to
 * a fixed list and refuses to open further files. It then probes the streams under the pixel limit
 * and picks the best picture and sound streams. Any failure records a reason and leaves
 * PictureStream negative, which isOpen reports. Afterwards readPacket yields packets of the two
 * chosen streams, and rewind seeks back to the start.
 */
#include "movie/CMovieContainer.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace irr;

namespace
{

const int INPUT_BUFFER_BYTES = 64 * 1024;

//! The containers movies come in; the libraries know many more, which no movie needs and
//! whose readers a hostile file could otherwise reach.
const char* const CONTAINERS = "mov,avi,matroska,webm,ogg,asf,mpeg,mpegts,flv,ivf,nut,m4v,h264,hevc,mpegvideo";

int readInput(void* opaque, uint8_t* buffer, int size)
{
	const size_t got = static_cast<io::IReadFile*>(opaque)->read(buffer, size_t(size));
	// A read of zero bytes is reported as end of file rather than as an empty read.
	return got > 0 ? int(got) : AVERROR_EOF;
}

int64_t seekInput(void* opaque, int64_t offset, int whence)
{
	io::IReadFile* file = static_cast<io::IReadFile*>(opaque);
	const int64_t size = file->getSize();
	// A size query returns the file size without moving the position.
	if (whence & AVSEEK_SIZE)
		return size;
	int64_t target;
	// AVSEEK_FORCE is masked off; a forced seek is handled like any other.
	switch (whence & ~AVSEEK_FORCE)
	{
	case SEEK_SET: target = offset; break;
	case SEEK_CUR: target = int64_t(file->getPos()) + offset; break;
	case SEEK_END: target = size + offset; break;
	default: return -1;
	}
	// Targets before 0 or past the end are refused, and so are targets that a long cannot hold,
	// because the file's seek takes a long.
	if (target < 0 || target > size || target > LONG_MAX || !file->seek(long(target)))
		return -1;
	return target;
}

//! Movies may name further files (playlists, references); none is opened.
int refuseFurtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
	return AVERROR(EACCES);
}

} // end anonymous namespace

CMovieContainer::CMovieContainer(const SMediaLibraries& media, io::IReadFile* file, const SMovieLimits& limits)
	: Media(media), File(file)
{
	File->grab();
	open(limits);
}

CMovieContainer::~CMovieContainer()
{
	if (Format)
		Media.avformat_close_input(&Format);
	if (Input)
	{
		// Frees Input->buffer rather than the first buffer, because the library may have replaced
		// it, and freeing the context leaves the buffer alone.
		Media.av_free(Input->buffer);
		Media.avio_context_free(&Input);
	}
	File->drop();
}

bool CMovieContainer::fail(const c8* reason)
{
	Failure = reason;
	PictureStream = -1;
	return false;
}

bool CMovieContainer::open(const SMovieLimits& limits)
{
	unsigned char* buffer = static_cast<unsigned char*>(Media.av_malloc(INPUT_BUFFER_BYTES));
	if (buffer)
		Input = Media.avio_alloc_context(buffer, INPUT_BUFFER_BYTES, 0, File, &readInput, 0, &seekInput);
	if (!Input)
	{
		// Either allocation may have failed; the buffer never reached a context, so it is freed
		// here.
		Media.av_free(buffer);
		return fail("out of memory");
	}
	Format = Media.avformat_alloc_context();
	if (!Format)
		return fail("out of memory");
	const size_t containersLength = std::strlen(CONTAINERS) + 1;
	// The whitelist is copied into library-allocated memory because the format context frees it
	// along with itself.
	Format->format_whitelist = static_cast<char*>(Media.av_malloc(containersLength));
	if (!Format->format_whitelist)
		return fail("out of memory");
	std::memcpy(Format->format_whitelist, CONTAINERS, containersLength);
	Format->pb = Input;
	// The custom-IO flag keeps closing the format from freeing Input, which the destructor frees
	// itself.
	Format->flags |= AVFMT_FLAG_CUSTOM_IO;
	Format->io_open = &refuseFurtherFiles;
	if (Media.avformat_open_input(&Format, File->getFileName().c_str(), 0, 0) < 0)
	{
		// A failed open frees the context.
		Format = 0;
		return fail("not a movie file");
	}
	if (!findStreamInfo(limits))
		return fail("its streams cannot be read");
	PictureStream = Media.av_find_best_stream(Format, AVMEDIA_TYPE_VIDEO, -1, -1, 0, 0);
	if (PictureStream < 0)
		return fail("it has no pictures");
	const AVCodecParameters* picture = getPictureStream()->codecpar;
	if (picture->width <= 0 || picture->height <= 0)
		return fail("its picture has no size");
	// Both limits apply: with a side limit of 4096, a picture of 5000 x 100 fails on its side even
	// though it has only 500000 pixels.
	if (u32(picture->width) > limits.MaxPictureSide || u32(picture->height) > limits.MaxPictureSide ||
		u64(picture->width) * u64(picture->height) > limits.MaxPicturePixels)
	{
		char reason[96];
		std::snprintf(reason, sizeof(reason), "its picture of %d x %d is larger than movies may be", picture->width,
			picture->height);
		return fail(reason);
	}
	// The sound stream is chosen in relation to the picture stream; a negative result means no
	// sound, which getSoundStream turns into null.
	SoundStream = Media.av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, PictureStream, 0, 0);
	return true;
}

bool CMovieContainer::findStreamInfo(const SMovieLimits& limits)
{
	// Learning the streams decodes a few pictures: they are held to the limit as well.
	const unsigned streams = Format->nb_streams;
	// One option dictionary per stream, each capping max_pixels; with no streams, a null options
	// array is passed.
	std::vector<AVDictionary*> options(streams, 0);
	char maxPixels[32];
	std::snprintf(maxPixels, sizeof(maxPixels), "%llu", (unsigned long long)limits.MaxPicturePixels);
	for (unsigned i = 0; i < streams; ++i)
		Media.av_dict_set(&options[i], "max_pixels", maxPixels, 0);
	const bool found = Media.avformat_find_stream_info(Format, streams ? options.data() : 0) >= 0;
	for (AVDictionary*& dictionary : options)
		Media.av_dict_free(&dictionary);
	return found;
}

core::dimension2du CMovieContainer::getPictureSize() const
{
	const AVCodecParameters* picture = getPictureStream()->codecpar;
	return core::dimension2du(u32(picture->width), u32(picture->height));
}

s64 CMovieContainer::getStartTimeUs() const
{
	return Format->start_time != AV_NOPTS_VALUE ? Format->start_time : 0;
}

bool CMovieContainer::readPacket(AVPacket* packet)
{
	while (Media.av_read_frame(Format, packet) >= 0)
	{
		// Packets of any other stream are released and skipped.
		if (packet->stream_index == PictureStream || packet->stream_index == SoundStream)
			return true;
		Media.av_packet_unref(packet);
	}
	return false;
}

bool CMovieContainer::rewind()
{
	// Stream -1 makes the timestamp use the container's microsecond time base; the backward flag
	// lands at or before the start.
	return Media.av_seek_frame(Format, -1, Format->start_time != AV_NOPTS_VALUE ? Format->start_time : 0,
		AVSEEK_FLAG_BACKWARD) >= 0;
}
