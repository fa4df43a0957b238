#ifndef HX_C_VESK_SOUND_NODE_FACTORY_H
#define HX_C_VESK_SOUND_NODE_FACTORY_H

#include "format/IVeskNodeKindFactory.h"
#include "sound/ISoundEngine.h"

#include <ISceneNodeFactory.h>

namespace irr
{
namespace scene
{
class ISceneManager;
}
}

//! Makes sound nodes ("f3ds") for one scene manager, which holds it as one of its node
//! factories. It grabs the sound engine (may be null) that its nodes play through.
class CVeskSoundNodeFactory : public irr::scene::ISceneNodeFactory, public IVeskNodeKindFactory
{
public:
	CVeskSoundNodeFactory(irr::scene::ISceneManager* sceneManager, ondix::ISoundEngine* soundEngine);
	~CVeskSoundNodeFactory() override;

	irr::scene::ISceneNode* addSceneNode(irr::scene::ESCENE_NODE_TYPE type, irr::scene::ISceneNode* parent = 0) override;
	irr::scene::ISceneNode* addSceneNode(const irr::c8* typeName, irr::scene::ISceneNode* parent = 0) override;
	irr::u32 getCreatableSceneNodeTypeCount() const override { return 1; }
	irr::scene::ESCENE_NODE_TYPE getCreateableSceneNodeType(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeTypeName(irr::u32 index) const override;
	const irr::c8* getCreateableSceneNodeTypeName(irr::scene::ESCENE_NODE_TYPE type) const override;

	bool knowsNodeKind(irr::u32 typeCode) const override;
	irr::scene::ISceneNode* createNodeOfKind(irr::u32 typeCode, irr::s32 id, const irr::core::vector3df& position) override;

private:
	//! Not grabbed: the manager holds the factory.
	irr::scene::ISceneManager* SceneManager;
	ondix::ISoundEngine* SoundEngine;
};

#endif
