#pragma once
// Pie survival's player side: the pies carried (and with them the throw button and the pie in the
// hand), the score, and the death panel's numbers with the best score kept under "surv".
#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class deathSurvManager : public Component {
    HS_COMPONENT(deathSurvManager, Component)
  public:
    static constexpr int kSceneIndex = 3;
    static constexpr int kMenuIndex = 0;

    static inline Handle<deathSurvManager> instance;
    Handle<Object> dpanel;
    Handle<Object> dscream;
    int32_t pirogCount = 0;
    Handle<Text> pirogTxt;
    Handle<Object> pirogButton;
    Handle<Object> pirogMesh;
    int32_t record = 0;
    int32_t schet = 0;
    Handle<Text> txt_Schet;
    Handle<Text> txt_curr;
    Handle<Text> txt_record;

    static void describe(ClassBuilder<deathSurvManager>& c);
    void awake() override { instance = this; }
    void start() override { pirConn(); }

    void addPirog();
    void minusPirog();
    /// The throw button and the hand pie are shown only while a pie is carried.
    void pirConn();
    /// A ghost killed by pies: only this counter and its text go up.
    void addSchet();
    /// Fills in the death panel's numbers and keeps a beaten best; shows nothing itself.
    void death();
    void restart();
    void exit();
};

/// The death panel's wiring: when the panel is shown, it asks the manager for its numbers.
class SurvDeathPanel : public Component {
    HS_COMPONENT(SurvDeathPanel, Component)
  public:
    static void describe(ClassBuilder<SurvDeathPanel>&) {}
    void onEnable() override;
};

}  // namespace hs
