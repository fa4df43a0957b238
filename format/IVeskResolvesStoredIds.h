#ifndef HX_I_VESK_RESOLVES_STORED_IDS_H
#define HX_I_VESK_RESOLVES_STORED_IDS_H

//! Implemented, as an additional base, by node classes whose payload names other nodes of
//! their record by id: the node-tree reader calls it once the whole record, children included,
//! has been read.
class IVeskResolvesStoredIds
{
public:
	virtual void resolveAnimatedDummyChildren() = 0;

protected:
	~IVeskResolvesStoredIds() {}
};

#endif
