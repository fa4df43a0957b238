/*
 * Declares the natives defined in scriptMeshBufferNatives.cpp. Each one reads its arguments from
 * the engine, answers through the engine's return value and returns 0. An index value must name an
 * existing vertex, so a script adds vertices before the indices that use them.
 */
#ifndef HX_SCRIPT_MESH_BUFFER_NATIVES_H
#define HX_SCRIPT_MESH_BUFFER_NATIVES_H

// The natives behind the mesh-buffer functions, each named as the script sees it.

#include <irrTypes.h>

namespace irr
{
// Only pointers to the engine are passed, so a forward declaration is enough here.
class IScriptEngine;
}

irr::s32 hxpGetSceneNodeMeshBufferCount(irr::IScriptEngine* engine);
irr::s32 hxpRemoveMeshBuffer(irr::IScriptEngine* engine);
irr::s32 hxpAddMeshBuffer(irr::IScriptEngine* engine);
irr::s32 hxpGetMeshBufferVertexCount(irr::IScriptEngine* engine);
irr::s32 hxpGetMeshBufferIndexCount(irr::IScriptEngine* engine);
irr::s32 hxpAddMeshBufferIndex(irr::IScriptEngine* engine);
irr::s32 hxpAddMeshBufferVertex(irr::IScriptEngine* engine);
irr::s32 hxpGetMeshBufferIndexValue(irr::IScriptEngine* engine);
irr::s32 hxpSetMeshBufferIndexValue(irr::IScriptEngine* engine);
irr::s32 hxpGetMeshBufferVertexPosition(irr::IScriptEngine* engine);
irr::s32 hxpSetMeshBufferVertexPosition(irr::IScriptEngine* engine);
irr::s32 hxpGetMeshBufferVertexTextureCoord(irr::IScriptEngine* engine);
irr::s32 hxpSetMeshBufferVertexTextureCoord(irr::IScriptEngine* engine);
irr::s32 hxpGetMeshBufferVertexNormal(irr::IScriptEngine* engine);
irr::s32 hxpSetMeshBufferVertexNormal(irr::IScriptEngine* engine);
irr::s32 hxpGetMeshBufferVertexColor(irr::IScriptEngine* engine);
irr::s32 hxpSetMeshBufferVertexColor(irr::IScriptEngine* engine);
irr::s32 hxpUpdateSceneNodeBoundingBox(irr::IScriptEngine* engine);

#endif
