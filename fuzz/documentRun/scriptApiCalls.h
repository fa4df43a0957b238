#ifndef HX_SCRIPT_API_CALLS_H
#define HX_SCRIPT_API_CALLS_H

#include <irrTypes.h>

//! One function of the script API as the generated scripts call it.
struct SScriptApiCall
{
	//! What the call answers, and so where the script keeps it.
	enum E_RESULT
	{
		ER_NOTHING,
		ER_NODE,
		ER_VALUE
	};

	const irr::c8* Name;
	//! One letter per argument, each a kind of value (see CScriptValueWriter::write).
	const irr::c8* Arguments;
	E_RESULT Result;
	//! How often it is chosen, against the other calls' weights.
	irr::u32 Weight;
};

//! Every call the generated scripts make among their statements: the whole API except `system`,
//! which runs shell commands, the HTTP requests, which would reach out of the machine, and
//! hxpEndProgram, which the generator writes itself, seldom, since it ends the run.
const SScriptApiCall* getScriptApiCalls(irr::u32& count);

#endif
