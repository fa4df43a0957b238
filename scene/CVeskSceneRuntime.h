#ifndef HX_C_VESK_SCENE_RUNTIME_H
#define HX_C_VESK_SCENE_RUNTIME_H

#include "render/IVeskSideObject.h"

#include <irrArray.h>

class CVeskWorldSelector;

namespace irr
{
namespace scene
{
class ISceneManager;
class ISceneNode;
}
}

//! A scene's state while it runs, kept beside its scene manager: the nodes waiting to be
//! removed and the world collision selector.
class CVeskSceneRuntime : public IVeskSideObject
{
public:
	CVeskSceneRuntime();
	~CVeskSceneRuntime() override;

	//! Removes node from the tree after the first frame drawn once delayMs have passed, counted
	//! from the first frame drawn after the call. A node already queued keeps its delay.
	void addToDeletionQueue(irr::scene::ISceneNode* node, irr::u32 delayMs = 0);

	//! The scene's world collision selector, held (null for none). Nodes the deletion queue
	//! removes leave it, and it is emptied when the scene manager goes, which frees the
	//! behaviours that hold it together with the nodes it holds.
	void setWorldSelector(CVeskWorldSelector* worldSelector);
	CVeskWorldSelector* getWorldSelector() const { return WorldSelector; }

	//! Removes the queued nodes that are due.
	void onFrameDrawn(irr::u32 timeMs) override;
	void onSceneManagerGone() override;

private:
	void releaseWorldSelector();

	struct SDeletionEntry
	{
		irr::scene::ISceneNode* Node;
		irr::u32 DelayMs;
		//! The time of the first frame that saw the entry.
		irr::u32 QueuedAtMs;
		bool Seen;
	};
	irr::core::array<SDeletionEntry> DeletionQueue;
	CVeskWorldSelector* WorldSelector;
};

//! Gives sceneManager a run-time state; done once for every manager that holds program nodes.
void attachSceneRuntime(irr::scene::ISceneManager* sceneManager);
//! The run-time state of sceneManager, or null when it has none.
CVeskSceneRuntime* getSceneRuntime(irr::scene::ISceneManager* sceneManager);

#endif
