#ifndef ONDIX_I_REF_COUNTED_H
#define ONDIX_I_REF_COUNTED_H

#include <irrTypes.h>

#include <atomic>

namespace ondix
{

//! Reference counting, with grab and drop as in the engine, that several threads may use on
//! one object at once: the mixer's thread lets go of sounds, and with them of streams and
//! sources, that the application may hold and drop at the same moment.
class IRefCounted
{
public:
	IRefCounted() : ReferenceCounter(1) {}
	IRefCounted(const IRefCounted&) = delete;
	IRefCounted& operator=(const IRefCounted&) = delete;
	virtual ~IRefCounted() {}

	void grab() const { ReferenceCounter.fetch_add(1, std::memory_order_relaxed); }
	//! Deletes the object when this was the last reference; answers whether it did.
	bool drop() const
	{
		if (ReferenceCounter.fetch_sub(1, std::memory_order_acq_rel) != 1)
			return false;
		delete this;
		return true;
	}

private:
	mutable std::atomic<irr::s32> ReferenceCounter;
};

} // end namespace ondix

#endif
