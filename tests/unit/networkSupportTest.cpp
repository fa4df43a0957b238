// HTTP requests against a server of the test's own on 127.0.0.1, driven one update per frame:
// many at once, failures, the limits on what a request may take, and cancelling.
#include "net/CNetworkSupport.h"
#include "net/INetworkRequestCallback.h"
#include "tests/support/localHttpServer.h"
#include "tests/support/scriptFixtures.h"
#include "tests/support/testSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace irr;

namespace
{

struct SFinishedRequest
{
	s32 Id;
	std::string Body;
	u32 Frame;
};

//! Keeps every report with the frame it came in.
class RecordingCallback : public net::INetworkRequestCallback
{
public:
	void onNetworkRequestFinished(s32 id, const c8* data, s32 length) override
	{
		Finished.push_back({ id, data ? std::string(data, size_t(length)) : std::string(), Frame });
		if (WhenFinished)
			WhenFinished(id);
	}
	int timesReported(s32 id) const
	{
		int count = 0;
		for (const SFinishedRequest& finished : Finished)
			count += finished.Id == id;
		return count;
	}
	const SFinishedRequest* find(s32 id) const
	{
		for (const SFinishedRequest& finished : Finished)
			if (finished.Id == id)
				return &finished;
		return 0;
	}

	std::vector<SFinishedRequest> Finished;
	std::function<void(s32)> WhenFinished;
	u32 Frame = 0;
};

//! Draws "frames" of one update each, a few milliseconds apart, until done says so or 20 s of
//! frames have passed.
void runFrames(net::CNetworkSupport* network, RecordingCallback& callback, const std::function<bool()>& done)
{
	for (int frame = 0; frame < 10000 && !done(); ++frame)
	{
		++callback.Frame;
		network->update();
		usleep(2000);
	}
}

class NetworkSupport : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Server.isRunning());
		Device = hxtest::createNullDevice();
		Device->setEventReceiver(&Log);
		Device->getLogger()->setLogLevel(ELL_INFORMATION);
	}
	void TearDown() override
	{
		Device->setEventReceiver(0);
		Device->drop();
	}
	net::CNetworkSupport* createNetwork(const net::SNetworkLimits& limits = net::SNetworkLimits())
	{
		return new net::CNetworkSupport(Device->getLogger(), limits);
	}

	hxtest::LocalHttpServer Server;
	IrrlichtDevice* Device = 0;
	hxtest::LogLines Log;
};

} // end anonymous namespace

TEST_F(NetworkSupport, FiftyConcurrentRequestsCompleteWithTheirBodiesWhileFramesGoOn)
{
	net::CNetworkSupport* network = createNetwork();
	RecordingCallback callback;
	const int count = 50;
	for (int i = 1; i <= count; ++i)
		EXPECT_EQ(network->makeRequest(Server.url("/slow/body-" + std::to_string(i)).c_str(), &callback), i);
	runFrames(network, callback, [&] { return callback.Finished.size() >= size_t(count); });

	ASSERT_EQ(callback.Finished.size(), size_t(count));
	for (int i = 1; i <= count; ++i)
	{
		ASSERT_EQ(callback.timesReported(i), 1) << i;
		EXPECT_EQ(callback.find(i)->Body, "body-" + std::to_string(i));
	}
	// Each answer comes 200 ms after its request: updates that waited for transfers would
	// have finished them all in the first frame.
	EXPECT_GT(callback.Finished.front().Frame, 1u);
	EXPECT_EQ(network->getRequestCount(), 0u);
	network->drop();
}

