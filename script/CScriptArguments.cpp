#include "script/CScriptArguments.h"

#include "scene/veskBehaviours.h"

#include <ILogger.h>
#include <IrrlichtDevice.h>

using namespace irr;

CScriptArguments::CScriptArguments(IScriptEngine* engine) : Engine(engine), Attributes(engine->getParameters())
{
}

CScriptArguments::~CScriptArguments()
{
	Attributes->drop();
}

scene::ISceneNode* CScriptArguments::getNode(s32 index) const
{
	scene::ISceneNode* node = Engine->getParameterNode(index);
	return node && isNodeInScene(Engine->getSceneManager(), node) ? node : 0;
}

scene::ISceneNode* CScriptArguments::getFirstNode(s32 count, const c8* wrongCount, const c8* invalid) const
{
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
	return core::vector3df(Attributes->getAttributeAsFloat(first), Attributes->getAttributeAsFloat(first + 1),
		Attributes->getAttributeAsFloat(first + 2));
}

void CScriptArguments::log(const c8* text, const c8* hint) const
{
	IrrlichtDevice* device = Engine->getDevice();
	if (!device || !device->getLogger())
		return;
	if (hint)
		device->getLogger()->log(text, hint, ELL_INFORMATION);
	else
		device->getLogger()->log(text, ELL_INFORMATION);
}
