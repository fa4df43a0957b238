/*
 * Stores the open flag as two ints, a leading 0 and then 1 or 0; clone copies the flag.
 */
#include "scene/CVeskMetaDataEntryOpenClosed.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"

using namespace irr;

void CVeskMetaDataEntryOpenClosed::writeBinary(CVeskSerializer* writer)
{
	writer->writeInt(0);
	writer->writeInt(Value ? 1 : 0);
}

void CVeskMetaDataEntryOpenClosed::readBinary(CVeskDeserializer* reader)
{
	reader->readInt();
	// The leading int is read and dropped; any non-zero value reads as open.
	Value = reader->readInt() != 0;
}

IVeskMetaDataEntry* CVeskMetaDataEntryOpenClosed::clone() const
{
	CVeskMetaDataEntryOpenClosed* copy = new CVeskMetaDataEntryOpenClosed();
	copy->Value = Value;
	return copy;
}
