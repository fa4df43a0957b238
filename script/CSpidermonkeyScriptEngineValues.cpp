// The calling convention's values: arguments as attributes, results from program values.
#include "script/CSpidermonkeyScriptEngine.h"

#include "script/spidermonkeyContext.h"

#include <IAttributes.h>
#include <IFileSystem.h>
#include <IrrlichtDevice.h>

#include <js/Conversions.h>
#include <js/Object.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

JSClass SceneNodeClass = { "helixpaneSceneNode", JSCLASS_HAS_RESERVED_SLOTS(1), nullptr, nullptr, nullptr, nullptr };

} // end anonymous namespace

JSObject* createSceneNodeWrapper(JSContext* context, irr::scene::ISceneNode* node)
{
	JSObject* object = JS_NewObject(context, &SceneNodeClass);
	if (object)
		JS::SetReservedSlot(object, 0, JS::PrivateValue(node));
	return object;
}

bool readSceneNodeWrapper(JSObject* object, irr::scene::ISceneNode*& node)
{
	if (!object || JS::GetClass(object) != &SceneNodeClass)
		return false;
	node = JS::GetMaybePtrFromReservedSlot<irr::scene::ISceneNode>(object, 0);
	return true;
}

namespace irr
{

namespace
{

//! Numbers within a hair of a whole number that fits 32 bits arrive as integers.
void appendNumber(io::IAttributes* attributes, f64 value)
{
	const f64 fraction = std::fmod(value, 1.0);
	if (fraction >= -1e-8 && fraction <= 1e-8 && value >= -2147483648.0 && value <= 2147483647.0)
	{
		const s32 whole = s32(value);
		if (whole - 0.1 <= value && value <= whole + 0.1)
		{
			attributes->addInt("", whole);
			return;
		}
	}
	attributes->addFloat("", f32(value));
}

//! Answers false when the text holds a zero character: attributes keep texts only up to it.
bool appendString(io::IAttributes* attributes, JSContext* context, JSString* string)
{
	JS::RootedString rooted(context, string);
	JS::UniqueChars text = JS_EncodeStringToUTF8(context, rooted);
	if (!text)
	{
		JS_ClearPendingException(context);
		attributes->addString("", "");
		return true;
	}
	attributes->addString("", text.get());
	JSLinearString* linear = JS_EnsureLinearString(context, rooted);
	return !linear || std::strlen(text.get()) == JS::GetDeflatedUTF8StringLength(linear);
}

//! A component of an object taken as a vector: the property as a number, 0 when undefined.
f32 readComponent(JSContext* context, JS::HandleObject object, const c8* name)
{
	JS::RootedValue value(context);
	f64 number = 0;
	if (!JS_GetProperty(context, object, name, &value) || value.isUndefined() || !JS::ToNumber(context, value, &number))
		return 0.f;
	return f32(number);
}

bool hasVectorComponents(JSContext* context, JS::HandleObject object)
{
	bool hasX = false, hasY = false, hasZ = false;
	return JS_HasProperty(context, object, "x", &hasX) && hasX && JS_HasProperty(context, object, "y", &hasY) && hasY
		&& JS_HasProperty(context, object, "z", &hasZ) && hasZ;
}

void appendObject(io::IAttributes* attributes, JSContext* context, JSObject* value)
{
	JS::RootedObject object(context, value);
	scene::ISceneNode* node = 0;
	if (readSceneNodeWrapper(object, node))
		attributes->addUserPointer("", node);
	else if (hasVectorComponents(context, object))
	{
		const f32 x = readComponent(context, object, "x");
		const f32 y = readComponent(context, object, "y");
		const f32 z = readComponent(context, object, "z");
		attributes->addVector3d("", core::vector3df(x, y, z));
	}
	else
		attributes->addInt("", 0);
}

//! Answers false when a text argument was cut at a zero character.
bool appendArgument(io::IAttributes* attributes, JSContext* context, JS::HandleValue value)
{
	if (value.isString())
		return appendString(attributes, context, value.toString());
	if (value.isNumber())
		appendNumber(attributes, value.toNumber());
	else if (value.isBoolean())
		attributes->addBool("", value.toBoolean());
	else if (value.isObject() && !JS::IsCallable(&value.toObject()))
		appendObject(attributes, context, &value.toObject());
	else
		attributes->addInt("", 0);
	return true;
}

} // end anonymous namespace

io::IAttributes* CSpidermonkeyScriptEngine::getParameters()
{
	io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
	if (!CurrentCall || !Context)
		return attributes;
	JSContext* context = Context->Context;
	const JS::CallArgs& args = *CurrentCall->Args;
	bool whole = true;
	for (unsigned i = 0; i < args.length(); ++i)
	{
		// Reading an object's components may run its getters, which may throw; the argument
		// then reads as what was read, and the dispatcher hands the exception on.
		whole = appendArgument(attributes, context, args[i]) && whole;
	}
	if (!whole)
		log("A text handed to a script function ends at its first zero character; the rest is not used.");
	return attributes;
}

bool CSpidermonkeyScriptEngine::getParameterAsNumber(s32 index, f64& number)
{
	if (!CurrentCall || index < 0 || u32(index) >= CurrentCall->Args->length())
		return false;
	const JS::Value& value = (*CurrentCall->Args)[unsigned(index)];
	if (!value.isNumber())
		return false;
	number = value.toNumber();
	return true;
}

void CSpidermonkeyScriptEngine::setReturnValue(scene::ISceneNode* node)
{
	if (!CurrentCall)
		return;
	JSObject* wrapper = createSceneNodeWrapper(Context->Context, node);
	if (wrapper)
		CurrentCall->Args->rval().setObject(*wrapper);
}

void CSpidermonkeyScriptEngine::setReturnValue(f32 value)
{
	if (CurrentCall)
		CurrentCall->Args->rval().setDouble(value);
}

void CSpidermonkeyScriptEngine::setReturnValue(const c8* text)
{
	if (!CurrentCall)
		return;
	if (!text)
		text = "";
	JSString* string = newScriptString(Context->Context, text, std::strlen(text));
	if (string)
		CurrentCall->Args->rval().setString(string);
	else
	{
		JS_ClearPendingException(Context->Context);
		log("A text result is larger than the script memory can hold; the function answers nothing.");
	}
}

void CSpidermonkeyScriptEngine::setReturnValue(const wchar_t* text)
{
	setReturnValue(core::stringc(text ? text : L"").c_str());
}

void CSpidermonkeyScriptEngine::setReturnValue(bool value)
{
	if (CurrentCall)
		CurrentCall->Args->rval().setBoolean(value);
}

void CSpidermonkeyScriptEngine::setReturnValue(s32 value)
{
	if (CurrentCall)
		CurrentCall->Args->rval().setInt32(value);
}

namespace
{

//! What a component reads as after being written with six decimals.
f64 roundToSixDecimals(f32 value)
{
	c8 text[64];
	std::snprintf(text, sizeof(text), "%0.6f", value);
	return std::strtod(text, 0);
}

} // end anonymous namespace

void CSpidermonkeyScriptEngine::setReturnValue(const core::vector3df& value)
{
	if (!CurrentCall)
		return;
	// A new vector3d of the global constructor, as "new vector3d(x, y, z)" with each component
	// written with six decimals would make it, without compiling that text on every call.
	JSContext* context = Context->Context;
	JS::RootedObject global(context, *Context->Global);
	JS::RootedValue constructor(context);
	if (!JS_GetProperty(context, global, "vector3d", &constructor))
		return;
	JS::RootedValueArray<3> components(context);
	components[0].setDouble(roundToSixDecimals(value.X));
	components[1].setDouble(roundToSixDecimals(value.Y));
	components[2].setDouble(roundToSixDecimals(value.Z));
	JS::RootedObject vector(context);
	if (JS::Construct(context, constructor, components, &vector))
		CurrentCall->Args->rval().setObject(*vector);
}

} // end namespace irr
