// Reads documents and shows what the player made of them, to compare two builds of the player:
//   helixpane-dump-documents OUTPUT_FOLDER [DOCUMENT...]
// For each document (and the sample document with every record kind, as "sample") it writes
// OUTPUT_FOLDER/NAME.written, the document as the player writes it back, and
// OUTPUT_FOLDER/NAME.attributes, every node, behaviour and action of every scene with its
// attributes, and a line for every copy of a behaviour or an action whose bytes or attributes
// differ from its original's.
#include "actions/CHXActionCloneSceneNode.h"
#include "actions/CHXActionIf.h"
#include "actions/IHXActionHandler.h"
#include "behaviours/CVeskAnimatorOnClick.h"
#include "behaviours/CVeskAnimatorOnCollide.h"
#include "behaviours/CVeskAnimatorOnFirstFrame.h"
#include "behaviours/CVeskAnimatorOnKeyPress.h"
#include "behaviours/CVeskAnimatorOnMouseMove.h"
#include "behaviours/CVeskAnimatorTimer.h"
#include "document/CVeskDocument.h"
#include "format/IVeskSerializationSupport.h"
#include "gameai/CHXActionShoot.h"
#include "gameai/CVeskAnimatorGameAI.h"
#include "movement/veskMovementKinds.h"
#include "movie/CHXActionPlayMovie.h"
#include "movie/veskMovieKinds.h"
#include "physics/CVeskAnimatorRigidPhysicsBody.h"
#include "scene/CVeskScene.h"
#include "script/veskScriptActionKinds.h"
#include "sound/veskSoundKinds.h"
#include "tests/support/testSupport.h"
#include "tests/support/veskTestDocuments.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace irr;

namespace
{

class CDumper
{
public:
	CDumper(IrrlichtDevice* device, std::ostream& out) : Device(device), Out(out) {}

	void dumpScene(CVeskScene* scene)
	{
		scene::ISceneManager* manager = scene->getSceneManager();
		if (!manager)
			return;
		Manager = manager;
		dumpNode(manager->getRootSceneNode(), 0);
	}

private:
	std::string attributeText(const std::function<void(io::IAttributes*)>& fill)
	{
		io::IAttributes* attributes = Device->getFileSystem()->createEmptyAttributes(Device->getVideoDriver());
		fill(attributes);
		std::ostringstream text;
		for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
			text << "  " << attributes->getAttributeName(s32(i)) << " (" << s32(attributes->getAttributeType(s32(i)))
				 << ") = " << attributes->getAttributeAsString(s32(i)).c_str() << "\n";
		attributes->drop();
		return text.str();
	}

	std::vector<u8> payload(IVeskSerializationSupport* source)
	{
		return hxtest::framedPayload(source);
	}

	void dumpNode(scene::ISceneNode* node, int depth)
	{
		Out << std::string(size_t(depth) * 2, ' ') << "node type " << s32(node->getType()) << " id " << node->getID()
			<< " name '" << node->getName() << "'\n";
		Out << attributeText([node](io::IAttributes* a) { node->serializeAttributes(a); });
		for (scene::ISceneNodeAnimator* animator : node->getAnimators())
			dumpBehaviour(animator, node);
		for (scene::ISceneNode* child : node->getChildren())
			dumpNode(child, depth + 1);
	}

	void dumpBehaviour(scene::ISceneNodeAnimator* behaviour, scene::ISceneNode* node)
	{
		Out << "behaviour type " << s32(behaviour->getType()) << "\n";
		const std::string text = attributeText([behaviour](io::IAttributes* a) { behaviour->serializeAttributes(a); });
		Out << text;
		scene::ISceneNodeAnimator* copy = behaviour->createClone(node, Manager);
		if (copy)
		{
			const std::string copyText = attributeText([copy](io::IAttributes* a) { copy->serializeAttributes(a); });
			if (copyText != text)
				Out << "COPY OF BEHAVIOUR HAS OTHER ATTRIBUTES\n" << copyText;
			IVeskSerializationSupport* original = dynamic_cast<IVeskSerializationSupport*>(behaviour);
			IVeskSerializationSupport* copied = dynamic_cast<IVeskSerializationSupport*>(copy);
			if (original && copied && payload(original) != payload(copied))
				Out << "COPY OF BEHAVIOUR WRITES OTHER BYTES\n";
			copy->drop();
		}
		using namespace scene;
		if (CVeskAnimatorOnClick* b = dynamic_cast<CVeskAnimatorOnClick*>(behaviour))
			dumpList("on click", b->getActions());
		if (CVeskAnimatorOnCollide* b = dynamic_cast<CVeskAnimatorOnCollide*>(behaviour))
			dumpList("on collide", b->getActions());
		if (CVeskAnimatorOnFirstFrame* b = dynamic_cast<CVeskAnimatorOnFirstFrame*>(behaviour))
			dumpList("on first frame", b->getActions());
		if (CVeskAnimatorOnKeyPress* b = dynamic_cast<CVeskAnimatorOnKeyPress*>(behaviour))
			dumpList("on key", b->getActions());
		if (CVeskAnimatorOnMouseMove* b = dynamic_cast<CVeskAnimatorOnMouseMove*>(behaviour))
		{
			dumpList("on enter", b->getEnterActions());
			dumpList("on leave", b->getLeaveActions());
		}
		if (CVeskAnimatorTimer* b = dynamic_cast<CVeskAnimatorTimer*>(behaviour))
			dumpList("timer", b->getActions());
		if (CVeskAnimatorRigidPhysicsBody* b = dynamic_cast<CVeskAnimatorRigidPhysicsBody*>(behaviour))
			dumpList("on physics collision", b->getActions());
		if (CVeskAnimatorGameAI* b = dynamic_cast<CVeskAnimatorGameAI*>(behaviour))
			for (s32 i = 0; i < CVeskAnimatorGameAI::EAL_COUNT; ++i)
				dumpList("game AI", b->getActions(CVeskAnimatorGameAI::EActionList(i)));
	}

