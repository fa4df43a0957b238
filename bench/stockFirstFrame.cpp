// The start-up benchmark's stock program: opens an OpenGL window of the given size with the
// stock engine and draws one frame of an empty scene.
//
//   helixpane-bench-stock-first-frame WIDTH HEIGHT
#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>

using namespace irr;

int main(int argc, char** argv)
{
	const int width = argc == 3 ? std::atoi(argv[1]) : 0;
	const int height = argc == 3 ? std::atoi(argv[2]) : 0;
	if (width <= 0 || height <= 0)
	{
		std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
		return 2;
	}
	IrrlichtDevice* device = createDevice(video::EDT_OPENGL, core::dimension2du(u32(width), u32(height)));
	if (!device)
		return 1;
	if (device->run())
	{
		video::IVideoDriver* driver = device->getVideoDriver();
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		device->getSceneManager()->drawAll();
		driver->endScene();
	}
	device->drop();
	return 0;
}
