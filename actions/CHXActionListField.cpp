/*
 * Holds one optional action list through a single reference. set swaps references, and reading and
 * copying both go through set. Renaming ids is passed on to the held list. The stored form is
 * CHXActionHandler's presence flag followed by the list record.
 */
#include "actions/CHXActionListField.h"

#include "actions/CHXActionHandler.h"

using namespace irr;

CHXActionListField::~CHXActionListField()
{
	set(0);
}

void CHXActionListField::set(IHXActionHandler* list)
{
	if (list)
		list->grab();
	if (List)
		List->drop();
	List = list;
}

void CHXActionListField::writeField(CVeskSerializer* writer) const
{
	CHXActionHandler::writeOptional(writer, List);
}

void CHXActionListField::readField(CVeskDeserializer* reader)
{
	// readOptional hands over one reference and set adds another, so dropping here leaves the
	// field as the only holder.
	CHXActionHandler* list = CHXActionHandler::readOptional(reader);
	set(list);
	if (list)
		list->drop();
}

void CHXActionListField::copyField(const IVeskFieldHook& other)
{
	const IHXActionHandler* original = static_cast<const CHXActionListField&>(other).List;
	// The copy gets its own clone, so two records never share one list.
	IHXActionHandler* copy = original ? original->clone() : 0;
	set(copy);
	if (copy)
		copy->drop();
}

void CHXActionListField::replaceSceneNodeId(s32 oldId, s32 newId)
{
	if (List)
		List->replaceSceneNodeId(oldId, newId);
}
