/*
 * Turns a fuzzer's bytes into the text of script argument expressions. write maps a kind letter to
 * a helper such as node, integer, number, vector, text or fileName. Each helper makes one choice
 * with Bytes.below and may call others, so one argument can use many bytes and nest calls, as
 * vector calling number three times. pick quotes a table entry. Tables returned unquoted, such as
 * HOSTILE_NUMBERS, COLOURS, KEYS and ODD_VALUES, reach the script as code.
 */
#include "fuzz/documentRun/CScriptValueWriter.h"

#include <cstdio>
#include <cstring>

using namespace irr;

namespace
{

// Quoted by pick for the 'N' kind and by node(): the four names the skeleton document gives its
// nodes, numbered names, an empty name and others.
const c8* const NODE_NAMES[] = { "camera", "crate", "panel", "post", "node 1", "node 2", "node 3", "node 4", "node 5",
	"node 6", "node 7", "node 8", "node 9", "node 10", "node 11", "node 12", "node 13", "node 14", "node 15", "route", "",
	"missing" };

// Returned without quotes, so the script reads each as a number literal, a negated one, or the
// global NaN or Infinity, never as text.
const c8* const HOSTILE_NUMBERS[] = { "NaN", "Infinity", "-Infinity", "1e308", "-1e308", "2147483647", "2147483648",
	"-2147483648", "-2147483649", "4294967295", "4294967296", "-4294967296", "65535", "65536", "-1", "-0", "0.5",
	"1e-45", "1e-300", "3.4028235e38", "3.5e38", "9007199254740993", "1e9", "-1e9", "0x7fffffff", "0xffffffff" };

const c8* const PROPERTY_NAMES[] = { "Name", "Position", "Rotation", "Scale", "Visible", "Type", "PositionAbs", "Id",
	"Collision", "OccludesLight", "Looping", "FramesPerSecond", "Animation", "AnimationBlending", "BlendTimeMs", "Width",
	"Height", "IsVertical", "Target", "UpVector", "FieldOfView_Degrees", "AspectRatio", "NearPlane", "FarPlane", "Active",
	"Color", "Radius", "CastShadows", "Direction", "IsClosedCircle", "Tightness", "TextureScale", "GrassUsesWind",
	"Details", "WaterFlowDirection.X", "WaterFlowDirection.Y", "WaveLength", "WaveHeight", "WaterColor", "Alpha",
	"ColorWhenUnderwater", "UnderWaterColor", "UnderWaterAlpha", "MaxAngleDegrees", "EmittArea", "MinLifeTime",
	"MaxLifeTime", "MaxParticles", "MinParticlesPerSecond", "MaxParticlesPerSecond", "MinStartColor", "MaxStartColor",
	"MinStartSize.X", "MinStartSize.Y", "MaxStartSize.X", "MaxStartSize.Y", "FadeOut", "FadeTime", "FadeTargetColor",
	"FadeTargetAlpha", "Gravity", "GravityAffectingTime", "GravityForce", "ChangeScale", "ScaleToX", "ScaleToY",
	"SoundFileName", "Volume", "PlayMode", "PlayAs2D", "3DRadius", "MinTimeMsInterval", "MaxTimeMsInterval",
	"Width (pixels)", "Height (pixels)", "Caption", "Image", "OnClick open website", "Website", "OnClick goto scene",
	"Scene", "OnClick execute JScript", "JScript", "Position Mode", "Pos X (pixels)", "Pos Y (pixels)", "Pos X (percent)",
	"Pos Y (percent)", "Width (percent)", "Height (percent)", "Draw Background", "Background Color", "Keep Aspect Ratio",
	"Sharp Image", "Draw Text", "Text", "Alignment", "TextColor", "Font", "OnHover Animate", "OnHover Set TextColor",
	"OnHover TextColor", "OnHover Set BackgroundColor", "OnHover BackgroundColor", "OnHover Show Image", "OnHover Image",
	"Input Mode", "Key", "CursorImage", "BackgroundColor", "Fog", "FogColor", "FogDensity", "Wind", "WindSpeed",
	"WindStrength", "Realtime Shadows", "Shadow Opacity", "Shadow DetailFactor", "Shadow Bias1", "Shadow Bias2",
	"Shadow BackfaceBias", "Bloom", "Bloom_BlurIterations", "Bloom_Treshold", "Blur", "Blur_Iterations", "Colorize",
	"Colorize_Color", "Invert", "Black and White", "LightTreshold_Treshold", "Vignette", "Vignette_Intensity",
	"Vignette_RadiusA", "Vignette_RadiusB", "", "name" };

const c8* const PROPERTY_TEXTS[] = { "absolute (pixels)", "relative (percent)", "Cursor Key Emulation",
	"Emulate specific single Key", "High", "Middle", "Low", "nothing", "random", "looping", "play_once", "top left",
	"center", "multiline", "Auto (screen resolution)", "4:3", "16:9", "2.35:1", "walk", "All", "Arial",
	"#fnt_10;Default;Arial;Normal;Normal;False", "Escape", "Space", "#sample.png", "#tone.wav", "255, 0, 0",
	"1, 2, 3", "1e39, nan, -inf", "true", "" };

const c8* const MATERIAL_NAMES[] = { "Type", "Ambient", "Diffuse", "Emissive", "Specular", "Shininess", "Param1",
	"Param2", "Texture1", "Texture2", "Texture3", "Texture4", "Wireframe", "PointCloud", "GouraudShading", "Lighting",
	"ZWriteEnable", "ZBuffer", "BackfaceCulling", "FrontfaceCulling", "FogEnable", "NormalizeNormals", "UseMipMaps",
	"AntiAliasing", "ColorMask", "ColorMaterial", "BlendOperation", "PolygonOffsetFactor", "PolygonOffsetDirection",
	"Thickness", "BilinearFilter1", "TrilinearFilter1", "AnisotropicFilter1", "TextureWrapU1", "TextureWrapV1",
	"LODBias1", "Nonexistent" };

// No entry holds '..' or starts with a slash; the only folder named is 'none' under the working
// directory, and an empty name and a dot name are among them.
const c8* const FILE_NAMES[] = { "a.txt", "b.png", "c.bmp", "d.tga", "e.jpg", "app.vesk", "shot.png", "shot.jpg", "f",
	"missing.txt", "none/inside.txt", "", ".hidden", "sound.wav" };

const c8* const EXTENSIONS[] = { ".txt", ".png", ".jpg", ".bmp", ".tga", ".vesk", ".wav", ".ogg", "" };

const c8* const TEXTURES[] = { "#sample.png", "#logo.jpg", "#helixpane", "#empty.png", "#engine.png", "#engine.jpg",
	"#palette.bmp", "#grey.tga", "b.png", "c.bmp", "d.tga", "e.jpg", "missing.png", "" };

const c8* const SOUNDS[] = { "#tone.wav", "#tone.ogg", "#song.mod", "#song.xm", "#beep.wav", "a.txt", "missing.wav",
	"" };

const c8* const SCENES[] = { "Hall", "Yard", "Level one", "Panorama", "Character", "Effects", "hall", "", "nowhere" };

const c8* const ANIMATIONS[] = { "walk", "run", "stand", "jump", "attack", "All", "all", "None", "NONE", "", "joint0" };

//! Escape is left out: it ends the run in the test mode or once a script asks for it.
const c8* const KEYS[] = { "0x26", "0x28", "0x25", "0x27", "0x57", "0x53", "0x41", "0x44", "0x20", "0x43",
	"0x56", "0x59", "0x47", "0x52", "0x46", "0x10", "0x0D", "0xFE", "0xFF" };

// Written unquoted, so each reaches a colour argument as a number expression; '0xFFFFFFFF + 1'
// adds up to one past the largest 32-bit unsigned value.
const c8* const COLOURS[] = { "0xFF00FF00", "0x80000000", "4294967295", "-1", "0", "0x7FFFFFFF", "2147483648",
	"0xFFFFFFFF + 1" };

const c8* const VARIABLES[] = { "score", "clicks", "visits", "#crate.health", "#crate.movementspeed", "#crate.damage",
	"#crate.colsmalldistance", "#camera.movementspeed", "#system.soundvolume", "#node 1.health", "#panel.x", "#.health",
	"#system.", "#", "", "Score" };

const c8* const AI_COMMANDS[] = { "moveto", "attack", "cancel", "Cancel", "", "moveTo" };

const c8* const EVENT_FUNCTIONS[] = { "kd", "ku", "md", "mu", "", "missing", "hxpInternalCallFrameEventFunctions",
	"rewalk", "print" };

//! Only the working directory itself, or folders that are not there: the scripts' files stay in it.
const c8* const WORKING_DIRECTORIES[] = { ".", "", "missing" };

const c8* const SHADERS[] = { "", "void main() { gl_Position = ftransform(); }",
	"void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }",
	"uniform mat4 mWorld; void main() { gl_Position = mWorld * gl_Vertex; }", "not a shader {" };

// Passed through quote, so the newline, backslash, quotes and high bytes become hex escapes;
// 'a\0b' would end at its zero as a C string, so text() builds that entry with its length.
const c8* const TEXTS[] = { "", "hello", "0", "-1", "1e308", "NaN", "true", "line\nbreak", "#fnt_", "$PROGRESS$",
	"%s%s%n", "a\0b", "\xe9t\xe9", "\\", "'\"" };

// Counts for 'x'.repeat in text(), so the running script is asked for a text of up to 2147483647
// characters.
const c8* const REPEATS[] = { "1000", "4096", "65536", "1048576", "2147483647" };

//! Values that are none of the kinds natives read, and some that run script code while a native reads them.
const c8* const ODD_VALUES[] = { "null", "undefined", "[]", "{}", "function () {}", "[1, 2, 3]", "new Date()",
	"Symbol('s')", "{ toString: function () { throw 'toString'; } }",
	"{ valueOf: function () { hxpRemoveSceneNode(n(1)); return 1; } }", "new vector3d(null)", "N", "V" };

// 17 significant digits print a double so that reading it back gives the same value; the values
// number() passes are small and fit the 32 bytes.
std::string decimal(double value)
{
	char text[32];
	std::snprintf(text, sizeof(text), "%.17g", value);
	return text;
}

} // end anonymous namespace

