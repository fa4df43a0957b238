/*
 * Shared constant callback for shader materials made by scripts. On each draw it builds matrices
 * from the driver's world, view and projection transforms, sets them under fixed names, then calls
 * the script function hxpCallShaderCallbackImpl with userData. During that call getCurrentServices
 * returns these services, so the script's functions can set constants. The file-local pointer is
 * saved and restored around the call.
 */
#include "player/CScriptShaderCallback.h"

#include "player/CPlayer.h"
#include "script/IScriptEngine.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

video::IMaterialRendererServices* CurrentServices = 0;

} // end anonymous namespace

video::IMaterialRendererServices* CScriptShaderCallback::getCurrentServices()
{
	return CurrentServices;
}

void CScriptShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData)
{
	video::IVideoDriver* driver = services->getVideoDriver();
	const core::matrix4& world = driver->getTransform(video::ETS_WORLD);
	core::matrix4 inverseWorld = world;
	// When the world is the identity or has no inverse, the world matrix itself is used as the
	// inverse.
	if (world.isIdentity() || !world.getInverse(inverseWorld))
		inverseWorld = world;
	// Built as projection × view × world.
	core::matrix4 worldViewProjection = driver->getTransform(video::ETS_PROJECTION);
	worldViewProjection *= driver->getTransform(video::ETS_VIEW);
	worldViewProjection *= world;
	const core::matrix4 transposedWorld = world.getTransposed();

	// Callbacks do not nest, but a script's callback may draw a node with another such material.
	video::IMaterialRendererServices* outer = CurrentServices;
	CurrentServices = services;
	services->setVertexShaderConstant("mInvWorld", inverseWorld.pointer(), 16);
	services->setVertexShaderConstant("mWorldViewProj", worldViewProjection.pointer(), 16);
	services->setVertexShaderConstant("mTransWorld", transposedWorld.pointer(), 16);
	services->setVertexShaderConstant("mWorld", world.pointer(), 16);
	// vTangent receives the world matrix as well.
	services->setVertexShaderConstant("vTangent", world.pointer(), 16);
	CPlayer* player = CPlayer::getInstance();
	// A userData of -1 means the script gave no callback. Without a player or a script engine,
	// only the fixed matrices are set.
	if (userData != -1 && player && player->getScriptEngine())
		player->getScriptEngine()->callFunction("hxpCallShaderCallbackImpl", userData);
	// Restoring the outer pointer gives a nested draw's caller back its own services, and leaves
	// null once the outermost call ends.
	CurrentServices = outer;
}
