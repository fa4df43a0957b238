/*
 * Runs the embedded Python HTTP server script in a python3 child process and learns its ports
 * through two pipes. The constructor connects one pipe to the child's standard input and another
 * to its standard output, then reads the single line the script prints: the serving port and a
 * second port that is bound but not listening. The open write end of the first pipe keeps the
 * child running. The destructor closes it, which ends the script's read of standard input, and
 * then reaps the child. Any failure during start-up leaves Port at 0, which isRunning reports.
 */
#include "tests/support/localHttpServer.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace hxtest
{

namespace
{

// The process ends when the test closes its standard input, or after five minutes.
const char* const SERVER_SCRIPT = R"PY(
import http.server, os, socket, sys, threading, time

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.0'

    def log_message(self, *arguments):
        pass

    def reply(self, code, body, headers=(), announce=True):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        if announce:
            self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        parts = self.path.split('/', 2)
        route = parts[1] if len(parts) > 1 else ''
        argument = parts[2] if len(parts) > 2 else ''
        if route == 'echo':
            self.reply(200, argument.encode())
        elif route == 'slow':
            time.sleep(0.2)
            self.reply(200, argument.encode())
        elif route == 'stall':
            time.sleep(20)
        elif route == 'trickle':
            count, pause = argument.split('/')
            self.send_response(200)
            self.send_header('Content-Length', count)
            self.end_headers()
            for _ in range(int(count)):
                self.wfile.write(b'x')
                time.sleep(int(pause) / 1000)
        elif route == 'halt':
            self.send_response(200)
            self.send_header('Content-Length', str(2 * len(argument)))
            self.end_headers()
            self.wfile.write(argument.encode())
            time.sleep(20)
        elif route == 'zero':
            self.reply(200, b'a\x00b')
        elif route == 'big':
            self.reply(200, b'x' * int(argument))
        elif route == 'stream':
            self.reply(200, b'x' * int(argument), announce=False)
        elif route == 'redirect':
            left = int(argument)
            if left > 0:
                self.reply(302, b'', [('Location', '/redirect/%d' % (left - 1))])
            else:
                self.reply(200, b'arrived')
        elif route == 'to-file':
            self.reply(302, b'', [('Location', 'file:///etc/hostname')])
        else:
            self.reply(404, b'no such page')

class Server(http.server.ThreadingHTTPServer):
    request_queue_size = 128
    daemon_threads = True

    def handle_error(self, request, address):
        pass

server = Server(('127.0.0.1', 0), Handler)
refusing = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
refusing.bind(('127.0.0.1', 0))
print(server.server_address[1], refusing.getsockname()[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
deadline = threading.Timer(300, lambda: os._exit(0))
deadline.daemon = True
deadline.start()
sys.stdin.read()
os._exit(0)
)PY";

} // end anonymous namespace

LocalHttpServer::LocalHttpServer()
{
	int commands[2], answers[2];
	if (pipe(commands) != 0)
		return;
	// If the second pipe fails, both ends of the first are closed so no descriptor outlives the
	// constructor; Port stays 0.
	if (pipe(answers) != 0)
	{
		close(commands[0]);
		close(commands[1]);
		return;
	}
	Pid = fork();
	if (Pid == 0)
	{
		// The child also closes its copy of commands[1]. While any write end stays open, the
		// script's sys.stdin.read() never returns, so the server could then only stop at its
		// five-minute timer.
		dup2(commands[0], 0);
		dup2(answers[1], 1);
		close(commands[0]);
		close(commands[1]);
		close(answers[0]);
		close(answers[1]);
		execlp("python3", "python3", "-c", SERVER_SCRIPT, static_cast<char*>(0));
		// Reached only when execlp fails, for example when python3 is not on PATH. _exit leaves
		// without running exit handlers or flushing stdio buffers copied by fork.
		_exit(127);
	}
	close(commands[0]);
	// Closing answers[1] here lets fscanf see end of file if the child dies before printing.
	// Without it, fscanf would block forever.
	close(answers[1]);
	CommandPipe = commands[1];
	FILE* answer = fdopen(answers[0], "r");
	if (!answer)
	{
		close(answers[0]);
		return;
	}
	// Port is reset unless both numbers were read, because fscanf may store the first before
	// failing. A failed fork (Pid -1) also ends here with Port 0.
	if (Pid < 0 || std::fscanf(answer, "%d %d", &Port, &RefusingPort) != 2)
		Port = 0;
	std::fclose(answer);
}

LocalHttpServer::~LocalHttpServer()
{
	// Closing before waiting matters: calling waitpid first would block until the script's own
	// five-minute deadline.
	if (CommandPipe >= 0)
		close(CommandPipe);
	if (Pid > 0)
		waitpid(Pid, 0, 0);
}

std::string LocalHttpServer::url(const std::string& path) const
{
	return "http://127.0.0.1:" + std::to_string(Port) + path;
}

std::string LocalHttpServer::refusingUrl() const
{
	return "http://127.0.0.1:" + std::to_string(RefusingPort) + "/";
}

} // end namespace hxtest
