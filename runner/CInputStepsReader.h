#ifndef HX_C_INPUT_STEPS_READER_H
#define HX_C_INPUT_STEPS_READER_H

#include "runner/SInputStep.h"

#include <irrString.h>

#include <string>
#include <vector>

//! Reads the steps of a run's input file, one per line:
//!
//!     FRAME key down|up|press KEY
//!     FRAME mouse move X Y
//!     FRAME mouse down|up|click left|right|middle [X Y]
//!     FRAME type "TEXT"
//!     FRAME expect scene NAME
//!
//! FRAME counts from 1; X and Y are window pixels from the top left. Text after '#' is a
//! comment; quoted text takes \" and \\. The first fault ends reading with its line and column.
class CInputStepsReader
{
public:
	//! Reads the whole text (UTF-8); false at the first fault.
	bool read(const std::string& text);

	//! The steps in order of frames, those of one frame in the order of the file.
	const std::vector<SInputStep>& getSteps() const { return Steps; }

	irr::u32 getErrorLine() const { return ErrorLine; }
	irr::u32 getErrorColumn() const { return ErrorColumn; }
	const irr::core::stringc& getErrorMessage() const { return ErrorMessage; }

	//! The key a name gives (letters, digits, F1 to F12, Up, Down, Left, Right, Space, Return,
	//! Escape, Tab, Backspace, Shift, Control, ...; case does not matter); false for none.
	static bool findKey(const irr::core::stringc& name, irr::EKEY_CODE& key);

private:
	struct SToken
	{
		irr::core::stringc Text;
		irr::u32 Column;
		bool Quoted;
	};

	bool readLine(const std::string& line, irr::u32 lineNumber);
	bool splitTokens(const std::string& line, std::vector<SToken>& tokens);
	bool readStep(const std::vector<SToken>& tokens, irr::u32 end, SInputStep& step);
	bool readKeyStep(const std::vector<SToken>& tokens, irr::u32 end, SInputStep& step);
	bool readMouseStep(const std::vector<SToken>& tokens, irr::u32 end, SInputStep& step);
	bool readCoordinate(const SToken& token, irr::s32& value);
	bool fault(irr::u32 column, const irr::core::stringc& message);

	std::vector<SInputStep> Steps;
	irr::u32 ErrorLine = 0;
	irr::u32 ErrorColumn = 0;
	irr::core::stringc ErrorMessage;
	irr::u32 CurrentLine = 0;
};

#endif
