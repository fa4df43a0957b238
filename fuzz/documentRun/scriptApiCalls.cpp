/*
 * Lists the script API calls the generator may write, as rows of a name, a string of argument kind
 * letters, what the call answers and a weight. getScriptApiCalls hands out the table and its
 * length. Weights are larger for calls that find, clone, move or remove nodes and set properties,
 * variables or material properties. hxpSetSceneNodeProperty with a single value has 8, the most,
 * and many others have 1.
 */
#include "fuzz/documentRun/scriptApiCalls.h"

using namespace irr;

namespace
{

// Short aliases of the three result kinds, used in the third field of every row.
const SScriptApiCall::E_RESULT NOTHING = SScriptApiCall::ER_NOTHING;
const SScriptApiCall::E_RESULT NODE = SScriptApiCall::ER_NODE;
const SScriptApiCall::E_RESULT VALUE = SScriptApiCall::ER_VALUE;

// Each letter of the second field names the kind of one argument as CScriptValueWriter::write
// reads it, so 'nffffff' means a node and six numbers, 'c' a camera, 'x' a property value, and an
// empty string no arguments. hxpSetSceneNodeProperty has two rows, one passing a single property
// value and one passing three numbers. Rows answering a node or a value are marked so that their
// answers can be pooled by kind.
const SScriptApiCall CALLS[] = {
	// Finding nodes and changing the tree.
	{ "hxpGetSceneNodeFromName", "N", NODE, 2 },
	{ "hxpGetSceneNodeFromId", "i", NODE, 2 },
	{ "hxpGetRootSceneNode", "", NODE, 1 },
	{ "hxpGetSceneNodeChildCount", "n", VALUE, 1 },
	{ "hxpGetChildSceneNode", "ni", NODE, 2 },
	{ "hxpGetCurrentNode", "", NODE, 1 },
	{ "hxpGetSceneNodeType", "n", VALUE, 1 },
	{ "hxpCloneSceneNode", "n", NODE, 4 },
	{ "hxpRemoveSceneNode", "n", NOTHING, 4 },
	{ "hxpSetSceneNodeParent", "nn", NOTHING, 4 },
	// Properties, animation and joints.
	{ "hxpSetSceneNodeProperty", "npx", NOTHING, 8 },
	{ "hxpSetSceneNodeProperty", "npfff", NOTHING, 2 },
	{ "hxpGetSceneNodeProperty", "np", VALUE, 4 },
	{ "hxpSetSceneNodePositionWithoutCollision", "nfff", NOTHING, 2 },
	{ "hxpSetSceneNodeAnimation", "nA", NOTHING, 2 },
	{ "hxpSetSceneNodeAnimationLoop", "nb", NOTHING, 1 },
	{ "hxpSetSceneNodeAnimationSpeed", "nf", NOTHING, 2 },
	{ "hxpSetAnimationFromSceneNode", "nnA", NOTHING, 1 },
	{ "hxpGetCurrentAnimationFrame", "n", VALUE, 1 },
	{ "hxpSetCurrentAnimationFrame", "ni", NOTHING, 2 },
	{ "hxpGetAnimatedJointCount", "n", VALUE, 1 },
	{ "hxpGetAnimatedJointName", "ni", VALUE, 1 },
	{ "hxpGetAnimatedJointPosition", "ni", VALUE, 1 },
	// Cameras and geometry.
	{ "hxpSetActiveCamera", "c", NOTHING, 2 },
	{ "hxpGetActiveCamera", "", NODE, 1 },
	{ "hxpGet3DPosFrom2DPos", "ii", VALUE, 1 },
	{ "hxpGet2DPosFrom3DPos", "fff", VALUE, 1 },
	{ "hxpDoesLineCollideWithBoundingBoxOfSceneNode", "nffffff", VALUE, 1 },
	{ "hxpGetCollisionPointOfWorldWithLine", "ffffff", VALUE, 1 },
	// Mesh buffers.
	{ "hxpGetSceneNodeMeshBufferCount", "n", VALUE, 1 },
	{ "hxpAddMeshBuffer", "n", NOTHING, 1 },
	{ "hxpRemoveMeshBuffer", "ni", NOTHING, 1 },
	{ "hxpGetMeshBufferVertexCount", "ni", VALUE, 1 },
	{ "hxpGetMeshBufferIndexCount", "ni", VALUE, 1 },
	{ "hxpAddMeshBufferVertex", "niv", NOTHING, 2 },
	{ "hxpAddMeshBufferIndex", "nii", NOTHING, 2 },
	{ "hxpGetMeshBufferIndexValue", "nii", VALUE, 1 },
	{ "hxpSetMeshBufferIndexValue", "niii", NOTHING, 1 },
	{ "hxpGetMeshBufferVertexPosition", "nii", VALUE, 1 },
	{ "hxpSetMeshBufferVertexPosition", "niiv", NOTHING, 2 },
	{ "hxpGetMeshBufferVertexNormal", "nii", VALUE, 1 },
	{ "hxpSetMeshBufferVertexNormal", "niiv", NOTHING, 1 },
	{ "hxpGetMeshBufferVertexTextureCoord", "nii", VALUE, 1 },
	{ "hxpSetMeshBufferVertexTextureCoord", "niiv", NOTHING, 1 },
	{ "hxpGetMeshBufferVertexColor", "nii", VALUE, 1 },
	{ "hxpSetMeshBufferVertexColor", "niiC", NOTHING, 1 },
	{ "hxpUpdateSceneNodeBoundingBox", "n", NOTHING, 1 },
	// Textures, materials, shaders, drawing and pictures.
	{ "hxpLoadTexture", "T", VALUE, 1 },
	{ "hxpGetTextureWidth", "T", VALUE, 1 },
	{ "hxpGetTextureHeight", "T", VALUE, 1 },
	{ "hxpSaveTexture", "TF", NOTHING, 1 },
	{ "hxpGetSceneNodeMaterialCount", "n", VALUE, 1 },
	{ "hxpGetSceneNodeMaterialProperty", "nim", VALUE, 2 },
	{ "hxpSetSceneNodeMaterialProperty", "nimx", NOTHING, 3 },
	{ "hxpCreateMaterial", "hhik", VALUE, 2 },
	{ "hxpSetShaderConstant", "isffff", NOTHING, 1 },
	{ "hxpDrawColoredRectangle", "Ciiii", NOTHING, 3 },
	{ "hxpDrawTextureRectangle", "Tiiii", NOTHING, 2 },
	{ "hxpDrawTextureRectangleWithAlpha", "Tiiii", NOTHING, 2 },
	{ "hxpRenderToTexture", "nciii", NOTHING, 2 },
	{ "hxpSplitScreen", "ciiiiciiii", NOTHING, 2 },
	{ "hxpSaveScreenshot", "F", NOTHING, 1 },
	// Sound.
	{ "hxpPlaySound", "O", NOTHING, 2 },
	{ "hxpStopSound", "O", NOTHING, 1 },
	{ "hxpPauseAllSounds", "b", NOTHING, 1 },
	{ "hxpSetDopplerEffectParameters", "ff", NOTHING, 1 },
	// Files, kept to the working directory.
	{ "hxpSetWorkingDirectory", "W", NOTHING, 1 },
	{ "hxpWriteFileContent", "Fs", NOTHING, 2 },
	{ "hxpReadFileContent", "F", VALUE, 1 },
	{ "hxpFileExist", "F", VALUE, 1 },
	{ "hxpFileDelete", "F", NOTHING, 1 },
	// Input.
	{ "hxpRegisterKeyDownEvent", "E", NOTHING, 1 },
	{ "hxpRegisterKeyUpEvent", "E", NOTHING, 1 },
	{ "hxpRegisterMouseDownEvent", "E", NOTHING, 1 },
	{ "hxpRegisterMouseUpEvent", "E", NOTHING, 1 },
	{ "hxpRegisterBehaviorEventReceiver", "bb", NOTHING, 1 },
	{ "hxpGetMousePosX", "", VALUE, 1 },
	{ "hxpGetMousePosY", "", VALUE, 1 },
	{ "hxpGetScreenWidth", "", VALUE, 1 },
	{ "hxpGetScreenHeight", "", VALUE, 1 },
	{ "hxpSetMousePos", "ii", NOTHING, 1 },
	{ "hxpSetCursorVisible", "b", NOTHING, 1 },
	{ "hxpEmulateKey", "Kb", NOTHING, 2 },
	// Variables, program flow, physics and game characters.
	{ "hxpGetHelixpaneVariable", "V", VALUE, 2 },
	{ "hxpSetHelixpaneVariable", "Vx", NOTHING, 3 },
	{ "hxpSwitchToScene", "S", NOTHING, 2 },
	{ "hxpSwitchToHXPFile", "F", NOTHING, 1 },
	{ "hxpInvokeAction", "in", NOTHING, 2 },
	{ "hxpSetPhysicsVelocity", "nfff", NOTHING, 2 },
	{ "hxpUpdatePhysicsGeometry", "", NOTHING, 1 },
	{ "hxpAICommand", "nax", NOTHING, 2 },
	{ "hxpSetGameTimerSpeed", "f", NOTHING, 1 },
	{ "hxpSetCloseOnEscapePressed", "b", NOTHING, 1 },
	{ "hxpSwitchToFullscreen", "iib", NOTHING, 1 },
	{ "hxpCancelHTTPRequest", "i", NOTHING, 1 },
	{ "hxpSteamSetAchievement", "s", NOTHING, 1 },
	{ "hxpSteamResetAchievements", "", NOTHING, 1 },
	{ "hxpGetPlatform", "", VALUE, 1 },
	{ "hxpCleanMemory", "", NOTHING, 1 },
	{ "print", "s", NOTHING, 1 },
};

} // end anonymous namespace

// count is set on every call; CALLS has static storage, so the pointer stays valid for the whole
// run.
const SScriptApiCall* getScriptApiCalls(u32& count)
{
	// Dividing the array's size by one row's size counts the rows at compile time, so a row added
	// to CALLS needs no change here.
	count = u32(sizeof(CALLS) / sizeof(CALLS[0]));
	return CALLS;
}
