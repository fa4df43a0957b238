/*
 * Holds a document's scenes, publishing settings, script, start scene and embedded files, and
 * reads and writes them in a binary format. That format is a header, one document chunk of
 * records, then the embedded files and an end mark. load checks the start, reads the embedded
 * files past the document chunk, rewinds, and walks the records; check and reloadSceneFromFile
 * walk the same records. Each listed scene holds a reference that addScene took and the destructor
 * gives back.
 */
#include "document/CVeskDocument.h"

#include "format/CVeskBufferedReadFile.h"
#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "document/veskEmbeddedFiles.h"
#include "format/veskVersion.h"
#include "services/CVeskWarningAndErrorReceiver.h"
#include "document/veskSceneManagers.h"
#include "scene/CVesk3DScene.h"
#include "scene/CVeskPanoramaScene.h"

#include <ISceneManager.h>

using namespace irr;

namespace
{

enum
{
	SCENE_TYPE_3D = 0,
	SCENE_TYPE_PANORAMA = 1
};

//! The kinds of scene readScene makes.
bool isSceneType(s32 type)
{
	return type == SCENE_TYPE_3D || type == SCENE_TYPE_PANORAMA;
}

//! Records are read a few bytes at a time: the reader goes through a block buffer, so that
//! the file (and the system) is asked once per block.
CVeskDeserializer* createBufferedReader(io::IReadFile* file, IrrlichtDevice* device)
{
	io::IReadFile* buffered = new CVeskBufferedReadFile(file);
	CVeskDeserializer* reader = new CVeskDeserializer(buffered, device);
	buffered->drop();
	return reader;
}

} // end anonymous namespace

CVeskDocument::CVeskDocument(IrrlichtDevice* device)
	: Device(device), Receiver(0), StartSceneIndex(-1), KeepEmbeddedFiles(false)
{
	if (Device)
		Device->grab();
}

CVeskDocument::~CVeskDocument()
{
	for (u32 i = 0; i < Scenes.size(); ++i)
		Scenes[i]->drop();
	if (Receiver)
		Receiver->drop();
	if (Device)
		Device->drop();
}

CVeskScene* CVeskDocument::getScene(s32 index) const
{
	if (index < 0 || u32(index) >= Scenes.size())
		return 0;
	return Scenes[index];
}

void CVeskDocument::addScene(CVeskScene* scene)
{
	if (!scene)
		return;
	scene->grab();
	Scenes.push_back(scene);
}

void CVeskDocument::setWarningReceiver(CVeskWarningAndErrorReceiver* receiver)
{
	// The new receiver is grabbed before the old one is dropped, so setting the same receiver
	// again does not free it.
	if (receiver)
		receiver->grab();
	if (Receiver)
		Receiver->drop();
	Receiver = receiver;
}

scene::ISceneManager* CVeskDocument::createSceneManager() const
{
	// Answers 0 when there is no device or the device has no scene manager; scenes are then given
	// 0.
	if (!Device || !Device->getSceneManager())
		return 0;
	return createVeskSceneManager(Device);
}

s32 CVeskDocument::readDocumentStart(CVeskDeserializer* reader)
{
	u32 version = 0;
	// Each call starts from the beginning, so load can use it to come back to the document chunk
	// after reading past it.
	reader->rewind();
	if (!reader->readHeader(version))
		return LOAD_BAD_HEADER;
	if (isVeskVersionTooNew(version))
		return LOAD_VERSION_TOO_NEW;
	if (reader->isAtEnd() || reader->readChunkHeader() != EVCT_DOCUMENT)
		return LOAD_BAD_HEADER;
	return LOAD_OK;
}

void CVeskDocument::readEmbeddedFilesAfterDocumentChunk(CVeskDeserializer* reader, const char* scriptOutputFolder)
{
	// Embedded files follow the document chunk, so the whole chunk is skipped. A file that ends
	// there has no embedded files.
	reader->skipChunk();
	if (reader->isAtEnd())
		return;
	if (reader->readChunkHeader() == EVCT_EMBEDDED_FILES)
		readEmbeddedFiles(reader, this, scriptOutputFolder);
}

void CVeskDocument::readScene(CVeskDeserializer* reader)
{
	const s32 type = reader->readInt();
	CVeskScene* scene = 0;
	// Other types make no scene, and the chunk cursor steps over the rest of the record.
	if (type == SCENE_TYPE_3D)
		scene = new CVesk3DScene();
	else if (type == SCENE_TYPE_PANORAMA)
		scene = new CVeskPanoramaScene();
	else
		return;
	scene::ISceneManager* sceneManager = createSceneManager();
	scene->setSceneManager(sceneManager);
	if (sceneManager)
		sceneManager->drop();
	scene->readBinary(reader, false);
	addScene(scene);
	// new gave one reference and addScene a second, so after this drop the document holds the only
	// one.
	scene->drop();
}

