/*
 * Wraps one HTTP transfer in a libcurl easy handle. The constructor sets it up and joins it to the
 * shared multi handle, and receive gathers the body as libcurl hands it over. finish records the
 * result and frees the handles, and report logs failures and passes the body to the callback. The
 * network support drives the multi handle, maps finished easy handles back to connections through
 * fromEasyHandle, then calls finish and report in that order.
 */
#include "net/CCurlNetworkConnection.h"

#include "net/INetworkRequestCallback.h"

#include <ILogger.h>

namespace irr
{
namespace net
{

CCurlNetworkConnection::CCurlNetworkConnection(s32 id, const c8* url, INetworkRequestCallback* callback,
	const SCurlLibrary& curl, CURLM* multi, const SNetworkLimits& limits)
	: Id(id), Url(url ? url : ""), Callback(callback), Curl(curl), Multi(multi), MaxBodyBytes(limits.MaxBodyBytes)
{
	Easy = Curl.easy_init();
	if (!Easy)
	{
		// Without a handle the connection counts as done and failed at once, so the next report
		// tells the callback like any failed transfer.
		Done = true;
		Result = CURLE_FAILED_INIT;
		return;
	}
	Curl.easy_setopt(Easy, CURLOPT_URL, Url.c_str());
	Curl.easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &CCurlNetworkConnection::receive);
	Curl.easy_setopt(Easy, CURLOPT_WRITEDATA, this);
	// Lets fromEasyHandle find this connection from the easy handle a multi message names.
	Curl.easy_setopt(Easy, CURLOPT_PRIVATE, this);
	Curl.easy_setopt(Easy, CURLOPT_ERRORBUFFER, ErrorText);
	// Timers through signals would interrupt the frame loop.
	Curl.easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
	// Only HTTP and HTTPS, for the first request and every redirect alike.
	Curl.easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
	Curl.easy_setopt(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
	Curl.easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 1L);
	Curl.easy_setopt(Easy, CURLOPT_MAXREDIRS, long(limits.MaxRedirects));
	Curl.easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.ConnectTimeoutMs));
	Curl.easy_setopt(Easy, CURLOPT_LOW_SPEED_LIMIT, long(limits.StallBytesPerSecond));
	Curl.easy_setopt(Easy, CURLOPT_LOW_SPEED_TIME, long(limits.StallSeconds));
	// A body announced as larger fails with CURLE_FILESIZE_EXCEEDED, which report treats like a
	// body cut off in receive.
	Curl.easy_setopt(Easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.MaxBodyBytes));
	if (Curl.multi_add_handle(Multi, Easy) != CURLM_OK)
		finish(CURLE_FAILED_INIT);
}

CCurlNetworkConnection::~CCurlNetworkConnection()
{
	releaseHandles();
}

CCurlNetworkConnection* CCurlNetworkConnection::fromEasyHandle(const SCurlLibrary& curl, CURL* easy)
{
	char* connection = 0;
	if (curl.easy_getinfo(easy, CURLINFO_PRIVATE, &connection) != CURLE_OK)
		return 0;
	return reinterpret_cast<CCurlNetworkConnection*>(connection);
}

void CCurlNetworkConnection::finish(CURLcode result)
{
	Result = result;
	Done = true;
	releaseHandles();
}

void CCurlNetworkConnection::releaseHandles()
{
	// Idempotent: finish and the destructor may both call it.
	if (!Easy)
		return;
	Curl.multi_remove_handle(Multi, Easy);
	Curl.easy_cleanup(Easy);
	Easy = 0;
}

size_t CCurlNetworkConnection::receive(char* data, size_t size, size_t count, void* connection)
{
	CCurlNetworkConnection* self = static_cast<CCurlNetworkConnection*>(connection);
	const size_t length = size * count;
	if (!self)
		return length;
	// A body whose size the server did not announce is cut off here; answering less than was
	// given ends the transfer.
	if (self->BodyTooLarge || length > self->MaxBodyBytes - self->Body.size())
	{
		self->BodyTooLarge = true;
		return 0;
	}
	self->Body.append(data, length);
	return length;
}

void CCurlNetworkConnection::report(ILogger* logger) const
{
	const bool tooLarge = BodyTooLarge || Result == CURLE_FILESIZE_EXCEEDED;
	if (logger && tooLarge)
	{
		const core::stringc line = core::stringc("HTTP request ") + core::stringc(Id) + " (" + Url
			+ "): the response is larger than " + core::stringc(MaxBodyBytes) + " bytes and was dropped";
		logger->log(line.c_str(), ELL_WARNING);
	}
	else if (logger && Result != CURLE_OK)
	{
		const core::stringc line = core::stringc("HTTP request ") + core::stringc(Id) + " (" + Url + ") failed: "
			+ (ErrorText[0] ? ErrorText : Curl.easy_strerror(Result));
		logger->log(line.c_str(), ELL_WARNING);
	}
	if (!Callback)
		return;
	// A dropped or empty body reaches the callback as null and zero.
	if (tooLarge || Body.empty())
		Callback->onNetworkRequestFinished(Id, 0, 0);
	else
		Callback->onNetworkRequestFinished(Id, Body.data(), s32(Body.size()));
}

} // end namespace net
} // end namespace irr
