/*
 * Executes a movie command through the control interface. execute asks the interface for a stream
 * by file name, passing whether the command is a play and the end list, then stops, pauses or
 * plays that stream. A started stream's texture goes onto an overlay node's image or onto one
 * material of the target node. Both action lists are reference counted: the setters, readBinary
 * and the destructor drop what they replace, and clone copies them deeply. Text attributes beyond
 * the file name and command are written and read only for a play command.
 */
#include "movie/CHXActionPlayMovie.h"
#include "actions/CHXActionHandler.h"
#include "actions/veskActionServices.h"
#include "movie/IVeskMovieStream.h"
#include "scene/CVesk2DOverlayNode.h"
#include "services/IHXControlInterface.h"
#include "format/CVeskDeserializer.h"
#include "format/CVeskSerializer.h"
#include "format/veskTypeCodes.h"

#include <IAttributes.h>
#include <ISceneNode.h>

using namespace irr;

namespace
{

// Null-terminated and in the order of E_COMMAND, so an enumeration index equals the command value.
const c8* const COMMAND_NAMES[] = { "Play", "Pause", "Stop", 0 };

void dropList(IHXActionHandler*& list)
{
	if (list)
		list->drop();
	list = 0;
}

// Grabs before dropping, so setting a list to the one already held does not free it in between.
void replaceList(IHXActionHandler*& list, IHXActionHandler* actions)
{
	if (actions)
		actions->grab();
	dropList(list);
	list = actions;
}

IHXActionHandler* cloneList(const IHXActionHandler* list)
{
	// A null list stays null in the copy.
	return list ? list->clone() : 0;
}

} // end anonymous namespace

CHXActionPlayMovie::CHXActionPlayMovie()
	: Command(EC_PLAY), MaterialIndex(0), Looped(false), ActionsOnVideoEnded(0), ActionsOnError(0)
{
}

CHXActionPlayMovie::~CHXActionPlayMovie()
{
	dropList(ActionsOnVideoEnded);
	dropList(ActionsOnError);
}

void CHXActionPlayMovie::setActionsOnVideoEnded(IHXActionHandler* actions)
{
	replaceList(ActionsOnVideoEnded, actions);
}

void CHXActionPlayMovie::setActionsOnError(IHXActionHandler* actions)
{
	replaceList(ActionsOnError, actions);
}

s32 CHXActionPlayMovie::getType() const
{
	return EHAT_PLAY_MOVIE;
}

IHXAction* CHXActionPlayMovie::clone() const
{
	CHXActionPlayMovie* copy = new CHXActionPlayMovie();
	copy->Command = Command;
	copy->Target = Target;
	copy->MaterialIndex = MaterialIndex;
	copy->Looped = Looped;
	copy->FileName = FileName;
	// The lists are cloned rather than shared, so the copy and this action each own their own
	// lists.
	copy->ActionsOnVideoEnded = cloneList(ActionsOnVideoEnded);
	copy->ActionsOnError = cloneList(ActionsOnError);
	return copy;
}

void CHXActionPlayMovie::execute(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	// The sound engine is not asked for: without a sound device a movie plays silently.
	IHXControlInterface* control = getActionControlInterface();
	if (!currentNode || !sceneManager || FileName.empty() || !control)
		return;
	const bool playing = Command == EC_PLAY;
	// The stream returned here is dropped at the end of this method.
	IVeskMovieStream* stream = control->getMovieStream(FileName.c_str(), playing, ActionsOnVideoEnded);
	if (!stream)
	{
		// Pausing or stopping a movie that does not play is nothing; one that cannot play is
		// an error the document handles.
		if (playing)
			runErrorActions(currentNode, sceneManager);
		return;
	}
	if (Command == EC_STOP)
		stream->stop();
	else if (Command == EC_PAUSE)
		stream->pause();
	else if (playing)
	{
		// A stream that exists but fails to play counts as an error, just like a missing stream.
		if (stream->play(Looped))
			show(stream->getTexture(), currentNode, sceneManager);
		else
			runErrorActions(currentNode, sceneManager);
	}
	stream->drop();
}

