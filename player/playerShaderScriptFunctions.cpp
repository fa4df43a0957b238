/*
 * Two script functions for shader materials. createMaterial compiles a vertex and a pixel program
 * into a new material type through the driver's GPU programming services, attaching a
 * CScriptShaderCallback, and returns the type number or -1. setShaderConstant works only while
 * such a callback is running. It fetches the renderer services through
 * CScriptShaderCallback::getCurrentServices and sets a four-float constant on the vertex or pixel
 * stage.
 */
#include "player/playerShaderScriptFunctions.h"

#include "player/CScriptShaderCallback.h"
#include "script/CScriptArguments.h"

#include <IrrlichtDevice.h>
#include <IGPUProgrammingServices.h>
#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>

using namespace irr;

namespace
{

// An empty source becomes null, so no program for that stage is passed to the driver.
const c8* programOrNone(const core::stringc& text)
{
	return text.empty() ? 0 : text.c_str();
}

s32 createMaterial(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	// Exactly four arguments: vertex source, pixel source, base material and the last value passed
	// through to addHighLevelShaderMaterial.
	if (arguments.count() != 4)
	{
		arguments.log("Wrong amount of arguments for hxpCreateMaterial().");
		return 0;
	}
	video::IVideoDriver* driver = engine->getDevice()->getVideoDriver();
	video::IGPUProgrammingServices* programs = driver->getGPUProgrammingServices();
	if (!programs)
	{
		arguments.log("Could not create material, the video driver has no shaders.");
		engine->setReturnValue(s32(-1));
		return 0;
	}
	s32 baseMaterial = arguments->getAttributeAsInt(2);
	// -1 selects solid as the base. Other values must index an existing material renderer: with 20
	// renderers, 0 to 19 pass and 20 is refused with -1.
	if (baseMaterial == -1)
		baseMaterial = video::EMT_SOLID;
	if (baseMaterial < 0 || baseMaterial >= s32(driver->getMaterialRendererCount()))
	{
		arguments.log("Could not create material, there is no base material of that type.");
		engine->setReturnValue(s32(-1));
		return 0;
	}
	const core::stringc vertexProgram = arguments->getAttributeAsString(0);
	const core::stringc pixelProgram = arguments->getAttributeAsString(1);
	// Created with one reference, which this function releases right after the material is made.
	CScriptShaderCallback* callback = new CScriptShaderCallback();
	// The engine logs the compiler's messages when a program does not compile, and answers -1.
	const s32 type = programs->addHighLevelShaderMaterial(programOrNone(vertexProgram), "main", video::EVST_VS_3_0,
		programOrNone(pixelProgram), "main", video::EPST_PS_3_0, callback, video::E_MATERIAL_TYPE(baseMaterial),
		arguments->getAttributeAsInt(3));
	callback->drop();
	engine->setReturnValue(type);
	return 0;
}

s32 setShaderConstant(IScriptEngine* engine)
{
	CScriptArguments arguments(engine);
	if (arguments.count() != 6)
	{
		arguments.log("Wrong amount of arguments for hxpSetShaderConstant().");
		return 0;
	}
	// Non-null only while a script shader callback is running.
	video::IMaterialRendererServices* services = CScriptShaderCallback::getCurrentServices();
	if (!services)
	{
		arguments.log("Your can call hxpSetShaderConstant() only during a shader callback.");
		return 0;
	}
	const core::stringc name = arguments->getAttributeAsString(1);
	// Four values are always sent, with a count of 4, whatever size the named constant has.
	const f32 values[4] = { arguments->getAttributeAsFloat(2), arguments->getAttributeAsFloat(3),
		arguments->getAttributeAsFloat(4), arguments->getAttributeAsFloat(5) };
	// 1 selects the vertex stage and 2 the pixel stage; any other number is logged and sets
	// nothing.
	switch (arguments->getAttributeAsInt(0))
	{
	case 1:
		services->setVertexShaderConstant(name.c_str(), values, 4);
		break;
	case 2:
		services->setPixelShaderConstant(name.c_str(), values, 4);
		break;
	default:
		arguments.log("Invalid shader type set for hxpSetShaderConstant().");
		break;
	}
	return 0;
}

} // end anonymous namespace

void registerShaderScriptFunctions(IScriptEngine* engine)
{
	engine->registerFunction(&createMaterial, "hxpCreateMaterialImpl");
	engine->registerFunction(&setShaderConstant, "hxpSetShaderConstant");
}
