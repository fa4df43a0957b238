/*
 * Keeps the running movie streams. For each one it holds a reference to the stream, the actions to
 * run when it ends, and its scene manager: add grabs them and release drops them. update is called
 * each frame to advance the streams and run the actions of finished movies once. remove prunes the
 * list, and the destructor stops and releases every entry.
 */
#include "player/CPlayerMovies.h"

#include "actions/IHXActionHandler.h"

#include <cstring>

using namespace irr;

CPlayerMovies::~CPlayerMovies()
{
	remove(false);
}

IVeskMovieStream* CPlayerMovies::find(const c8* name) const
{
	// A null name finds nothing. Otherwise the first entry whose name matches exactly is returned.
	for (u32 i = 0; name && i < Entries.size(); ++i)
		if (std::strcmp(Entries[i].Stream->getName(), name) == 0)
		{
			// The caller owns this reference and must drop it.
			Entries[i].Stream->grab();
			return Entries[i].Stream;
		}
	return 0;
}

void CPlayerMovies::add(IVeskMovieStream* stream, IHXActionHandler* actions, scene::ISceneManager* sceneManager)
{
	stream->grab();
	if (actions)
		actions->grab();
	if (sceneManager)
		sceneManager->grab();
	Entries.push_back(SEntry{ stream, actions, sceneManager });
}

void CPlayerMovies::update(scene::ISceneManager* currentManager)
{
	// The actions run after every movie was brought on: they may change the list.
	core::array<IHXActionHandler*> ended;
	for (u32 i = 0; i < Entries.size(); ++i)
	{
		SEntry& entry = Entries[i];
		entry.Stream->update();
		// Only movies started in the current manager run their actions. A finished movie of
		// another manager keeps its actions until that manager is current. Clearing the pointer
		// makes the actions run once; their reference moves into ended.
		if (entry.ActionsWhenFinished && entry.SceneManager == currentManager && currentManager && entry.Stream->hasFinished())
		{
			ended.push_back(entry.ActionsWhenFinished);
			entry.ActionsWhenFinished = 0;
		}
	}
	if (ended.empty())
		return;
	// The grab keeps the manager alive while the actions run, since they may remove the entries
	// that hold it.
	currentManager->grab();
	for (u32 i = 0; i < ended.size(); ++i)
	{
		ended[i]->runActions(currentManager->getRootSceneNode(), currentManager);
		// Drops the reference taken over from the entry.
		ended[i]->drop();
	}
	currentManager->drop();
}

void CPlayerMovies::release(SEntry& entry)
{
	entry.Stream->stop();
	entry.Stream->drop();
	if (entry.ActionsWhenFinished)
		entry.ActionsWhenFinished->drop();
	if (entry.SceneManager)
		entry.SceneManager->drop();
}

void CPlayerMovies::remove(bool onlyFinished)
{
	// Taken out of the list first: a stopped movie's last references may go with it.
	core::array<SEntry> removed;
	// i only moves on when an entry stays, because erase shifts the next entry into slot i.
	for (u32 i = 0; i < Entries.size();)
	{
		if (onlyFinished && !Entries[i].Stream->hasFinished())
		{
			++i;
			continue;
		}
		removed.push_back(Entries[i]);
		Entries.erase(i);
	}
	// The releases happen only after the list is consistent again.
	for (u32 i = 0; i < removed.size(); ++i)
		release(removed[i]);
}

bool CPlayerMovies::isAnyPlaying() const
{
	for (u32 i = 0; i < Entries.size(); ++i)
		if (!Entries[i].Stream->hasFinished())
			return true;
	return false;
}
