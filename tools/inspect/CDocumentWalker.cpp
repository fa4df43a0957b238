/*
 * Checks a vesk document's bytes and describes them as JSON. It reads through a CVeskDeserializer,
 * opening a CVeskChunkCursor for each nested level: the document, the document chunk, scenes, the
 * node tree, node records, metadata and embedded files. Each walker gets the end offset of its
 * chunk, and every read is guarded by need or readString against that end. Only the first fault is
 * kept, as an offset and what was expected there. Most faults stop the walk by returning false up
 * the chain, but a chunk that overruns its enclosing record is reported while its contents are
 * still walked. walk clears the fault, runs the walk, and only then adds the fault to the report.
 */
#include "CDocumentWalker.h"

#include "format/CVeskChunkCursor.h"
#include "format/CVeskDeserializer.h"
#include "document/SPublishingSettings.h"
#include "format/veskChunkTags.h"
#include "format/veskTypeCodes.h"
#include "format/veskVersion.h"

#include <vector>

using namespace irr;
using nlohmann::ordered_json;

namespace
{

//! As deep as the player reads node records; deeper ones are listed as skipped.
const int MAX_NODE_DEPTH = 64;

//! A u16 tag and a u32 size.
const long CHUNK_HEADER_BYTES = 6;

// Any character outside printable ASCII is shown as '?'.
std::string versionText(u32 version)
{
	std::string text;
	for (int i = 0; i < 4; ++i)
	{
		const char c = char(veskVersionChar(version, i));
		text += (c >= 32 && c < 127) ? c : '?';
	}
	return text;
}

ordered_json vectorJson(const core::vector3df& v)
{
	return ordered_json::array({ v.X, v.Y, v.Z });
}

// "0x", eight hex digits and the terminator make 11 chars; for example, 0xFF00FF00 becomes
// "0xFF00FF00".
std::string hexColour(u32 colour)
{
	char text[11];
	snprintf(text, sizeof(text), "0x%08X", colour);
	return text;
}

// Names bits 0 to 3 joined by '+', ignoring higher bits. For example, flags 5 gives
// "texture+sound"; if none of the four bits is set, the result is "unknown".
std::string kindText(u32 flags)
{
	static const char* const names[4] = { "texture", "sound", "skinned mesh", "script" };
	std::string text;
	for (int i = 0; i < 4; ++i)
		if (flags & (1u << i))
			text += (text.empty() ? "" : "+") + std::string(names[i]);
	return text.empty() ? "unknown" : text;
}

} // end anonymous namespace

// The walker owns Reader and drops it in the destructor.
CDocumentWalker::CDocumentWalker(io::IReadFile* document)
	: Reader(new CVeskDeserializer(document, 0))
{
}

CDocumentWalker::~CDocumentWalker()
{
	Reader->drop();
}

// Later faults never replace the first. Always returns false so that callers can return its
// result.
bool CDocumentWalker::fault(long offset, const std::string& expected)
{
	if (Fault.is_null())
		Fault = { { "offset", offset }, { "expected", expected } };
	return false;
}

// Only checks that at least n bytes lie between the position and end; it reads nothing. The
// remaining count is shown as 0 once the position has passed end.
bool CDocumentWalker::need(long n, long end, const char* what)
{
	const long position = Reader->getPosition();
	if (end - position >= n)
		return true;
	return fault(position, std::string(what) + " (" + std::to_string(n) + " bytes, but only "
		+ std::to_string(end > position ? end - position : 0) + " remain before offset " + std::to_string(end) + ")");
}

// Fails if the enclosing space cannot hold a 6-byte header. A chunk whose stored size overruns the
// record is reported but returns true.
bool CDocumentWalker::checkChunk(const CVeskChunkCursor& chunk, const char* context)
{
	const long start = chunk.getChunkStart();
	const long enclosingEnd = chunk.getEnd();
	if (enclosingEnd - start < CHUNK_HEADER_BYTES)
		return fault(start, std::string("a chunk header inside ") + context + " (" + std::to_string(CHUNK_HEADER_BYTES)
			+ " bytes, but only " + std::to_string(enclosingEnd - start) + " remain before offset " + std::to_string(enclosingEnd) + ")");
	// Reported, and the contents are still shown as far as they go.
	if (chunk.isCutByRecord())
		fault(start, "chunk " + std::to_string(chunk.getTag()) + " of " + std::to_string(chunk.getStoredSize())
			+ " bytes to end by offset " + std::to_string(enclosingEnd) + ", the end of " + context);
	return true;
}

