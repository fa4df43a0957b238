#ifndef HX_C_CURL_NETWORK_CONNECTION_H
#define HX_C_CURL_NETWORK_CONNECTION_H

#include "net/SCurlLibrary.h"
#include "net/SNetworkLimits.h"

#include <IReferenceCounted.h>
#include <irrString.h>

#include <curl/curl.h>

#include <string>

namespace irr
{
class ILogger;
namespace net
{

class INetworkRequestCallback;

//! One request: its easy handle, while it runs a member of the network object's multi handle,
//! and the body received so far.
class CCurlNetworkConnection : public virtual IReferenceCounted
{
public:
	//! The transfer starts with the next perform of multi, which must outlive this connection.
	CCurlNetworkConnection(s32 id, const c8* url, INetworkRequestCallback* callback, const SCurlLibrary& curl,
		CURLM* multi, const SNetworkLimits& limits);
	//! Leaves the multi handle and frees the easy handle when it still runs.
	~CCurlNetworkConnection() override;

	s32 getId() const { return Id; }
	bool isDone() const { return Done; }
	CURLcode getResult() const { return Result; }
	//! The connection whose easy handle this is, or null.
	static CCurlNetworkConnection* fromEasyHandle(const SCurlLibrary& curl, CURL* easy);

	//! Keeps the transfer's result and frees its handles.
	void finish(CURLcode result);
	//! Tells the callback, logging a failure to logger (may be null).
	void report(ILogger* logger) const;

private:
	static size_t receive(char* data, size_t size, size_t count, void* connection);
	void releaseHandles();

	s32 Id;
	core::stringc Url;
	INetworkRequestCallback* Callback;
	const SCurlLibrary& Curl;
	CURL* Easy = 0;
	CURLM* Multi;
	u32 MaxBodyBytes;
	std::string Body;
	bool BodyTooLarge = false;
	bool Done = false;
	CURLcode Result = CURLE_OK;
	char ErrorText[CURL_ERROR_SIZE] = {};
};

} // end namespace net
} // end namespace irr

#endif
