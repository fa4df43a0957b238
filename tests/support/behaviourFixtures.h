#ifndef HX_BEHAVIOUR_FIXTURES_H
#define HX_BEHAVIOUR_FIXTURES_H

// Stand-ins that let behaviour tests run without a window: a cursor that is where the test
// puts it, real time that stands still until the test moves it, a collision response that only counts jumps, and an animator that logs its calls.
#include <irrlicht.h>

#include <string>
#include <vector>

namespace hxtest
{

class CTestCursorControl : public irr::gui::ICursorControl
{
public:
	void setVisible(bool visible) override { Visible = visible; }
	bool isVisible() const override { return Visible; }
	void setPosition(const irr::core::position2d<irr::f32>& pos) override { Relative = pos; }
	void setPosition(irr::f32 x, irr::f32 y) override { Relative.set(x, y); }
	void setPosition(const irr::core::position2d<irr::s32>& pos) override { setPosition(pos.X, pos.Y); }
	void setPosition(irr::s32 x, irr::s32 y) override { Relative.set(x / 600.f, y / 600.f); }
	const irr::core::position2d<irr::s32>& getPosition() override
	{
		Absolute.set(irr::s32(Relative.X * 600.f), irr::s32(Relative.Y * 600.f));
		return Absolute;
	}
	irr::core::position2d<irr::f32> getRelativePosition() override { return Relative; }
	void setReferenceRect(irr::core::rect<irr::s32>* rect = 0) override {}

	bool Visible = true;
	irr::core::position2df Relative = irr::core::position2df(0.5f, 0.5f);
	irr::core::position2di Absolute;
};

//! Real time that stands where the test puts it, for the behaviours that count on real time.
class CTestRealTimeClock : public irr::ITimer
{
public:
	irr::u32 getRealTime() const override { return Now; }
	RealTimeDate getRealTimeAndDate() const override { return RealTimeDate(); }
	irr::u32 getTime() const override { return Now; }
	void setTime(irr::u32 time) override { Now = time; }
	void stop() override {}
	void start() override {}
	void setSpeed(irr::f32 speed = 1.0f) override {}
	irr::f32 getSpeed() const override { return 1.f; }
	bool isStopped() const override { return true; }
	void tick() override {}

	irr::u32 Now = 0;
};

//! Jumps are counted; falling is whatever the test sets. Answers the collision response's type id.
class CTestCollisionResponse : public irr::scene::ISceneNodeAnimatorCollisionResponse
{
public:
	void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override {}
	irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node, irr::scene::ISceneManager* newManager = 0) override { return 0; }
	irr::scene::ESCENE_NODE_ANIMATOR_TYPE getType() const override { return irr::scene::ESCENE_NODE_ANIMATOR_TYPE(103); }
	bool isFalling() const override { return Falling; }
	void setEllipsoidRadius(const irr::core::vector3df& radius) override {}
	irr::core::vector3df getEllipsoidRadius() const override { return irr::core::vector3df(); }
	void setGravity(const irr::core::vector3df& gravity) override {}
	irr::core::vector3df getGravity() const override { return irr::core::vector3df(); }
	void jump(irr::f32 jumpSpeed) override { Jumps.push_back(jumpSpeed); }
	void setAnimateTarget(bool enable) override {}
	bool getAnimateTarget() const override { return false; }
	void setEllipsoidTranslation(const irr::core::vector3df& translation) override {}
	irr::core::vector3df getEllipsoidTranslation() const override { return irr::core::vector3df(); }
	void setWorld(irr::scene::ITriangleSelector* newWorld) override { World = newWorld; }
	irr::scene::ITriangleSelector* getWorld() const override { return World; }
	void setTargetNode(irr::scene::ISceneNode* node) override {}
	irr::scene::ISceneNode* getTargetNode() const override { return 0; }
	bool collisionOccurred() const override { return false; }
	const irr::core::vector3df& getCollisionPoint() const override { return Nowhere; }
	const irr::core::triangle3df& getCollisionTriangle() const override { return NoTriangle; }
	const irr::core::vector3df& getCollisionResultPosition() const override { return Nowhere; }
	irr::scene::ISceneNode* getCollisionNode() const override { return 0; }
	void setCollisionCallback(irr::scene::ICollisionCallback* callback) override {}

	bool Falling = false;
	std::vector<irr::f32> Jumps;
	irr::scene::ITriangleSelector* World = 0;
	irr::core::vector3df Nowhere;
	irr::core::triangle3df NoTriangle;
};

//! Writes "name@time" (or "name:event") into a shared log; may remove itself on its first call.
class CLoggingAnimator : public irr::scene::ISceneNodeAnimator
{
public:
	CLoggingAnimator(std::vector<std::string>& log, const char* name, bool removesItself = false)
		: Log(log), Name(name), RemovesItself(removesItself) {}
	void animateNode(irr::scene::ISceneNode* node, irr::u32 timeMs) override
	{
		if (!StartTime)
			StartTime = timeMs;
		Log.push_back(Name + "@" + std::to_string(timeMs - StartTime));
		if (RemovesItself)
			node->removeAnimator(this);
	}
	irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode* node, irr::scene::ISceneManager* newManager = 0) override { return 0; }
	bool OnEvent(const irr::SEvent& event) override
	{
		Log.push_back(Name + ":" + std::to_string(int(event.EventType)));
		return Consumes;
	}

	std::vector<std::string>& Log;
	std::string Name;
	bool RemovesItself;
	bool Consumes = false;
	irr::u32 StartTime = 0;
};

inline irr::SEvent keyEvent(irr::EKEY_CODE key, bool pressed)
{
	irr::SEvent event;
	event.EventType = irr::EET_KEY_INPUT_EVENT;
	event.KeyInput.Key = key;
	event.KeyInput.PressedDown = pressed;
	event.KeyInput.Char = 0;
	event.KeyInput.Shift = false;
	event.KeyInput.Control = false;
	return event;
}

inline irr::SEvent mouseEvent(irr::EMOUSE_INPUT_EVENT kind, irr::f32 wheel = 0.f)
{
	irr::SEvent event;
	event.EventType = irr::EET_MOUSE_INPUT_EVENT;
	event.MouseInput.Event = kind;
	event.MouseInput.X = 0;
	event.MouseInput.Y = 0;
	event.MouseInput.Wheel = wheel;
	event.MouseInput.Shift = false;
	event.MouseInput.Control = false;
	event.MouseInput.ButtonStates = 0;
	return event;
}

} // end namespace hxtest

#endif
