/*
 * Runs a program found on PATH and collects its standard output, standard error and exit status in
 * SProgramOutput. runProgram makes two pipes, spawns the child with its stdout and stderr on the
 * write ends and closes those ends here. It then drains both read ends with readUntilClosed before
 * waiting for the child. describeFailure turns the result into one line for error messages.
 */
#include "runProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

void closeBoth(int pipe[2])
{
	for (int i = 0; i < 2; ++i)
		if (pipe[i] >= 0)
			close(pipe[i]);
}

//! Reads both pipes until both are closed, so that neither can fill up and stall the program.
void readUntilClosed(int outputPipe, int errorPipe, SProgramOutput& output)
{
	// poll ignores an entry whose fd is negative, which is how a closed pipe is taken off the
	// watch.
	pollfd watched[2] = { { outputPipe, POLLIN, 0 }, { errorPipe, POLLIN, 0 } };
	std::string* targets[2] = { &output.standardOutput, &output.standardError };
	int open = 2;
	char buffer[65536];
	while (open > 0)
	{
		if (poll(watched, 2, -1) < 0)
		{
			if (errno == EINTR)
				continue;
			break;
		}
		for (int i = 0; i < 2; ++i)
		{
			if (watched[i].fd < 0 || !watched[i].revents)
				continue;
			// A zero read (end of file), or any error other than EINTR, retires that pipe.
			const ssize_t got = read(watched[i].fd, buffer, sizeof(buffer));
			if (got > 0)
				targets[i]->append(buffer, size_t(got));
			else if (got == 0 || errno != EINTR)
			{
				watched[i].fd = -1;
				--open;
			}
		}
	}
}

} // end anonymous namespace

bool runProgram(const std::vector<std::string>& arguments, SProgramOutput& output)
{
	output = SProgramOutput();
	if (arguments.empty())
		return false;
	int outputPipe[2] = { -1, -1 };
	int errorPipe[2] = { -1, -1 };
	// O_CLOEXEC keeps these ends out of the child; dup2 onto stdout and stderr clears the flag on
	// those copies only.
	if (pipe2(outputPipe, O_CLOEXEC) != 0 || pipe2(errorPipe, O_CLOEXEC) != 0)
	{
		output.standardError = std::string("cannot make a pipe: ") + std::strerror(errno);
		closeBoth(outputPipe);
		closeBoth(errorPipe);
		return false;
	}
	std::vector<char*> argv;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(0);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
	posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
	pid_t child = 0;
	// posix_spawnp returns the error number instead of setting errno.
	const int spawned = posix_spawnp(&child, argv[0], &actions, 0, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	// Without closing the write ends here, the read ends would never reach end of file.
	close(outputPipe[1]);
	close(errorPipe[1]);
	if (spawned == 0)
		readUntilClosed(outputPipe[0], errorPipe[0], output);
	else
		output.standardError = arguments[0] + ": " + std::strerror(spawned);
	close(outputPipe[0]);
	close(errorPipe[0]);
	if (spawned != 0)
		return false;
	int status = 0;
	// Retries only when interrupted by a signal.
	while (waitpid(child, &status, 0) < 0)
		if (errno != EINTR)
			return false;
	// status is set only for a normal exit; a child ended by a signal keeps the default.
	if (WIFEXITED(status))
		output.status = WEXITSTATUS(status);
	return output.status == 0;
}

std::string describeFailure(const std::vector<std::string>& arguments, const SProgramOutput& output)
{
	// Only the first line of standard error goes into the message.
	const std::string said = output.standardError.substr(0, output.standardError.find('\n'));
	if (output.status < 0)
		return arguments[0] + " did not run" + (said.empty() ? std::string() : ": " + said);
	return arguments[0] + " failed with status " + std::to_string(output.status) + (said.empty() ? std::string() : ": " + said);
}
