/*
 * Parses a RIFF WAVE header into a playback format, then reads PCM frames straight from the
 * reader. readHeader checks the RIFF/WAVE tag and scans chunks for 'fmt '. It then rewinds to
 * offset 12 and scans again for 'data', so the two chunks may come in either order; DataOffset and
 * the frame count come from the data chunk. 24-bit files are reported as 16-bit, and
 * read24BitFrames drops each sample's lowest byte while reading. A rejected header drops the
 * reader, and a null Reader is what isValid and the read methods test.
 */
#include "sound/COndixAudioStreamWAV.h"
#include "sound/waveFormatTagNames.h"

#include <irrString.h>

#include <cstring>
#include <vector>

using namespace irr;

namespace ondix
{
namespace
{

// Assembles the bytes least significant first, independent of the host's byte order.
u32 littleEndian32(const u8* bytes)
{
	return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
}

u16 littleEndian16(const u8* bytes)
{
	return u16(bytes[0] | (bytes[1] << 8));
}

struct SChunkHeader
{
	char Id[4];
	u32 Size;
};

// A chunk header is a 4-byte id followed by a little-endian 32-bit size; a short read means there
// are no more chunks.
bool readChunkHeader(IFileReader* reader, SChunkHeader& header)
{
	u8 bytes[8];
	if (reader->read(bytes, 8) < 8)
		return false;
	std::memcpy(header.Id, bytes, 4);
	header.Size = littleEndian32(bytes + 4);
	return true;
}

//! Skips the rest of a chunk of that size, and the pad byte that follows an odd size.
bool skipChunk(IFileReader* reader, u32 size)
{
	// For example, a size of 7 skips 8 bytes.
	const s64 padded = s64(size) + (size & 1);
	// A size past what a reader can address cannot be skipped.
	if (padded > 0x7fffffff)
		return false;
	return reader->seek(s32(padded), true);
}

} // end anonymous namespace

COndixAudioStreamWAV::COndixAudioStreamWAV(IFileReader* reader, COndixLogger* logger)
	: Reader(reader), DataOffset(0), Is24Bit(false)
{
	Reader->grab();
	if (!readHeader(logger))
		releaseReader();
}

COndixAudioStreamWAV::~COndixAudioStreamWAV()
{
	releaseReader();
}

void COndixAudioStreamWAV::releaseReader()
{
	if (Reader)
		Reader->drop();
	Reader = 0;
}

bool COndixAudioStreamWAV::readHeader(COndixLogger* logger)
{
	u8 riff[12];
	// The RIFF size must be nonzero but is not compared with the file's length.
	if (Reader->read(riff, 12) < 12 || std::memcmp(riff, "RIFF", 4) != 0 || littleEndian32(riff + 4) == 0
		|| std::memcmp(riff + 8, "WAVE", 4) != 0)
	{
		logger->log("Unknown wave header in file", Reader->getFileName());
		return false;
	}
	if (!findFormat(logger))
	{
		logger->log("Wave file has unknown or not supported format.", Reader->getFileName());
		return false;
	}
	// Rewinding to just past the 12-byte RIFF header lets the data search also cover chunks that
	// come before 'fmt '.
	if (!Reader->seek(12) || !findData())
	{
		logger->log("Wave file has no data chunk.", Reader->getFileName());
		return false;
	}
	return true;
}

bool COndixAudioStreamWAV::findFormat(COndixLogger* logger)
{
	SChunkHeader chunk;
	while (readChunkHeader(Reader, chunk))
	{
		// A 'fmt ' chunk shorter than 16 bytes is skipped like any other chunk, and the search
		// continues.
		if (std::memcmp(chunk.Id, "fmt ", 4) == 0 && chunk.Size >= 16)
			return readFormatChunk(chunk.Size, logger);
		if (!skipChunk(Reader, chunk.Size))
			return false;
	}
	return false;
}

bool COndixAudioStreamWAV::readFormatChunk(u32 chunkSize, COndixLogger* logger)
{
	u8 bytes[16];
	if (Reader->read(bytes, 16) < 16)
		return false;
	const u16 formatTag = littleEndian16(bytes);
	const u16 channels = littleEndian16(bytes + 2);
	const u32 sampleRate = littleEndian32(bytes + 4);
	// Offsets inside the 16-byte fmt body: tag at 0, channels at 2, sample rate at 4, bits per
	// sample at 14.
	u16 bitsPerSample = littleEndian16(bytes + 14);
	if (formatTag != 1)
	{
		core::stringc message("Wave file has an unsupported format: ");
		const char* name = getWaveFormatTagName(formatTag);
		message += name ? core::stringc(name) : core::stringc(u32(formatTag));
		message += " (only PCM supported currently)";
		logger->log(message.c_str(), Reader->getFileName());
		return false;
	}
	if (channels < 1 || channels > 2)
	{
		core::stringc message("Wave file has an unsupported amount of channels 2 channels: ");
		message += u32(channels);
		logger->log(message.c_str(), Reader->getFileName());
		return false;
	}
	// 24-bit is recorded in Is24Bit while the format claims 16-bit, so file positions must use
	// getStoredBytesPerFrame, while Format describes the output.
	if (bitsPerSample == 24)
	{
		Is24Bit = true;
		bitsPerSample = 16;
	}
	if (bitsPerSample != 8 && bitsPerSample != 16)
	{
		core::stringc message("Wave file has an unsupported bits per sample size: ");
		message += u32(bitsPerSample);
		logger->log(message.c_str(), Reader->getFileName());
		return false;
	}
	if (!isPlayableSampleRate(sampleRate))
	{
		core::stringc message("Wave file has an unsupported sample rate: ");
		message += sampleRate;
		logger->log(message.c_str(), Reader->getFileName());
		return false;
	}
	Format.ChannelCount = channels;
	Format.FrameCount = 0;
	Format.SampleRate = s32(sampleRate);
	Format.SampleFormat = bitsPerSample == 8 ? ESF_U8 : ESF_S16;
	// Skips any extension bytes past the 16 already read; chunkSize is at least 16 here, so the
	// subtraction cannot wrap.
	return skipChunk(Reader, chunkSize - 16);
}

bool COndixAudioStreamWAV::findData()
{
	SChunkHeader chunk;
	while (readChunkHeader(Reader, chunk))
	{
		if (std::memcmp(chunk.Id, "data", 4) == 0)
		{
			// The position just after the data chunk's header is where frame 0 starts.
			DataOffset = u32(Reader->getPos());
			// The stored frame size decides the count; for example, a 24-bit stereo chunk of 600
			// bytes holds 600 / 6 = 100 frames.
			const u32 frames = chunk.Size / u32(getStoredBytesPerFrame());
			Format.FrameCount = s32(frames > 0x7fffffffu ? 0x7fffffffu : frames);
			return true;
		}
		if (!skipChunk(Reader, chunk.Size))
			return false;
	}
	return false;
}

s32 COndixAudioStreamWAV::getStoredBytesPerFrame() const
{
	return Is24Bit ? Format.ChannelCount * 3 : Format.getBytesPerFrame();
}

bool COndixAudioStreamWAV::setPosition(s32 frame)
{
	if (!Reader)
		return false;
	// Negative frames go to the start of the data.
	const s64 target = DataOffset + (frame > 0 ? s64(frame) * getStoredBytesPerFrame() : 0);
	if (target > 0x7fffffff)
		return false;
	return Reader->seek(s32(target));
}

s32 COndixAudioStreamWAV::readFrames(void* buffer, s32 frameCount)
{
	if (!Reader || frameCount <= 0)
		return 0;
	const s64 bytesPerFrame = getStoredBytesPerFrame();
	// Reads stop at the end of the data chunk even if more chunks follow. For example, with 16-bit
	// stereo and 100 frames, at DataOffset + 396 only 4 bytes are left, so at most one frame is
	// returned.
	const s64 end = DataOffset + bytesPerFrame * Format.FrameCount;
	const s64 left = end - Reader->getPos();
	const s64 wanted = frameCount * bytesPerFrame;
	const s32 byteCount = s32(wanted < left ? wanted : left);
	if (byteCount <= 0)
		return 0;
	const s32 bytesRead = Is24Bit ? read24BitFrames(static_cast<u8*>(buffer), byteCount)
								  : Reader->read(buffer, byteCount);
	// For 24-bit data the byte count is of stored bytes, so dividing by the stored frame size
	// still yields frames.
	return s32(bytesRead / bytesPerFrame);
}

// Keeps the upper two bytes of each little-endian 24-bit sample, which form it as signed 16-bit,
// so the output is two thirds of the stored size; for example, 6 stored bytes become 4.
s32 COndixAudioStreamWAV::read24BitFrames(u8* buffer, s32 byteCount)
{
	std::vector<u8> stored(static_cast<size_t>(byteCount));
	const s32 bytesRead = Reader->read(stored.data(), byteCount);
	for (s32 sample = 0; sample < bytesRead / 3; ++sample)
	{
		buffer[sample * 2] = stored[sample * 3 + 1];
		buffer[sample * 2 + 1] = stored[sample * 3 + 2];
	}
	return bytesRead;
}

} // end namespace ondix
