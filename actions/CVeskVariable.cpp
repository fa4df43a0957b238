/*
 * Keeps a string, an int and a float side by side, with Type naming the current one. Each setter
 * switches Type, and each getter converts from the current kind. getValueAsString also stores the
 * converted text in StringValue, which is why it is not const.
 */
#include "actions/CVeskVariable.h"

#include <fast_atof.h>
#include <irrMath.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace irr;

CVeskVariable::CVeskVariable() : Type(ET_INT), IntValue(0), FloatValue(0.f)
{
}

void CVeskVariable::setValue(IHXVariable* other)
{
	if (!other || other == this)
		return;
	// Copy all three stored values: another variable of our own class hands them over as they are.
	CVeskVariable* same = dynamic_cast<CVeskVariable*>(other);
	if (same)
	{
		Type = same->Type;
		StringValue = same->StringValue;
		IntValue = same->IntValue;
		FloatValue = same->FloatValue;
		return;
	}
	// For other implementations only the current kind is copied, through the matching setter.
	if (other->isString())
		setValueAsString(other->getValueAsString());
	else if (other->isFloat())
		setValueAsFloat(other->getValueAsFloat());
	else
		setValueAsInt(other->getValueAsInt());
}

const c8* CVeskVariable::getValueAsString()
{
	if (Type == ET_STRING)
		return StringValue.c_str();
	char text[64];
	if (Type == ET_INT)
		snprintf(text, sizeof(text), "%d", IntValue);
	else
	{
		const f64 fraction = fmod(f64(FloatValue), 1.0);
		// Example: 3.0 prints "3", -0.0 prints "0" and 3.5 prints "3.500000".
		if (fraction >= -0.000001 && fraction <= 0.000001)
			snprintf(text, sizeof(text), "%.0f", trunc(f64(FloatValue)) + 0.0); // + 0.0 turns -0 into 0
		else
			snprintf(text, sizeof(text), "%f", f64(FloatValue));
	}
	StringValue = text;
	return StringValue.c_str();
}

s32 CVeskVariable::truncateToInt(f32 value)
{
	// Example: 3e9 gives INT32_MAX and -7.9 gives -7. The NaN test comes last because both range
	// comparisons are false for NaN.
	if (value >= 2147483647.f)
		return INT32_MAX;
	if (value <= -2147483648.f)
		return INT32_MIN;
	if (value != value)
		return 0;
	return s32(value);
}

s32 CVeskVariable::getValueAsInt() const
{
	if (Type == ET_STRING)
	{
		// Read as atoi does, but numbers beyond the range of s32 stop at its ends.
		const long long number = strtoll(StringValue.c_str(), 0, 10);
		// Example: "12abc" gives 12, "abc" gives 0 and "99999999999" gives INT32_MAX.
		return s32(core::clamp<long long>(number, INT32_MIN, INT32_MAX));
	}
	if (Type == ET_FLOAT)
		return truncateToInt(FloatValue);
	return IntValue;
}

f32 CVeskVariable::getValueAsFloat() const
{
	if (Type == ET_STRING)
		return core::fast_atof(StringValue.c_str());
	if (Type == ET_INT)
		return f32(IntValue);
	return FloatValue;
}

void CVeskVariable::setValueAsString(const c8* value)
{
	Type = ET_STRING;
	StringValue = value ? value : "";
}

void CVeskVariable::setValueAsInt(s32 value)
{
	Type = ET_INT;
	IntValue = value;
}

void CVeskVariable::setValueAsFloat(f32 value)
{
	Type = ET_FLOAT;
	FloatValue = value;
}

void CVeskVariable::setName(const c8* name)
{
	Name = name ? name : "";
}
