#ifndef HX_S_INPUT_STEP_H
#define HX_S_INPUT_STEP_H

#include <Keycodes.h>
#include <irrString.h>
#include <irrTypes.h>

//! One line of a run's input: what happens before a frame is drawn, or what must hold after it.
struct SInputStep
{
	enum E_KIND
	{
		EIK_KEY_DOWN,
		EIK_KEY_UP,
		//! Down and up again before the frame.
		EIK_KEY_PRESS,
		//! The pointer moves to X, Y.
		EIK_MOVE,
		EIK_BUTTON_DOWN,
		EIK_BUTTON_UP,
		//! Down and up again before the frame.
		EIK_CLICK,
		//! Each character of Text typed as a key press.
		EIK_TEXT,
		//! After the frame the current scene must be the one named Text.
		EIK_EXPECT_SCENE
	};

	enum E_BUTTON
	{
		EB_LEFT,
		EB_RIGHT,
		EB_MIDDLE
	};

	irr::u32 Frame = 0;
	E_KIND Kind = EIK_KEY_DOWN;
	irr::EKEY_CODE Key = irr::KEY_KEY_CODES_COUNT;
	E_BUTTON Button = EB_LEFT;
	//! Buttons act where the pointer is unless a position is given.
	bool HasPosition = false;
	irr::s32 X = 0;
	irr::s32 Y = 0;
	irr::core::stringw Text;
	//! Where the step stands in its file.
	irr::u32 Line = 0;
};

#endif
