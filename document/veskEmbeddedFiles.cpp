/*
 * Reads the embedded-files chunk of a document, installs each entry as a texture, sound, skinned
 * mesh or script, and writes the kept entries back in the same layout. For each entry,
 * readEmbeddedFiles reads its flags, name and size and hands the bytes at the current position to
 * installEntry. It then returns to the start of those bytes so that, when the document keeps
 * embedded files, the same bytes are copied into the entry and stored on the document. A resource
 * already present in the driver, the sound engine or the mesh cache is not installed again.
 */
#include "document/veskEmbeddedFiles.h"

#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "document/CVeskDocument.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "format/veskImageLoading.h"
#include "scene/veskMeshRecords.h"
#include "services/CVeskWarningAndErrorReceiver.h"
#include "sound/ISoundEngine.h"
#include "sound/veskSoundKinds.h"

#include <IFileSystem.h>
#include <IMeshCache.h>
#include <ISceneManager.h>
#include <ISkinnedMesh.h>
#include <IVideoDriver.h>
#include <IWriteFile.h>

using namespace irr;

namespace
{

//! Loads the texture from disk when the name is a plain file name that exists there,
//! otherwise from the stored bytes, which start at the read position.
void installTexture(CVeskDeserializer* reader, const SVeskEmbeddedFile& entry, u32 size)
{
	IrrlichtDevice* device = reader->getDevice();
	const io::path name(entry.Name.c_str());
	// A name containing '#' never goes to disk; when the disk lookup fails, the stored bytes are
	// used instead.
	if (entry.Name.findFirst('#') < 0 && getVeskTexture(device, name, reader->imageBytesLeft()))
		return;
	// The view covers exactly the entry's bytes in the document file; readEmbeddedFiles restores
	// the read position afterwards.
	io::IReadFile* bytes = io::createLimitReadFile(name, reader->getFile(), reader->getPosition(), long(size));
	if (!bytes)
		return;
	addVeskTexture(device, name, bytes, reader->imageBytesLeft());
	bytes->drop();
}

//! Hands a copy of the sound file's bytes, which start at the read position, to the engine.
void installSound(CVeskDeserializer* reader, ondix::ISoundEngine* soundEngine, const SVeskEmbeddedFile& entry, u32 size)
{
	std::vector<u8> bytes(size);
	reader->readBytes(bytes.data(), size);
	soundEngine->createSourceFromMemory(bytes.data(), s32(size), entry.Name.c_str(), true);
}

void installSkinnedMesh(CVeskDeserializer* reader, const SVeskEmbeddedFile& entry, u32 size)
{
	scene::ISkinnedMesh* mesh = readSkinnedMesh(reader, size);
	if (!mesh)
		return;
	reader->getDevice()->getSceneManager()->getMeshCache()->addMesh(entry.Name.c_str(), mesh);
	// The mesh cache holds its own reference after addMesh, so this one is dropped.
	mesh->drop();
}

void writeScriptFile(io::IFileSystem* fileSystem, const char* folder, const SVeskEmbeddedFile& entry, const core::stringc& text)
{
	core::stringc path(folder);
	// A separator is added only when the folder lacks one: folder out and name main give
	// out/main.js, and an empty folder gives main.js.
	if (path.size() && path.lastChar() != '/' && path.lastChar() != '\\')
		path += "/";
	path += entry.Name;
	path += ".js";
	// An existing script file is never overwritten.
	if (fileSystem->existFile(path.c_str()))
		return;
	io::IWriteFile* out = fileSystem->createAndWriteFile(path.c_str());
	if (!out)
		return;
	out->write(text.c_str(), text.size());
	out->drop();
}

void installScript(CVeskDeserializer* reader, CVeskDocument* document, const SVeskEmbeddedFile& entry, u32 size,
	const char* scriptOutputFolder)
{
	std::vector<c8> bytes(size);
	reader->readBytes(bytes.data(), size);
	const core::stringc text(bytes.data(), size);
	if (scriptOutputFolder && reader->getDevice())
		writeScriptFile(reader->getDevice()->getFileSystem(), scriptOutputFolder, entry, text);
	// The receiver gets the script text whether or not a file was written.
	if (document->getWarningReceiver())
		document->getWarningReceiver()->addEntry(0, CVeskWarningData::KIND_EMBEDDED_SCRIPT, entry.Name.c_str(), text);
}

//! Installs one entry of size bytes that start at the read position; the first kind that
//! applies wins.
void installEntry(CVeskDeserializer* reader, CVeskDocument* document, const SVeskEmbeddedFile& entry, u32 size,
	const char* scriptOutputFolder)
{
	IrrlichtDevice* device = reader->getDevice();
	ondix::ISoundEngine* soundEngine = getServicesSoundEngine();
	const io::path name(entry.Name.c_str());
	// Each test also requires the resource to be absent, so an entry flagged as both texture and
	// script whose texture already exists falls through to the script branch.
	if ((entry.KindFlags & SVeskEmbeddedFile::KIND_TEXTURE) && device && device->getVideoDriver()
		&& !device->getVideoDriver()->findTexture(name))
		installTexture(reader, entry, size);
	// Entries of size 0 name sounds that are read from disk when played.
	else if ((entry.KindFlags & SVeskEmbeddedFile::KIND_SOUND) && size > 0 && soundEngine
		&& !soundEngine->findSource(entry.Name.c_str(), false))
		installSound(reader, soundEngine, entry, size);
	else if ((entry.KindFlags & SVeskEmbeddedFile::KIND_SKINNED_MESH) && device && device->getSceneManager()
		&& !device->getSceneManager()->getMeshCache()->getMeshByName(name))
		installSkinnedMesh(reader, entry, size);
	else if (entry.KindFlags & SVeskEmbeddedFile::KIND_SCRIPT)
		installScript(reader, document, entry, size, scriptOutputFolder);
}

} // end anonymous namespace

