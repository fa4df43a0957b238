/*
 * Holds the typed, named properties of a script-written behaviour or action, along with references
 * to their textures and action lists. A property travels four ways: into the document as a
 * payload, into an attribute set for editing, back out of an attribute set by position, and into
 * script text that assigns it to a script instance. Every property type is handled in each of
 * these paths. Types without a case of their own are carried as an int. clear, add and copyFrom
 * keep the references balanced: add grabs, and clear releases.
 */
#include "extension/CExtensionScriptProperties.h"

#include "actions/CHXActionHandler.h"
#include "actions/veskActionServices.h"
#include "behaviours/veskTriggerSupport.h"
#include "extension/extensionScriptText.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "services/IHXControlInterface.h"

#include <IAttributes.h>
#include <ISceneManager.h>
#include <ITexture.h>

#include <cstdlib>

using namespace irr;

namespace
{

//! The smallest stored property: its type and an empty name.
const long SMALLEST_PROPERTY_BYTES = 8;

// Script source for one value. A scene node becomes a lookup by id, and an action list becomes the
// handle control registers for it, or -1 when there is no list or no control. Any other type is
// written as its int.
core::stringc valueText(const SExtensionScriptProperty& property, IHXControlInterface* control)
{
	switch (property.Type)
	{
	case EESPT_FLOAT:
		return scriptNumber(property.FloatValue);
	case EESPT_STRING:
		return quoteScriptString(property.Text);
	case EESPT_BOOLEAN:
		return property.IntValue ? "true" : "false";
	case EESPT_VECTOR:
		return core::stringc("new vector3d(") + scriptNumber(property.Vector.X) + ", " + scriptNumber(property.Vector.Y)
			+ ", " + scriptNumber(property.Vector.Z) + ")";
	case EESPT_TEXTURE:
	{
		core::stringc name = property.Texture ? core::stringc(property.Texture->getName().getPath()) : core::stringc();
		// Backslashes in the texture path become forward slashes before the path is quoted.
		name.replace('\\', '/');
		return quoteScriptString(name);
	}
	case EESPT_SCENE_NODE:
		return core::stringc("hxpGetSceneNodeFromId(") + core::stringc(property.IntValue) + ")";
	case EESPT_ACTION_LIST:
		return core::stringc(property.Actions && control ? control->registerActionList(property.Actions) : -1);
	default:
		return core::stringc(property.IntValue);
	}
}

//! A scene-node attribute's text as an id: above 9 it is the id, empty or 1 to 9 or negative
//! mean none, and 0 from a non-empty text (a name) keeps the id there was.
s32 sceneNodeIdFromText(const core::stringc& text, s32 previous)
{
	if (text.empty())
		return -1;
	// Examples: "42" gives 42. "5" and "-3" give -1. "Cube" and "0" both parse to 0 and return
	// previous.
	const s32 value = std::atoi(text.c_str());
	if (value > 9)
		return value;
	return value == 0 ? previous : -1;
}

} // end anonymous namespace

CExtensionScriptProperties::~CExtensionScriptProperties()
{
	clear();
}

// The action-list handles are released before the lists are dropped, while the lists still exist.
void CExtensionScriptProperties::clear()
{
	// The handles scripts were given for the lists go with them: a copied behaviour registers
	// lists of its own, and a player that kept them all would grow with every copy.
	IHXControlInterface* control = getActionControlInterface();
	for (u32 i = 0; i < Properties.size(); ++i)
	{
		if (Properties[i].Texture)
			Properties[i].Texture->drop();
		if (control && Properties[i].Actions)
			control->releaseActionList(Properties[i].Actions);
		dropActionList(Properties[i].Actions);
	}
	Properties.clear();
}

// The array copy shares the pointers, so both references are taken here; clear gives them back.
void CExtensionScriptProperties::add(const SExtensionScriptProperty& property)
{
	Properties.push_back(property);
	if (property.Texture)
		property.Texture->grab();
	if (property.Actions)
		property.Actions->grab();
}

