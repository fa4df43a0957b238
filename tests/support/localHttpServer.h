#ifndef HX_LOCAL_HTTP_SERVER_H
#define HX_LOCAL_HTTP_SERVER_H

#include <string>

namespace hxtest
{

//! A small HTTP server on 127.0.0.1 in a python3 process of its own, for as long as the object
//! lives (and at most five minutes). Its pages:
//!   /echo/TEXT       200 with the body TEXT
//!   /slow/TEXT       the same after 200 ms
//!   /stall           sends nothing for 20 s
//!   /trickle/N/MS    200 with N bytes 'x', one every MS milliseconds
//!   /halt/TEXT       200 announcing twice TEXT's length, sends TEXT and then nothing for 20 s
//!   /zero            200 with the three bytes 'a', 0, 'b'
//!   /big/N           200 with N bytes 'x' and their length announced
//!   /stream/N        N bytes 'x' without a length, ended by closing the connection
//!   /redirect/N      N redirects in a row, then 200 with "arrived"
//!   /to-file         a redirect to a file: URL
//!   anything else    404 with the body "no such page"
class LocalHttpServer
{
public:
	LocalHttpServer();
	//! Ends the server process.
	~LocalHttpServer();

	//! False when the server could not be started.
	bool isRunning() const { return Port > 0; }
	//! "http://127.0.0.1:<port>" followed by path.
	std::string url(const std::string& path) const;
	//! A URL of a port on 127.0.0.1 that is bound by the server process but accepts nothing.
	std::string refusingUrl() const;

private:
	int Pid = -1;
	int CommandPipe = -1;
	int Port = 0;
	int RefusingPort = 0;
};

} // end namespace hxtest

#endif
