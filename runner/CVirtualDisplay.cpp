/*
 * Runs a private Xvfb server for as long as the object lives. The constructor saves DISPLAY. start
 * then forks Xvfb, which writes its display number into a pipe, and on success points DISPLAY at
 * that number and forces software OpenGL. On failure Failure holds the reason and Server stays
 * zero, so the destructor, which otherwise stops and reaps the server and restores DISPLAY, does
 * nothing.
 */
#include "runner/CVirtualDisplay.h"

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace irr;

namespace
{

// Each wait for one more byte may last this long, so a server that never reports makes start fail
// instead of hanging.
const int START_TIMEOUT_MS = 30000;

//! The display number the server writes to fd once it accepts connections; -1 when it ends
//! or stays silent.
int readDisplayNumber(int fd)
{
	core::stringc digits;
	char c = 0;
	while (true)
	{
		pollfd ready = { fd, POLLIN, 0 };
		if (poll(&ready, 1, START_TIMEOUT_MS) <= 0)
			return -1;
		const ssize_t got = read(fd, &c, 1);
		if (got < 0 && errno == EINTR)
			continue;
		// End of file means the server exited before finishing a line; digits read so far still
		// count, so "12" with no newline gives 12.
		if (got <= 0 || c == '\n')
			break;
		if (c < '0' || c > '9')
			return -1;
		digits += c;
	}
	return digits.size() ? std::atoi(digits.c_str()) : -1;
}

} // end anonymous namespace

CVirtualDisplay::CVirtualDisplay(u32 width, u32 height) : Server(0), HadDisplay(false)
{
	if (const char* display = std::getenv("DISPLAY"))
	{
		HadDisplay = true;
		PreviousDisplay = display;
	}
	start(width, height);
}

CVirtualDisplay::~CVirtualDisplay()
{
	if (Server <= 0)
		return;
	kill(Server, SIGTERM);
	int status = 0;
	waitpid(Server, &status, 0);
	if (HadDisplay)
		setenv("DISPLAY", PreviousDisplay.c_str(), 1);
	else
		unsetenv("DISPLAY");
}

void CVirtualDisplay::start(u32 width, u32 height)
{
	int pipeEnds[2];
	if (pipe(pipeEnds) != 0)
	{
		Failure = "no pipe for the virtual display";
		return;
	}
	char screen[64];
	std::snprintf(screen, sizeof(screen), "%ux%ux24", width, height);
	char fdText[16];
	std::snprintf(fdText, sizeof(fdText), "%d", pipeEnds[1]);
	const pid_t child = fork();
	if (child == 0)
	{
		// The server must not outlive a run that crashes.
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		close(pipeEnds[0]);
		const int quiet = open("/dev/null", O_WRONLY);
		if (quiet >= 0)
		{
			dup2(quiet, STDOUT_FILENO);
			dup2(quiet, STDERR_FILENO);
		}
		execlp("Xvfb", "Xvfb", "-displayfd", fdText, "-screen", "0", screen, "-nolisten", "tcp", (char*)0);
		_exit(127);
	}
	// The parent must close its own write end, or the pipe never reaches end of file and a server
	// that died would only show up after the timeout.
	close(pipeEnds[1]);
	if (child < 0)
	{
		close(pipeEnds[0]);
		Failure = "could not start Xvfb";
		return;
	}
	const int number = readDisplayNumber(pipeEnds[0]);
	close(pipeEnds[0]);
	if (number < 0)
	{
		kill(child, SIGTERM);
		int status = 0;
		waitpid(child, &status, 0);
		Failure = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed (Debian package xvfb)"
																  : "Xvfb did not start";
		return;
	}
	Server = child;
	char display[16];
	std::snprintf(display, sizeof(display), ":%d", number);
	setenv("DISPLAY", display, 1);
	// Pictures must not depend on a graphics card the machine may have.
	setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}
