/*
 * Runs HTTP requests through one lazily made libcurl multi handle and a list of connections kept
 * in request order. makeRequest appends a connection. update performs the multi handle once, marks
 * finished transfers through collectFinishedTransfers, then reportFinished reports and drops them.
 * cancelRequest just drops one.
 */
#include "net/CNetworkSupport.h"

#include "net/CCurlNetworkConnection.h"
#include "net/createNetworkSupport.h"

#include <ILogger.h>

namespace irr
{
namespace net
{

INetworkSupport* createNetworkSupport(ILogger* logger, const SNetworkLimits& limits)
{
	return new CNetworkSupport(logger, limits);
}

CNetworkSupport::CNetworkSupport(ILogger* logger, const SNetworkLimits& limits) : Logger(logger), Limits(limits)
{
}

CNetworkSupport::~CNetworkSupport()
{
	// Connections are dropped before the multi handle is cleaned up, since a destroyed connection
	// removes its easy handle from it.
	for (u32 i = 0; i < Connections.size(); ++i)
		Connections[i]->drop();
	Connections.clear();
	if (Multi)
		Curl->multi_cleanup(Multi);
}

bool CNetworkSupport::prepareTransfers()
{
	// A failure is remembered, so libcurl is tried only once per object.
	if (Multi || TransfersUnavailable)
		return Multi != 0;
	Curl = getCurlLibrary();
	Multi = Curl ? Curl->multi_init() : 0;
	TransfersUnavailable = !Multi;
	if (TransfersUnavailable && Logger)
		Logger->log("HTTP requests are not available: libcurl could not be loaded or set up", ELL_ERROR);
	return Multi != 0;
}

s32 CNetworkSupport::makeRequest(const c8* url, INetworkRequestCallback* callback)
{
	++LastId;
	// The id is used up even when transfers are unavailable; that request is never reported.
	if (!prepareTransfers())
		return LastId;
	Connections.push_back(new CCurlNetworkConnection(LastId, url, callback, *Curl, Multi, Limits));
	return LastId;
}

void CNetworkSupport::cancelRequest(s32 id)
{
	for (u32 i = 0; i < Connections.size(); ++i)
		if (Connections[i]->getId() == id)
		{
			CCurlNetworkConnection* connection = Connections[i];
			Connections.erase(i);
			connection->drop();
			return;
		}
}

void CNetworkSupport::update()
{
	if (Connections.empty())
		return;
	// A callback may drop the last reference its owner holds.
	grab();
	int running = 0;
	Curl->multi_perform(Multi, &running);
	collectFinishedTransfers();
	reportFinished();
	drop();
}

void CNetworkSupport::collectFinishedTransfers()
{
	int queued = 0;
	while (CURLMsg* message = Curl->multi_info_read(Multi, &queued))
	{
		if (message->msg != CURLMSG_DONE)
			continue;
		CCurlNetworkConnection* connection = CCurlNetworkConnection::fromEasyHandle(*Curl, message->easy_handle);
		// Null when the easy handle's private pointer cannot be read; such a message is skipped.
		if (connection)
			connection->finish(message->data.result);
	}
}

void CNetworkSupport::reportFinished()
{
	u32 i = 0;
	while (i < Connections.size())
	{
		CCurlNetworkConnection* connection = Connections[i];
		if (!connection->isDone())
		{
			++i;
			continue;
		}
		// Taken out of the list before its callback runs, so a cancelRequest of its id from there
		// finds nothing.
		Connections.erase(i);
		connection->report(Logger);
		connection->drop();
		// The callback may have removed connections before this one.
		i = 0;
	}
}

} // end namespace net
} // end namespace irr
