/*
 * Helpers for action-list tests that write list bytes through the serializer and read them back
 * into a fresh handler. actionListBytes wraps whatever fill writes in one action-list chunk,
 * writeActionChunk frames each action as its type integer followed by its payload, and
 * readActionList parses such bytes, optionally reporting how far the reader got.
 */
#include "tests/support/actionTestSupport.h"

#include "actions/CHXActionHandler.h"
#include "actions/IHXAction.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

using namespace irr;

namespace hxtest
{

std::vector<u8> actionListBytes(const std::function<void(CVeskSerializer*)>& fill)
{
	return writtenBytes([&](CVeskSerializer* writer) {
		writer->beginChunk(EVCT_ACTION_LIST);
		fill(writer);
		writer->endChunk();
	});
}

void writeActionChunk(CVeskSerializer* writer, s32 type, const std::function<void(CVeskSerializer*)>& payload)
{
	writer->beginChunk(EVCT_ACTION);
	writer->writeInt(type);
	payload(writer);
	writer->endChunk();
}

// The handler is made here and handed to the caller; readEnd may be null, and when given it
// receives the reader's position right after readBinary, taken before the reader is dropped.
CHXActionHandler* readActionList(IrrlichtDevice* device, const std::vector<u8>& bytes, long* readEnd)
{
	io::IReadFile* file = createReadFileFromBytes(bytes);
	CVeskDeserializer* reader = new CVeskDeserializer(file, device);
	CHXActionHandler* list = new CHXActionHandler(0);
	list->readBinary(reader);
	if (readEnd)
		*readEnd = reader->getPosition();
	reader->drop();
	file->drop();
	return list;
}

std::vector<u8> writtenActionList(CHXActionHandler* list)
{
	return writtenBytes([list](CVeskSerializer* writer) { list->writeBinary(writer); });
}

CHXActionHandler* listOf(IHXAction* action)
{
	CHXActionHandler* list = new CHXActionHandler(0);
	list->addAction(action);
	return list;
}

} // end namespace hxtest
