#ifndef HX_S_EXTENSION_SCRIPT_PROPERTY_H
#define HX_S_EXTENSION_SCRIPT_PROPERTY_H

#include <irrString.h>
#include <vector3d.h>

namespace irr
{
namespace video
{
class ITexture;
}
}

class IHXActionHandler;

//! The stored type codes of extension-script properties; any other code is an integer.
enum E_EXTENSION_SCRIPT_PROPERTY_TYPE
{
	EESPT_INTEGER = 0,
	EESPT_FLOAT = 1,
	EESPT_STRING = 2,
	EESPT_BOOLEAN = 3,
	EESPT_COLOR = 5,
	EESPT_VECTOR = 6,
	EESPT_TEXTURE = 7,
	EESPT_SCENE_NODE = 8,
	EESPT_ACTION_LIST = 9
};

//! One named, typed value a document gives an instance of a script class. Only the field of
//! its type is used: IntValue holds integers, booleans (0/1), ARGB colours and node ids (−1:
//! none). The texture and the action list are held by the list that holds the property.
struct SExtensionScriptProperty
{
	irr::s32 Type = EESPT_INTEGER;
	irr::core::stringc Name;
	irr::s32 IntValue = 0;
	irr::f32 FloatValue = 0.f;
	irr::core::stringc Text;
	irr::core::vector3df Vector;
	irr::video::ITexture* Texture = 0;
	IHXActionHandler* Actions = 0;
};

#endif