// A u32 length, then that many bytes. The length is checked against the bytes left after the
// length field, so an oversized length faults before any allocation; a length of 0 gives an empty
// string.
bool CDocumentWalker::readString(long end, const char* what, std::string& out)
{
	if (!need(4, end, what))
		return false;
	const long start = Reader->getPosition();
	const u32 length = Reader->readUInt();
	if (length > u32(end - Reader->getPosition()))
		return fault(start, std::string(what) + " of " + std::to_string(length) + " bytes to end by offset " + std::to_string(end));
	std::vector<char> text(length);
	Reader->readBytes(text.data(), length);
	out.assign(text.begin(), text.end());
	return true;
}

bool CDocumentWalker::walk(ordered_json& report)
{
	// Cleared so that the same walker can walk again.
	Fault = ordered_json();
	walkDocument(report);
	// Added only now: the walk holds references into the report, which a new member would move.
	if (!Fault.is_null())
		report["fault"] = Fault;
	return Fault.is_null();
}

bool CDocumentWalker::walkDocument(ordered_json& report)
{
	Reader->rewind();
	const long fileEnd = Reader->getFileSize();
	if (!need(12, fileEnd, "the 12-byte document header"))
		return false;
	u32 version = 0;
	if (!Reader->readHeader(version))
		return fault(0, "the magic \"vesk\"");
	report["header"] = { { "magic", "vesk" }, { "version", versionText(version) } };
	// The version follows the 4-byte magic, hence offset 4; the header is already in the report by
	// then.
	if (isVeskVersionTooNew(version))
		return fault(4, "a version not newer than 0650");

	CVeskChunkCursor chunks(Reader, fileEnd, CVeskChunkCursor::ECB_RECORD);
	if (!chunks.next())
		return need(CHUNK_HEADER_BYTES, fileEnd, "a chunk header inside the document");
	if (!checkChunk(chunks, "the document"))
		return false;
	if (chunks.getTag() != EVCT_DOCUMENT)
		return fault(chunks.getChunkStart(), "the document chunk (tag " + std::to_string(EVCT_DOCUMENT) + ")");
	if (!walkDocumentChunk(chunks.getChunkEnd(), report))
		return false;

	// Embedded files are walked wherever they appear, but from the second chunk after the document
	// chunk onward a note says such chunks are not read.
	bool embeddedReadable = true;
	while (chunks.next())
	{
		if (!checkChunk(chunks, "the document"))
			return false;
		if (chunks.getTag() == EVCT_EMBEDDED_FILES)
		{
			if (!embeddedReadable)
				report["notes"].push_back("embedded files that do not follow the document chunk directly are not read");
			if (!walkEmbeddedFiles(chunks.getChunkEnd(), report["embeddedFiles"]))
				return false;
		}
		else if (chunks.getTag() != EVCT_END_MARK)
			report["unknownChunks"].push_back(chunks.getTag());
		embeddedReadable = false;
	}
	return true;
}

bool CDocumentWalker::walkDocumentChunk(long end, ordered_json& report)
{
	// Created up front so that the report has both keys even when they stay empty.
	report["settings"] = ordered_json::object();
	report["scenes"] = ordered_json::array();
	CVeskChunkCursor chunks(Reader, end, CVeskChunkCursor::ECB_RECORD);
	while (chunks.next())
	{
		if (!checkChunk(chunks, "the document chunk"))
			return false;
		const u16 tag = chunks.getTag();
		const long chunkEnd = chunks.getChunkEnd();
		switch (tag)
		{
		case EVCT_SCENE:
		{
			ordered_json scene;
			const bool ok = walkScene(chunkEnd, scene);
			// Pushed even after a failed walk, so that the report shows what was read before the
			// fault.
			report["scenes"].push_back(scene);
			if (!ok)
				return false;
			break;
		}
		case EVCT_PUBLISHING_SETTINGS:
			if (!walkSettings(chunkEnd, report["settings"]))
				return false;
			break;
		case EVCT_SCRIPT:
		{
			std::string text;
			if (!need(4, chunkEnd, "the script record's number"))
				return false;
			// The record number is read and discarded; only the script's length is reported.
			Reader->readInt();
			if (!readString(chunkEnd, "the global script", text))
				return false;
			report["scriptLength"] = text.size();
			break;
		}
		case EVCT_START_SCENE:
			if (!need(4, chunkEnd, "the start scene index"))
				return false;
			report["startScene"] = Reader->readInt();
			break;
		default:
			report["unknownChunks"].push_back(tag);
			break;
		}
	}
	return true;
}

