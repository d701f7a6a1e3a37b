#pragma once
// The hand inventory: a count per item kind shown in the inventory bar (icon, count, frame), and
// the kind in the hand, whose model shows in the first-person view and whose frame turns red.
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class RockDrop;

class InventoryScript : public Component {
    HS_COMPONENT(InventoryScript, Component)
  public:
    static constexpr int32_t kEmptyHand = 99;
    static constexpr Color kWhite{255.0f, 255.0f, 255.0f, 1.0f};
    static constexpr Color kRed{255.0f, 0.0f, 0.0f, 1.0f};

    std::vector<int32_t> counts;
    int32_t currentIndex = kEmptyHand;
    std::vector<Handle<Image>> imgs;
    std::vector<Handle<Image>> imgsColors;
    std::vector<Handle<Text>> txts;
    std::vector<Handle<Object>> handObj;
    std::vector<Handle<Object>> hitTemplates;
    Handle<RockDrop> hit;
    Handle<Object> hitButton;
    Handle<AudioSource> audInvSelect;
    Handle<AudioSource> audUse;
    Handle<Animator> useAnim;
    static inline Handle<InventoryScript> instance;

    static void describe(ClassBuilder<InventoryScript>& c);
    void awake() override { instance = this; }
    void start() override;

    /// Adds to a kind's count, shows the bar and plays the pick-up sound (the sound source on
    /// this object); a kind outside the counts does nothing.
    void addInventory(int index, int add);
    /// Brings every slot's count and icon up to date with the counts.
    void connectInventory();
    /// Empties the hand: no hand model, every frame white. The throw button and projectile stay.
    void clearInventory();
    /// Puts a kind in the hand (whatever its count): red frame, hand model, the throw button for
    /// pies, the kind's projectile for the throw.
    void selectObjectHand(int index);
    void useSound();

    /// Whether a kind is one of the three baked pies, the ones that can be thrown.
    static bool isPie(int kind) { return kind >= 1 && kind <= 3; }
};

}  // namespace hs
