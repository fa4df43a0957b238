#ifndef HX_I_VESK_GAME_ACTOR_H
#define HX_I_VESK_GAME_ACTOR_H

#include <irrTypes.h>
#include <line3d.h>

namespace irr
{
namespace scene
{
class ISceneNode;
class ITriangleSelector;
}
}

//! What bullets and shots ask of an actor of a game: the game-AI behaviour (type 113) carries it
//! next to its animator interface, so that movement behaviours and actions reach it without
//! knowing the behaviour's class.
class IVeskGameActor
{
public:
	virtual ~IVeskGameActor() {}

	//! True while the actor's health is above 0.
	virtual bool isAlive() const = 0;
	//! Takes damage from the actor carried by node; may kill it and run its hit or die actions.
	virtual void takeDamage(irr::s32 damage, irr::scene::ISceneNode* node) = 0;
	//! True while the actor's attack actions run; line is then the line it shoots along.
	virtual bool getShootLine(irr::core::line3df& line) const = 0;
	//! The world the actor collides with and sees through, or null.
	virtual irr::scene::ITriangleSelector* getWorldSelector() const = 0;
};

#endif
