#ifndef HX_C_EXTENSION_SCRIPT_PROPERTIES_H
#define HX_C_EXTENSION_SCRIPT_PROPERTIES_H

#include "extension/SExtensionScriptProperty.h"

#include <irrArray.h>

namespace irr
{
namespace io
{
class IAttributes;
}
namespace scene
{
class ISceneManager;
}
}

class CVeskDeserializer;
class CVeskSerializer;
class IHXAction;
class IHXControlInterface;

//! The ordered properties of an extension behaviour or action, holding their textures and
//! action lists, and the script text that hands their values to an instance.
class CExtensionScriptProperties
{
public:
	CExtensionScriptProperties() {}
	~CExtensionScriptProperties();

	//! Replaces these properties with copies of other's: textures shared, action lists cloned.
	void copyFrom(const CExtensionScriptProperties& other);
	//! Appends a property; its texture is grabbed and its action list held (grabbed).
	void add(const SExtensionScriptProperty& property);
	void clear();
	irr::u32 size() const { return Properties.size(); }
	const SExtensionScriptProperty& operator[](irr::u32 index) const { return Properties[index]; }

	//! For each property: instance, the name as a quoted index, " = ", the value and "; ", so
	//! that neither a name nor a value can be anything but data. control (may be null) hands
	//! out the handles of action lists.
	irr::core::stringc makeAssignments(const irr::core::stringc& instance, IHXControlInterface* control) const;

	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId);
	//! The first action of actionType in the action-list properties, in order; or null.
	IHXAction* getActionOfType(irr::s32 actionType) const;

	//! The stored payload of a class written in script: className, a reserved 0, the property
	//! count and each property as type, name and value.
	void writePayload(CVeskSerializer* writer, const irr::core::stringc& className) const;
	void readPayload(CVeskDeserializer* reader, irr::core::stringc& className);
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const;
	//! By position: the n-th attribute gives the n-th property's value.
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager);

private:
	CExtensionScriptProperties(const CExtensionScriptProperties&) = delete;
	CExtensionScriptProperties& operator=(const CExtensionScriptProperties&) = delete;

	irr::core::array<SExtensionScriptProperty> Properties;
};

#endif
