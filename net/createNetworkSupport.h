#ifndef HX_CREATE_NETWORK_SUPPORT_H
#define HX_CREATE_NETWORK_SUPPORT_H

#include "net/SNetworkLimits.h"

namespace irr
{
class ILogger;
namespace net
{

class INetworkSupport;

//! A new network object (one reference for the caller). Failed transfers are logged to logger
//! (may be null; not grabbed, so it must outlive the object).
INetworkSupport* createNetworkSupport(ILogger* logger, const SNetworkLimits& limits = SNetworkLimits());

} // end namespace net
} // end namespace irr

#endif
