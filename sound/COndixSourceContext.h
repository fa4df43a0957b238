#ifndef ONDIX_C_ONDIX_SOURCE_CONTEXT_H
#define ONDIX_C_ONDIX_SOURCE_CONTEXT_H

#include "sound/IRefCounted.h"
#include "sound/COndixLogger.h"
#include "sound/IAudioStreamLoader.h"
#include "sound/IFileFactory.h"

#include <irrArray.h>

#include <mutex>

namespace ondix
{

//! What sources and sounds share with their engine and keep after it: the engine's lock, the
//! log, the file openers, the stream loaders and the default distances.
class COndixSourceContext : public virtual IRefCounted
{
public:
	explicit COndixSourceContext(COndixLogger* logger);
	~COndixSourceContext() override;

	//! The engine's critical section; recursive, so a stop receiver may call the engine again.
	std::recursive_mutex& getLock() { return Lock; }
	COndixLogger* getLogger() const { return Logger; }

	void addStreamLoader(IAudioStreamLoader* loader);
	void addFileOpener(IFileFactory* factory);
	//! Drops the loaders and file openers.
	void clear();

	//! A reader over the named file: from the first file opener that has one, else from disk.
	//! Logs and answers null when none opens.
	IFileReader* openFile(const char* fileName);
	//! A stream from the first loader that decodes the reader: those that accept the file's
	//! name first, then all. Logs and answers null when none does.
	IAudioStream* createStream(IFileReader* reader);

	irr::f32 DefaultMinDistance = 1.0f;
	irr::f32 DefaultMaxDistance = 1000000000.0f;

private:
	std::recursive_mutex Lock;
	COndixLogger* Logger;
	irr::core::array<IAudioStreamLoader*> Loaders;
	irr::core::array<IFileFactory*> FileOpeners;
};

} // end namespace ondix

#endif