void CHXActionPlayMovie::show(video::ITexture* texture, scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	scene::ISceneNode* target = Target.resolve(currentNode, sceneManager);
	if (!texture || !target)
		return;
	// An overlay takes the texture as its image. Any other node gets it on texture layer 0 of
	// material MaterialIndex, and an index outside 0 to count minus 1 is ignored: with 2
	// materials, index 2 shows nothing.
	if (target->getType() == scene::ESCENE_NODE_TYPE(VESK_NODE_2D_OVERLAY))
		static_cast<CVesk2DOverlayNode*>(target)->setImage(texture);
	else if (MaterialIndex >= 0 && u32(MaterialIndex) < target->getMaterialCount())
		target->getMaterial(u32(MaterialIndex)).setTexture(0, texture);
}

void CHXActionPlayMovie::runErrorActions(scene::ISceneNode* currentNode, scene::ISceneManager* sceneManager)
{
	if (!ActionsOnError)
		return;
	// The list may remove this action's own node or scene while it runs.
	IHXActionHandler* actions = ActionsOnError;
	actions->grab();
	actions->runActions(currentNode, sceneManager);
	actions->drop();
}

void CHXActionPlayMovie::replaceSceneNodeId(s32 oldId, s32 newId)
{
	// Renumbering reaches into both lists, so nested actions keep pointing at the same nodes.
	Target.replaceSceneNodeId(oldId, newId);
	if (ActionsOnVideoEnded)
		ActionsOnVideoEnded->replaceSceneNodeId(oldId, newId);
	if (ActionsOnError)
		ActionsOnError->replaceSceneNodeId(oldId, newId);
}

void CHXActionPlayMovie::serializeAttributes(io::IAttributes* out, scene::ISceneManager* sceneManager) const
{
	out->addString("VideoFileName", FileName.c_str());
	out->addEnum("Command", Command, COMMAND_NAMES);
	// Pause and stop need only the file and command, so the other fields are not offered.
	if (Command != EC_PLAY)
		return;
	out->addBool("Looped", Looped);
	Target.serializeAttribute(out, "Play at which SceneNode", sceneManager);
	out->addInt("MaterialIndex", MaterialIndex);
	// "ActionOnVideoEnded" and "ActionOnError" are lists, edited as lists and not as attributes.
}

void CHXActionPlayMovie::deserializeAttributes(io::IAttributes* in, scene::ISceneManager* sceneManager)
{
	if (in->existsAttribute("VideoFileName"))
		FileName = in->getAttributeAsString("VideoFileName");
	if (in->existsAttribute("Command"))
	{
		const s32 command = in->getAttributeAsEnumeration("Command", COMMAND_NAMES);
		// A name outside COMMAND_NAMES gives a negative value, and the current command is kept.
		if (command >= 0)
			Command = command;
	}
	// Mirrors serializeAttributes: the other fields are read only for a play.
	if (Command != EC_PLAY)
		return;
	if (in->existsAttribute("Looped"))
		Looped = in->getAttributeAsBool("Looped");
	Target.deserializeAttribute(in, "Play at which SceneNode", sceneManager);
	if (in->existsAttribute("MaterialIndex"))
		MaterialIndex = in->getAttributeAsInt("MaterialIndex");
}

void CHXActionPlayMovie::writeBinary(CVeskSerializer* writer)
{
	// This order is the binary layout, and readBinary reads the fields in the same sequence.
	writer->writeInt(Looped ? 1 : 0);
	writer->writeInt(Command);
	writer->writeString(FileName);
	writer->writeInt(0);
	writer->writeInt(Target.NodeId);
	writer->writeBool(Target.UseCurrentNode);
	writer->writeInt(MaterialIndex);
	CHXActionHandler::writeOptional(writer, ActionsOnVideoEnded);
	CHXActionHandler::writeOptional(writer, ActionsOnError);
}

void CHXActionPlayMovie::readBinary(CVeskDeserializer* reader)
{
	// Only the lowest bit counts, so a stored 3 reads as looped.
	Looped = (reader->readInt() & 1) != 0;
	Command = reader->readInt();
	reader->readString(FileName);
	reader->readFloat();
	Target.NodeId = reader->readInt();
	Target.UseCurrentNode = reader->readBool();
	MaterialIndex = reader->readInt();
	// The old lists are dropped before the lists just read take their place.
	dropList(ActionsOnVideoEnded);
	ActionsOnVideoEnded = CHXActionHandler::readOptional(reader);
	dropList(ActionsOnError);
	ActionsOnError = CHXActionHandler::readOptional(reader);
}
