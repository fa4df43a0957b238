/*
 * Declares the stop-specific-sound action: an IHXAction whose only state is the file name to stop
 * and a grabbed sound engine that may be null. The attributes and the binary form both hold only
 * the name.
 */
#ifndef HX_C_HX_ACTION_STOP_SPECIFIC_SOUND_H
#define HX_C_HX_ACTION_STOP_SPECIFIC_SOUND_H

#include "actions/IHXAction.h"
#include "sound/ISoundEngine.h"

#include <irrString.h>

//! Stops every playing sound of one file.
class CHXActionStopSpecificSound : public IHXAction
{
public:
	//! Grabs the sound engine (may be null: the action then does nothing).
	explicit CHXActionStopSpecificSound(ondix::ISoundEngine* soundEngine);
	~CHXActionStopSpecificSound() override;

	irr::s32 getType() const override;
	IHXAction* clone() const override;
	void execute(irr::scene::ISceneNode* currentNode, irr::scene::ISceneManager* sceneManager) override;
	void serializeAttributes(irr::io::IAttributes* out, irr::scene::ISceneManager* sceneManager) const override;
	void deserializeAttributes(irr::io::IAttributes* in, irr::scene::ISceneManager* sceneManager) override;
	// Empty because the action names no scene node, so renumbered ids leave it unchanged.
	void replaceSceneNodeId(irr::s32 oldId, irr::s32 newId) override {}
	void writeBinary(CVeskSerializer* writer) override;
	void readBinary(CVeskDeserializer* reader) override;

	irr::core::stringc FileName;

private:
	// Held by reference count; the constructor grabs it and the destructor drops it.
	ondix::ISoundEngine* SoundEngine;
};

#endif
