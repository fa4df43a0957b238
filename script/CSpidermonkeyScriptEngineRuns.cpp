// Running script code for the program: evaluations, files and calls of script functions.
#include "script/CSpidermonkeyScriptEngine.h"

#include "script/CScriptRun.h"
#include "script/spidermonkeyContext.h"

#include <IFileSystem.h>
#include <IReadFile.h>
#include <IrrlichtDevice.h>

#include <js/CompilationAndEvaluation.h>
#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/SourceText.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace irr;

// Turns the context's pending exception into one "file:line:message" line for reportError. It does
// nothing when no exception is pending, so callers may call it after any failure.
void reportPendingException(irr::CSpidermonkeyScriptEngine* engine, JSContext* context, const irr::c8* scriptName)
{
	if (!JS_IsExceptionPending(context))
		return;
	JS::ExceptionStack exception(context);
	// If the exception cannot be taken with its stack, it is dropped unreported so that the
	// context is not left with an exception pending.
	if (!JS::StealPendingExceptionStack(context, &exception))
	{
		JS_ClearPendingException(context);
		return;
	}
	JS::ErrorReportBuilder report(context);
	const bool described = report.init(context, exception, JS::ErrorReportBuilder::WithSideEffects);
	// Describing the exception runs script code (toString), which may throw again.
	JS_ClearPendingException(context);
	const c8* fileName = described && report.report()->filename ? report.report()->filename : scriptName;
	const unsigned line = described ? report.report()->lineno : 0;
	const c8* message = described && report.toStringResult() ? report.toStringResult().c_str() : "uncaught exception";
	c8 text[REPORT_BUFFER_BYTES];
	// Longer messages are cut at REPORT_BUFFER_BYTES by snprintf.
	std::snprintf(text, sizeof(text), "%s:%u:%s", fileName ? fileName : "script", line, message);
	engine->reportError(text);
}

// Tries the bytes as UTF-8 first. When that fails, it clears the resulting exception and copies
// each byte as one character instead, so invalid UTF-8 still yields a string and only a lack of
// memory gives null.
JSString* newScriptString(JSContext* context, const irr::c8* text, size_t length)
{
	JSString* string = JS_NewStringCopyUTF8N(context, JS::UTF8Chars(text, length));
	if (string)
		return string;
	JS_ClearPendingException(context);
	return JS_NewStringCopyN(context, text, length);
}

namespace irr
{

bool CSpidermonkeyScriptEngine::executeCode(const c8* code)
{
	return executeCode(code, "script");
}

bool CSpidermonkeyScriptEngine::executeCode(const c8* code, const c8* scriptName)
{
	// While the watchdog reports expiry, nothing is evaluated and false is answered without a
	// report.
	if (!Context || !code || Context->Watchdog->expired())
		return false;
	JSContext* context = Context->Context;
	const c8* name = scriptName ? scriptName : "script";
	CScriptRun run(Context);
	JS::CompileOptions options(context);
	options.setFileAndLine(name, 1);
	JS::SourceText<mozilla::Utf8Unit> source;
	JS::RootedValue result(context, JS::NullValue());
	// The source borrows code, so the text must stay valid until Evaluate returns. A failure of
	// either step leaves an exception pending, which is reported under name.
	const bool succeeded = source.init(context, code, std::strlen(code), JS::SourceOwnership::Borrowed)
		&& JS::Evaluate(context, options, source, &result);
	if (!succeeded)
		reportPendingException(this, context, name);
	return succeeded;
}

bool CSpidermonkeyScriptEngine::executeFile(const io::path& fileName)
{
	if (!Device)
		return false;
	io::IReadFile* file = Device->getFileSystem()->createAndOpenFile(fileName);
	if (!file)
		return false;
	// The opened file is dropped after the run whether it succeeded or not.
	const bool succeeded = executeFile(file);
	file->drop();
	return succeeded;
}

bool CSpidermonkeyScriptEngine::executeFile(io::IReadFile* file)
{
	// A negative size is refused rather than read.
	if (!file || file->getSize() < 0)
		return false;
	std::string code(size_t(file->getSize()), '\0');
	// A short read fails the run without evaluating part of a script. The file's name then becomes
	// the script name in error lines.
	if (file->read(&code[0], u32(code.size())) != s32(code.size()))
		return false;
	return executeCode(code.c_str(), core::stringc(file->getFileName()).c_str());
}

namespace
{

//! Calls the global function name with args; reports what fails.
bool callGlobalFunction(CSpidermonkeyScriptEngine* engine, const c8* name, const JS::HandleValueArray& args)
{
	SScriptContext* script = engine->getContext();
	JSContext* context = script->Context;
	CScriptRun run(script);
	JS::RootedObject global(context, *script->Global);
	JS::RootedValue function(context);
	if (!JS_GetProperty(context, global, name, &function))
	{
		reportPendingException(engine, context, "script");
		return false;
	}
	// A missing global reads as undefined and is reported like any non-callable value:
	// "script:0:TypeError: name is not a function".
	if (!function.isObject() || !JS::IsCallable(&function.toObject()))
	{
		c8 text[REPORT_BUFFER_BYTES];
		std::snprintf(text, sizeof(text), "script:0:TypeError: %s is not a function", name);
		engine->reportError(text);
		return false;
	}
	JS::RootedValue result(context);
	// The global is the call's this. The function's result is discarded, and only success is
	// answered.
	const bool succeeded = JS_CallFunctionValue(context, global, function, args, &result);
	if (!succeeded)
		reportPendingException(engine, context, "script");
	return succeeded;
}

} // end anonymous namespace

bool CSpidermonkeyScriptEngine::callFunction(const c8* name)
{
	// Each overload checks the context, the name and the watchdog first, so once the time limit
	// has expired calls answer false without reporting.
	if (!Context || !name || Context->Watchdog->expired())
		return false;
	return callGlobalFunction(this, name, JS::HandleValueArray::empty());
}

bool CSpidermonkeyScriptEngine::callFunction(const c8* name, s32 argument)
{
	if (!Context || !name || Context->Watchdog->expired())
		return false;
	JS::RootedValue value(Context->Context, JS::Int32Value(argument));
	return callGlobalFunction(this, name, JS::HandleValueArray(value));
}

bool CSpidermonkeyScriptEngine::callFunction(const c8* name, const c8* argument)
{
	if (!Context || !name || !argument || Context->Watchdog->expired())
		return false;
	JSContext* context = Context->Context;
	JSString* string = newScriptString(context, argument, std::strlen(argument));
	// A string that cannot be made ends the call with false before the function is looked up.
	if (!string)
		return false;
	JS::RootedValue value(context, JS::StringValue(string));
	return callGlobalFunction(this, name, JS::HandleValueArray(value));
}

bool CSpidermonkeyScriptEngine::callFunction(const c8* name, s32 argument, const c8* data, s32 length)
{
	if (!Context || !name || !data || length < 0 || Context->Watchdog->expired())
		return false;
	JSContext* context = Context->Context;
	// The rooted array keeps the first argument alive while the string is created.
	JS::RootedValueArray<2> values(context);
	values[0].setInt32(argument);
	// length counts bytes, and data need not end with a zero. For example, length 3 over "a\0b"
	// gives a three-character string.
	JSString* string = newScriptString(context, data, size_t(length));
	if (!string)
		return false;
	values[1].setString(string);
	return callGlobalFunction(this, name, values);
}
} // end namespace irr
