#pragma once
// Animation state machines: named states (scene data), integer, bool and trigger parameters.
// Playing a state by name switches to it; asking for the state already playing leaves it running.
// Events at a time in a state call an operation or launch a routine of the object's components.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/assets.h"

namespace hs {

class Animator : public Component {
    HS_COMPONENT(Animator, Component)
public:
    AssetRef<AnimController> controller;
    float speed = 1.0f;
    /// Parameters are kept in the component itself, so that setting one for the first time in
    /// play takes nothing from the heap; more than this many go to a list of their own.
    static constexpr size_t kKeptParams = 8;

    static void describe(ClassBuilder<Animator>& c);
    void onEnable() override;

    /// Switches to a state (from its start) unless it is the one playing; unknown states are
    /// ignored when a controller is set.
    void play(std::string_view state);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }
    /// Normalized time in the current state (0 at its start, 1 at its end).
    float normalizedTime() const;
    bool isPlaying(std::string_view state) const { return state_ == state; }

    void setInteger(std::string_view name, int v);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    /// Advances the current state by dt seconds (the animation system calls it each frame).
    void advance(float dt);
    /// How many times a state was entered (presentation restarts motion on a change).
    uint32_t playSerial() const { return serial_; }

private:
    struct Param {
        std::string name;  // the game's names are short: kept in the string itself
        float value = 0.0f;
    };
    Param* param(std::string_view name, bool create);
    const Param* param(std::string_view name) const;
    void enter(const std::string& name);
    void fireEvents(const struct AnimState& st, float from, float to);
    /// The controller's entry for the current state, kept until the state or controller changes.
    const AnimState* currentInfo() const;

    std::string state_;
    float time_ = 0.0f;
    uint32_t serial_ = 0;
    std::array<Param, kKeptParams> params_{};
    uint32_t paramCount_ = 0;
    std::vector<Param> moreParams_;
    mutable const AnimController* infoOf_ = nullptr;
    mutable uint32_t infoSerial_ = 0;
    mutable const AnimState* info_ = nullptr;
};

class AnimationSystem : public System {
public:
    void afterUpdate(World& w, float dt) override;
};

}  // namespace hs
