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
	//! Until the server has accepted the connection.
	u32 ConnectTimeoutMs = 10000;
	//! For the whole transfer, redirects included: a server that stalls ends here.
	u32 TotalTimeoutMs = 30000;
	//! A larger body ends the transfer and is reported empty.
	u32 MaxBodyBytes = 16 * 1024 * 1024;
	//! Redirects followed; one more ends the transfer.
	u32 MaxRedirects = 5;
};

} // end namespace net
} // end namespace irr

#endif
