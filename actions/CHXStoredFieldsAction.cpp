/*
 * Routes attribute serialization, node-id replacement, binary reading and writing, and cloning to
 * helpers that walk the action's field list. A derived action therefore only declares its fields
 * in visitStoredFields.
 */
#include "actions/CHXStoredFieldsAction.h"

#include "format/veskStoredFields.h"

using namespace irr;

void CHXStoredFieldsAction::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	serializeStoredFieldAttributes(*this, out, sceneManager);
}

void CHXStoredFieldsAction::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	deserializeStoredFieldAttributes(*this, in, sceneManager);
}

void CHXStoredFieldsAction::replaceSceneNodeId(s32 oldId, s32 newId)
{
	replaceStoredSceneNodeIds(*this, oldId, newId);
}

void CHXStoredFieldsAction::writeBinary(CVeskSerializer* writer)
{
	writeStoredFields(*this, writer);
}

void CHXStoredFieldsAction::readBinary(CVeskDeserializer* reader)
{
	readStoredFields(*this, reader);
}

IHXAction* CHXStoredFieldsAction::copiedInto(CHXStoredFieldsAction* copy) const
{
	// Each clone passes a new object of its own class, so both sides visit the same field list.
	copyStoredFields(*this, *copy);
	return copy;
}
