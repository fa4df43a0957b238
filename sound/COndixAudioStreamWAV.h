#ifndef ONDIX_C_ONDIX_AUDIO_STREAM_WAV_H
#define ONDIX_C_ONDIX_AUDIO_STREAM_WAV_H

#include "sound/COndixLogger.h"
#include "sound/IAudioStream.h"
#include "sound/IFileReader.h"

namespace ondix
{

//! PCM samples of a RIFF WAVE file: 8 or 16 bit, one or two channels; 24-bit files play as 16 bit.
class COndixAudioStreamWAV : public IAudioStream
{
public:
	//! Reads the header; isValid tells whether it was accepted (the reader is released if not).
	COndixAudioStreamWAV(IFileReader* reader, COndixLogger* logger);
	~COndixAudioStreamWAV() override;

	bool isValid() const { return Reader != 0; }

	SAudioFormat getFormat() const override { return Format; }
	bool setPosition(irr::s32 frame) override;
	irr::s32 readFrames(void* buffer, irr::s32 frameCount) override;

private:
	bool readHeader(COndixLogger* logger);
	bool findFormat(COndixLogger* logger);
	bool readFormatChunk(irr::u32 chunkSize, COndixLogger* logger);
	bool findData();
	irr::s32 getStoredBytesPerFrame() const;
	irr::s32 read24BitFrames(irr::u8* buffer, irr::s32 byteCount);
	void releaseReader();

	IFileReader* Reader;
	SAudioFormat Format;
	irr::u32 DataOffset;
	bool Is24Bit;
};

} // end namespace ondix

#endif