	void dumpList(const char* name, IHXActionHandler* list)
	{
		if (!list)
			return;
		Out << "list " << name << " {\n";
		for (s32 i = 0; i < list->getActionCount(); ++i)
			dumpAction(list->getAction(i));
		Out << "}\n";
	}

	void dumpAction(IHXAction* action)
	{
		Out << "action type " << action->getType() << "\n";
		scene::ISceneManager* manager = Manager;
		const std::string text = attributeText([action, manager](io::IAttributes* a) { action->serializeAttributes(a, manager); });
		Out << text;
		IHXAction* copy = action->clone();
		if (attributeText([copy, manager](io::IAttributes* a) { copy->serializeAttributes(a, manager); }) != text)
			Out << "COPY OF ACTION HAS OTHER ATTRIBUTES\n";
		if (payload(copy) != payload(action))
			Out << "COPY OF ACTION WRITES OTHER BYTES\n";
		copy->drop();
		if (CHXActionIf* a = dynamic_cast<CHXActionIf*>(action))
		{
			dumpList("then", a->getThenActions());
			dumpList("else", a->getElseActions());
		}
		if (CHXActionCloneSceneNode* a = dynamic_cast<CHXActionCloneSceneNode*>(action))
			dumpList("with the clone", a->getActions());
		if (CHXActionPlayMovie* a = dynamic_cast<CHXActionPlayMovie*>(action))
		{
			dumpList("movie ended", a->getActionsOnVideoEnded());
			dumpList("movie error", a->getActionsOnError());
		}
		if (CHXActionShoot* a = dynamic_cast<CHXActionShoot*>(action))
			dumpList("impact", a->getImpactActions());
	}

	IrrlichtDevice* Device;
	std::ostream& Out;
	scene::ISceneManager* Manager = 0;
};

bool writeFile(const std::string& path, const std::string& bytes)
{
	std::ofstream file(path, std::ios::binary);
	file << bytes;
	file.close();
	return bool(file);
}

bool dumpDocument(IrrlichtDevice* device, CVeskDocument* document, const std::string& base)
{
	const std::vector<u8> written = hxtest::documentFileBytes(document);
	std::ostringstream attributes;
	CDumper dumper(device, attributes);
	for (s32 i = 0; i < document->getSceneCount(); ++i)
	{
		attributes << "scene " << i << "\n";
		dumper.dumpScene(document->getScene(i));
	}
	return writeFile(base + ".written", std::string(written.begin(), written.end()))
		&& writeFile(base + ".attributes", attributes.str());
}

std::string baseName(const std::string& path)
{
	const size_t slash = path.find_last_of('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // end anonymous namespace

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: helixpane-dump-documents OUTPUT_FOLDER [DOCUMENT...]\n");
		return 2;
	}
	registerMovementActionKinds();
	registerMovieActionKinds();
	registerSoundActionKinds();
	registerScriptActionKinds();
	IrrlichtDevice* device = hxtest::createNullDevice();
	if (!device)
		return 1;
	const std::string folder = argv[1];
	int status = 0;
	CVeskDocument* sample = hxtest::createSampleDocument(device);
	if (!dumpDocument(device, sample, folder + "/sample"))
		status = 1;
	sample->drop();
	for (int i = 2; i < argc; ++i)
	{
		std::ifstream file(argv[i], std::ios::binary);
		const std::vector<u8> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
		CVeskDocument* document = 0;
		const s32 loaded = hxtest::loadDocument(device, bytes, document, 0, true);
		if (loaded != 0)
			std::fprintf(stderr, "%s: load code %d\n", argv[i], int(loaded));
		if (!dumpDocument(device, document, folder + "/" + baseName(argv[i])))
			status = 1;
		document->drop();
	}
	device->drop();
	return status;
}
