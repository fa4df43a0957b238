// CPU time of a frame of 100 text overlays whose texts change every frame (scores): drawn in the
// fonts their descriptions ask for against the same overlays in the engine's built-in bitmap
// font, runs in turns. Prints the median of each side and fonts / built-in; a run that
// rasterised a glyph after its warm-up frames fails.
//
//   helixpane-bench-fonts [--runs=N] [benchmark options]
//
// The null driver measures the layout and the glyph lookups; the OpenGL driver (only when a
// display is there) adds the drawing at a small window.
#include "alternatingRuns.h"
#include "benchDevices.h"

#include "document/veskSceneManagers.h"
#include "fonts/CVeskFreeTypeFont.h"
#include "fonts/veskFonts.h"
#include "render/CVeskSceneManagerExtension.h"
#include "render/veskSceneManager.h"
#include "scene/CVesk2DOverlayNode.h"

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <string>

using namespace irr;

namespace
{

const u32 DEFAULT_RUNS = 7;
const u32 OVERLAYS = 100;
const u32 COLUMNS = 4;
const u32 WINDOW_WIDTH = 640;
const u32 WINDOW_HEIGHT = 400;
const u32 WARM_UP_FRAMES = 30;
const c8* const DESCRIPTIONS[] = { "#fnt_10;Default;Arial;Normal;Normal;False", "#fnt_12;Default;Arial;Bold;Normal;False",
	"#fnt_11;Default;Times New Roman;Normal;Italic;False", "#fnt_9;Default;Verdana;Normal;Normal;True" };

//! OVERLAYS score panels in a scene manager of their own, each with one of DESCRIPTIONS.
class CScorePanels
{
public:
	explicit CScorePanels(IrrlichtDevice* device) : Device(device), Frame(0)
	{
		SceneManager = createVeskSceneManager(device);
		Extension = getSceneExtension(SceneManager);
		const c8* const alignments[] = { "top left", "center", "multiline", 0 };
		io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes();
		for (u32 i = 0; i < OVERLAYS; ++i)
		{
			CVesk2DOverlayNode* panel = new CVesk2DOverlayNode(SceneManager->getRootSceneNode(), SceneManager, -1,
				device->getGUIEnvironment(), 0);
			const s32 width = s32(WINDOW_WIDTH / COLUMNS);
			const s32 height = s32(WINDOW_HEIGHT * COLUMNS / OVERLAYS);
			panel->setPixelRect(s32(i % COLUMNS) * width, s32(i / COLUMNS) * height, width, height);
			attributes->clear();
			attributes->addBool("Draw Background", false);
			attributes->addBool("Draw Text", true);
			attributes->addString("Text", "0");
			attributes->addEnum("Alignment", s32(i % 3 == 2 ? 2 : i % 2), alignments);
			attributes->addString("Font", std::string(DESCRIPTIONS[i % 4]).substr(5).c_str());
			panel->deserializeAttributes(attributes);
			Panels.push_back(panel);
			panel->drop();
		}
		attributes->drop();
	}

	~CScorePanels() { SceneManager->drop(); }

	void drawFrame()
	{
		++Frame;
		for (u32 i = 0; i < Panels.size(); ++i)
			Panels[i]->setText(("Player " + std::to_string(i) + ": " + std::to_string(Frame * (i + 7) % 1000003) + " points").c_str());
		video::IVideoDriver* driver = Device->getVideoDriver();
		driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
		Extension->drawAll(Frame * 16);
		driver->endScene();
	}

	//! Glyphs the panels' fonts rasterised so far; 0 for the built-in font.
	u32 rasterisedGlyphs() const
	{
		u32 count = 0;
		for (const c8* description : DESCRIPTIONS)
			if (CVeskFreeTypeFont* font = static_cast<CVeskFreeTypeFont*>(getVeskFont(Device->getVideoDriver(), description)))
				count += font->getRasterisedGlyphCount();
		return count;
	}

	bool drawsInTheBuiltInFont() const { return Panels[0]->getFont() == Device->getGUIEnvironment()->getBuiltInFont(); }

private:
	IrrlichtDevice* Device;
	scene::ISceneManager* SceneManager;
	CVeskSceneManagerExtension* Extension;
	core::array<CVesk2DOverlayNode*> Panels;
	u32 Frame;
};

void drawFrames(benchmark::State& state, CScorePanels* panels, bool fonts)
{
	if (panels->drawsInTheBuiltInFont() == fonts)
	{
		state.SkipWithError(fonts ? "the panels draw in the built-in font" : "the panels draw in real fonts");
		return;
	}
	for (u32 i = 0; i < WARM_UP_FRAMES; ++i)
		panels->drawFrame();
	const u32 warm = panels->rasterisedGlyphs();
	for (auto _ : state)
		panels->drawFrame();
	const u32 later = panels->rasterisedGlyphs() - warm;
	state.counters["rasterised after warm-up"] = later;
	if (later)
		state.SkipWithError("glyphs were rasterised after the warm-up frames");
}

//! Both sides' panels, kept for the whole run.
core::array<CScorePanels*> Scenes;

//! The built-in side's panels are read while the driver has no fonts yet, so they keep the
//! built-in font as overlays do without fonts.
void registerFor(IrrlichtDevice* device, const char* driverName, u32 runs)
{
	CScorePanels* builtIn = new CScorePanels(device);
	installVeskFonts(device);
	CScorePanels* fonts = new CScorePanels(device);
	Scenes.push_back(builtIn);
	Scenes.push_back(fonts);
	registerAlternatingRuns(std::string(driverName) + "/" + std::to_string(OVERLAYS) + " overlays", runs,
		[fonts](benchmark::State& state) { drawFrames(state, fonts, true); },
		[builtIn](benchmark::State& state) { drawFrames(state, builtIn, false); },
		[](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMicrosecond); });
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	u32 runs = 0;
	if (!initializeBenchmarks(argc, argv, DEFAULT_RUNS, runs, OptionTaker()))
		return 1;
	return runOnNullAndOpenGL(runs, WINDOW_WIDTH, WINDOW_HEIGHT, "at most 1.5", registerFor, [] {
		for (u32 i = 0; i < Scenes.size(); ++i)
			delete Scenes[i];
		Scenes.clear();
	});
}
