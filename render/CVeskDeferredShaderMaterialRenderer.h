#ifndef HX_C_VESK_DEFERRED_SHADER_MATERIAL_RENDERER_H
#define HX_C_VESK_DEFERRED_SHADER_MATERIAL_RENDERER_H

#include <ILogger.h>
#include <IMaterialRenderer.h>
#include <IShaderConstantSetCallBack.h>
#include <IVideoDriver.h>

//! Holds a material type's number for a high-level shader program that is compiled only when
//! the type is first drawn: a software renderer compiles programs at a cost that start-up
//! should not pay for materials a document may never use. Draws through the program once it
//! is built, through the base type's renderer when it cannot be built.
class CVeskDeferredShaderMaterialRenderer : public irr::video::IMaterialRenderer
{
public:
	//! The sources must outlive the renderer; the driver must own it (it keeps a plain
	//! pointer to the driver). Grabs the logger, the callback and the base type's renderer.
	CVeskDeferredShaderMaterialRenderer(irr::video::IVideoDriver* driver, irr::ILogger* logger, const char* vertexShader,
		const char* pixelShader, irr::video::IShaderConstantSetCallBack* callback, irr::video::E_MATERIAL_TYPE baseType);
	~CVeskDeferredShaderMaterialRenderer() override;

	void OnSetMaterial(const irr::video::SMaterial& material, const irr::video::SMaterial& lastMaterial,
		bool resetAllRenderstates, irr::video::IMaterialRendererServices* services) override;
	bool OnRender(irr::video::IMaterialRendererServices* service, irr::video::E_VERTEX_TYPE vertexType) override;
	void OnUnsetMaterial() override;
	bool isTransparent() const override;
	irr::s32 getRenderCapability() const override;

private:
	//! The renderer that draws: the program's, built on the first call.
	irr::video::IMaterialRenderer* getDrawingRenderer();

	irr::video::IVideoDriver* Driver;
	irr::ILogger* Logger;
	const char* VertexShader;
	const char* PixelShader;
	irr::video::IShaderConstantSetCallBack* Callback;
	irr::video::E_MATERIAL_TYPE BaseType;
	irr::video::IMaterialRenderer* BaseRenderer;
	irr::video::IMaterialRenderer* ProgramRenderer;
	bool Built;
};

#endif
