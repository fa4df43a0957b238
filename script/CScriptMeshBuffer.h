#ifndef HX_C_SCRIPT_MESH_BUFFER_H
#define HX_C_SCRIPT_MESH_BUFFER_H

#include "script/CScriptArguments.h"

#include <IMesh.h>
#include <IMeshBuffer.h>
#include <S3DVertex.h>

//! The mesh of a mesh-buffer function's node argument and, through it, its buffers, vertices
//! and index values, each checked against its range. A function whose node argument is refused
//! logs its message once; out-of-range numbers are refused silently.
class CScriptMeshBuffer
{
public:
	//! The node (argument 0) must be a mesh or water node of the current scene, and there must
	//! be exactly count arguments; staticMesh asks for a mesh whose buffers may be added and
	//! removed. Otherwise message (null: none) is logged and the mesh is null.
	CScriptMeshBuffer(const CScriptArguments& arguments, irr::s32 count, const irr::c8* message, bool staticMesh = false);

	irr::scene::IMesh* getMesh() const { return Mesh; }
	//! The buffer of argument 1, or null.
	irr::scene::IMeshBuffer* getBuffer() const;
	//! Vertex v (argument 2) of the buffer of argument 1 in any of the engine's layouts, which
	//! all begin with the standard vertex; null out of range.
	irr::video::S3DVertex* getVertex() const;
	//! The 16-bit index value i (argument 2) of the buffer of argument 1, or null.
	irr::u16* getIndex() const;

private:
	const CScriptArguments& Arguments;
	irr::scene::IMesh* Mesh;
};

#endif
