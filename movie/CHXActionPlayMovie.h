#ifndef HX_C_HX_ACTION_PLAY_MOVIE_H
#define HX_C_HX_ACTION_PLAY_MOVIE_H

#include "actions/IHXAction.h"
#include "actions/SHXNodeReference.h"

#include <irrString.h>

namespace irr
{
namespace video
{
class ITexture;
}
}

class IHXActionHandler;

//! Plays, pauses or stops a movie of the player's and shows it on an overlay or on a material
//! of a node. Playing a movie that cannot be played runs the error actions; the player runs
//! the actions on its end once it ended.
class CHXActionPlayMovie : public IHXAction
{
public:
	enum E_COMMAND
	{
		EC_PLAY = 0,
		EC_PAUSE = 1,
		EC_STOP = 2
	};

	CHXActionPlayMovie();
	~CHXActionPlayMovie() override;

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override;
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	IHXActionHandler* getActionsOnVideoEnded() const { return ActionsOnVideoEnded; }
	IHXActionHandler* getActionsOnError() const { return ActionsOnError; }
	//! The lists are grabbed; null takes them away.
	void setActionsOnVideoEnded(IHXActionHandler* actions);
	void setActionsOnError(IHXActionHandler* actions);

	irr::s32 Command;
	SHXNodeReference Target;
	irr::s32 MaterialIndex;
	bool Looped;
	irr::core::stringc FileName;

private:
	void runErrorActions(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager);
	void show(irr::video::ITexture* texture, irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager);

	IHXActionHandler* ActionsOnVideoEnded;
	IHXActionHandler* ActionsOnError;
};

#endif