bool CDocumentWalker::walkSettings(long end, ordered_json& out)
{
	const long start = Reader->getPosition();
	SPublishingSettings s;
	s.readSettings(Reader);
	// readSettings reads the whole block without bounds, so the overrun is detected only
	// afterwards, by the position.
	if (Reader->getPosition() > end)
		return fault(start, "publishing settings whose fields end by offset " + std::to_string(end));
	// Groups the settings fields as they are read, converting string fields to C strings for the
	// JSON.
	out = {
		{ "kind", s.kind }, { "applicationTitle", s.applicationTitle.c_str() },
		{ "windows", { s.a0, s.a1, s.a2, s.a3, s.a4, s.a5, s.a6, s.b0, s.b1, s.b2, s.b3, s.a7.c_str(), s.a8 } },
		{ "web", { s.c0, s.c1, s.c2, s.c3, s.c4 } },
		{ "mobile", { s.d0, s.d1, s.d2, s.d3, s.d4, s.d5.c_str(), s.d6 } },
		{ "mac", { s.e0, s.e1, s.e2, s.e3, s.e4, s.e5, s.e6, s.f0, s.f1, s.f2, s.f3, s.e7 } },
		{ "loadingFlags", s.loadingFlags }, { "loadingBackground", hexColour(s.loadingBackground.color) },
		{ "loadingText", s.loadingText.c_str() }, { "loadingImage", s.loadingImage.c_str() },
		{ "identity", { s.g0, s.g1, s.g2, s.g3, s.g4 } }, { "applicationId", s.applicationId.c_str() },
		{ "g5", s.g5.c_str() }, { "applicationVersion", s.applicationVersion.c_str() },
		{ "extra", { s.h0, s.h1, s.h2, s.h3, s.h4, s.h5 } },
		{ "showFrameRate", s.showFrameRate() }, { "physics", s.physicsEnabled() }
	};
	return true;
}

bool CDocumentWalker::walkScene(long end, ordered_json& scene)
{
	if (!need(4, end, "the scene type"))
		return false;
	const s32 type = Reader->readInt();
	// Only types 0 and 1 are walked; any other type is recorded and its chunk is left unread.
	scene["kind"] = type == 0 ? "3d" : type == 1 ? "panorama" : "skipped type " + std::to_string(type);
	if (type != 0 && type != 1)
		return true;
	scene["name"] = "";
	scene["settings"] = ordered_json::object();
	CVeskChunkCursor chunks(Reader, end, CVeskChunkCursor::ECB_RECORD);
	while (chunks.next())
	{
		if (!checkChunk(chunks, "the scene chunk"))
			return false;
		const u16 tag = chunks.getTag();
		const long chunkEnd = chunks.getChunkEnd();
		if (!walkSceneChunk(type, tag, chunkEnd, scene))
			return false;
	}
	return true;
}

