#ifndef HX_I_VESK_SERIALIZATION_SUPPORT_H
#define HX_I_VESK_SERIALIZATION_SUPPORT_H

class CVeskSerializer;
class CVeskDeserializer;
class IVeskMetaDataContainer;
class IVeskRecordCompletion;

//! Implemented, as an additional base, by every class that has a document payload:
//! node classes, behaviours, actions and the action list. Each reads exactly what it writes.
class IVeskSerializationSupport
{
public:
	//! Writes the class payload.
	virtual void writeBinary(CVeskSerializer* writer) = 0;
	//! Reads exactly the class payload; the caller does not skip after it.
	virtual void readBinary(CVeskDeserializer* reader) = 0;
	//! The class's metadata list, or null when it has none. Asked for every node a document
	//! holds, where a cast across the engine's classes would cost more than the node's header.
	virtual IVeskMetaDataContainer* getMetaDataContainer() { return 0; }
	//! What completes the class's record once its children are read, or null.
	virtual IVeskRecordCompletion* getRecordCompletion() { return 0; }
};

#endif
