/*
 * Adds the one script action kind, running JavaScript, to the shared table of action kinds, with a
 * factory that makes a new action on each call. A kind already in the table is not added again.
 */
#include "script/veskScriptActionKinds.h"

#include "actions/veskActionKinds.h"
#include "format/veskTypeCodes.h"
#include "script/CHXActionExecuteJavaScript.h"

using namespace irr;

namespace
{

IHXAction* createExecuteJavaScript(IrrlichtDevice*)
{
	return new CHXActionExecuteJavaScript();
}

// Extension scripts (24) come with the behaviours written in script.
const SHXActionKind SCRIPT_ACTION_KINDS[] = {
	{ EHAT_EXECUTE_JAVASCRIPT, "CHXActionExecuteJavaScript", &createExecuteJavaScript },
};

} // end anonymous namespace

void registerScriptActionKinds()
{
	// Checking first means repeated calls add the kind only once.
	if (!findActionKind(EHAT_EXECUTE_JAVASCRIPT))
		registerActionKinds(SCRIPT_ACTION_KINDS, sizeof(SCRIPT_ACTION_KINDS) / sizeof(SCRIPT_ACTION_KINDS[0]));
}
