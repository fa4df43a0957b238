// Calls per second of hxpGetSceneNodeProperty(node, "Position") through the script engine's
// calling convention against a native registered directly with SpiderMonkey that does the same
// lookup (the node checked against the scene, its attributes written, "Position" found, a
// vector3d made), in the same engine, runs of both in turns. Prints the medians and API / direct.
//
//   helixpane-bench-script-calls [--runs=N] [--nodes=N] [benchmark options]
#include "CAlternatingRunsReporter.h"
#include "alternatingRuns.h"
#include "benchOptions.h"

#include "scene/veskBehaviours.h"
#include "document/veskSceneManagers.h"
#include "render/veskSceneManager.h"
#include "scene/CVeskMeshSceneNode.h"
#include "script/CSpidermonkeyScriptEngine.h"
#include "script/spidermonkeyContext.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>
#include <js/Object.h>

#include <cstdio>
#include <string>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 7;
const u32 DEFAULT_NODES = 50;
//! Calls per benchmark iteration, made by one script loop.
const s32 CALLS_PER_ITERATION = 1000;

CSpidermonkeyScriptEngine* Engine = 0;

//! The same lookup as the API function, written against SpiderMonkey without the calling
//! convention: no attribute list for the arguments, no native table.
bool directGetPosition(JSContext* context, unsigned argc, JS::Value* vp)
{
	JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
	args.rval().setBoolean(false);
	if (args.length() != 2 || !args[0].isObject() || !args[1].isString())
		return true;
	u64 serial = 0;
	if (!readSceneNodeWrapper(&args[0].toObject(), serial))
		return true;
	scene::ISceneNode* node = Engine->findWrappedNode(serial);
	if (!node || !isNodeInScene(Engine->getSceneManager(), node))
		return true;
	JS::RootedString nameString(context, args[1].toString());
	JS::UniqueChars name = JS_EncodeStringToUTF8(context, nameString);
	if (!name)
		return false;
	IrrlichtDevice* device = Engine->getDevice();
	io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes(device->getVideoDriver());
	node->serializeAttributes(attributes);
	const s32 index = attributes->findAttribute(name.get());
	const core::vector3df position = index >= 0 ? attributes->getAttributeAsVector3d(index) : core::vector3df();
	attributes->drop();
	if (index < 0)
		return true;
	JS::RootedObject global(context, JS::CurrentGlobalOrNull(context));
	JS::RootedValue constructor(context);
	if (!JS_GetProperty(context, global, "vector3d", &constructor))
		return false;
	JS::RootedValueArray<3> components(context);
	components[0].setDouble(position.X);
	components[1].setDouble(position.Y);
	components[2].setDouble(position.Z);
	JS::RootedObject vector(context);
	if (!JS::Construct(context, constructor, components, &vector))
		return false;
	args.rval().setObject(*vector);
	return true;
}

void callInLoops(benchmark::State& state, const c8* function)
{
	for (auto _ : state)
		if (!Engine->callFunction(function, CALLS_PER_ITERATION))
		{
			state.SkipWithError("the script failed");
			return;
		}
	state.SetItemsProcessed(state.iterations() * CALLS_PER_ITERATION);
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	u32 nodes = DEFAULT_NODES;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, [&nodes](int& count, char** arguments) {
			return takeNumberOption(count, arguments, "--nodes=", 1, 100000, nodes);
		}))
		return 1;

	SIrrlichtCreationParameters parameters;
	parameters.DriverType = video::EDT_NULL;
	parameters.LoggingLevel = ELL_NONE;
	IrrlichtDevice* device = createDeviceEx(parameters);
	if (!device)
	{
		std::fprintf(stderr, "no null device\n");
		return 1;
	}
	scene::ISceneManager* sceneManager = createVeskSceneManager(device);
	for (u32 i = 0; i < nodes; ++i)
	{
		CVeskMeshSceneNode* node = new CVeskMeshSceneNode(sceneManager->getRootSceneNode(), sceneManager, s32(i),
			core::vector3df(f32(i), 2.f, 3.f));
		node->setName(i + 1 == nodes ? "box" : "filler");
		node->drop();
	}
	Engine = new CSpidermonkeyScriptEngine(device, 0, true, false);
	Engine->setSceneManager(sceneManager);
	SScriptContext* script = Engine->getContext();
	JS::RootedObject global(script->Context, *script->Global);
	JS_DefineFunction(script->Context, global, "directGetPosition", &directGetPosition, 0, 0);
	Engine->executeCode("var box = hxpGetSceneNodeFromName('box');\n"
						"function callApi(n) { for (var i = 0; i < n; ++i) hxpGetSceneNodeProperty(box, 'Position'); }\n"
						"function callDirect(n) { for (var i = 0; i < n; ++i) directGetPosition(box, 'Position'); }\n");

	registerAlternatingRuns("position/" + std::to_string(nodes) + " nodes", runs,
		[](benchmark::State& state) { callInLoops(state, "callApi"); },
		[](benchmark::State& state) { callInLoops(state, "callDirect"); },
		[](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMicrosecond); });

	std::printf("program: the API function through the calling convention; stock: the direct native\n");
	CAlternatingRunsReporter reporter("at most 3", true);
	benchmark::RunSpecifiedBenchmarks(&reporter);
	benchmark::Shutdown();
	Engine->drop();
	sceneManager->drop();
	device->drop();
	return reporter.hadFailures() ? 1 : 0;
}
