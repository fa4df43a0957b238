/*
 * Reads documents from a read file: a 12-byte header, chunks framed by a 2-byte tag and a 4-byte
 * size, and primitives built from raw little-endian bytes. Every read goes through readBytes,
 * which zero-fills whatever the file cannot give, so damaged input yields zeros rather than
 * errors. Chunk ends and string lengths are clamped to the file size taken at construction.
 * Texture references are resolved once per stored name, and the found textures are held until the
 * reader is destroyed. Mesh references come only from the mesh cache.
 */
#include "format/CVeskDeserializer.h"

#include "format/veskByteOrder.h"
#include "format/veskImageLoading.h"

#include <IAnimatedMesh.h>
#include <IMeshCache.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IFileSystem.h>

#include <cstring>
#include <string_view>
#include <vector>

using namespace irr;

namespace
{

// The four letters "vesk" packed low byte first, as the serializer writes them.
const u32 HEADER_MAGIC = 'v' | ('e' << 8) | ('s' << 16) | ('k' << 24);

} // end anonymous namespace

CVeskDeserializer::CVeskDeserializer(io::IReadFile* file, IrrlichtDevice* device)
	: File(file), FileSize(file ? file->getSize() : 0), Device(device), Version(0), ChunkSize(0), ChunkEnd(0), ImageBytesLeft(VESK_DOCUMENT_IMAGE_BUDGET)
{
	if (File)
		File->grab();
	if (Device)
		Device->grab();
}

CVeskDeserializer::~CVeskDeserializer()
{
	// Releases the reference readTexture took for each found texture.
	for (TextureMap::value_type& found : FoundTextures)
		found.second->drop();
	if (File)
		File->drop();
	if (Device)
		Device->drop();
}

bool CVeskDeserializer::readHeader(u32& version)
{
	const u32 magic = readUInt();
	const u32 storedVersion = readUInt();
	// The third word is reserved and ignored; all 12 bytes are consumed even when the magic does
	// not match.
	readUInt();
	// Bit 0x20000000 is the lower-case bit of the fourth letter.
	if ((magic | 0x20000000) != HEADER_MAGIC)
		return false;
	Version = storedVersion;
	version = storedVersion;
	return true;
}

u16 CVeskDeserializer::readChunkHeader()
{
	u8 header[6];
	readBytes(header, 6);
	const u16 tag = u16(veskLittleEndian16(header));
	ChunkSize = veskLittleEndian32(header + 2);
	// Clamp to the file so that a damaged size cannot point outside it.
	const long end = getPosition() + long(ChunkSize);
	ChunkEnd = end > FileSize ? FileSize : end;
	return tag;
}

void CVeskDeserializer::skipChunk()
{
	seekTo(ChunkEnd);
}

void CVeskDeserializer::seekTo(long position)
{
	if (!File)
		return;
	// Clamping stops a damaged offset from carrying reads outside the file.
	if (position < 0)
		position = 0;
	if (position > FileSize)
		position = FileSize;
	File->seek(position);
}

bool CVeskDeserializer::isAtEnd() const
{
	return !File || File->getPos() >= FileSize;
}

long CVeskDeserializer::getPosition() const
{
	return File ? File->getPos() : 0;
}

long CVeskDeserializer::getFileSize() const
{
	return FileSize;
}

long CVeskDeserializer::getRemainingBytes() const
{
	const long remaining = getFileSize() - getPosition();
	return remaining > 0 ? remaining : 0;
}

void CVeskDeserializer::rewind()
{
	seekTo(0);
}

void CVeskDeserializer::stepBack()
{
	seekTo(getPosition() - 10);
}

void CVeskDeserializer::readBytes(void* buffer, u32 n)
{
	if (!n)
		return;
	s32 got = File ? File->read(buffer, n) : 0;
	if (got < 0)
		got = 0;
	// Reading 4 bytes with 1 left gives that byte followed by three zeros.
	if (u32(got) < n)
		memset(static_cast<u8*>(buffer) + got, 0, n - got);
}

u32 CVeskDeserializer::readUInt()
{
	u8 b[4];
	readBytes(b, 4);
	return veskLittleEndian32(b);
}

s32 CVeskDeserializer::readInt()
{
	return s32(readUInt());
}

u16 CVeskDeserializer::readUShort()
{
	u8 b[2];
	readBytes(b, 2);
	return u16(veskLittleEndian16(b));
}

s16 CVeskDeserializer::readShort()
{
	return s16(readUShort());
}

f32 CVeskDeserializer::readFloat()
{
	u8 b[4];
	readBytes(b, 4);
	return veskLittleEndianFloat(b);
}

bool CVeskDeserializer::readBool()
{
	return readByte() != 0;
}

s8 CVeskDeserializer::readChar()
{
	return s8(readByte());
}

u8 CVeskDeserializer::readByte()
{
	u8 b;
	readBytes(&b, 1);
	return b;
}

core::vector3df CVeskDeserializer::readVector()
{
	u8 b[12];
	readBytes(b, 12);
	return core::vector3df(veskLittleEndianFloat(b), veskLittleEndianFloat(b + 4), veskLittleEndianFloat(b + 8));
}

video::SColor CVeskDeserializer::readColor()
{
	return video::SColor(readUInt());
}