// Letters without a case, 'X' among them, fall to anything(). Several cases first spend one choice
// between a table and a general writer: for 'K', below(2) giving 1 picks a KEYS entry, written
// unquoted, and 0 an integer.
std::string CScriptValueWriter::write(c8 kind)
{
	switch (kind)
	{
	case 'n':
		return node();
	case 'c':
		return Bytes.below(2) ? "hxpGetSceneNodeFromName('camera')" : node();
	case 'N':
		return pick(NODE_NAMES);
	case 'i':
		return integer();
	case 'f':
		return number();
	case 'b':
	{
		const c8* const truths[] = { "true", "false", "0", "1", "'false'", "null" };
		return truths[Bytes.below(6)];
	}
	case 'v':
		return vector();
	case 'C':
		return Bytes.below(2) ? COLOURS[Bytes.below(sizeof(COLOURS) / sizeof(COLOURS[0]))] : integer();
	case 'p':
		return Bytes.below(16) ? pick(PROPERTY_NAMES) : text();
	case 'x':
		return propertyValue();
	case 'm':
		return pick(MATERIAL_NAMES);
	case 's':
		return text();
	case 'F':
		return quote(fileName());
	case 'T':
		return Bytes.below(4) ? pick(TEXTURES) : quote(fileName());
	case 'W':
		return pick(WORKING_DIRECTORIES);
	case 'O':
		return pick(SOUNDS);
	case 'S':
		return pick(SCENES);
	case 'A':
		return pick(ANIMATIONS);
	case 'K':
		return Bytes.below(2) ? KEYS[Bytes.below(sizeof(KEYS) / sizeof(KEYS[0]))] : integer();
	case 'V':
		return pick(VARIABLES);
	case 'E':
		return pick(EVENT_FUNCTIONS);
	case 'a':
		return pick(AI_COMMANDS);
	case 'h':
		return pick(SHADERS);
	case 'k':
		// Either null or a function literal whose hxpSetShaderConstant call sits in try and catch,
		// so an error it raises stays inside the callback.
		return Bytes.below(2) ? "null"
							  : joined({ "function () { try { hxpSetShaderConstant(", integer(), ", 'mWorld', ", number(),
									", 0, 0, 1); } catch (e) {} }" });
	default:
		return anything();
	}
}