void readEmbeddedFiles(CVeskDeserializer* reader, CVeskDocument* document, const char* scriptOutputFolder)
{
	CVeskChunkCursor chunks(reader);
	while (chunks.next())
	{
		if (chunks.getTag() == EVCT_EMBEDDED_FILE)
		{
			SVeskEmbeddedFile entry;
			entry.KindFlags = reader->readUInt();
			reader->readString(entry.Name);
			u32 size = reader->readUInt();
			// A stored size beyond the chunk's remaining bytes is cut down to them: a size of 5000
			// with 1200 bytes left becomes 1200.
			const long fits = chunks.getBytesLeft();
			if (long(size) > fits)
				size = u32(fits);
			const long dataStart = reader->getPosition();
			// Entries of size 0 are not installed but can still be kept.
			if (size > 0)
			{
				installEntry(reader, document, entry, size, scriptOutputFolder);
				// Sound and script read size bytes through the reader, while the texture installer
				// reads through a separate view, so the position is put back at the start of the
				// data.
				reader->seekTo(dataStart);
			}
			// Only a document that will be written back keeps the bytes: the installed
			// resources already hold what the player needs.
			if (document->isKeepingEmbeddedFiles())
			{
				entry.Data.resize(size);
				reader->readBytes(entry.Data.data(), size);
				document->addEmbeddedFile(entry);
			}
		}
	}
}

void writeEmbeddedFiles(CVeskSerializer* writer, const CVeskDocument* document)
{
	writer->beginChunk(EVCT_EMBEDDED_FILES);
	for (u32 i = 0; i < document->getEmbeddedFileCount(); ++i)
	{
		const SVeskEmbeddedFile& entry = document->getEmbeddedFile(i);
		writer->beginChunk(EVCT_EMBEDDED_FILE);
		writer->writeUInt(entry.KindFlags);
		writer->writeString(entry.Name);
		// The layout mirrors readEmbeddedFiles: flags, name, size, then the bytes, with each entry
		// in its own chunk inside the one embedded-files chunk.
		writer->writeUInt(u32(entry.Data.size()));
		writer->writeBytes(entry.Data.data(), u32(entry.Data.size()));
		writer->endChunk();
	}
	writer->endChunk();
}