TEST_F(NetworkSupport, EveryRequestIsReportedOnceWithWhatItReceived)
{
	net::SNetworkLimits limits;
	limits.ConnectTimeoutMs = 2000;
	limits.StallSeconds = 1;
	limits.MaxBodyBytes = 1000;
	limits.MaxRedirects = 3;
	struct SCase
	{
		std::string Url;
		std::string Body;
		//! What the log says of it; empty: nothing.
		std::string Logged;
	};
	const std::vector<SCase> cases = {
		{ Server.url("/echo/hello"), "hello", "" },
		{ Server.url("/zero"), std::string("a\0b", 3), "" },
		{ Server.url("/missing"), "no such page", "" },
		{ Server.refusingUrl(), "", "failed" },
		{ Server.url("/stall"), "", "failed" },
		// A stall after the first bytes ends the transfer too, with what came.
		{ Server.url("/halt/p"), "p", "failed" },
		// Slow but never stalling, for longer than a stall may last: it comes whole.
		{ Server.url("/trickle/12/150"), std::string(12, 'x'), "" },
		{ Server.url("/big/1000"), std::string(1000, 'x'), "" },
		{ Server.url("/big/1001"), "", "larger than 1000 bytes" },
		{ Server.url("/stream/5000"), "", "larger than 1000 bytes" },
		{ Server.url("/redirect/3"), "arrived", "" },
		{ Server.url("/redirect/4"), "", "failed" },
		{ Server.url("/to-file"), "", "failed" },
		{ "file:///etc/hostname", "", "failed" },
		{ "ftp://127.0.0.1/", "", "failed" },
	};
	net::CNetworkSupport* network = createNetwork(limits);
	RecordingCallback callback;
	std::map<s32, const SCase*> byId;
	for (const SCase& request : cases)
		byId[network->makeRequest(request.Url.c_str(), &callback)] = &request;
	runFrames(network, callback, [&] { return callback.Finished.size() >= cases.size(); });

	ASSERT_EQ(callback.Finished.size(), cases.size());
	for (const auto& entry : byId)
	{
		const SCase& request = *entry.second;
		ASSERT_EQ(callback.timesReported(entry.first), 1) << request.Url;
		EXPECT_EQ(callback.find(entry.first)->Body, request.Body) << request.Url;
		const std::string tag = "HTTP request " + std::to_string(entry.first) + " (" + request.Url + ")";
		if (request.Logged.empty())
			EXPECT_EQ(Log.countContaining(tag), 0) << request.Url;
		else
			EXPECT_EQ(Log.countContaining(tag + (request.Logged == "failed" ? " failed" : ": the response is " + request.Logged)), 1)
				<< request.Url;
	}
	network->drop();
}

TEST_F(NetworkSupport, CancelledRequestsNeverCallBack)
{
	net::CNetworkSupport* network = createNetwork();
	RecordingCallback callback;
	const s32 kept = network->makeRequest(Server.url("/slow/kept").c_str(), &callback);
	const s32 cancelledEarly = network->makeRequest(Server.url("/slow/early").c_str(), &callback);
	const s32 cancelledByCallback = network->makeRequest(Server.url("/slow/late").c_str(), &callback);
	const s32 first = network->makeRequest(Server.url("/echo/first").c_str(), &callback);
	s32 startedByCallback = 0;
	// The first answer's callback cancels a request and starts another, as a script may.
	callback.WhenFinished = [&](s32 id) {
		if (id != first)
			return;
		network->cancelRequest(cancelledByCallback);
		startedByCallback = network->makeRequest(Server.url("/echo/fresh").c_str(), &callback);
	};
	network->update();
	network->cancelRequest(cancelledEarly);
	network->cancelRequest(999);
	runFrames(network, callback, [&] { return callback.find(kept) && startedByCallback && callback.find(startedByCallback); });
	// Long enough for every answer the server sends to have come.
	for (int frame = 0; frame < 150; ++frame)
	{
		network->update();
		usleep(2000);
	}

	EXPECT_EQ(callback.timesReported(kept), 1);
	EXPECT_EQ(callback.timesReported(first), 1);
	ASSERT_NE(startedByCallback, 0);
	EXPECT_EQ(callback.find(startedByCallback)->Body, "fresh");
	EXPECT_EQ(callback.timesReported(cancelledEarly), 0);
	EXPECT_EQ(callback.timesReported(cancelledByCallback), 0);
	EXPECT_EQ(network->getRequestCount(), 0u);
	network->drop();
}

TEST_F(NetworkSupport, RequestsStillRunningEndWithTheObjectUnreported)
{
	net::CNetworkSupport* network = createNetwork();
	RecordingCallback callback;
	network->makeRequest(Server.url("/stall").c_str(), &callback);
	network->makeRequest(Server.url("/slow/never").c_str(), &callback);
	network->update();
	EXPECT_EQ(network->getRequestCount(), 2u);
	network->drop();
	EXPECT_TRUE(callback.Finished.empty());
}

TEST_F(NetworkSupport, LibcurlIsLoadedByTheFirstRequestNotWithTheProgram)
{
	// In a process of its own: another test may have loaded the library into this one.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
		{
			const auto isLoaded = [] { return dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr; };
			const bool loadedAtStart = isLoaded();
			net::CNetworkSupport* network = createNetwork();
			const bool loadedWithTheSupport = isLoaded();
			RecordingCallback callback;
			network->makeRequest(Server.url("/echo/loaded").c_str(), &callback);
			runFrames(network, callback, [&] { return !callback.Finished.empty(); });
			const bool answered = callback.find(1) && callback.find(1)->Body == "loaded";
			std::_Exit(!loadedAtStart && !loadedWithTheSupport && isLoaded() && answered ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}