// Choices 0 to 4 write n with a byte; the others look a node up by name or id, take the last entry
// of N, use a fixed expression that may be no node at all, or write v with a byte.
std::string CScriptValueWriter::node()
{
	switch (Bytes.below(10))
	{
	case 5:
		return "hxpGetSceneNodeFromName(" + pick(NODE_NAMES) + ")";
	case 6:
		return "hxpGetSceneNodeFromId(" + integer() + ")";
	case 7:
		return "N[N.length - 1]";
	case 8:
	{
		const c8* const others[] = { "hxpGetRootSceneNode()", "hxpGetActiveCamera()", "hxpGetCurrentNode()", "null",
			"undefined", "{}", "3", "'crate'" };
		return others[Bytes.below(8)];
	}
	case 9:
		return "v(" + std::to_string(Bytes.byte()) + ")";
	default:
		return "n(" + std::to_string(Bytes.byte()) + ")";
	}
}

// Choices 0 to 3 give 0 to 15 from the low four bits of a byte; 4 and 5 a byte minus 8, from -8 to
// 247, so byte 3 gives -5; 6 a hostile literal; 7 a v call.
std::string CScriptValueWriter::integer()
{
	switch (Bytes.below(8))
	{
	case 4:
	case 5:
		return std::to_string(s32(Bytes.byte()) - 8);
	case 6:
		return hostileNumber();
	case 7:
		return "v(" + std::to_string(Bytes.byte()) + ")";
	default:
		return std::to_string(Bytes.byte() & 15);
	}
}

