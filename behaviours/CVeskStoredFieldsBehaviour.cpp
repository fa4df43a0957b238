/*
 * Routes every attribute, binary and node-id entry point of a behaviour to the shared stored-field
 * helpers. A subclass therefore describes its fields once, and its saving, loading and id
 * remapping all come from that one list.
 */
#include "behaviours/CVeskStoredFieldsBehaviour.h"

#include "format/veskStoredFields.h"

namespace irr
{
namespace scene
{

void CVeskStoredFieldsBehaviour::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	// A null attributes object is skipped.
	if (out)
		serializeStoredFieldAttributes(*this, out, getPropertyScene());
}

void CVeskStoredFieldsBehaviour::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in)
		deserializeStoredFieldAttributes(*this, in, getPropertyScene());
}

void CVeskStoredFieldsBehaviour::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceStoredSceneNodeIds(*this, oldId, newId);
}

void CVeskStoredFieldsBehaviour::writeBinary(CVeskSerializer* writer)
{
	writeStoredFields(*this, writer);
}

void CVeskStoredFieldsBehaviour::readBinary(CVeskDeserializer* reader)
{
	readStoredFields(*this, reader);
}

} // end namespace scene
} // end namespace irr
