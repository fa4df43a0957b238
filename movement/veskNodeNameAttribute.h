#ifndef HX_VESK_NODE_NAME_ATTRIBUTE_H
#define HX_VESK_NODE_NAME_ATTRIBUTE_H

#include <irrString.h>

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

//! Writes value as an enumeration of the names of the scene's nodes of type code (a path, a
//! camera), or as a string without a scene.
void addNodeNameAttribute(irr::io::IAttributes* out, const irr::c8* name, const irr::core::stringc& value,
	irr::scene::ISceneManager* sceneManager, irr::u32 code);

#endif
