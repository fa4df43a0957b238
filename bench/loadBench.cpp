// Loading a large document with the program's loader against what a stock engine program
// spends on the same scene, program and stock runs in turns, with the null driver. Prints the
// median of each side and program / stock.
//
//   helixpane-bench-load [--runs=N] [--nodes=N] [benchmark options]
//
// The document (LOAD_BENCH_DEFAULT_NODES mesh nodes unless --nodes says otherwise) is written
// by the program's writer to a temporary file first; the operating system then has it cached,
// so both sides read from memory.
#include "CAlternatingRunsReporter.h"
#include "CLoadBenchDocument.h"
#include "alternatingRuns.h"
#include "benchOptions.h"
#include "stockSceneLoading.h"

#include "document/CVeskDocument.h"
#include "render/veskMaterialRenderers.h"
#include "scene/CVeskScene.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cstdio>
#include <string>

using namespace irr;

namespace
{

//! Runs per side unless --runs says otherwise.
const u32 DEFAULT_RUNS = 7;

//! What a loaded scene holds below its root.
struct SSceneTally
{
	SSceneTally() : MeshNodes(0), Vertices(0), Indices(0), TexturedBuffers(0) {}

	u32 MeshNodes;
	u32 Vertices;
	u32 Indices;
	u32 TexturedBuffers;
};

SSceneTally tallyMeshNodes(scene::ISceneManager* sceneManager)
{
	SSceneTally tally;
	if (!sceneManager)
		return tally;
	const core::list<scene::ISceneNode*>& children = sceneManager->getRootSceneNode()->getChildren();
	for (core::list<scene::ISceneNode*>::ConstIterator it = children.begin(); it != children.end(); ++it)
	{
		scene::IMeshSceneNode* meshNode = dynamic_cast<scene::IMeshSceneNode*>(*it);
		if (!meshNode)
			continue;
		scene::IMesh* mesh = meshNode->getMesh();
		++tally.MeshNodes;
		for (u32 i = 0; mesh && i < mesh->getMeshBufferCount(); ++i)
		{
			scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
			tally.Vertices += buffer->getVertexCount();
			tally.Indices += buffer->getIndexCount();
			if (buffer->getMaterial().getTexture(0))
				++tally.TexturedBuffers;
		}
	}
	return tally;
}

//! A run that did not build the whole scene measured something else: it fails.
void checkScene(benchmark::State& state, scene::ISceneManager* sceneManager, const CLoadBenchDocument& source)
{
	const SSceneTally tally = tallyMeshNodes(sceneManager);
	const u32 nodes = u32(source.getNodes().size());
	if (tally.MeshNodes != nodes || tally.Vertices != source.getVertexCount() || tally.Indices != source.getIndexCount()
		|| tally.TexturedBuffers != nodes)
	{
		const std::string found = std::to_string(tally.MeshNodes) + " mesh nodes, " + std::to_string(tally.Vertices)
			+ " vertices, " + std::to_string(tally.Indices) + " indices, " + std::to_string(tally.TexturedBuffers)
			+ " textured buffers";
		state.SkipWithError(("the scene is incomplete: " + found).c_str());
	}
	state.counters["nodes"] = tally.MeshNodes;
}

void loadWithProgram(benchmark::State& state, IrrlichtDevice* device, const CLoadBenchDocument& source)
{
	CVeskDocument* document = 0;
	s32 result = CVeskDocument::LOAD_NO_FILE;
	for (auto _ : state)
	{
		// As the player reads the document in its own executable: the engine's read file of
		// the whole file, and over it a limited read file named "archive".
		io::IReadFile* file = io::createReadFile(source.getPath().c_str());
		io::IReadFile* archive = file ? io::createLimitReadFile("archive", file, 0, file->getSize()) : 0;
		document = new CVeskDocument(device);
		result = document->load(archive);
		if (archive)
			archive->drop();
		if (file)
			file->drop();
	}
	CVeskScene* scene = result == CVeskDocument::LOAD_OK ? document->getStartScene() : 0;
	checkScene(state, scene ? scene->getSceneManager() : 0, source);
	if (document)
		document->drop();
	device->getVideoDriver()->removeAllTextures();
}

void loadWithStock(benchmark::State& state, IrrlichtDevice* device, const CLoadBenchDocument& source)
{
	scene::ISceneManager* sceneManager = 0;
	for (auto _ : state)
		sceneManager = loadWithStockEngine(device, source);
	checkScene(state, sceneManager, source);
	if (sceneManager)
		sceneManager->drop();
	device->getVideoDriver()->removeAllTextures();
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	u32 nodes = LOAD_BENCH_DEFAULT_NODES;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs,
			[&nodes](int& count, char** arguments) { return takeNumberOption(count, arguments, "--nodes=", 1, 1000000, nodes); }))
		return 1;

	SIrrlichtCreationParameters parameters;
	parameters.DriverType = video::EDT_NULL;
	parameters.LoggingLevel = ELL_ERROR;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (!device)
	{
		std::fprintf(stderr, "no null device\n");
		return 1;
	}
	// As the player does right after making its device.
	installVeskMaterialRenderers(device);

	int status = 1;
	{
		CLoadBenchDocument source;
		if (source.create(device, nodes))
		{
			std::printf("document: %zu mesh nodes, %.1f MiB of vertices and indices, %zu embedded textures, %.1f MiB\n",
				source.getNodes().size(), double(source.getMeshBytes()) / (1024 * 1024), source.getTextures().size(),
				double(source.getFileSize()) / (1024 * 1024));
			registerAlternatingRuns("load", runs,
				[device, &source](benchmark::State& state) { loadWithProgram(state, device, source); },
				[device, &source](benchmark::State& state) { loadWithStock(state, device, source); },
				[](benchmark::internal::Benchmark* run) { run->Iterations(1)->Unit(benchmark::kMillisecond); });
			CAlternatingRunsReporter reporter("at most 1.5", true);
			benchmark::RunSpecifiedBenchmarks(&reporter);
			status = reporter.hadFailures() ? 1 : 0;
		}
		benchmark::Shutdown();
	}
	device->drop();
	return status;
}
