#ifndef HX_C_SCRIPT_GENERATOR_H
#define HX_C_SCRIPT_GENERATOR_H

#include "fuzz/documentRun/CFuzzBytes.h"
#include "fuzz/documentRun/CScriptValueWriter.h"
#include "fuzz/documentRun/scriptApiCalls.h"

#include <irrTypes.h>

#include <string>
#include <vector>

//! Writes an application's global script from a fuzzer's bytes: calls of the script API with
//! arguments the bytes choose, frame functions that draw and change the tree while it is
//! animated, key and mouse functions, loops that may not end, and the answers of calls fed
//! back as arguments. The script keeps every node handle it got (also those of nodes removed
//! since) and every answer. Any bytes give a script that compiles, so that the fuzzer explores
//! the player and not the script parser.
class CScriptGenerator
{
public:
	explicit CScriptGenerator(CFuzzBytes& bytes);

	//! The script. Its first statement sets STARTED_VARIABLE to true.
	std::string generate();

	//! A global that is there once the script has begun to run.
	static const irr::c8* const STARTED_VARIABLE;

private:
	//! Where a statement runs.
	enum E_PLACE
	{
		//! The global script, also inside its loops.
		EP_GLOBAL_SCRIPT,
		//! A key or mouse function.
		EP_EVENT_FUNCTION,
		//! A frame function: the only place where drawing works.
		EP_FRAME_FUNCTION
	};

	//! Statements of a function or loop body.
	void writeBlock(std::string& out, irr::u32 depth, E_PLACE place);
	void writeStatement(std::string& out, irr::u32 depth, E_PLACE place);
	//! The call with its arguments, kept in the script's pools by what it answers.
	std::string writeCall(const SScriptApiCall& call);
	const SScriptApiCall& chooseCall();
	const SScriptApiCall& chooseDrawingCall();

	CFuzzBytes& Bytes;
	CScriptValueWriter Values;
	const SScriptApiCall* Calls;
	irr::u32 CallCount;
	irr::u32 TotalWeight = 0;
	std::vector<const SScriptApiCall*> DrawingCalls;
	irr::u32 Statements = 0;
	irr::u32 Loops = 0;
};

#endif
