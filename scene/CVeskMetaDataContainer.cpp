/*
 * Keeps a node's metadata entries, each held by one reference, and stores them as one metadata
 * chunk that holds one entry chunk per entry: the entry's type number, then the entry's own data.
 * Reading builds entries by type through createEntry, so entries of a type it does not know are
 * skipped.
 */
#include "scene/CVeskMetaDataContainer.h"
#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskChunkTags.h"
#include "scene/CVeskMetaDataEntryOpenClosed.h"
#include "scene/CVeskMetaDataEntryRoomMesh.h"

using namespace irr;

CVeskMetaDataContainer::~CVeskMetaDataContainer()
{
	removeAllEntries();
}

void CVeskMetaDataContainer::removeAllEntries()
{
	for (u32 i = 0; i < Entries.size(); ++i)
		Entries[i]->drop();
	Entries.clear();
}

IVeskMetaDataEntry* CVeskMetaDataContainer::getEntry(s32 index) const
{
	// Negative or past-the-end indices give null.
	if (index < 0 || u32(index) >= Entries.size())
		return 0;
	return Entries[index];
}

void CVeskMetaDataContainer::addEntry(IVeskMetaDataEntry* entry)
{
	if (!entry)
		return;
	// There is no duplicate check: an entry added twice is held twice, and removeEntry then takes
	// out one copy at a time.
	entry->grab();
	Entries.push_back(entry);
}

void CVeskMetaDataContainer::removeEntry(IVeskMetaDataEntry* entry)
{
	if (!entry)
		return;
	// Only the first occurrence is removed; an entry that is not in the list is ignored.
	const s32 index = Entries.linear_search(entry);
	if (index < 0)
		return;
	Entries.erase(u32(index));
	entry->drop();
}

IVeskMetaDataEntry* CVeskMetaDataContainer::findEntryByType(s32 type) const
{
	for (u32 i = 0; i < Entries.size(); ++i)
		if (Entries[i]->getType() == type)
			return Entries[i];
	return 0;
}

IVeskMetaDataEntry* CVeskMetaDataContainer::createEntry(s32 type) const
{
	if (type == EVMT_ROOM_MESH)
		return new CVeskMetaDataEntryRoomMesh();
	if (type == EVMT_OPEN_CLOSED)
		return new CVeskMetaDataEntryOpenClosed();
	return 0;
}

void CVeskMetaDataContainer::writeMetaData(CVeskSerializer* writer) const
{
	writer->beginChunk(EVCT_METADATA);
	for (u32 i = 0; i < Entries.size(); ++i)
	{
		writer->beginChunk(EVCT_METADATA_ENTRY);
		writer->writeInt(Entries[i]->getType());
		Entries[i]->writeBinary(writer);
		writer->endChunk();
	}
	writer->endChunk();
}

void CVeskMetaDataContainer::readMetaData(CVeskDeserializer* reader)
{
	// A damaged entry must not shift the ones after it: each is left at its chunk's end.
	CVeskChunkCursor chunks(reader);
	while (chunks.next())
	{
		if (chunks.getTag() == EVCT_METADATA_ENTRY)
		{
			// The type comes first in each entry chunk; an unknown type yields null and its data
			// is left unread.
			IVeskMetaDataEntry* entry = createEntry(reader->readInt());
			if (entry)
			{
				entry->readBinary(reader);
				addEntry(entry);
				// The container's grab keeps the entry; this gives back the reference from
				// creation.
				entry->drop();
			}
		}
	}
}

void CVeskMetaDataContainer::copyFrom(const IVeskMetaDataContainer* other)
{
	// Without this check, removeAllEntries would drop this container's entries before they could
	// be cloned.
	if (other == this)
		return;
	removeAllEntries();
	if (!other)
		return;
	for (s32 i = 0; i < other->getEntryCount(); ++i)
	{
		IVeskMetaDataEntry* entry = other->getEntry(i);
		if (!entry)
			continue;
		IVeskMetaDataEntry* copy = entry->clone();
		addEntry(copy);
		copy->drop();
	}
}