video::SColorf CVeskDeserializer::readColorf()
{
	u8 b[16];
	readBytes(b, 16);
	return video::SColorf(veskLittleEndianFloat(b), veskLittleEndianFloat(b + 4), veskLittleEndianFloat(b + 8),
		veskLittleEndianFloat(b + 12));
}

core::quaternion CVeskDeserializer::readQuaternion()
{
	u8 b[16];
	readBytes(b, 16);
	// Stored as W, X, Y, Z, the order the serializer writes; the quaternion constructor takes X,
	// Y, Z, W, hence the reordering.
	return core::quaternion(veskLittleEndianFloat(b + 4), veskLittleEndianFloat(b + 8), veskLittleEndianFloat(b + 12),
		veskLittleEndianFloat(b));
}

core::dimension2di CVeskDeserializer::readDimension()
{
	const s32 width = readInt();
	const s32 height = readInt();
	return core::dimension2di(width, height);
}

core::aabbox3df CVeskDeserializer::readBox()
{
	const core::vector3df minEdge = readVector();
	const core::vector3df maxEdge = readVector();
	return core::aabbox3df(minEdge, maxEdge);
}

const char* CVeskDeserializer::readStringBytes(char (&shortText)[256], std::vector<char>& longText, u32& length)
{
	length = 0;
	const u32 stored = readUInt();
	if (stored > MAX_STRING_LENGTH)
	{
		// No document holds such a string: step over its bytes so the chunk loops stay framed.
		seekTo(getPosition() + long(stored));
		return 0;
	}
	// Never allocate more than the file still holds.
	const long available = getRemainingBytes();
	// A stored length of 5000 with 300 bytes left reads 300 bytes.
	length = long(stored) > available ? u32(available) : stored;
	// Most strings are names: those are read without a buffer of their own.
	char* text = shortText;
	// Up to 256 bytes fit the caller's array; a length of 300 goes to longText.
	if (length > sizeof(shortText))
	{
		longText.resize(length);
		text = longText.data();
	}
	readBytes(text, length);
	return text;
}

void CVeskDeserializer::readString(core::stringc& out)
{
	char shortText[256];
	std::vector<char> longText;
	u32 length = 0;
	const char* text = readStringBytes(shortText, longText, length);
	// An overlong string leaves out as it was.
	if (!text)
		return;
	if (length == 0)
		out = "";
	else
		out = core::stringc(text, length);
}

core::stringc CVeskDeserializer::resolveFileName(const core::stringc& s, const io::path& readerFileName)
{
	if (s.size() == 0)
		return s;
	// Names starting with '#', a leading '/' or a drive letter and colon are kept as stored; a
	// one-letter name is always resolved.
	if (s.size() > 1)
	{
		if (s[0] == '#')
			return s;
		if (s.size() >= 3 && (s[0] == '/' || s[1] == ':'))
			return s;
	}
	core::stringc base(readerFileName.c_str());
	base.replace('\\', '/');
	const s32 slash = base.findLast('/');
	// A stored "tex.png" with the reader file "docs\a\doc.vesk" gives "docs/a/tex.png"; a reader
	// name without a slash leaves the stored name unchanged.
	if (slash < 0)
		return s;
	return base.subString(0, slash + 1) + s;
}

core::stringc CVeskDeserializer::readFileName()
{
	core::stringc stored;
	readString(stored);
	return resolveFileName(stored, File ? File->getFileName() : io::path());
}

video::ITexture* CVeskDeserializer::readTexture()
{
	// Most texture layers name no texture, and the rest name the same few over and over: both
	// are answered from the stored bytes, without building or resolving a name.
	char shortName[256];
	std::vector<char> longName;
	u32 length = 0;
	const char* stored = readStringBytes(shortName, longName, length);
	if (length == 0 || !Device || !Device->getVideoDriver())
		return 0;
	const std::string_view storedName(stored, length);
	// The lookup uses the stored bytes themselves, through the transparent comparator. A name that
	// failed to load is not remembered, so it is searched again the next time it appears.
	const TextureMap::const_iterator known = FoundTextures.find(storedName);
	if (known != FoundTextures.end())
		return known->second;
	const core::stringc name = resolveFileName(core::stringc(stored, length), File ? File->getFileName() : io::path());
	// Both lookups spend from the document's shared image budget.
	video::ITexture* texture = getVeskTextureNamedElsewhere(Device, name.c_str(), ImageBytesLeft);
	if (!texture)
	{
		// Drive paths written as c://dir/file: try the part from the second slash on.
		const s32 doubleSlash = name.find("//");
		if (doubleSlash < 0)
			return 0;
		const core::stringc rest = name.subString(doubleSlash + 1, name.size() - doubleSlash - 1);
		texture = getVeskTexture(Device, rest.c_str(), ImageBytesLeft);
		if (!texture)
			return 0;
	}
	// The reader keeps one reference per name and drops it in its destructor; callers get the
	// pointer without a reference of their own.
	texture->grab();
	FoundTextures.emplace(storedName, texture);
	return texture;
}

scene::IAnimatedMesh* CVeskDeserializer::readMesh()
{
	const core::stringc name = readFileName();
	if (name.size() == 0 || !Device || !Device->getSceneManager())
		return 0;
	// The mesh is looked up under the resolved name; a mesh that is not in the cache gives null.
	return Device->getSceneManager()->getMeshCache()->getMeshByName(name.c_str());
}
