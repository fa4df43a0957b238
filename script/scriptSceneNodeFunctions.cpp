/*
 * Registers the script-visible natives on a script engine from two fixed tables, one for the
 * engine's set and one for the player's. Each row pairs a native with the name scripts call it by.
 * registerAll walks a table front to back and hands each pair to registerFunction. The two entry
 * points share only that helper, so either can be called alone. Adding a native means declaring it
 * in its header and adding a row to the right table; the template picks up the table's new length.
 */
#include "script/scriptSceneNodeFunctions.h"

#include "script/IScriptEngine.h"
#include "script/scriptApplicationNatives.h"
#include "script/scriptDrawingNatives.h"
#include "script/scriptMeshBufferNatives.h"
#include "script/scriptSceneNodeNatives.h"

using namespace irr;

namespace
{

// One row of a registration table: a native and its script name, both fixed at compile time.
struct SScriptFunction
{
	ScriptNativeFunction Native;
	// The name is a string literal, from the macro or written out, so it lives for the whole
	// program.
	const c8* Name;
};

// #name makes the script name the same text as the C++ identifier; the one row written out by hand
// maps hxpRunSystemCommand to the script name system.
#define HX_SCRIPT_FUNCTION(name) { &name, #name }

// In the order the engine registers them.
const SScriptFunction ENGINE_FUNCTIONS[] = {
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeFromName),
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeFromId),
	HX_SCRIPT_FUNCTION(hxpSetSceneNodeProperty),
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeProperty),
	HX_SCRIPT_FUNCTION(hxpGetRootSceneNode),
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeChildCount),
	HX_SCRIPT_FUNCTION(hxpGetChildSceneNode),
	HX_SCRIPT_FUNCTION(hxpRemoveSceneNode),
	HX_SCRIPT_FUNCTION(hxpSetSceneNodeParent),
	HX_SCRIPT_FUNCTION(hxpLoadTexture),
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeMaterialCount),
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeMaterialProperty),
	HX_SCRIPT_FUNCTION(hxpSetSceneNodeMaterialProperty),
	HX_SCRIPT_FUNCTION(hxpPlaySound),
	HX_SCRIPT_FUNCTION(hxpStopSound),
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeType),
	HX_SCRIPT_FUNCTION(hxpSetWorkingDirectory),
	HX_SCRIPT_FUNCTION(hxpSetSceneNodePositionWithoutCollision),
	HX_SCRIPT_FUNCTION(hxpSetSceneNodeAnimation),
	HX_SCRIPT_FUNCTION(hxpSetSceneNodeAnimationLoop),
	HX_SCRIPT_FUNCTION(hxpSetSceneNodeAnimationSpeed),
	HX_SCRIPT_FUNCTION(hxpCleanMemory),
	HX_SCRIPT_FUNCTION(hxpSaveTexture),
	HX_SCRIPT_FUNCTION(hxpWriteFileContent),
	HX_SCRIPT_FUNCTION(hxpReadFileContent),
	HX_SCRIPT_FUNCTION(hxpFileExist),
	HX_SCRIPT_FUNCTION(hxpFileDelete),
	HX_SCRIPT_FUNCTION(hxpDoesLineCollideWithBoundingBoxOfSceneNode),
	HX_SCRIPT_FUNCTION(hxpGetCollisionPointOfWorldWithLine),
	HX_SCRIPT_FUNCTION(hxpGetPlatform),
	{ &hxpRunSystemCommand, "system" },
	HX_SCRIPT_FUNCTION(hxpGetSceneNodeMeshBufferCount),
	HX_SCRIPT_FUNCTION(hxpRemoveMeshBuffer),
	HX_SCRIPT_FUNCTION(hxpAddMeshBuffer),
	HX_SCRIPT_FUNCTION(hxpGetMeshBufferVertexCount),
	HX_SCRIPT_FUNCTION(hxpGetMeshBufferIndexCount),
	HX_SCRIPT_FUNCTION(hxpAddMeshBufferIndex),
	HX_SCRIPT_FUNCTION(hxpAddMeshBufferVertex),
	HX_SCRIPT_FUNCTION(hxpGetMeshBufferIndexValue),
	HX_SCRIPT_FUNCTION(hxpSetMeshBufferIndexValue),
	HX_SCRIPT_FUNCTION(hxpGetMeshBufferVertexPosition),
	HX_SCRIPT_FUNCTION(hxpSetMeshBufferVertexPosition),
	HX_SCRIPT_FUNCTION(hxpGetMeshBufferVertexTextureCoord),
	HX_SCRIPT_FUNCTION(hxpSetMeshBufferVertexTextureCoord),
	HX_SCRIPT_FUNCTION(hxpGetMeshBufferVertexNormal),
	HX_SCRIPT_FUNCTION(hxpSetMeshBufferVertexNormal),
	HX_SCRIPT_FUNCTION(hxpGetMeshBufferVertexColor),
	HX_SCRIPT_FUNCTION(hxpSetMeshBufferVertexColor),
	HX_SCRIPT_FUNCTION(hxpUpdateSceneNodeBoundingBox),
	HX_SCRIPT_FUNCTION(hxpGetAnimatedJointName),
	HX_SCRIPT_FUNCTION(hxpGetAnimatedJointCount),
	HX_SCRIPT_FUNCTION(hxpSetAnimationFromSceneNode),
	HX_SCRIPT_FUNCTION(hxpGetCurrentAnimationFrame),
	HX_SCRIPT_FUNCTION(hxpGetTextureWidth),
	HX_SCRIPT_FUNCTION(hxpGetTextureHeight),
	HX_SCRIPT_FUNCTION(hxpPauseAllSounds),
	HX_SCRIPT_FUNCTION(hxpSetDopplerEffectParameters),
	HX_SCRIPT_FUNCTION(hxpSetCurrentAnimationFrame),
	HX_SCRIPT_FUNCTION(hxpGetAnimatedJointPosition),
};

// In the order the player registers them.
const SScriptFunction PLAYER_FUNCTIONS[] = {
	HX_SCRIPT_FUNCTION(hxpCloneSceneNode),
	HX_SCRIPT_FUNCTION(hxpSetActiveCamera),
	HX_SCRIPT_FUNCTION(hxpGetActiveCamera),
	HX_SCRIPT_FUNCTION(hxpGet3DPosFrom2DPos),
	HX_SCRIPT_FUNCTION(hxpGet2DPosFrom3DPos),
	HX_SCRIPT_FUNCTION(hxpGetCurrentNode),
};

#undef HX_SCRIPT_FUNCTION

// N is deduced from the array passed in, so a table can grow or shrink without a count to update;
// passing a pointer instead of an array would not compile.
template <u32 N>
void registerAll(IScriptEngine* engine, const SScriptFunction (&functions)[N])
{
	// Rows are registered in table order, one registerFunction call each.
	for (u32 i = 0; i < N; ++i)
		engine->registerFunction(functions[i].Native, functions[i].Name);
}

} // end anonymous namespace

// Registers every row of the engine table on this engine.
void registerSceneNodeScriptFunctions(IScriptEngine* engine)
{
	registerAll(engine, ENGINE_FUNCTIONS);
}

// Registers the six rows of the player table; installPlayerScriptFunctions calls this before it
// runs the preludes.
void registerPlayerSceneNodeScriptFunctions(IScriptEngine* engine)
{
	registerAll(engine, PLAYER_FUNCTIONS);
}
