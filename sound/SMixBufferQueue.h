#ifndef ONDIX_S_MIX_BUFFER_QUEUE_H
#define ONDIX_S_MIX_BUFFER_QUEUE_H

#include <irrTypes.h>

namespace ondix
{

//! A fixed ring of mix buffers, oldest first; it never allocates, so the device's thread may
//! use it.
struct SMixBufferQueue
{
	static const irr::u32 CAPACITY = 32;

	bool empty() const { return Count == 0; }
	irr::u32 size() const { return Count; }
	void push(irr::s16* buffer)
	{
		if (Count < CAPACITY)
			Slots[(Head + Count++) % CAPACITY] = buffer;
	}
	//! The oldest buffer, taken out; null when empty.
	irr::s16* pop()
	{
		if (Count == 0)
			return 0;
		irr::s16* buffer = Slots[Head];
		Head = (Head + 1) % CAPACITY;
		--Count;
		return buffer;
	}

	irr::s16* Slots[CAPACITY] = {};
	irr::u32 Head = 0;
	irr::u32 Count = 0;
};

} // end namespace ondix

#endif