bool CDocumentWalker::walkSceneChunk(s32 type, u16 tag, long end, ordered_json& scene)
{
	// Taken before any member is added to scene. No path below uses settings after adding "nodes"
	// or "unknownChunks", because an insertion into the ordered object can move its members.
	ordered_json& settings = scene["settings"];
	switch (tag)
	{
	case EVCT_SCENE_NAME:
	{
		std::string name;
		if (!readString(end, "the scene name", name) || !need(4, end, "the background colour"))
			return false;
		scene["name"] = name;
		settings["backgroundColor"] = hexColour(Reader->readUInt());
		return true;
	}
	case EVCT_NODE_TREE:
	{
		scene["nodes"] = ordered_json::array();
		// Only node records are walked, at depth 0; other tags in the tree are ignored without
		// being listed.
		CVeskChunkCursor records(Reader, end, CVeskChunkCursor::ECB_RECORD);
		while (records.next())
		{
			if (!checkChunk(records, "the node tree"))
				return false;
			if (records.getTag() == EVCT_NODE)
			{
				ordered_json node;
				const bool ok = walkNodeRecord(records.getChunkEnd(), 0, node);
				scene["nodes"].push_back(node);
				if (!ok)
					return false;
			}
		}
		return true;
	}
	default:
		break;
	}
	// Panorama scenes take only these three tags besides the name and the tree; the 3D settings
	// tags are listed as unknown for them.
	if (type == 1)
	{
		switch (tag)
		{
		case EVCT_PANORAMA_PAIR:
			if (!need(8, end, "the panorama pair"))
				return false;
			settings["pair"] = { Reader->readInt(), Reader->readInt() };
			return true;
		case EVCT_PANORAMA_TRIPLE:
			// Two s32 and one 1-byte bool make 9 bytes.
			if (!need(9, end, "the panorama triple"))
				return false;
			{
				const s32 c = Reader->readInt();
				const s32 d = Reader->readInt();
				settings["triple"] = { c, d, Reader->readBool() };
			}
			return true;
		case EVCT_PANORAMA_PREVIEW:
		{
			std::string name;
			if (!readString(end, "the preview texture name", name))
				return false;
			settings["previewTexture"] = name;
			return true;
		}
		default:
			scene["unknownChunks"].push_back(tag);
			return true;
		}
	}
	switch (tag)
	{
	case EVCT_SCENE_SETTINGS_RECORD:
		// Four s32, one float and two bools make 4·4 + 4 + 2 = 22 bytes.
		if (!need(22, end, "the settings record"))
			return false;
		{
			ordered_json record = ordered_json::array();
			record.push_back(Reader->readInt());
			record.push_back(Reader->readInt());
			record.push_back(Reader->readInt());
			record.push_back(Reader->readFloat());
			record.push_back(Reader->readInt());
			record.push_back(Reader->readBool());
			record.push_back(Reader->readBool());
			settings["record"] = record;
		}
		return true;
	case EVCT_DEFAULT_CAMERA:
		// Two vectors of three floats make 24 bytes.
		if (!need(24, end, "the default camera"))
			return false;
		settings["defaultCameraPosition"] = vectorJson(Reader->readVector());
		settings["defaultCameraTarget"] = vectorJson(Reader->readVector());
		return true;
	case EVCT_GRAVITY:
		if (!need(4, end, "the gravity"))
			return false;
		settings["gravity"] = Reader->readFloat();
		return true;
	case EVCT_FOG:
		// A bool, a float and a u32 colour make 1 + 4 + 4 = 9 bytes.
		if (!need(9, end, "the fog settings"))
			return false;
		{
			const bool enabled = Reader->readBool();
			const f32 density = Reader->readFloat();
			settings["fog"] = { { "enabled", enabled }, { "density", density }, { "color", hexColour(Reader->readUInt()) } };
		}
		return true;
	case EVCT_WIND:
		if (!need(9, end, "the wind settings"))
			return false;
		{
			const bool enabled = Reader->readBool();
			const f32 speed = Reader->readFloat();
			settings["wind"] = { { "enabled", enabled }, { "speed", speed }, { "strength", Reader->readFloat() } };
		}
		return true;
	case EVCT_SHADOWS:
		// A bool and five floats make 1 + 20 = 21 bytes.
		if (!need(21, end, "the shadow settings"))
			return false;
		{
			ordered_json shadows = { { "enabled", Reader->readBool() } };
			const char* names[5] = { "bias1", "bias2", "backfaceBias", "opacity", "detailFactor" };
			for (const char* name : names)
				shadows[name] = Reader->readFloat();
			settings["shadows"] = shadows;
		}
		return true;
	case EVCT_POST_EFFECTS:
		// Six bools plus seven 4-byte fields make 6 + 28 = 34 bytes.
		if (!need(34, end, "the post-effect settings"))
			return false;
		{
			ordered_json flags = ordered_json::array();
			for (int i = 0; i < 6; ++i)
				flags.push_back(Reader->readBool());
			ordered_json effects = { { "enabled", flags } };
			effects["bloomBlurIterations"] = Reader->readInt();
			effects["bloomTreshold"] = Reader->readFloat();
			effects["blurIterations"] = Reader->readInt();
			effects["colorizeColor"] = hexColour(Reader->readUInt());
			effects["vignetteIntensity"] = Reader->readFloat();
			effects["vignetteRadiusA"] = Reader->readFloat();
			effects["vignetteRadiusB"] = Reader->readFloat();
			settings["postEffects"] = effects;
		}
		return true;
	default:
		scene["unknownChunks"].push_back(tag);
		return true;
	}
}

