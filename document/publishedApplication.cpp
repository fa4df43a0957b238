/*
 * Opens a published application and checks it before handing it over. A folder must be an
 * application bundle, and its executable is used in its place. The file's trailer must be valid,
 * the document and any loading image it points at must lie inside the file, and the document must
 * start with a header of a version this player reads. The document and image views are opened only
 * for these checks and dropped again; on success the caller gets just the executable file.
 */
#include "document/publishedApplication.h"

#include "document/applicationBundle.h"
#include "document/publishedExecutable.h"
#include "format/CVeskDeserializer.h"
#include "format/veskVersion.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace irr;

namespace
{

//! Why the document the trailer points at cannot be played, or empty when it can.
std::string checkDocument(io::IReadFile* document)
{
	// Only the header is read here; the reader is dropped before the version is judged, since
	// nothing else is taken from it.
	CVeskDeserializer* reader = new CVeskDeserializer(document, 0);
	u32 version = 0;
	const bool hasHeader = reader->readHeader(version);
	reader->drop();
	if (!hasHeader)
		return "the trailer points at no document";
	if (isVeskVersionTooNew(version))
	{
		// The four version characters plus a terminating zero form the text shown in the message.
		const char digits[5] = { char(veskVersionChar(version, 0)), char(veskVersionChar(version, 1)),
			char(veskVersionChar(version, 2)), char(veskVersionChar(version, 3)), 0 };
		return std::string("its document has version ") + digits + ", newer than this player reads";
	}
	return std::string();
}

bool isFolder(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // end anonymous namespace

io::IReadFile* openPublishedApplication(const std::string& path, SPublishedTrailer& trailer, std::string& error)
{
	trailer = SPublishedTrailer();
	std::string executablePath = path;
	if (isFolder(path))
	{
		if (!isApplicationBundle(path))
		{
			error = path + ": a folder, and no application bundle (it has no Contents/MacOS)";
			return 0;
		}
		if (!findBundleExecutable(path, executablePath, error))
			return 0;
	}
	io::IReadFile* file = io::createReadFile(executablePath.c_str());
	if (!file)
	{
		error = executablePath + ": cannot be read: " + std::strerror(errno);
		return 0;
	}
	readPublishedTrailer(file, trailer);
	io::IReadFile* document = trailer.isValid() ? openDocumentFile(file, trailer) : 0;
	io::IReadFile* image = document ? openLoadingImageFile(file, trailer) : 0;
	std::string fault;
	// The first failing check names the fault, in the same order in which the views were opened.
	if (!trailer.isValid())
		fault = "no application is published in it (its end is no trailer)";
	else if (!document)
		fault = "damaged: the trailer places the document outside the file";
	else if (trailer.loadingImageSize > 0 && !image)
		fault = "damaged: the trailer places the loading image outside the file";
	else
		fault = checkDocument(document);
	if (document)
		document->drop();
	if (image)
		image->drop();
	if (fault.empty())
		return file;
	file->drop();
	// On failure the trailer is reset, so the caller never sees one taken from a rejected file.
	trailer = SPublishedTrailer();
	error = executablePath + ": " + fault;
	return 0;
}
