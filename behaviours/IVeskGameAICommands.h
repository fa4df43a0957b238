#ifndef HX_I_VESK_GAME_AI_COMMANDS_H
#define HX_I_VESK_GAME_AI_COMMANDS_H

#include <vector3d.h>

namespace irr
{
namespace scene
{
class ISceneNode;
}
}

//! What scripts may tell a game character: the game-AI behaviour (type 113) carries it next to
//! its animator interface.
class IVeskGameAICommands
{
public:
	virtual ~IVeskGameAICommands() {}

	//! Drops the command the character follows now.
	virtual void cancelCommand() = 0;
	//! The character walks to target.
	virtual void commandMoveTo(const irr::core::vector3df& target) = 0;
	//! The character attacks enemy, a node of its scene.
	virtual void commandAttack(irr::scene::ISceneNode* enemy) = 0;
};

#endif