// Depth 0 is a top-level node, so levels 0 to 64 are walked. A deeper record gets only "skipped"
// and returns true, so the walk goes on.
bool CDocumentWalker::walkNodeRecord(long end, int depth, ordered_json& node)
{
	if (depth > MAX_NODE_DEPTH)
	{
		node["skipped"] = "nested deeper than " + std::to_string(MAX_NODE_DEPTH) + " levels";
		return true;
	}
	if (!need(8, end, "the node type code and id"))
		return false;
	char code[5];
	veskTypeCodeToText(Reader->readUInt(), code);
	node["type"] = code;
	node["id"] = Reader->readInt();
	std::string name;
	if (!readString(end, "the node name", name))
		return false;
	node["name"] = name;
	// Three vectors (36 bytes), a 1-byte bool and a u32 make 41 bytes.
	if (!need(41, end, "the node's position, rotation, scale, visibility and culling"))
		return false;
	node["position"] = vectorJson(Reader->readVector());
	node["rotation"] = vectorJson(Reader->readVector());
	node["scale"] = vectorJson(Reader->readVector());
	node["visible"] = Reader->readBool();
	node["culling"] = Reader->readUInt();
	// Materials are only counted; their contents are not read.
	node["materials"] = 0;
	node["behaviours"] = ordered_json::array();
	node["children"] = ordered_json::array();
	CVeskChunkCursor chunks(Reader, end, CVeskChunkCursor::ECB_RECORD);
	while (chunks.next())
	{
		if (!checkChunk(chunks, "the node record"))
			return false;
		const u16 tag = chunks.getTag();
		const long chunkEnd = chunks.getChunkEnd();
		switch (tag)
		{
		case EVCT_NODE:
		{
			ordered_json child;
			const bool ok = walkNodeRecord(chunkEnd, depth + 1, child);
			node["children"].push_back(child);
			if (!ok)
				return false;
			break;
		}
		case EVCT_NODE_PAYLOAD:
			// The payload's size is reported for every node. Only "unkn" nodes with at least 16
			// bytes have their first four floats shown, as an ambient colour.
			node["payloadSize"] = chunkEnd - Reader->getPosition();
			if (std::string(code) == "unkn" && chunkEnd - Reader->getPosition() >= 16)
			{
				const video::SColorf ambient = Reader->readColorf();
				node["ambientLight"] = { ambient.r, ambient.g, ambient.b, ambient.a };
			}
			break;
		case EVCT_MATERIAL:
			node["materials"] = node["materials"].get<int>() + 1;
			break;
		case EVCT_BEHAVIOUR:
			if (!need(4, chunkEnd, "the behaviour type"))
				return false;
			node["behaviours"].push_back(Reader->readInt());
			break;
		case EVCT_METADATA:
			if (!walkMetaData(chunkEnd, node["metadata"]))
				return false;
			break;
		default:
			node["unknownChunks"].push_back(tag);
			break;
		}
	}
	return true;
}

// Only each entry's type is recorded; chunks with other tags are ignored without being listed.
bool CDocumentWalker::walkMetaData(long end, ordered_json& entryTypes)
{
	// A second metadata chunk of a record is shown too, though the player ignores it.
	if (!entryTypes.is_array())
		entryTypes = ordered_json::array();
	CVeskChunkCursor chunks(Reader, end, CVeskChunkCursor::ECB_RECORD);
	while (chunks.next())
	{
		if (!checkChunk(chunks, "the metadata"))
			return false;
		const u16 tag = chunks.getTag();
		const long chunkEnd = chunks.getChunkEnd();
		if (tag == EVCT_METADATA_ENTRY)
		{
			if (!need(4, chunkEnd, "the metadata entry's type"))
				return false;
			entryTypes.push_back(Reader->readInt());
		}
	}
	return true;
}

// Each entry holds u32 flags, a string name and a u32 size. The file's bytes are not read; the
// size is only checked against what is left of the entry.
bool CDocumentWalker::walkEmbeddedFiles(long end, ordered_json& files)
{
	if (!files.is_array())
		files = ordered_json::array();
	CVeskChunkCursor chunks(Reader, end, CVeskChunkCursor::ECB_RECORD);
	while (chunks.next())
	{
		if (!checkChunk(chunks, "the embedded files"))
			return false;
		const u16 tag = chunks.getTag();
		const long chunkEnd = chunks.getChunkEnd();
		if (tag == EVCT_EMBEDDED_FILE)
		{
			if (!need(4, chunkEnd, "the embedded file's kind"))
				return false;
			const u32 flags = Reader->readUInt();
			std::string name;
			if (!readString(chunkEnd, "the embedded file's name", name) || !need(4, chunkEnd, "the embedded file's size"))
				return false;
			const long sizeAt = Reader->getPosition();
			const u32 size = Reader->readUInt();
			// Listed before the size check, so a faulty entry still appears in the report.
			files.push_back({ { "kind", kindText(flags) }, { "flags", flags }, { "name", name }, { "size", size } });
			if (size > u32(chunkEnd - Reader->getPosition()))
				return fault(sizeAt, "an embedded file of " + std::to_string(size) + " bytes to end by offset " + std::to_string(chunkEnd));
		}
	}
	return true;
}
