/*
 * Gives the future action its own type code and its own clone, while execution and fields come
 * unchanged from the visibility action.
 */
#include "actions/CHXActionDoInTheFuture.h"

#include "format/veskTypeCodes.h"

using namespace irr;

s32 CHXActionDoInTheFuture::getType() const
{
	return EHAT_DO_IN_THE_FUTURE;
}

IHXAction* CHXActionDoInTheFuture::clone() const
{
	return copiedInto(new CHXActionDoInTheFuture());
}