s32 CVeskDocument::load(io::IReadFile* file, const char* scriptOutputFolder)
{
	if (!file)
		return LOAD_NO_FILE;
	CVeskDeserializer* reader = createBufferedReader(file, Device);
	s32 result = readDocumentStart(reader);
	if (result != LOAD_OK)
	{
		reader->drop();
		return result;
	}

	// This puts the embedded files in the document before any scene is read. The second
	// readDocumentStart only returns to the document chunk's records; the first call on the same
	// file already gave LOAD_OK.
	readEmbeddedFilesAfterDocumentChunk(reader, scriptOutputFolder);
	readDocumentStart(reader);

	CVeskChunkCursor chunks(reader);
	while (chunks.next())
	{
		// Every record ends where its chunk says, whatever its reader consumed.
		switch (chunks.getTag())
		{
		case EVCT_SCENE:
			readScene(reader);
			break;
		case EVCT_PUBLISHING_SETTINGS:
		{
			SPublishingSettings settings;
			settings.readSettings(reader);
			Settings = settings;
			break;
		}
		case EVCT_SCRIPT:
			// The int before the script is written as 0 and is skipped here.
			reader->readInt();
			reader->readString(ScriptText);
			break;
		case EVCT_START_SCENE:
			StartSceneIndex = reader->readInt();
			break;
		default:
			break;
		}
	}
	reader->drop();

	// An index past the last scene falls back to 0; for example, 5 with three scenes becomes 0.
	// Without a start chunk the index keeps its value, which is -1 on a new document.
	if (StartSceneIndex >= s32(Scenes.size()))
		StartSceneIndex = 0;
	FileName = file->getFileName();
	return LOAD_OK;
}

s32 CVeskDocument::check(io::IReadFile* file)
{
	if (!file)
		return LOAD_NO_FILE;
	CVeskDeserializer* reader = createBufferedReader(file, 0);
	s32 result = readDocumentStart(reader);
	if (result == LOAD_OK)
	{
		result = LOAD_REFUSED;
		CVeskChunkCursor chunks(reader);
		// Stops at the first scene chunk of a known type. If there is none, the answer stays
		// LOAD_REFUSED.
		while (result != LOAD_OK && chunks.next())
			if (chunks.getTag() == EVCT_SCENE && isSceneType(reader->readInt()))
				result = LOAD_OK;
	}
	reader->drop();
	return result;
}

s32 CVeskDocument::reloadSceneFromFile(io::IReadFile* file, CVeskScene* scene)
{
	if (!file)
		return LOAD_NO_FILE;
	if (!scene || scene->getSceneType() != SCENE_TYPE_3D)
		return LOAD_REFUSED;
	// The scene's place in the document must match its place among the file's scene chunks. Every
	// scene chunk is counted, whatever its type.
	const s32 index = Scenes.linear_search(scene);
	if (index < 0)
		return LOAD_REFUSED;

	CVeskDeserializer* reader = createBufferedReader(file, Device);
	const s32 result = readDocumentStart(reader);
	if (result != LOAD_OK)
	{
		reader->drop();
		return result;
	}

	scene::ISceneManager* sceneManager = createSceneManager();
	scene->setSceneManager(sceneManager);
	if (sceneManager)
		sceneManager->drop();

	CVeskChunkCursor chunks(reader);
	s32 sceneChunk = 0;
	while (chunks.next())
	{
		if (chunks.getTag() == EVCT_SCENE)
		{
			const s32 type = reader->readInt();
			// Only the chunk at that place with the scene's own type is read, into the cleared
			// scene.
			if (sceneChunk == index && type == scene->getSceneType())
			{
				scene->clear();
				scene->readBinary(reader, false);
				break;
			}
			++sceneChunk;
		}
	}
	reader->drop();
	return LOAD_OK;
}

void CVeskDocument::writeDocument(CVeskSerializer* writer) const
{
	writer->writeHeader(VESK_CURRENT_VERSION);
	writer->beginChunk(EVCT_DOCUMENT);
	// Scenes are written in list order, which reloadSceneFromFile counts on to match indices.
	for (u32 i = 0; i < Scenes.size(); ++i)
	{
		writer->beginChunk(EVCT_SCENE);
		writer->writeInt(Scenes[i]->getSceneType());
		Scenes[i]->writeBinary(writer);
		writer->endChunk();
	}
	writer->beginChunk(EVCT_PUBLISHING_SETTINGS);
	Settings.writeSettings(writer);
	writer->endChunk();
	writer->beginChunk(EVCT_SCRIPT);
	writer->writeInt(0);
	writer->writeString(ScriptText);
	writer->endChunk();
	writer->beginChunk(EVCT_START_SCENE);
	writer->writeInt(StartSceneIndex);
	writer->endChunk();
	writer->endChunk();

	// Embedded files are written after the document chunk closes, which is where load looks for
	// them.
	writeEmbeddedFiles(writer, this);

	writer->beginChunk(EVCT_END_MARK);
	writer->writeInt(0);
	writer->endChunk();
}
