/*
 * Maps WAVE format tags to display names through a fixed table searched in order.
 */
#include "sound/waveFormatTagNames.h"

namespace ondix
{
namespace
{

// Pairs one tag with its name; Name points at a string literal that lasts for the whole program.
struct STagName
{
	irr::u16 Tag;
	const char* Name;
};

// No tag appears twice, so the first match is the only one.
const STagName TAG_NAMES[] = {
	{ 2, "MS ADPCM" }, { 5, "IBM CVSD" }, { 6, "ALAW" }, { 7, "MULAW" }, { 16, "OKI ADPCM" },
	{ 17, "DVI/IMA ADPCM" }, { 18, "MEDIASPACE ADPCM" }, { 19, "SIERRA ADPCM" }, { 20, "G723 ADPCM" },
	{ 21, "DIGISTD" }, { 22, "DIGIFIX" }, { 23, "DIALOGIC OKI ADPCM" }, { 32, "YAMAHA ADPCM" }, { 33, "SONARC" },
	{ 34, "DSPGROUP TRUESPEECH" }, { 35, "ECHOSC1" }, { 36, "AUDIOFILE AF36" }, { 37, "APTX" },
	{ 38, "AUDIOFILE AF10" }, { 48, "DOLBY AC2" }, { 49, "GSM610" }, { 51, "ANTEX ADPCME" },
	{ 52, "CONTROL RES VQLPC" }, { 54, "DIGIADPCM" }, { 55, "CONTROL RES CR10" }, { 56, "NMS VBXADPCM" },
	{ 57, "CS IMAADPCM" }, { 64, "G721 ADPCM" }, { 80, "MPEG" }, { 82, "RT24" }, { 85, "MPEGLAYER3" },
	{ 98, "VOXWARE" }, { 257, "IBM mu-law" }, { 258, "IBM a-law" }, { 259, "IBM AVC ADPCM" },
	{ 512, "CREATIVE ADPCM" }, { 514, "CREATIVE FASTSPEECH8" }, { 515, "CREATIVE FASTSPEECH10" },
	{ 768, "FM TOWNS SND" }, { 4096, "OLIGSM" }, { 4097, "OLIADPCM" }, { 4098, "OLICELP" }, { 4099, "OLISBC" },
	{ 4100, "OLIOPR" }, { 65534, "EXTENSIBLE" },
};

} // end anonymous namespace

const char* getWaveFormatTagName(irr::u16 tag)
{
	// Linear scan: tag 85 returns "MPEGLAYER3", while tag 1, which is not listed, falls through to
	// null.
	for (const STagName& entry : TAG_NAMES)
		if (entry.Tag == tag)
			return entry.Name;
	return 0;
}

} // end namespace ondix
