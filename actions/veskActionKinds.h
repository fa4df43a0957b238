#ifndef HX_VESK_ACTION_KINDS_H
#define HX_VESK_ACTION_KINDS_H

#include <irrTypes.h>

namespace irr
{
class IrrlichtDevice;
}

class IHXAction;

//! One action class: its stored type number, its class name, and how to make it (null for a
//! class this player does not have yet; its records are skipped). The device may be null.
struct SHXActionKind
{
	irr::s32 Type;
	const irr::c8* ClassName;
	IHXAction* (*Create)(irr::IrrlichtDevice* device);
};

//! Adds a subsystem's table of action classes (count rows, kept, not copied) to those every
//! action list makes; a row of a later table stands before rows of the same type before it.
//! Called on the main thread at start-up, before documents are read.
//! The actions subsystem's own table is always there, behind every added one.
void registerActionKinds(const SHXActionKind* kinds, irr::u32 count);

//! Forgets the tables registerActionKinds added.
void forgetRegisteredActionKinds();

//! The row that makes actions of type (from the latest table that has one), or null.
const SHXActionKind* findActionKind(irr::s32 type);

#endif
