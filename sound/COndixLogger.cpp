/*
 * Formats a log line and, under one mutex, prints it and passes it to the receiver, whose
 * reference the logger holds.
 */
#include "sound/COndixLogger.h"

#include <irrString.h>

#include <cstdio>

namespace ondix
{

COndixLogger::COndixLogger(bool printToStandardOutput) : PrintToStandardOutput(printToStandardOutput), Receiver(0)
{
}

COndixLogger::~COndixLogger()
{
	if (Receiver)
		Receiver->drop();
}

void COndixLogger::log(const char* message, const char* subject)
{
	irr::core::stringc line(message);
	if (subject)
	{
		line += ": ";
		line += subject;
	}
	// The line is built before locking. The lock keeps lines from different threads whole and
	// stops the receiver from being swapped during a call.
	std::lock_guard<std::mutex> hold(Lock);
	if (PrintToStandardOutput)
	{
		std::printf("%s\n", line.c_str());
		std::fflush(stdout);
	}
	if (Receiver)
		Receiver->onSoundLogLine(line.c_str());
}

void COndixLogger::setReceiver(ISoundLogReceiver* receiver)
{
	std::lock_guard<std::mutex> hold(Lock);
	// Grabbing before dropping means that setting the same receiver again cannot free it.
	if (receiver)
		receiver->grab();
	if (Receiver)
		Receiver->drop();
	Receiver = receiver;
}

} // end namespace ondix
