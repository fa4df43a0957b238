#ifndef HX_PLAYER_SCRIPT_API_FIXTURE_H
#define HX_PLAYER_SCRIPT_API_FIXTURE_H

#include "behaviours/IVeskGameAICommands.h"
#include "format/veskTypeCodes.h"
#include "player/CPlayer.h"
#include "script/IScriptEngine.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <string>

class CVesk3DScene;

namespace hxtest
{

//! A game character's AI as scripts see it: it notes the commands it gets.
class CNotingGameAI : public irr::scene::ISceneNodeAnimator, public IVeskGameAICommands
{
public:
	void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override {}
	irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node, irr::scene::ISceneManager* newManager) override
	{
		return 0;
	}
	irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override
	{
		return irr::scene::ESCENE_NODE_ANIMATOR_TYPE(EVBT_GAME_AI);
	}
	void cancelCommand() override { Commands += "cancel;"; }
	void commandMoveTo(const irr::core::vector3df& target) override;
	void commandAttack(irr::scene::ISceneNode* enemy) override { Commands += std::string("attack ") + enemy->getName() + ";"; }
	std::string Commands;
};

//! Takes the log lines and hands every event on to the player.
class CLoggingForwarder : public LogLines
{
public:
	bool OnEvent(const irr::SEvent& event) override
	{
		LogLines::OnEvent(event);
		return Player->OnEvent(event);
	}
	CPlayer* Player = 0;
};

//! One function's cases, run by a player in its hall. Valid answers ValidValue ("number": any
//! number), then Effect answers EffectValue (null: nothing to check). WrongCount (null: none)
//! answers WrongValue and logs WrongLog (empty: nothing); WrongType (null: none) answers
//! TypeValue and logs TypeLog. Stranger (null: none) is called while the yard is current, with
//! handles of the hall's nodes: it answers StrangerValue, logs StrangerLog and changes nothing
//! that Effect sees. The globals: N the guard, C the crate (a mesh with a rigid body), LIST a
//! handle of an action list that renames its node "touched" (handle 0 is an empty list), P the
//! path of an image file of 4 x 2 pixels, CAM the active camera.
struct SPlayerCase
{
	const irr::c8* Valid;
	const irr::c8* ValidValue;
	const irr::c8* Effect;
	const irr::c8* EffectValue;
	const irr::c8* WrongCount;
	const irr::c8* WrongValue;
	const irr::c8* WrongLog;
	const irr::c8* WrongType;
	const irr::c8* TypeValue;
	const irr::c8* TypeLog;
	const irr::c8* Stranger;
	const irr::c8* StrangerValue;
	const irr::c8* StrangerLog;
};

//! A player, on the null driver, of a document whose hall holds a floor, the crate and the
//! guard, a game character; the yard is empty. Log lines are kept in Forwarder.
class PlayerScriptApi : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	//! Runs code, then answers what the script sees as String(expression).
	std::string evaluate(const std::string& code, const std::string& expression);
	//! The globals of SPlayerCase, as a script that defines them.
	std::string globals();
	//! Runs one function's cases on a fresh player.
	void runCase(const SPlayerCase& c);

	TempFolder Folder;
	std::string Path;
	CPlayer* Player = nullptr;
	irr::IScriptEngine* Engine = nullptr;
	CNotingGameAI* AI = nullptr;
	CLoggingForwarder Forwarder;
	//! What the guardCommands() script function answers.
	inline static CNotingGameAI* CurrentAI = nullptr;

private:
	irr::s32 registerRenamingList();
};

//! Runs every case, each on a player of its own.
void runPlayerScriptCases(const SPlayerCase* cases, size_t count);

template <size_t N>
void runPlayerScriptCases(const SPlayerCase (&cases)[N])
{
	runPlayerScriptCases(cases, N);
}

} // end namespace hxtest

#endif
