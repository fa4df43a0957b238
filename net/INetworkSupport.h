#ifndef HX_I_NETWORK_SUPPORT_H
#define HX_I_NETWORK_SUPPORT_H

#include <IReferenceCounted.h>

namespace irr
{
namespace net
{

class INetworkRequestCallback;

//! HTTP GET requests that run beside the frame loop: update, called once per frame on the main
//! thread, moves every transfer on without waiting and reports the finished ones.
class INetworkSupport : public virtual IReferenceCounted
{
public:
	~INetworkSupport() override {}

	//! Starts fetching url; callback (not grabbed) is told when it has finished. Answers the
	//! request's id: 1, 2, 3, … over the object's life.
	virtual s32 makeRequest(const c8* url, INetworkRequestCallback* callback) = 0;
	//! Stops the request with that id; it is never reported. Nothing when none has it.
	virtual void cancelRequest(s32 id) = 0;
	//! Moves every transfer on and reports those that finished, in the order they were made.
	virtual void update() = 0;
};

} // end namespace net
} // end namespace irr

#endif
