// Textures by name: loading, measuring and saving them.
#include "script/CScriptArguments.h"
#include "script/scriptDrawingNatives.h"
#include "script/scriptTextures.h"

#include "format/veskImageLoading.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

// Shared lookup for the texture natives; an empty name gives null before the device is asked.
video::ITexture* getScriptTexture(IScriptEngine* engine, const core::stringc& name)
{
	if (name.empty())
		return 0;
	// Every texture a script names is measured against the limits of one document's images.
	u64 budget = VESK_DOCUMENT_IMAGE_BUDGET;
	// budget is a fresh local on each call, so what one lookup uses of it never carries over to
	// the next.
	return getVeskTextureNamedElsewhere(engine->getDevice(), name.c_str(), budget);
}

// Answers the texture's path as a string on success, and false on a wrong count or a failed
// lookup, so a script can test the result.
s32 hxpLoadTexture(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not load texture, wrong amount of parameters.");
		engine->setReturnValue(false);
		return 0;
	}
	video::ITexture* texture = getScriptTexture(engine, arguments->getAttributeAsString(0));
	if (texture)
		engine->setReturnValue(texture->getName().getPath().c_str());
	else
		engine->setReturnValue(false);
	return 0;
}

s32 hxpGetTextureWidth(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not get texture width, wrong amount of parameters.");
		return 0;
	}
	video::ITexture* texture = getScriptTexture(engine, arguments->getAttributeAsString(0));
	if (!texture)
	{
		arguments.log("Could not get texture width, provided data is not a valid texture.");
		return 0;
	}
	engine->setReturnValue(s32(texture->getOriginalSize().Width));
	return 0;
}

s32 hxpGetTextureHeight(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 1)
	{
		arguments.log("Could not get texture height, wrong amount of parameters.");
		return 0;
	}
	video::ITexture* texture = getScriptTexture(engine, arguments->getAttributeAsString(0));
	// Unlike the width native, a missing texture here is not logged.
	if (texture)
		engine->setReturnValue(s32(texture->getOriginalSize().Height));
	return 0;
}

// Argument 0 names the texture and argument 1 the file to write; a texture that cannot be found
// returns without a log.
s32 hxpSaveTexture(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 2)
	{
		arguments.log("Wrong amount of parameters.");
		return 0;
	}
	video::ITexture* texture = getScriptTexture(engine, arguments->getAttributeAsString(0));
	if (!texture)
		return 0;
	const core::stringc file = arguments->getAttributeAsString(1);
	video::IVideoDriver* driver = engine->getDevice()->getVideoDriver();
	// Locks mip level 0 for reading only; the image is made at getSize, which can differ from the
	// original size that the width and height natives report.
	void* pixels = texture->lock(video::ETLM_READ_ONLY, 0);
	if (!pixels)
	{
		arguments.log("Could not save texture, its pixels cannot be read", file.c_str());
		return 0;
	}
	// The image copies the pixels, so the texture is unlocked before the file is written.
	video::IImage* image = driver->createImageFromData(texture->getColorFormat(), texture->getSize(), pixels, false);
	// The lock is released whether or not an image was made.
	texture->unlock();
	// One log covers both a failed image copy and a failed write; whenever an image exists, it is
	// dropped in either case.
	if (!image || !driver->writeImageToFile(image, file.c_str()))
		arguments.log("Could not save texture to", file.c_str());
	if (image)
		image->drop();
	return 0;
}