void CExtensionScriptProperties::copyFrom(const CExtensionScriptProperties& other)
{
	clear();
	for (u32 i = 0; i < other.Properties.size(); ++i)
	{
		// The copy shares the texture, which add then grabs, and gets its own clone of the list.
		SExtensionScriptProperty copy = other.Properties[i];
		copy.Actions = cloneActionList(copy.Actions);
		add(copy);
		// The clone's own reference is given up once add holds one, so the property ends up
		// holding the only reference.
		if (copy.Actions)
			copy.Actions->drop();
	}
}

// For example, a boolean named "on" that is set yields the instance, then the quoted name in
// brackets, then " = true; ". Each property appends one such statement, in order.
core::stringc CExtensionScriptProperties::makeAssignments(const core::stringc& instance, IHXControlInterface* control) const
{
	core::stringc text;
	for (u32 i = 0; i < Properties.size(); ++i)
		text += instance + "[" + quoteScriptString(Properties[i].Name) + "] = " + valueText(Properties[i], control) + "; ";
	return text;
}

// Scene-node properties that point at oldId are repointed. Action lists are searched inside, so
// actions that name the node follow it too.
void CExtensionScriptProperties::replaceSceneNodeId(s32 oldId, s32 newId)
{
	for (u32 i = 0; i < Properties.size(); ++i)
	{
		SExtensionScriptProperty& property = Properties[i];
		if (property.Type == EESPT_SCENE_NODE && property.IntValue == oldId)
			property.IntValue = newId;
		else if (property.Type == EESPT_ACTION_LIST)
			replaceListSceneNodeId(property.Actions, oldId, newId);
	}
}

IHXAction* CExtensionScriptProperties::getActionOfType(s32 actionType) const
{
	for (u32 i = 0; i < Properties.size(); ++i)
		if (Properties[i].Type == EESPT_ACTION_LIST)
			if (IHXAction* action = getListActionOfType(Properties[i].Actions, actionType))
				return action;
	return 0;
}

void CExtensionScriptProperties::writePayload(CVeskSerializer* writer, const core::stringc& className) const
{
	writer->writeString(className);
	// A reserved int; readPayload reads it and ignores it.
	writer->writeInt(0);
	writer->writeInt(s32(Properties.size()));
	for (u32 i = 0; i < Properties.size(); ++i)
	{
		const SExtensionScriptProperty& property = Properties[i];
		writer->writeInt(property.Type);
		writer->writeString(property.Name);
		// Booleans, colours, scene nodes and unknown types all go to the default branch and are
		// stored as one int.
		switch (property.Type)
		{
		case EESPT_FLOAT:
			writer->writeFloat(property.FloatValue);
			break;
		case EESPT_STRING:
			writer->writeString(property.Text);
			break;
		case EESPT_VECTOR:
			writer->writeVector(property.Vector);
			break;
		case EESPT_TEXTURE:
			writer->writeTexture(property.Texture);
			break;
		case EESPT_ACTION_LIST:
			CHXActionHandler::writeOptional(writer, property.Actions);
			break;
		default:
			writer->writeInt(property.IntValue);
		}
	}
}

void CExtensionScriptProperties::readPayload(CVeskDeserializer* reader, core::stringc& className)
{
	// Clears first, so the read properties replace the old ones instead of adding to them.
	clear();
	reader->readString(className);
	reader->readInt();
	const s32 stored = reader->readInt();
	const long fitting = reader->getRemainingBytes() / SMALLEST_PROPERTY_BYTES;
	// For example, a stored count of 1000 with 40 bytes left gives 40 / 8 = 5 properties, and a
	// negative count gives none. A corrupt count therefore cannot drive a huge loop.
	const s32 count = stored < 0 ? 0 : (long(stored) > fitting ? s32(fitting) : stored);
	for (s32 i = 0; i < count && !reader->isAtEnd(); ++i)
	{
		SExtensionScriptProperty property;
		// An unknown type reads one int, the same as writePayload wrote for it.
		property.Type = reader->readInt();
		reader->readString(property.Name);
		switch (property.Type)
		{
		case EESPT_FLOAT:
			property.FloatValue = reader->readFloat();
			break;
		case EESPT_STRING:
			reader->readString(property.Text);
			break;
		case EESPT_VECTOR:
			property.Vector = reader->readVector();
			break;
		case EESPT_TEXTURE:
			property.Texture = reader->readTexture();
			break;
		case EESPT_ACTION_LIST:
			readActionListInto(reader, property.Actions);
			break;
		default:
			property.IntValue = reader->readInt();
		}
		add(property);
		// add took its own reference of the list read.
		dropActionList(property.Actions);
	}
}

