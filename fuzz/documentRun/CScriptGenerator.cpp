#include "fuzz/documentRun/CScriptGenerator.h"

#include <cstring>

using namespace irr;

const c8* const CScriptGenerator::STARTED_VARIABLE = "hxFuzzScriptStarted";

namespace
{

//! Enough to reach far into a run; the fuzzer's byte limit would allow many more.
const u32 MAX_STATEMENTS = 300;
//! Bodies inside bodies: frame functions with loops with calls.
const u32 MAX_DEPTH = 2;

//! The script's pools and helpers: N holds node handles, V answers; n(i) and v(i) pick one of
//! them whatever i is; walk fills N with the scene's nodes.
const c8* const PRELUDE = "var N = [], V = [0], F = [];\n"
						  "var kd, ku, md, mu;\n"
						  "function n(i) { return N.length ? N[i % N.length] : null; }\n"
						  "function v(i) { return V[i % V.length]; }\n"
						  "function keepNode(x) { if (x !== null && typeof x === 'object') { N.push(x);"
						  " if (N.length > 512) N.splice(0, 256); } return x; }\n"
						  "function keep(x) { V.push(x); if (V.length > 64) V.splice(0, 32); return x; }\n"
						  "function walk(x, depth) { if (!x || depth > 8 || N.length > 256) return; N.push(x);"
						  " var count = hxpGetSceneNodeChildCount(x);"
						  " for (var i = 0; i < count && i < 32; ++i) walk(hxpGetChildSceneNode(x, i), depth + 1); }\n"
						  "function rewalk() { N = []; walk(hxpGetRootSceneNode(), 0); }\n"
						  "rewalk();\n";

const c8* const EVENT_VARIABLES[] = { "kd", "ku", "md", "mu" };
const c8* const EVENT_REGISTRATIONS[] = { "hxpRegisterKeyDownEvent", "hxpRegisterKeyUpEvent", "hxpRegisterMouseDownEvent",
	"hxpRegisterMouseUpEvent" };

const c8* const LOOP_COUNTS[] = { "0", "1", "2", "3", "4", "5", "6", "7", "100", "N.length", "NaN", "-1" };
const u32 LOOP_COUNT_CHOICES = 64;

bool isDrawingCall(const SScriptApiCall& call)
{
	return std::strncmp(call.Name, "hxpDraw", 7) == 0 || std::strcmp(call.Name, "hxpSplitScreen") == 0
		|| std::strcmp(call.Name, "hxpRenderToTexture") == 0 || std::strcmp(call.Name, "hxpSetShaderConstant") == 0;
}

} // end anonymous namespace

CScriptGenerator::CScriptGenerator(CFuzzBytes& bytes) : Bytes(bytes), Values(bytes)
{
	Calls = getScriptApiCalls(CallCount);
	for (u32 i = 0; i < CallCount; ++i)
	{
		TotalWeight += Calls[i].Weight;
		if (isDrawingCall(Calls[i]))
			DrawingCalls.push_back(&Calls[i]);
	}
}

std::string CScriptGenerator::generate()
{
	std::string out = std::string("var ") + STARTED_VARIABLE + " = true;\n" + PRELUDE;
	while (!Bytes.empty() && Statements < MAX_STATEMENTS)
		writeStatement(out, 0, EP_GLOBAL_SCRIPT);
	return out;
}

void CScriptGenerator::writeBlock(std::string& out, u32 depth, E_PLACE place)
{
	out += "{\n";
	for (u32 count = 1 + Bytes.below(6); count > 0 && Statements < MAX_STATEMENTS; --count)
		writeStatement(out, depth, place);
	out += "}";
}

void CScriptGenerator::writeStatement(std::string& out, u32 depth, E_PLACE place)
{
	++Statements;
	const u32 kind = Bytes.below(16);
	const bool nested = depth < MAX_DEPTH;
	if (kind == 10 && nested)
	{
		out += "F.push(function () ";
		writeBlock(out, depth + 1, EP_FRAME_FUNCTION);
		out += ");\nhxpRegisterOnFrameEvent(F[F.length - 1]);\n";
	}
	else if (kind == 11 && nested)
	{
		const u32 event = Bytes.below(4);
		out += std::string(EVENT_VARIABLES[event]) + " = function (k) ";
		writeBlock(out, depth + 1, EP_EVENT_FUNCTION);
		out += std::string(";\n") + EVENT_REGISTRATIONS[event] + "('" + EVENT_VARIABLES[event] + "');\n";
	}
	else if (kind == 12 && nested)
	{
		const std::string index = "i" + std::to_string(Loops++);
		// One loop in LOOP_COUNT_CHOICES ends only by the script run limit, and with it the rest of
		// its run: more would leave most of the scripts' statements unrun.
		const u32 choice = Bytes.below(LOOP_COUNT_CHOICES);
		const std::string count = choice == LOOP_COUNT_CHOICES - 1
			? "Infinity"
			: LOOP_COUNTS[choice % (sizeof(LOOP_COUNTS) / sizeof(LOOP_COUNTS[0]))];
		out += "for (var " + index + " = 0; " + index + " < " + count + "; ++" + index + ") ";
		writeBlock(out, depth + 1, place);
		out += "\n";
	}
	else if (kind == 13)
	{
		const std::string function = "F[" + std::to_string(Bytes.byte()) + " % Math.max(F.length, 1)]";
		out += std::string(Bytes.below(2) ? "hxpUnregisterOnFrameEvent(" : "hxpRegisterOnFrameEvent(") + function + ");\n";
	}
	else if (kind == 14)
		out += "rewalk();\n";
	else if (kind == 15 && place != EP_GLOBAL_SCRIPT)
	{
		// Ending the program ends the run: only from frame functions, and seldom, so that most
		// runs reach their last frame.
		if (place == EP_EVENT_FUNCTION || Bytes.below(32))
			out += "throw " + Values.write('X') + ";\n";
		else
			out += "hxpEndProgram();\n";
	}
	else
	{
		const bool drawing = place == EP_FRAME_FUNCTION && !DrawingCalls.empty() && Bytes.below(3) == 0;
		out += "try { " + writeCall(drawing ? chooseDrawingCall() : chooseCall()) + "; } catch (e) { keep(e); }\n";
	}
}

std::string CScriptGenerator::writeCall(const SScriptApiCall& call)
{
	std::string kinds = call.Arguments;
	// Now and then one argument too few or too many.
	const u32 arity = Bytes.below(16);
	if (arity == 0 && !kinds.empty())
		kinds.pop_back();
	else if (arity == 1)
		kinds += 'X';
	std::string text = std::string(call.Name) + "(";
	for (size_t i = 0; i < kinds.size(); ++i)
		text += (i ? ", " : "") + Values.write(kinds[i]);
	text += ")";
	switch (call.Result)
	{
	case SScriptApiCall::ER_NODE:
		return "keepNode(" + text + ")";
	case SScriptApiCall::ER_VALUE:
		return "keep(" + text + ")";
	default:
		return text;
	}
}

const SScriptApiCall& CScriptGenerator::chooseCall()
{
	u32 chosen = Bytes.below(TotalWeight);
	for (u32 i = 0; i < CallCount; ++i)
	{
		if (chosen < Calls[i].Weight)
			return Calls[i];
		chosen -= Calls[i].Weight;
	}
	return Calls[0];
}

const SScriptApiCall& CScriptGenerator::chooseDrawingCall()
{
	return *DrawingCalls[Bytes.below(u32(DrawingCalls.size()))];
}
