/*
 * Wraps the parameters of one native script call, taken from the engine as an attribute set that
 * the destructor drops. Natives read nodes, vectors and colours from it by position. Node
 * arguments are rechecked against the engine's current scene, and messages go to the device logger
 * at information level.
 */
#include "script/CScriptArguments.h"

#include "scene/veskBehaviours.h"

#include <ILogger.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace
{

u32 lowThirtyTwoBits(f64 number)
{
	// NaN and infinities become 0.
	if (!std::isfinite(number))
		return 0;
	// Truncates, then wraps modulo 2^32 as the script's unsigned shift does. For -1, fmod gives
	// -1, plus 2^32 is 4294967295 (0xFFFFFFFF); 4294967297 gives 1.
	const f64 wrapped = std::fmod(std::trunc(number), 4294967296.0);
	return u32(wrapped < 0 ? wrapped + 4294967296.0 : wrapped);
}

} // end anonymous namespace

CScriptArguments::CScriptArguments(IScriptEngine* engine) : Engine(engine), Attributes(engine->getParameters())
{
}

CScriptArguments::~CScriptArguments()
{
	Attributes->drop();
}

scene::ISceneNode* CScriptArguments::getNode(s32 index) const
{
	scene::ISceneNode* node = static_cast<scene::ISceneNode*>(Attributes->getAttributeAsUserPointer(index));
	// The pointer from a handle is returned only when that node is found in the engine's current
	// scene manager.
	return node && isNodeInScene(Engine->getSceneManager(), node) ? node : 0;
}

scene::ISceneNode* CScriptArguments::getFirstNode(s32 count, const c8* wrongCount, const c8* invalid) const
{
	// An exact count is required, so extra arguments are also refused.
	if (this->count() != count)
	{
		log(wrongCount);
		return 0;
	}
	scene::ISceneNode* node = getNode(0);
	if (!node)
		log(invalid);
	return node;
}

core::vector3df CScriptArguments::getVector(s32 first) const
{
	// Reads the three consecutive arguments first, first + 1 and first + 2 as floats.
	return core::vector3df(Attributes->getAttributeAsFloat(first), Attributes->getAttributeAsFloat(first + 1),
		Attributes->getAttributeAsFloat(first + 2));
}

video::SColor CScriptArguments::getColor(s32 index) const
{
	// With an alpha above 0x7F the number is 2^31 or more and arrives as a float, too coarse
	// for the low channels: the exact number is asked for.
	f64 number = 0;
	if (Engine->getParameterAsNumber(index, number))
		return video::SColor(lowThirtyTwoBits(number));
	// Used when the engine gives no exact number: the attribute's int value reinterpreted as
	// unsigned.
	return video::SColor(u32(Attributes->getAttributeAsInt(index)));
}

void CScriptArguments::log(const c8* text, const c8* hint) const
{
	IrrlichtDevice* device = Engine->getDevice();
	// Without a device or logger the message is dropped silently.
	if (!device || !device->getLogger())
		return;
	if (hint)
		device->getLogger()->log(text, hint, ELL_INFORMATION);
	else
		device->getLogger()->log(text, ELL_INFORMATION);
}
