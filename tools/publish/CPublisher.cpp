/*
 * Builds a published executable by copying the player, the document and the optional loading
 * image, in that order, into a CReplacingOutputFile, then appending the trailer that records where
 * the document lies and how large the image is. publish checks the request, opens every input
 * before writing, writes, and then drops the inputs whether or not writing succeeded. The inputs
 * come either from separate paths or, when fromPath is set, from an earlier published application.
 * Each failing step stores one line in Error through fail and returns false, so callers test the
 * result and then read getError.
 */
#include "CPublisher.h"

#include "CReplacingOutputFile.h"

#include "document/publishedApplication.h"
#include "document/publishedExecutable.h"

#include <cerrno>
#include <climits>
#include <cstring>

using namespace irr;

namespace
{

// The mode passed to commit, so the finished output can be run directly.
const mode_t EXECUTABLE_MODE = 0755;
// The chunk size for append; the buffer lives on append's stack.
const s32 COPY_BUFFER_SIZE = 1 << 16;

//! The trailer stores offsets and sizes as signed 32-bit numbers.
bool fitsTrailerRange(long long value)
{
	// For example, 2,147,483,647 passes, while 2,147,483,648 fails, as does any negative value.
	return value >= 0 && value <= INT_MAX;
}

// Takes the pointer by reference and nulls it after dropping, so a second call, or a call on an
// input that was never opened, does nothing.
void dropInput(io::IReadFile*& input)
{
	if (input)
		input->drop();
	input = 0;
}

} // end anonymous namespace

CPublisher::CPublisher(const SPublishRequest& request) : Request(request)
{
}

bool CPublisher::publish()
{
	Error.clear();
	if (!checkSettings())
		return false;
	// Every input is opened before anything is written, so a missing one is reported
	// without a partial copy.
	io::IReadFile* player = 0;
	io::IReadFile* document = 0;
	io::IReadFile* image = 0;
	bool opened = openInput("player", Request.playerPath, player);
	// With fromPath set, the document comes from the earlier application, and so does the image
	// unless one is named by path.
	if (opened && !Request.fromPath.empty())
		opened = openPublishedInputs(document, image);
	else if (opened)
		opened = openInput("document", Request.documentPath, document)
			&& (Request.loadingImagePath.empty() || openInput("loading image", Request.loadingImagePath, image));
	// The inputs are dropped below whether writing failed, succeeded or was never reached.
	const bool written = opened && writeExecutable(player, document, image);
	dropInput(player);
	dropInput(document);
	dropInput(image);
	return written;
}

bool CPublisher::openPublishedInputs(io::IReadFile*& document, io::IReadFile*& image)
{
	SPublishedTrailer trailer;
	std::string error;
	io::IReadFile* published = openPublishedApplication(Request.fromPath, trailer, error);
	if (!published)
		return fail(error);
	document = openDocumentFile(published, trailer);
	const bool imageGiven = !Request.loadingImagePath.empty();
	// A loading image named in the request replaces the published one, which is then not opened at
	// all.
	image = imageGiven ? 0 : openLoadingImageFile(published, trailer);
	published->drop();
	// Succeeds at once when the image came from the published application; otherwise the result
	// depends on opening the named image.
	return !imageGiven || openInput("loading image", Request.loadingImagePath, image);
}

bool CPublisher::writeExecutable(io::IReadFile* player, io::IReadFile* document, io::IReadFile* image)
{
	long long playerSize = 0;
	long long documentSize = 0;
	long long imageSize = 0;
	CReplacingOutputFile output(Request.outputPath);
	if (!output.open())
		return fail(output.getError());
	// The fixed order is player, document, image and then the trailer, so the document begins
	// exactly where the player ends.
	if (!append("player", player, output, playerSize) || !append("document", document, output, documentSize)
		|| (image && !append("loading image", image, output, imageSize)))
		return false;
	// Checking the sum also bounds the image. For example, a 1,000,000-byte player and a
	// 5,000-byte document give documentOffset 1,000,000, and the image starts at 1,005,000.
	if (!fitsTrailerRange(playerSize) || !fitsTrailerRange(documentSize) || !fitsTrailerRange(playerSize + documentSize + imageSize))
		return fail("the player, document and loading image together exceed 2 GiB, more than the trailer can address");

	// Keeps the request's window and device fields and overwrites only the layout fields and the
	// loading text.
	SPublishedTrailer trailer = Request.settings;
	trailer.magic = SPublishedTrailer::MAGIC;
	trailer.documentOffset = s32(playerSize);
	trailer.documentSize = s32(documentSize);
	trailer.loadingImageSize = u32(imageSize);
	trailer.setLoadingText(Request.loadingText.c_str());
	u8 bytes[SPublishedTrailer::BYTE_SIZE];
	trailer.toBytes(bytes);
	// commit happens only after the trailer bytes are written.
	if (!output.write(bytes, sizeof(bytes)) || !output.commit(EXECUTABLE_MODE))
		return fail(output.getError());
	return true;
}

bool CPublisher::checkSettings()
{
	// documentPath may be empty only when fromPath supplies the document.
	if (Request.playerPath.empty() || (Request.documentPath.empty() && Request.fromPath.empty()) || Request.outputPath.empty())
		return fail("a player, a document or a published application, and an output path are all needed");
	// Only texts shorter than LOADING_TEXT_SIZE pass, so at most LOADING_TEXT_SIZE - 1 characters
	// go into the trailer.
	if (Request.loadingText.size() >= size_t(SPublishedTrailer::LOADING_TEXT_SIZE))
		return fail("the loading text has " + std::to_string(Request.loadingText.size())
			+ " characters; at most 254 fit into the executable");
	return true;
}

bool CPublisher::append(const char* role, io::IReadFile* input, CReplacingOutputFile& output, long long& size)
{
	char buffer[COPY_BUFFER_SIZE];
	// Copies exactly the length getSize reports, so a read that returns nothing before then counts
	// as a truncated input.
	const long long expected = input->getSize();
	size = 0;
	while (size < expected)
	{
		// The last chunk is clipped to what remains: 70,000 bytes are read as 65,536 and then
		// 4,464.
		const s32 got = input->read(buffer, u32(core::min_(expected - size, (long long)COPY_BUFFER_SIZE)));
		if (got <= 0)
			return fail(std::string("cannot read the ") + role + " '" + input->getFileName().c_str() + "': it ended after "
				+ std::to_string(size) + " of " + std::to_string(expected) + " bytes");
		if (!output.write(buffer, size_t(got)))
			return fail(output.getError());
		size += got;
	}
	return true;
}

bool CPublisher::openInput(const char* role, const std::string& path, io::IReadFile*& input)
{
	input = io::createReadFile(path.c_str());
	if (!input)
		return fail(std::string("cannot read the ") + role + " '" + path + "': " + strerror(errno));
	return true;
}

bool CPublisher::fail(const std::string& what)
{
	// Keeps only the latest message; returning false lets callers fail in one statement.
	Error = what;
	return false;
}