// Adds one attribute per property, in property order, because deserializeAttributes matches them
// by position.
void CExtensionScriptProperties::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	if (!out)
		return;
	for (u32 i = 0; i < Properties.size(); ++i)
	{
		const SExtensionScriptProperty& property = Properties[i];
		const c8* name = property.Name.c_str();
		switch (property.Type)
		{
		case EESPT_FLOAT:
			out->addFloat(name, property.FloatValue);
			break;
		case EESPT_STRING:
			out->addString(name, property.Text.c_str());
			break;
		case EESPT_BOOLEAN:
			out->addBool(name, property.IntValue != 0);
			break;
		case EESPT_COLOR:
			out->addColor(name, video::SColor(u32(property.IntValue)));
			break;
		case EESPT_VECTOR:
			out->addVector3d(name, property.Vector);
			break;
		case EESPT_TEXTURE:
			out->addTexture(name, property.Texture);
			break;
		case EESPT_SCENE_NODE:
		{
			// A negative id looks nothing up, so the current choice stays empty.
			scene::ISceneNode* node = sceneManager && property.IntValue >= 0 ? sceneManager->getSceneNodeFromId(property.IntValue) : 0;
			const core::stringc current = node ? core::stringc(node->getName()) : core::stringc();
			// The null-terminated choices include the current node's name, so the enum's value is
			// always one of its own choices.
			const c8* const choices[] = { "", "<select>", current.c_str(), 0 };
			out->addEnum(name, current.c_str(), choices);
			break;
		}
		case EESPT_ACTION_LIST:
			// The list is edited as a list; its place keeps the positions of the rest.
			out->addUserPointer(name, property.Actions);
			break;
		default:
			out->addInt(name, property.IntValue);
		}
	}
}

// Names and types are not read back from the attributes. Each attribute only sets the value of the
// property at the same position.
void CExtensionScriptProperties::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	if (!in)
		return;
	// Stops at the shorter of the two lists, so extra attributes are ignored and properties
	// without an attribute stay as they were.
	for (u32 i = 0; i < Properties.size() && s32(i) < s32(in->getAttributeCount()); ++i)
	{
		SExtensionScriptProperty& property = Properties[i];
		switch (property.Type)
		{
		case EESPT_FLOAT:
			property.FloatValue = in->getAttributeAsFloat(s32(i));
			break;
		case EESPT_STRING:
			property.Text = in->getAttributeAsString(s32(i));
			break;
		case EESPT_BOOLEAN:
			property.IntValue = in->getAttributeAsBool(s32(i)) ? 1 : 0;
			break;
		case EESPT_COLOR:
			property.IntValue = s32(in->getAttributeAsColor(s32(i)).color);
			break;
		case EESPT_VECTOR:
			property.Vector = in->getAttributeAsVector3d(s32(i));
			break;
		case EESPT_TEXTURE:
		{
			video::ITexture* texture = in->getAttributeAsTexture(s32(i));
			// The new texture is grabbed before the old one is dropped, so setting a property to
			// the texture it already holds cannot free it.
			if (texture)
				texture->grab();
			if (property.Texture)
				property.Texture->drop();
			property.Texture = texture;
			break;
		}
		case EESPT_SCENE_NODE:
			// The attribute holds a node name or an id as text; see sceneNodeIdFromText for how it
			// becomes an id.
			property.IntValue = sceneNodeIdFromText(in->getAttributeAsString(s32(i)), property.IntValue);
			break;
		case EESPT_ACTION_LIST:
			// A user pointer says nothing of what it points to: the list stays the one read.
			break;
		default:
			property.IntValue = in->getAttributeAsInt(s32(i));
		}
	}
}
