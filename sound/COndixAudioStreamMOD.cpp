#include "sound/COndixAudioStreamMOD.h"
#include "sound/CMemoryFileReader.h"
#include "sound/trackerModuleKind.h"
#include "sound/trackerModulePitch.h"
#include "sound/trackerModuleSamples.h"

#include <dumb.h>

#include <vector>

using namespace irr;

namespace ondix
{
namespace
{

void* openCallback(const char*)
{
	// Files are handed over already open.
	return 0;
}

int skipCallback(void* file, long n)
{
	if (n < 0 || n > 0x7fffffffL)
		return -1;
	return static_cast<IFileReader*>(file)->seek(s32(n), true) ? 0 : -1;
}

int getcCallback(void* file)
{
	u8 byte;
	return static_cast<IFileReader*>(file)->read(&byte, 1) == 1 ? byte : -1;
}

long getncCallback(char* buffer, long n, void* file)
{
	if (n <= 0)
		return 0;
	return static_cast<IFileReader*>(file)->read(buffer, n > 0x7fffffffL ? 0x7fffffff : s32(n));
}

void closeCallback(void*)
{
	// The stream releases the reader itself.
}

DUMBFILE_SYSTEM READER_FILE_SYSTEM = { &openCallback, &skipCallback, &getcCallback, &getncCallback, &closeCallback };

//! Modules larger than this are no music this player reads.
const s32 LARGEST_MODULE = 64 * 1024 * 1024;

//! Reads a module of the kind its signature names from the whole file, read into memory so
//! that header values the module player cannot take are mended first.
DUH* readModule(IFileReader* reader)
{
	const s32 size = reader->getSize();
	if (size <= 0 || size > LARGEST_MODULE || !reader->seek(0))
		return 0;
	std::vector<u8> bytes(static_cast<size_t>(size));
	if (reader->read(bytes.data(), size) != size)
		return 0;
	const ETrackerModuleKind kind = getTrackerModuleKind(bytes.data(), size);
	makeInitialTempoPlayable(bytes.data(), size, kind);
	makePatternRowsPlayable(bytes.data(), size, kind);
	makeSamplePitchesPlayable(bytes.data(), size, kind);
	makeSampleLengthsFit(bytes.data(), size, kind);
	CMemoryFileReader* copy = new CMemoryFileReader(bytes.data(), size, reader->getFileName(), false);
	DUMBFILE* file = dumbfile_open_ex(copy, &READER_FILE_SYSTEM);
	DUH* module = 0;
	if (file)
	{
		// By signature: the MOD reader takes an XM for an old-style MOD, and old MODs have none.
		switch (kind)
		{
		case ETMK_XM: module = dumb_read_xm_quick(file); break;
		case ETMK_S3M: module = dumb_read_s3m_quick(file); break;
		case ETMK_IT: module = dumb_read_it_quick(file); break;
		case ETMK_MOD: module = dumb_read_mod_quick(file); break;
		}
		dumbfile_close(file);
	}
	copy->drop();
	return module;
}

} // end anonymous namespace

struct COndixAudioStreamMOD::SModule
{
	DUH* Module = 0;
	DUH_SIGRENDERER* Renderer = 0;
};

COndixAudioStreamMOD::COndixAudioStreamMOD(IFileReader* reader) : Reader(reader), Module(0)
{
	Reader->grab();
	DUH* module = readModule(Reader);
	if (!module)
		return;
	Module = new SModule;
	Module->Module = module;
	dumb_it_do_initial_runthrough(module);
	startRenderer();
	if (!Module->Renderer)
	{
		unload_duh(module);
		delete Module;
		Module = 0;
		return;
	}
	// The length comes in 1/65536 s.
	const s64 frames = s64(duh_get_length(module)) * SAMPLE_RATE / 65536;
	Format.ChannelCount = 2;
	Format.SampleRate = SAMPLE_RATE;
	Format.SampleFormat = ESF_S16;
	Format.FrameCount = frames > 0x7fffffff ? 0x7fffffff : s32(frames);
}

COndixAudioStreamMOD::~COndixAudioStreamMOD()
{
	if (Module)
	{
		if (Module->Renderer)
			duh_end_sigrenderer(Module->Renderer);
		unload_duh(Module->Module);
		delete Module;
	}
	Reader->drop();
}

void COndixAudioStreamMOD::startRenderer()
{
	Module->Renderer = duh_start_sigrenderer(Module->Module, 0, 2, 0);
	DUMB_IT_SIGRENDERER* itRenderer = Module->Renderer ? duh_get_it_sigrenderer(Module->Renderer) : 0;
	if (itRenderer)
		dumb_it_set_loop_callback(itRenderer, &dumb_it_callback_terminate, 0);
}

bool COndixAudioStreamMOD::setPosition(s32 frame)
{
	if (!Module || frame > 0)
		return false;
	if (Module->Renderer)
		duh_end_sigrenderer(Module->Renderer);
	startRenderer();
	return Module->Renderer != 0;
}

s32 COndixAudioStreamMOD::readFrames(void* buffer, s32 frameCount)
{
	if (!Module || !Module->Renderer || frameCount <= 0)
		return 0;
	return s32(duh_render(Module->Renderer, 16, 0, 1.0f, 65536.0f / SAMPLE_RATE, frameCount, buffer));
}

} // end namespace ondix
