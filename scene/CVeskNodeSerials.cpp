#include "scene/CVeskNodeSerials.h"
#include "render/veskSceneManager.h"

#include <ISceneManager.h>
#include <ISceneNode.h>
#include <irrArray.h>

using namespace irr;

namespace
{

const c8* const NODE_SERIALS_KEY = "scene.nodeSerials";

//! Counted over every scene: a number is never given twice in a process.
u64 LastSerial = 0;

} // end anonymous namespace

CVeskNodeSerials::CVeskNodeSerials(scene::ISceneManager* sceneManager)
	: OwnRoot(sceneManager ? sceneManager->getRootSceneNode() : 0)
{
}

CVeskNodeSerials::~CVeskNodeSerials()
{
	releaseAll();
}

u64 CVeskNodeSerials::getSerial(scene::ISceneNode* node)
{
	const auto known = SerialsByNode.find(node);
	if (known != SerialsByNode.end())
		return known->second;
	if (isHeld(node))
		node->grab();
	const u64 serial = ++LastSerial;
	NodesBySerial[serial] = node;
	SerialsByNode[node] = serial;
	return serial;
}

scene::ISceneNode* CVeskNodeSerials::findNode(u64 serial) const
{
	const auto known = NodesBySerial.find(serial);
	return known != NodesBySerial.end() ? known->second : 0;
}

void CVeskNodeSerials::onFrameDrawn(u32 timeMs)
{
	// Taken out before they are let go: what a node's end runs finds the table whole.
	core::array<scene::ISceneNode*> released;
	for (auto entry = NodesBySerial.begin(); entry != NodesBySerial.end();)
	{
		scene::ISceneNode* node = entry->second;
		if (!isHeld(node) || node->getReferenceCount() > 1)
		{
			++entry;
			continue;
		}
		released.push_back(node);
		SerialsByNode.erase(node);
		entry = NodesBySerial.erase(entry);
	}
	for (u32 i = 0; i < released.size(); ++i)
		released[i]->drop();
}

void CVeskNodeSerials::onSceneManagerGone()
{
	releaseAll();
	// Nothing to tell it from after this: an address of the gone manager may come again.
	OwnRoot = 0;
}

void CVeskNodeSerials::releaseAll()
{
	// Emptied before any node is dropped, for the same reason.
	std::unordered_map<u64, scene::ISceneNode*> held;
	held.swap(NodesBySerial);
	SerialsByNode.clear();
	for (auto& entry : held)
		if (isHeld(entry.second))
			entry.second->drop();
}

void attachNodeSerials(scene::ISceneManager* sceneManager)
{
	attachSceneSideObject<CVeskNodeSerials>(sceneManager, NODE_SERIALS_KEY, sceneManager);
}

CVeskNodeSerials* getNodeSerials(scene::ISceneManager* sceneManager)
{
	return static_cast<CVeskNodeSerials*>(getSceneSideObject(sceneManager, NODE_SERIALS_KEY));
}
