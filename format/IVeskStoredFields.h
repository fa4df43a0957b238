#ifndef HX_I_VESK_STORED_FIELDS_H
#define HX_I_VESK_STORED_FIELDS_H

class IVeskFieldVisitor;

//! A record whose stored fields are named once, in one field list (veskStoredFields.h does the
//! rest from it).
class IVeskStoredFields
{
public:
	//! Names every stored field, in stored order, to fields.
	virtual void visitStoredFields(IVeskFieldVisitor& fields) = 0;

protected:
	~IVeskStoredFields() {}
};

#endif
