#pragma once
// The shaping table: with dough from the bowl and a filling chosen on its panel, each press
// shapes one pie (a filling item and a twelfth of the dough) onto the tray; stopping puts the
// tray in the hand for the oven, which hands the baked pies back through endBake.
#include <vector>

#include "interaction/interactive.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"

namespace hs {

class trayConnect;

class Lepka : public Interactive {
    HS_COMPONENT(Lepka, Interactive)
  public:
    static constexpr int kSausage = 1;
    static constexpr int kFillings = 3;
    static constexpr int kTrayPies = 12;
    static constexpr float kTwelfth = 0.083333336f;
    static constexpr float kDoughEmpty = 0.05f;
    static constexpr float kShapeSeconds = 1.0f;
    static constexpr float kHintSeconds = 3.0f;
    /// Filling f takes this kind plus f from the inventory...
    static constexpr int kFirstFilling = 5;
    /// ...and its baked pies are this kind plus f.
    static constexpr int kFirstPie = 1;

    bool testoTrue = false;
    bool fillingSelected = false;
    int32_t fillIndex = 0;
    int32_t pirogCount = 0;
    std::vector<Handle<Object>> pirozhki;
    std::vector<Handle<Object>> sosiski;
    Handle<hs::Animator> animPodnos;
    Handle<Object> tray;
    Handle<Object> trayHand;
    Handle<trayConnect> trConHand;
    Handle<Object> inventoryUI;
    bool givePodnos = false;
    Handle<Object> stopTrigger;
    Handle<Object> buttonStop;
    Handle<Object> podskazka;
    Handle<Object> uiMuka;
    Handle<Image> mukaHPbar;
    Handle<Object> fillingUI;
    std::vector<Handle<Text>> txt_fill;
    std::vector<Handle<Button>> buttionsFill;
    std::vector<AssetRef<Sprite>> imgfills3d;
    Handle<Image> mainImage3dfill;
    AssetRef<Sprite> emptySprite;
    static inline Handle<Lepka> instance;

    static void describe(ClassBuilder<Lepka>& c);
    void awake() override { instance = this; }
    void update() override;
    void Interact() override;

    void selectFilling(int32_t index);
    void stopLepka();
    void startBake();
    void endBake();
    /// Hides this station's hint.
    void podsnowfalse();

    Routine hintTimer();
    Routine shaping();

  private:
    void showPies();
};

}  // namespace hs
