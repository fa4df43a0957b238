// Plays arbitrary bytes as a whole application: a valid document with the bytes' node records
// and embedded files, a global script generated from the rest (calls of the script API with
// hostile arguments, frame functions, key and mouse functions), started by the player on the
// null driver and drawn for 60 frames on the headless runner's fixed clock with input events
// from the bytes. Everything it writes stays in a folder of its own under /tmp.
#include "fuzz/documentRun/CDocumentRun.h"
#include "fuzz/fontconfigLeakSuppression.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

std::string Folder;

void removeFolder()
{
	std::error_code ignored;
	std::filesystem::remove_all(Folder, ignored);
}

CDocumentRun* makeRun()
{
	char pattern[] = "/tmp/helixpane-fuzz-document-run-XXXXXX";
	if (!mkdtemp(pattern))
	{
		std::perror("mkdtemp");
		std::abort();
	}
	Folder = pattern;
	std::atexit(&removeFolder);
	return new CDocumentRun(Folder);
}

} // end anonymous namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static CDocumentRun* run = makeRun();
	const SDocumentRunReport report = run->play(data, size);
	// The generator writes scripts that compile whatever the bytes.
	if (report.ScriptRead && !report.ScriptStarted && report.StartSyntaxErrors)
		__builtin_trap();
	return 0;
}
