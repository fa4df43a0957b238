#ifndef ONDIX_C_ONDIX_AUDIO_STREAM_OGG_H
#define ONDIX_C_ONDIX_AUDIO_STREAM_OGG_H

#include "sound/COndixLogger.h"
#include "sound/IAudioStream.h"
#include "sound/IFileReader.h"

namespace ondix
{

//! Ogg Vorbis through the file-level decoder, reading through the reader; always 16 bit.
//! A file of more than two channels or of a rate no real sound uses is refused.
class COndixAudioStreamOGG : public IAudioStream
{
public:
	COndixAudioStreamOGG(IFileReader* reader, COndixLogger* logger);
	~COndixAudioStreamOGG() override;

	bool isValid() const { return Decoder != 0; }

	SAudioFormat getFormat() const override { return Format; }
	bool setPosition(irr::s32 frame) override;
	irr::s32 readFrames(void* buffer, irr::s32 frameCount) override;

private:
	struct SDecoder;

	void closeDecoder();

	IFileReader* Reader;
	SDecoder* Decoder;
	SAudioFormat Format;
};

} // end namespace ondix

#endif
