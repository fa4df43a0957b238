#include "script/scriptPreludes.h"

const char* getVectorPrelude()
{
	return "function vector3d(x, y, z) {\n"
		   "  if (x === null) { this.x = 0; this.y = 0; this.z = 0; }\n"
		   "  else { this.x = x; this.y = y; this.z = z; }\n"
		   "}\n"
		   "vector3d.prototype.add = function(other) {\n"
		   "  return new vector3d(this.x + other.x, this.y + other.y, this.z + other.z);\n"
		   "};\n"
		   "vector3d.prototype.substract = function(other) {\n"
		   "  return new vector3d(this.x - other.x, this.y - other.y, this.z - other.z);\n"
		   "};\n"
		   "vector3d.prototype.getLength = function() {\n"
		   "  return Math.sqrt(this.x * this.x + this.y * this.y + this.z * this.z);\n"
		   "};\n"
		   "vector3d.prototype.normalize = function() {\n"
		   "  var length = this.getLength();\n"
		   "  if (length != 0) { var f = 1 / length; this.x *= f; this.y *= f; this.z *= f; }\n"
		   "};\n"
		   "vector3d.prototype.toString = function() {\n"
		   "  return '(' + this.x + ', ' + this.y + ', ' + this.z + ')';\n"
		   "};\n";
}

// A xorshift generator: the same numbers for the same seed on every machine; 0 would stay 0.
const char* getSeededRandomPrelude()
{
	return "(function (seed) {\n"
		   "  var state = (seed >>> 0) || 1;\n"
		   "  Math.random = function () {\n"
		   "    state ^= state << 13; state ^= state >>> 17; state ^= state << 5;\n"
		   "    return (state >>> 0) / 4294967296;\n"
		   "  };\n"
		   "})";
}

// The frame functions are called from a copy of the list taken when the frame's call begins,
// each only while it is still registered: a function that unregisters itself or another
// never makes a later one miss the frame, and one registered during the frame starts with
// the next.
const char* getFrameEventPrelude()
{
	return "var hxpRegisteredFunctionArray = new Array();\n"
		   "function hxpRegisterOnFrameEvent(f) { hxpRegisteredFunctionArray.push(f); }\n"
		   "function hxpUnregisterOnFrameEvent(f) {\n"
		   "  for (var i = 0; i < hxpRegisteredFunctionArray.length; ++i)\n"
		   "    if (hxpRegisteredFunctionArray[i] == f) { hxpRegisteredFunctionArray.splice(i, 1); return; }\n"
		   "}\n"
		   "function hxpInternalCallFrameEventFunctions() {\n"
		   "  var functions = hxpRegisteredFunctionArray.slice();\n"
		   "  for (var i = 0; i < functions.length; ++i)\n"
		   "    if (hxpRegisteredFunctionArray.indexOf(functions[i]) >= 0)\n"
		   "      functions[i]();\n"
		   "}\n";
}

// A callback leaves the table before it runs, so that one that throws is not kept for ever;
// a request that was not started (an empty URL) gets no entry, and a cancelled one loses its
// entry through hxpTakeHTTPCallbackImpl, which the cancelling function calls.
const char* getHttpCallbackPrelude()
{
	return "var hxpRegisteredHTTPCallbackArray = new Array();\n"
		   "function hxpDoHTTPRequest(url, f) {\n"
		   "  var id = hxpDoHTTPRequestImpl(url);\n"
		   "  if (id !== undefined && f !== null && f !== undefined) {\n"
		   "    var entry = new Object(); entry.id = id; entry.func = f;\n"
		   "    hxpRegisteredHTTPCallbackArray.push(entry);\n"
		   "  }\n"
		   "  return id;\n"
		   "}\n"
		   "function hxpTakeHTTPCallbackImpl(id) {\n"
		   "  for (var i = 0; i < hxpRegisteredHTTPCallbackArray.length; ++i)\n"
		   "    if (hxpRegisteredHTTPCallbackArray[i].id == id)\n"
		   "      return hxpRegisteredHTTPCallbackArray.splice(i, 1)[0].func;\n"
		   "  return null;\n"
		   "}\n"
		   "function hxpDoHTTPRequestFinishImpl(id, data) {\n"
		   "  var f = hxpTakeHTTPCallbackImpl(id);\n"
		   "  if (f !== null) f(data);\n"
		   "}\n";
}

const char* getShaderCallbackPrelude()
{
	return "var hxpShaderCallbackArray = new Array();\n"
		   "function hxpCreateMaterial(vertexShader, fragmentShader, baseMaterialType, shaderCallback) {\n"
		   "  var id = -1;\n"
		   "  if (shaderCallback !== null && shaderCallback !== undefined) {\n"
		   "    id = hxpShaderCallbackArray.length;\n"
		   "    hxpShaderCallbackArray.push(shaderCallback);\n"
		   "  }\n"
		   "  return hxpCreateMaterialImpl(vertexShader, fragmentShader, baseMaterialType, id);\n"
		   "}\n"
		   "function hxpCallShaderCallbackImpl(idx) { hxpShaderCallbackArray[idx](); }\n";
}
