/*
 * Registers three script functions that draw a 2D rectangle in a colour or a whole texture
 * straight through the video driver. Each needs exactly five arguments and a player that is inside
 * its frame event call. Otherwise it draws nothing; every call returns 0.
 */
#include "player/playerDrawingScriptFunctions.h"

#include "player/CPlayer.h"
#include "script/CScriptArguments.h"
#include "script/scriptTextures.h"

#include <IrrlichtDevice.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

bool mayDraw()
{
	CPlayer* player = CPlayer::getInstance();
	// With no player instance, nothing may be drawn.
	return player && player->isInFrameEventCall();
}

core::recti readRectangle(const CScriptArguments& arguments)
{
	// Arguments 1 to 4 are the left, top, right and bottom corners: 10, 20, 110, 70 gives a 100 ×
	// 50 rectangle.
	return core::recti(arguments->getAttributeAsInt(1), arguments->getAttributeAsInt(2), arguments->getAttributeAsInt(3),
		arguments->getAttributeAsInt(4));
}

s32 drawColoredRectangle(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 5 || !mayDraw())
		return 0;
	// Argument 0 is the colour.
	const video::SColor colour = arguments.getColor(0);
	engine->getDevice()->getVideoDriver()->draw2DRectangle(colour, readRectangle(arguments));
	return 0;
}

void drawTexture(IScriptEngine* engine, bool useAlpha)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 5 || !mayDraw())
		return;
	// Argument 0 names the texture; a name that gives no texture draws nothing.
	video::ITexture* texture = getScriptTexture(engine, arguments->getAttributeAsString(0));
	if (!texture)
		return;
	const core::dimension2du size = texture->getOriginalSize();
	// The whole texture, at its original size, is stretched onto the destination, with no clip
	// rectangle and no colours.
	engine->getDevice()->getVideoDriver()->draw2DImage(texture, readRectangle(arguments),
		core::recti(0, 0, s32(size.Width), s32(size.Height)), 0, 0, useAlpha);
}

s32 drawTextureRectangle(IScriptEngine* engine)
{
	drawTexture(engine, false);
	return 0;
}

s32 drawTextureRectangleWithAlpha(IScriptEngine* engine)
{
	drawTexture(engine, true);
	return 0;
}

} // end anonymous namespace

void registerDrawingScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&drawColoredRectangle, "hxpDrawColoredRectangle");
	engine->registerFunction(&drawTextureRectangle, "hxpDrawTextureRectangle");
	engine->registerFunction(&drawTextureRectangleWithAlpha, "hxpDrawTextureRectangleWithAlpha");
}
