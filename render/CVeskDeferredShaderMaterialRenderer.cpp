/*
 * Stands in as a material renderer whose shader program is compiled only when it is first needed.
 * The first OnSetMaterial, OnRender or OnUnsetMaterial calls getDrawingRenderer, which builds the
 * program once; that call and every later one are forwarded to the program's renderer, or to the
 * base type's renderer when the build fails. The constructor grabs the logger, the callback and
 * the base renderer. The destructor drops these and, when one was built, the program's renderer.
 * isTransparent and getRenderCapability answer from whichever renderer exists, without building.
 */
#include "render/CVeskDeferredShaderMaterialRenderer.h"

#include <IGPUProgrammingServices.h>

using namespace irr;

CVeskDeferredShaderMaterialRenderer::CVeskDeferredShaderMaterialRenderer(video::IVideoDriver* driver, ILogger* logger,
	const char* vertexShader, const char* pixelShader, video::IShaderConstantSetCallBack* callback,
	video::E_MATERIAL_TYPE baseType)
	: Driver(driver), Logger(logger), VertexShader(vertexShader), PixelShader(pixelShader), Callback(callback), BaseType(baseType),
	  BaseRenderer(driver->getMaterialRenderer(baseType)), ProgramRenderer(0), Built(false)
{
	if (Logger)
		Logger->grab();
	if (Callback)
		Callback->grab();
	if (BaseRenderer)
		BaseRenderer->grab();
}

CVeskDeferredShaderMaterialRenderer::~CVeskDeferredShaderMaterialRenderer()
{
	if (ProgramRenderer)
		ProgramRenderer->drop();
	if (BaseRenderer)
		BaseRenderer->drop();
	if (Callback)
		Callback->drop();
	if (Logger)
		Logger->drop();
}

video::IMaterialRenderer* CVeskDeferredShaderMaterialRenderer::getDrawingRenderer()
{
	if (!Built)
	{
		// Set before the attempt, so a failed build is not retried on every draw; the base
		// renderer draws from then on.
		Built = true;
		video::IGPUProgrammingServices* gpu = Driver->getGPUProgrammingServices();
		// A missing GPU service gives -1, the same as a failed compile, so both cases fall through
		// to the base renderer.
		const s32 type = gpu ? gpu->addHighLevelShaderMaterial(VertexShader, "main", video::EVST_VS_1_1, PixelShader,
			"main", video::EPST_PS_1_1, Callback, BaseType) : -1;
		// Grabbed here because the destructor drops it.
		ProgramRenderer = type >= 0 ? Driver->getMaterialRenderer(u32(type)) : 0;
		if (ProgramRenderer)
			ProgramRenderer->grab();
		else if (Logger)
			Logger->log("A shader program could not be built; its material draws without it", ELL_ERROR);
	}
	return ProgramRenderer ? ProgramRenderer : BaseRenderer;
}

void CVeskDeferredShaderMaterialRenderer::OnSetMaterial(const video::SMaterial& material,
	const video::SMaterial& lastMaterial, bool resetAllRenderstates, video::IMaterialRendererServices* services)
{
	if (video::IMaterialRenderer* renderer = getDrawingRenderer())
		renderer->OnSetMaterial(material, lastMaterial, resetAllRenderstates, services);
}

bool CVeskDeferredShaderMaterialRenderer::OnRender(video::IMaterialRendererServices* service, video::E_VERTEX_TYPE vertexType)
{
	video::IMaterialRenderer* renderer = getDrawingRenderer();
	// With neither renderer, it answers true, so the buffer is still drawn.
	return renderer ? renderer->OnRender(service, vertexType) : true;
}

void CVeskDeferredShaderMaterialRenderer::OnUnsetMaterial()
{
	if (video::IMaterialRenderer* renderer = getDrawingRenderer())
		renderer->OnUnsetMaterial();
}

bool CVeskDeferredShaderMaterialRenderer::isTransparent() const
{
	// Asked while nodes register, before anything is drawn: the program draws as transparent
	// as its base type does.
	const video::IMaterialRenderer* renderer = ProgramRenderer ? ProgramRenderer : BaseRenderer;
	return renderer && renderer->isTransparent();
}

s32 CVeskDeferredShaderMaterialRenderer::getRenderCapability() const
{
	const video::IMaterialRenderer* renderer = ProgramRenderer ? ProgramRenderer : BaseRenderer;
	return renderer ? renderer->getRenderCapability() : 0;
}