// Choices 2 and 3 read a byte as signed and divide by 8, giving -16 to 15.875, so byte 0xF4 (-12)
// gives -1.5; 4 divides a signed 16-bit value by 16; 5 and 6 are hostile, 7 a v call, 0 and 1 an
// integer().
std::string CScriptValueWriter::number()
{
	switch (Bytes.below(8))
	{
	case 2:
	case 3:
		return decimal(s8(Bytes.byte()) / 8.0);
	case 4:
	{
		// The first byte is read in its own statement, since two reads in one expression come in
		// no set order: bytes 0x10 then 0xFF give 0xFF10, which is -240 as s16 and is written as
		// -15.
		const u32 low = Bytes.byte();
		return decimal(s16(u16(low | Bytes.byte() << 8)) / 16.0);
	}
	case 5:
	case 6:
		return hostileNumber();
	case 7:
		return "v(" + std::to_string(Bytes.byte()) + ")";
	default:
		return integer();
	}
}

std::string CScriptValueWriter::hostileNumber()
{
	return HOSTILE_NUMBERS[Bytes.below(sizeof(HOSTILE_NUMBERS) / sizeof(HOSTILE_NUMBERS[0]))];
}

// Choices: 0 and 7 new vector3d of three numbers, 1 a plain object with x, y and z, 2 no
// arguments, 3 null, 4 a v call, 5 an object whose x getter throws, 6 an x that removes a node
// while it is turned into a number.
std::string CScriptValueWriter::vector()
{
	switch (Bytes.below(8))
	{
	case 1:
		return joined({ "{ x: ", number(), ", y: ", number(), ", z: ", number(), " }" });
	case 2:
		return "new vector3d()";
	case 3:
		return "new vector3d(null)";
	case 4:
		return "v(" + std::to_string(Bytes.byte()) + ")";
	case 5:
		return "{ get x() { throw 'x'; }, y: 0, z: 0 }";
	case 6:
		return joined({ "{ x: { valueOf: function () { hxpRemoveSceneNode(n(", std::to_string(Bytes.byte()),
			")); return 1; } }, y: ", number(), ", z: 0 }" });
	default:
		return joined({ "new vector3d(", number(), ", ", number(), ", ", number(), ")" });
	}
}

