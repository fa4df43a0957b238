#include "tests/support/drawingTestSupport.h"

#include "scene/CVesk2DOverlayNode.h"
#include "tests/support/testSupport.h"

#include <cstdio>

using namespace irr;

namespace hxtest
{

scene::SMeshBuffer* createSquare(f32 h, video::SColor color, video::E_MATERIAL_TYPE type)
{
	scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
	const f32 corners[4][2] = { { -h, -h }, { h, -h }, { h, h }, { -h, h } };
	for (const auto& corner : corners)
		buffer->Vertices.push_back(video::S3DVertex(corner[0], corner[1], 0, 0, 0, -1, color, 0, 0));
	const u16 indices[6] = { 0, 1, 2, 0, 2, 3 };
	for (u16 index : indices)
		buffer->Indices.push_back(index);
	buffer->Material.Lighting = false;
	buffer->Material.BackfaceCulling = false;
	buffer->Material.MaterialType = type;
	buffer->recalculateBoundingBox();
	return buffer;
}

scene::SMeshBuffer* createWaterSurface()
{
	scene::SMeshBuffer* surface = new scene::SMeshBuffer();
	const f32 corners[4][2] = { { -100, -100 }, { 100, -100 }, { 100, 100 }, { -100, 100 } };
	for (const auto& corner : corners)
		surface->Vertices.push_back(video::S3DVertex(corner[0], 0, corner[1], 0, 1, 0, video::SColor(0xFFFFFFFF), 0, 0));
	for (u16 index : { 0, 2, 1, 0, 3, 2 })
		surface->Indices.push_back(index);
	surface->recalculateBoundingBox();
	return surface;
}

scene::SMesh* createMesh(const std::vector<scene::SMeshBuffer*>& buffers)
{
	scene::SMesh* mesh = new scene::SMesh();
	for (scene::SMeshBuffer* buffer : buffers)
	{
		mesh->addMeshBuffer(buffer);
		buffer->drop();
	}
	mesh->recalculateBoundingBox();
	return mesh;
}

CVesk2DOverlayNode* addPanel(scene::ISceneManager* manager, const c8* name, s32 y, video::SColor colour)
{
	CVesk2DOverlayNode* panel = new CVesk2DOverlayNode(manager->getRootSceneNode(), manager, -1, 0, 0);
	panel->setName(name);
	panel->setPixelRect(20, y, 60, 40);
	io::IAttributes* background = manager->getFileSystem()->createEmptyAttributes();
	background->addBool("Draw Background", true);
	background->addColor("Background Color", colour);
	background->addInt("Alpha", 255);
	panel->deserializeAttributes(background);
	background->drop();
	panel->drop();
	return panel;
}

video::SColor screenshotPixel(const std::string& picture, s32 x, s32 y)
{
	TempFolder folder;
	const std::string out = folder.file("pixel.txt");
	runCommand("convert '" + picture + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y)
		+ "}.r)] %[fx:int(255*p{" + std::to_string(x) + "," + std::to_string(y) + "}.g)] %[fx:int(255*p{"
		+ std::to_string(x) + "," + std::to_string(y) + "}.b)]' info: > '" + out + "' 2>/dev/null");
	int r = -1, g = -1, b = -1;
	FILE* file = std::fopen(out.c_str(), "r");
	if (file)
	{
		if (std::fscanf(file, "%d %d %d", &r, &g, &b) != 3)
			r = g = b = -1;
		std::fclose(file);
	}
	return video::SColor(255, u32(r), u32(g), u32(b));
}

bool isRed(video::SColor c)
{
	return c.getRed() > 150 && c.getGreen() < 60 && c.getBlue() < 60;
}

bool isGreen(video::SColor c)
{
	return c.getGreen() > 150 && c.getRed() < 60 && c.getBlue() < 60;
}

bool isBlack(video::SColor c)
{
	return c.getRed() < 30 && c.getGreen() < 30 && c.getBlue() < 30;
}

} // end namespace hxtest
