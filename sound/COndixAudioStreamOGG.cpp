/*
 * Decodes Ogg Vorbis into interleaved 16-bit samples by driving the file-level Vorbis decoder
 * through callbacks that read from an IFileReader. The constructor opens the decoder, refuses more
 * than two channels or an unplayable rate, and records the format. A refused stream has a null
 * Decoder, which every later call checks. readFrames loops over ov_read until the request is met,
 * the stream ends, or a chained link changes format.
 */
#include "sound/COndixAudioStreamOGG.h"

#include <irrString.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>

using namespace irr;

namespace ondix
{
namespace
{

// Reads in whole elements: the byte count is clamped to what an s32 can request, and the result is
// divided back by the element size, so a trailing partial element is not counted.
size_t readCallback(void* buffer, size_t elementSize, size_t elementCount, void* source)
{
	if (elementSize == 0)
		return 0;
	const size_t wanted = elementSize * elementCount;
	const s32 count = wanted > 0x7fffffff ? 0x7fffffff : s32(wanted);
	const s32 bytesRead = static_cast<IFileReader*>(source)->read(buffer, count);
	return size_t(bytesRead) / elementSize;
}

// Resolves SEEK_CUR and SEEK_END to an absolute offset because the reader is asked to seek
// absolutely here; targets outside 0 to 0x7fffffff return -1.
int seekCallback(void* source, ogg_int64_t offset, int whence)
{
	IFileReader* reader = static_cast<IFileReader*>(source);
	ogg_int64_t target = offset;
	if (whence == SEEK_CUR)
		target += reader->getPos();
	else if (whence == SEEK_END)
		target += reader->getSize();
	if (target < 0 || target > 0x7fffffff)
		return -1;
	return reader->seek(s32(target)) ? 0 : -1;
}

int closeCallback(void*)
{
	// The stream releases the reader itself.
	return 0;
}

long tellCallback(void* source)
{
	return static_cast<IFileReader*>(source)->getPos();
}

} // end anonymous namespace

struct COndixAudioStreamOGG::SDecoder
{
	OggVorbis_File File;
};

COndixAudioStreamOGG::COndixAudioStreamOGG(IFileReader* reader, COndixLogger* logger)
	: Reader(reader), Decoder(new SDecoder)
{
	Reader->grab();
	const ov_callbacks callbacks = { &readCallback, &seekCallback, &closeCallback, &tellCallback };
	// On failure the decoder was never opened, so it is deleted without calling ov_clear.
	if (ov_open_callbacks(Reader, &Decoder->File, 0, 0, callbacks) != 0)
	{
		delete Decoder;
		Decoder = 0;
		return;
	}
	const vorbis_info* info = ov_info(&Decoder->File, -1);
	// The mixer takes one or two channels.
	if (!info || info->channels < 1 || info->channels > 2)
	{
		closeDecoder();
		return;
	}
	if (!isPlayableSampleRate(info->rate))
	{
		core::stringc message("Ogg file has an unsupported sample rate: ");
		message += core::stringc(info->rate);
		logger->log(message.c_str(), Reader->getFileName());
		closeDecoder();
		return;
	}
	const ogg_int64_t frames = ov_pcm_total(&Decoder->File, -1);
	Format.ChannelCount = info->channels;
	Format.SampleRate = s32(info->rate);
	// ov_pcm_total is negative for an unseekable stream, and -1 is kept to mean the length is
	// unknown.
	Format.FrameCount = frames < 0 ? -1 : s32(frames > 0x7fffffff ? 0x7fffffff : frames);
	Format.SampleFormat = ESF_S16;
}

COndixAudioStreamOGG::~COndixAudioStreamOGG()
{
	if (Decoder)
		closeDecoder();
	Reader->drop();
}

void COndixAudioStreamOGG::closeDecoder()
{
	ov_clear(&Decoder->File);
	delete Decoder;
	Decoder = 0;
}

bool COndixAudioStreamOGG::setPosition(s32 frame)
{
	if (!Decoder || !ov_seekable(&Decoder->File))
		return false;
	// A negative frame seeks to the start.
	return ov_pcm_seek(&Decoder->File, frame < 0 ? 0 : frame) == 0;
}

s32 COndixAudioStreamOGG::readFrames(void* buffer, s32 frameCount)
{
	if (!Decoder || frameCount <= 0)
		return 0;
	const s32 bytesPerFrame = Format.getBytesPerFrame();
	char* target = static_cast<char*>(buffer);
	s32 framesRead = 0;
	s32 failures = 0;
	while (framesRead < frameCount)
	{
		const vorbis_info* info = ov_info(&Decoder->File, -1);
		// A chained stream whose next link has another format ends here.
		if (!info || info->channels != Format.ChannelCount || info->rate != Format.SampleRate)
			break;
		const s32 wantedFrames = frameCount - framesRead;
		int link = 0;
		// The trailing arguments ask ov_read for little-endian (0), 16-bit words (2) and signed
		// (1) samples.
		const long result = ov_read(&Decoder->File, target + framesRead * bytesPerFrame,
			wantedFrames * bytesPerFrame, 0, 2, 1, &link);
		if (result == 0)
			break;
		if (result < 0)
		{
			// Negative results are holes or decode errors. Retries are capped at the number of
			// frames still wanted, so a damaged stream ends the loop.
			if (++failures >= wantedFrames)
				break;
			continue;
		}
		// ov_read returns bytes, possibly fewer than asked; for example, 4096 bytes of 16-bit
		// stereo are 1024 frames.
		framesRead += s32(result / bytesPerFrame);
	}
	return framesRead;
}

} // end namespace ondix
