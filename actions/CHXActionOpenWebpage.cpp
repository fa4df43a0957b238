/*
 * Gives the web page action its type and clone. Its stored fields are a reserved slot followed by
 * Url and Target, and its execute does nothing.
 */
#include "actions/CHXActionOpenWebpage.h"

#include "format/IVeskFieldVisitor.h"
#include "format/veskTypeCodes.h"

using namespace irr;

s32 CHXActionOpenWebpage::getType() const
{
	return EHAT_OPEN_WEBPAGE;
}

IHXAction* CHXActionOpenWebpage::clone() const
{
	return copiedInto(new CHXActionOpenWebpage());
}

void CHXActionOpenWebpage::visitStoredFields(IVeskFieldVisitor& fields)
{
	fields.reserved("Reserved");
	fields.text(SVeskField("Url", "URL"), Url);
	fields.text(SVeskField("Target", "Target"), Target);
}
