#include "characters/CVeskFollowerWatch.h"
#include "characters/CVeskAnimator3rdPersonCamera.h"
#include "render/veskSceneManager.h"

using namespace irr;

namespace
{

const c8* const FOLLOWER_WATCH_KEY = "characters.followerWatch";

} // end anonymous namespace

void CVeskFollowerWatch::add(scene::CVeskAnimator3rdPersonCamera* follower)
{
	if (Followers.linear_search(follower) < 0)
		Followers.push_back(follower);
}

void CVeskFollowerWatch::remove(scene::CVeskAnimator3rdPersonCamera* follower)
{
	const s32 index = Followers.linear_search(follower);
	if (index >= 0)
		Followers.erase(u32(index));
}

void CVeskFollowerWatch::onFrameDrawn(u32 timeMs)
{
	letGo(false);
}

void CVeskFollowerWatch::onSceneManagerGone()
{
	letGo(true);
}

void CVeskFollowerWatch::letGo(bool all)
{
	// A node let go of may free its cameras, which leave the list: the followers are asked from
	// a copy, each held until all were asked.
	core::array<scene::CVeskAnimator3rdPersonCamera*> asked(Followers);
	for (u32 i = 0; i < asked.size(); ++i)
		asked[i]->grab();
	for (u32 i = 0; i < asked.size(); ++i)
		if (all)
			asked[i]->letGoOfFollowedNode();
		else
			asked[i]->letGoOfFollowedNodeOutOfScene();
	for (u32 i = 0; i < asked.size(); ++i)
		asked[i]->drop();
}

void attachFollowerWatch(scene::ISceneManager* sceneManager)
{
	attachSceneSideObject<CVeskFollowerWatch>(sceneManager, FOLLOWER_WATCH_KEY);
}

CVeskFollowerWatch* getFollowerWatch(scene::ISceneManager* sceneManager)
{
	return static_cast<CVeskFollowerWatch*>(getSceneSideObject(sceneManager, FOLLOWER_WATCH_KEY));
}
