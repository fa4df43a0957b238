#ifndef HX_S_CLIP_H
#define HX_S_CLIP_H

#include <SColor.h>

#include <string>
#include <vector>

//! A movie made from scratch: pictures of solid colours, and a sound track that is silent but
//! for a tone. The tests make theirs to check what is shown and heard, the demo its screen's.
struct SClip
{
	irr::u32 Width = 64;
	irr::u32 Height = 48;
	irr::s32 FramesPerSecond = 25;
	//! One colour per picture.
	std::vector<irr::video::SColor> Colours;
	//! Whether a pattern lies over the colours, moving from picture to picture, so that the
	//! codec has detail and motion to code as in a real film.
	bool Patterned = false;
	//! The container's short name ("matroska", "avi", "ogg", "mp4") and the codecs' names.
	std::string Container = "matroska";
	std::string PictureCodec = "mpeg4";
	//! Empty: no sound track.
	std::string SoundCodec = "pcm_s16le";
	//! The tone's frequency, where it starts and ends in the movie, in seconds; the track lasts
	//! as long as the pictures.
	double ToneHz = 1000;
	double ToneStart = 0;
	double ToneEnd = 1e9;
};

#endif
