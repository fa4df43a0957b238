#ifndef HX_MOVIE_TEST_SUPPORT_H
#define HX_MOVIE_TEST_SUPPORT_H

#include <irrlicht.h>

#include <string>
#include <vector>

namespace hxtest
{

//! A movie the tests make themselves: pictures of solid colours, and a sound track that is
//! silent but for a tone.
struct STestMovie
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

//! colours, each repeated count times.
std::vector<irr::video::SColor> repeatColours(const std::vector<irr::video::SColor>& colours, irr::u32 count);

//! Encodes movie into path; false (with the reason on standard error) when it cannot.
bool writeTestMovie(const std::string& path, const STestMovie& movie);

//! Whether two colours differ by at most tolerance in each of red, green and blue: lossy
//! codecs and colour conversions move solid colours a little.
bool isNear(irr::video::SColor a, irr::video::SColor b, irr::s32 tolerance = 24);

} // end namespace hxtest

#endif
