/*
 * Turns a movie's name into a playing stream. It opens the file, falling back to a foreign
 * spelling and to the application folder, and fits the limits to the driver. It then opens the
 * container, finds or makes the texture, and builds the exchange, decoder and stream in that
 * order, each from what the step before found. Any failing step logs one warning through refuse
 * and gives null; the unique pointers free the container or decoder on those paths.
 */
#include "movie/createMovieStream.h"
#include "movie/CMovieStream.h"
#include "movie/SMediaLibraries.h"
#include "movie/movieTiming.h"
#include "services/foreignFileNames.h"

#include <IFileSystem.h>
#include <ILogger.h>
#include <IVideoDriver.h>

#include <cstdio>

using namespace irr;

namespace
{

IVeskMovieStream* refuse(IrrlichtDevice* device, const c8* name, const c8* reason)
{
	device->getLogger()->log((core::stringc("The movie cannot be played: ") + reason).c_str(), name, ELL_WARNING);
	return 0;
}

//! The texture the movie named name shows its pictures in. Playing it again draws into the same
//! texture, so materials still pointing at it from the last time show it again.
video::ITexture* findOrAddTexture(video::IVideoDriver* driver, const c8* name, core::dimension2du size)
{
	char prefix[48];
	// For a 640×360 movie named intro.mp4 the texture is named "#movie 640x360 intro.mp4", so a
	// same-named movie of another size gets a texture of its own.
	std::snprintf(prefix, sizeof(prefix), "#movie %ux%u ", size.Width, size.Height);
	const io::path textureName = io::path(prefix) + name;
	if (video::ITexture* known = driver->findTexture(textureName))
		return known;
	// Pictures replace each other whole: levels made from one would show it at a distance.
	const bool mipMaps = driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS);
	// Only this one texture is made without levels; the driver's flag is restored right after.
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, false);
	video::ITexture* texture = driver->addTexture(size, textureName, video::ECF_A8R8G8B8);
	driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, mipMaps);
	return texture;
}

io::IReadFile* openMovieFile(IrrlichtDevice* device, const c8* path)
{
	if (io::IReadFile* file = device->getFileSystem()->createAndOpenFile(path))
		return file;
	// A name written on another system may stand for a file here under another spelling.
	const core::stringc found = resolveForeignFileName(path, device->getLogger());
	// When the resolved name is unchanged there is nothing else to try.
	return found != path ? device->getFileSystem()->createAndOpenFile(found.c_str()) : 0;
}

} // end anonymous namespace

IVeskMovieStream* createMovieStream(IrrlichtDevice* device, ondix::ISoundEngine* soundEngine, const c8* name,
	const SMovieLimits& limits, const io::path& applicationFolder)
{
	if (!device || !name || !*name)
		return 0;
	const SMediaLibraries* media = getMediaLibraries();
	if (!media)
		return refuse(device, name, "the system's movie libraries cannot be loaded");
	io::IReadFile* file = openMovieFile(device, name);
	// With the folder games/app, the name intro.mp4 is tried again as games/app/intro.mp4; names
	// starting with a slash or backslash are not retried.
	if (!file && !applicationFolder.empty() && name[0] != '/' && name[0] != '\\')
		file = openMovieFile(device, (applicationFolder + "/" + name).c_str());
	if (!file)
		return refuse(device, name, "the file cannot be opened");
	SMovieLimits fitted = limits;
	video::IVideoDriver* driver = device->getVideoDriver();
	// A driver whose largest texture is 2048×2048 lowers the default 4096 side to 2048, so larger
	// pictures are refused before anything of their size is allocated.
	fitted.MaxPictureSide = core::min_(limits.MaxPictureSide, driver->getMaxTextureSize().Width,
		driver->getMaxTextureSize().Height);
	std::unique_ptr<CMovieContainer> container(new CMovieContainer(*media, file, fitted));
	file->drop();
	if (!container->isOpen())
		return refuse(device, name, container->getFailure().c_str());
	const bool hasSound = container->getSoundStream() != 0;
	video::ITexture* texture = findOrAddTexture(driver, name, container->getPictureSize());
	if (!texture || texture->getColorFormat() != video::ECF_A8R8G8B8)
		return refuse(device, name, "the driver has no texture for its pictures");
	const core::dimension2du size = texture->getSize();
	// The picture buffer follows the texture's own size, four bytes a pixel: 640×360 gives 921600
	// bytes.
	CMovieExchange* exchange = new CMovieExchange(fitted, size.Width * size.Height * 4, hasSound, isMovieTimingExact());
	std::unique_ptr<CMovieDecoder> decoder(new CMovieDecoder(*media, std::move(container), exchange, size, fitted));
	if (!decoder->isOpen())
	{
		exchange->drop();
		return refuse(device, name, decoder->getFailure().c_str());
	}
	IVeskMovieStream* stream = new CMovieStream(name, device, texture, exchange, std::move(decoder), hasSound, soundEngine);
	// The stream holds the exchange from here; only the reference from new is released.
	exchange->drop();
	return stream;
}
