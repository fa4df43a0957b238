/*
 * Implements the context that an engine's sources share. It holds grabbed stream loaders and file
 * openers, turns a file name into a reader (registered openers first, then the disk, trying
 * another spelling of the name), and turns a reader into a decoded stream by asking the loaders in
 * two passes. Every method takes the recursive lock that the engine and its sources also use.
 */
#include "sound/COndixSourceContext.h"
#include "sound/CDiskFileReader.h"
#include "services/foreignFileNames.h"

#include <irrString.h>

using namespace irr;

namespace ondix
{

COndixSourceContext::COndixSourceContext(COndixLogger* logger) : Logger(logger)
{
	Logger->grab();
}

COndixSourceContext::~COndixSourceContext()
{
	// The grabbed loaders and openers are released before the logger.
	clear();
	Logger->drop();
}

void COndixSourceContext::addStreamLoader(IAudioStreamLoader* loader)
{
	if (!loader)
		return;
	std::lock_guard<std::recursive_mutex> hold(Lock);
	// Dropped again in clear; a loader added twice is held and asked twice.
	loader->grab();
	Loaders.push_back(loader);
}

void COndixSourceContext::addFileOpener(IFileFactory* factory)
{
	if (!factory)
		return;
	std::lock_guard<std::recursive_mutex> hold(Lock);
	factory->grab();
	FileOpeners.push_back(factory);
}

void COndixSourceContext::clear()
{
	std::lock_guard<std::recursive_mutex> hold(Lock);
	for (u32 i = 0; i < Loaders.size(); ++i)
		Loaders[i]->drop();
	Loaders.clear();
	for (u32 i = 0; i < FileOpeners.size(); ++i)
		FileOpeners[i]->drop();
	FileOpeners.clear();
}

IFileReader* COndixSourceContext::openFile(const char* fileName)
{
	std::lock_guard<std::recursive_mutex> hold(Lock);
	// Openers are asked in the order they were added, and the first reader wins.
	for (u32 i = 0; i < FileOpeners.size(); ++i)
		if (IFileReader* reader = FileOpeners[i]->createFileReader(fileName))
			return reader;
	// A name written on another system may stand for a file here under another spelling.
	core::stringc found;
	const bool foundElsewhere = findForeignFileName(fileName, false, found);
	if (foundElsewhere)
		Logger->log("Found sound file", (core::stringc(fileName) + " as " + found).c_str());
	IFileReader* reader = CDiskFileReader::open(foundElsewhere ? found.c_str() : fileName);
	if (!reader)
		Logger->log("Could not open sound file", fileName);
	return reader;
}

IAudioStream* COndixSourceContext::createStream(IFileReader* reader)
{
	std::lock_guard<std::recursive_mutex> hold(Lock);
	core::stringc loweredName(reader->getFileName());
	loweredName.make_lower();
	bool attempted = false;
	// First the loaders that take the file's name, then the others: one that refused the
	// bytes once is not asked (nor heard) again.
	for (int pass = 0; pass < 2; ++pass)
	{
		for (u32 i = 0; i < Loaders.size(); ++i)
		{
			// Pass 0 asks the loaders that accept the lowered name (so "Song.WAV" is matched as
			// "song.wav"), and pass 1 asks the rest; no loader is asked twice.
			if (Loaders[i]->acceptsFileName(loweredName.c_str()) != (pass == 0))
				continue;
			// A loader asked earlier may have consumed bytes, so the reader is rewound first; if
			// rewinding fails, this pass ends.
			if (attempted && !reader->seek(0))
				break;
			attempted = true;
			if (IAudioStream* stream = Loaders[i]->createAudioStream(reader))
				return stream;
		}
	}
	// find answers -1 when the text is absent, so this tests whether the name contains ".mp3".
	if (loweredName.find(".mp3") >= 0)
		Logger->log("Could not open audio stream for sound file (is the mp3 plug-in missing?)",
			reader->getFileName());
	else
		Logger->log("Could not open audio stream for sound file", reader->getFileName());
	return 0;
}

} // end namespace ondix
