#ifndef HX_S_NETWORK_LIMITS_H
#define HX_S_NETWORK_LIMITS_H

#include <irrTypes.h>

namespace irr
{
namespace net
{

//! What a request may take before it is given up. Only http and https are ever fetched, also
//! after a redirect.
struct SNetworkLimits
{
	//! Until the connection is made: name lookup, connecting and the TLS handshake.
	u32 ConnectTimeoutMs = 10000;
	//! A transfer that receives less than StallBytesPerSecond for StallSeconds in a row has
	//! stalled and ends. There is no limit for the whole: a slow download that keeps coming
	//! runs as long as it takes.
	u32 StallBytesPerSecond = 1;
	u32 StallSeconds = 30;
	//! A larger body ends the transfer and is reported empty.
	u32 MaxBodyBytes = 16 * 1024 * 1024;
	//! Redirects followed; one more ends the transfer.
	u32 MaxRedirects = 5;
};

} // end namespace net
} // end namespace irr

#endif