std::string CScriptValueWriter::text()
{
	switch (Bytes.below(7))
	{
	case 1:
	{
		const std::vector<u8> characters = Bytes.take(Bytes.below(32));
		return quote(std::string(characters.begin(), characters.end()));
	}
	case 2:
	{
		// Code units beyond 8 bits, lone surrogates among them.
		std::string literal = "'";
		for (u32 i = Bytes.below(8); i > 0; --i)
		{
			char unit[8];
			const u32 high = Bytes.byte();
			std::snprintf(unit, sizeof(unit), "\\u%04x", high << 8 | Bytes.byte());
			literal += unit;
		}
		return literal + "'";
	}
	case 3:
		return "'x'.repeat(" + std::string(REPEATS[Bytes.below(sizeof(REPEATS) / sizeof(REPEATS[0]))]) + ")";
	case 4:
		return "String(v(" + std::to_string(Bytes.byte()) + "))";
	case 5:
		return number();
	default:
	{
		// Index 11 is the 'a\0b' entry; std::string with length 3 keeps the zero and the 'b' that
		// the C string would drop.
		const u32 index = Bytes.below(sizeof(TEXTS) / sizeof(TEXTS[0]));
		// One of the texts holds a zero character.
		return quote(index == 11 ? std::string("a\0b", 3) : std::string(TEXTS[index]));
	}
	}
}

std::string CScriptValueWriter::propertyValue()
{
	switch (Bytes.below(8))
	{
	case 0:
		return pick(PROPERTY_TEXTS);
	case 1:
		return vector();
	case 2:
		return write('b');
	case 3:
		return text();
	case 4:
		return anything();
	default:
		return number();
	}
}

std::string CScriptValueWriter::anything()
{
	switch (Bytes.below(8))
	{
	case 0:
		return text();
	case 1:
		return vector();
	case 2:
		return node();
	case 3:
		return ODD_VALUES[Bytes.below(sizeof(ODD_VALUES) / sizeof(ODD_VALUES[0]))];
	case 4:
		return "v(" + std::to_string(Bytes.byte()) + ")";
	default:
		return number();
	}
}

// No choice here names a parent folder: case 0 builds a name of letters, digits and '_' plus an
// extension, case 1 a 304-character name, and cases 2 and 3 an entry of FILE_NAMES.
std::string CScriptValueWriter::fileName()
{
	switch (Bytes.below(4))
	{
	case 0:
	{
		std::string name;
		// 1 + below(12) gives 1 to 12 characters; the alphabet literal holds exactly 37, so
		// below(37) never reaches its terminating zero.
		for (u32 length = 1 + Bytes.below(12); length > 0; --length)
			name += "abcdefghijklmnopqrstuvwxyz0123456789_"[Bytes.below(37)];
		return name + EXTENSIONS[Bytes.below(sizeof(EXTENSIONS) / sizeof(EXTENSIONS[0]))];
	}
	case 1:
		// Longer than a file name may be.
		return std::string(300, 'l') + ".txt";
	default:
		return FILE_NAMES[Bytes.below(sizeof(FILE_NAMES) / sizeof(FILE_NAMES[0]))];
	}
}

std::string CScriptValueWriter::joined(std::initializer_list<std::string> parts)
{
	std::string text;
	for (const std::string& part : parts)
		text += part;
	return text;
}

std::string CScriptValueWriter::pick(const c8* const* entries, u32 count)
{
	return quote(entries[Bytes.below(count)]);
}

// Letters, digits and the listed punctuation pass as they stand; every other byte becomes \x and
// two hex digits, so quotes and backslashes cannot end the literal early: it's becomes 'it\x27s'.
std::string CScriptValueWriter::quote(const std::string& text)
{
	std::string literal = "'";
	for (unsigned char c : text)
	{
		// c is tested first because strchr also finds the terminating zero, which would let a zero
		// byte through unescaped.
		const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
			|| (c && std::strchr(" _-.,:;#()%$", c));
		if (plain)
			literal += char(c);
		else
		{
			char escaped[8];
			std::snprintf(escaped, sizeof(escaped), "\\x%02x", c);
			literal += escaped;
		}
	}
	return literal + "'";
}
