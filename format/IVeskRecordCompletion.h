#ifndef HX_I_VESK_RECORD_COMPLETION_H
#define HX_I_VESK_RECORD_COMPLETION_H

//! Implemented, as an additional base, by node classes whose payload names other nodes of
//! their own subtree by id: those nodes exist only once the record's children were read.
class IVeskRecordCompletion
{
public:
	//! Called once after the node's whole record, children included, was read; turns the
	//! stored ids into nodes.
	virtual void resolveAnimatedDummyChildren() = 0;
};

#endif
