#ifndef HX_I_NETWORK_REQUEST_CALLBACK_H
#define HX_I_NETWORK_REQUEST_CALLBACK_H

#include <irrTypes.h>

namespace irr
{
namespace net
{

//! Told once when a request it started has finished, whether it succeeded or not.
class INetworkRequestCallback
{
public:
	virtual ~INetworkRequestCallback() {}

	//! data holds length bytes (zero bytes included) and is not terminated; null when empty.
	virtual void onNetworkRequestFinished(s32 id, const c8* data, s32 length) = 0;
};

} // end namespace net
} // end namespace irr

#endif
