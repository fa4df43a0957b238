#ifndef HX_C_VESK_VARIABLE_H
#define HX_C_VESK_VARIABLE_H

#include "actions/IHXVariable.h"

//! A variable of the application. A new one has an empty name and is the integer 0. Setting
//! one kind of value leaves the others as they were; only the one named by the type counts.
class CVeskVariable : public IHXVariable
{
public:
	enum E_TYPE
	{
		ET_STRING = 0,
		ET_INT = 1,
		ET_FLOAT = 2
	};

	CVeskVariable();

	const irr::c8* getName() const override { return Name.c_str(); }
	const irr::core::stringc& getNameString() const override { return Name; }
	bool isString() const override { return Type == ET_STRING; }
	bool isInt() const override { return Type == ET_INT; }
	bool isFloat() const override { return Type == ET_FLOAT; }
	void setValue(IHXVariable* other) override;
	const irr::c8* getValueAsString() override;
	irr::s32 getValueAsInt() const override;
	irr::f32 getValueAsFloat() const override;
	void setValueAsString(const irr::c8* value) override;
	void setValueAsInt(irr::s32 value) override;
	void setValueAsFloat(irr::f32 value) override;
	void setName(const irr::c8* name) override;

	//! Truncates toward zero, clamped to the range of s32; not-a-number gives 0.
	static irr::s32 truncateToInt(irr::f32 value);

private:
	irr::core::stringc Name;
	irr::s32 Type;
	irr::core::stringc StringValue;
	irr::s32 IntValue;
	irr::f32 FloatValue;
};

#endif
