#ifndef HX_C_NETWORK_SUPPORT_H
#define HX_C_NETWORK_SUPPORT_H

#include "net/INetworkSupport.h"
#include "net/SCurlLibrary.h"
#include "net/SNetworkLimits.h"

#include <irrArray.h>

#include <curl/curl.h>

namespace irr
{
class ILogger;
namespace net
{

class CCurlNetworkConnection;

//! Runs every request through one libcurl multi handle, which update drives without waiting.
class CNetworkSupport : public INetworkSupport
{
public:
	//! logger (may be null; it must outlive this object) hears of failed transfers.
	//! It is not grabbed: the engine's device keeps its logger process-wide while anything holds it.
	CNetworkSupport(ILogger* logger, const SNetworkLimits& limits);
	//! Running requests are stopped and never reported.
	~CNetworkSupport() override;

	s32 makeRequest(const c8* url, INetworkRequestCallback* callback) override;
	void cancelRequest(s32 id) override;
	void update() override;

	//! How many requests are running or waiting to be reported.
	u32 getRequestCount() const { return Connections.size(); }

private:
	//! Loads libcurl and makes the multi handle at the first request; false when that failed,
	//! which is logged once.
	bool prepareTransfers();
	void collectFinishedTransfers();
	//! Reports and removes the finished connections one at a time: a callback may cancel or
	//! start requests meanwhile.
	void reportFinished();

	ILogger* Logger;
	SNetworkLimits Limits;
	const SCurlLibrary* Curl = 0;
	CURLM* Multi = 0;
	bool TransfersUnavailable = false;
	core::array<CCurlNetworkConnection*> Connections;
	s32 LastId = 0;
};

} // end namespace net
} // end namespace irr

#endif
