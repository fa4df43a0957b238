#ifndef ONDIX_C_ONDIX_LOGGER_H
#define ONDIX_C_ONDIX_LOGGER_H

#include "sound/ISoundLogReceiver.h"

#include "sound/IRefCounted.h"

#include <mutex>

namespace ondix
{

//! The library's log: each message is one line, "message" or "message: subject", printed to
//! standard output when asked for and handed to a receiver when one is set.
class COndixLogger : public virtual IRefCounted
{
public:
	explicit COndixLogger(bool printToStandardOutput);
	~COndixLogger() override;

	void log(const char* message, const char* subject = 0);
	//! Grabs the receiver; null removes it.
	void setReceiver(ISoundLogReceiver* receiver);

private:
	bool PrintToStandardOutput;
	ISoundLogReceiver* Receiver;
	std::mutex Lock;
};

} // end namespace ondix

#endif
