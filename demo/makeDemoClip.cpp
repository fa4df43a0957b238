// Encodes the demo's movie: three seconds of colours that fade from one to the next under a
// moving pattern, with no sound. The gallery's screen loops it and the intro plays it once.
// Made at build time so no movie lives in the repository.
#include "tools/clip/writeClip.h"

#include <cstdio>

using namespace irr;

namespace
{

const s32 FRAMES_PER_SECOND = 25;
const u32 PICTURES_PER_COLOUR = 15;

} // end anonymous namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s CLIP-PATH\n", argv[0]);
		return 2;
	}
	const video::SColor stops[] = { video::SColor(255, 200, 70, 40), video::SColor(255, 230, 180, 60),
		video::SColor(255, 60, 160, 110), video::SColor(255, 50, 90, 190), video::SColor(255, 150, 60, 170) };
	const u32 stopCount = sizeof(stops) / sizeof(stops[0]);
	SClip clip;
	clip.Width = 256;
	clip.Height = 144;
	clip.FramesPerSecond = FRAMES_PER_SECOND;
	clip.Patterned = true;
	clip.SoundCodec.clear();
	// The last colour fades back into the first, so the loop shows no seam.
	for (u32 stop = 0; stop < stopCount; ++stop)
		for (u32 step = 0; step < PICTURES_PER_COLOUR; ++step)
			clip.Colours.push_back(stops[(stop + 1) % stopCount].getInterpolated(stops[stop], f32(step) / PICTURES_PER_COLOUR));
	if (!writeClip(argv[1], clip))
	{
		std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
		return 1;
	}
	return 0;
}
