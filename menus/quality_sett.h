#pragma once
// A bare list of graphics quality levels: the chosen one is saved, applied to the engine and shown
// red among white labels. It leaves the cameras' distances alone (the options panel does those).
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/graphics.h"

namespace hs {

class QualitySett : public Component {
    HS_COMPONENT(QualitySett, Component)
  public:
    static constexpr int kDefault = 2;
    std::vector<Handle<Text>> textsQuality;  // one per level, in level order
    int32_t qualityIndex = 0;

    static void describe(ClassBuilder<QualitySett>& c);
    void start() override;
    void QualityChange(int qualityIndex);
    void falseColor();
};

/// Colours every label white and the one at `selected` red (components above 1 show at full).
void markSelectedLabel(const std::vector<Handle<Text>>& labels, int selected);

}  // namespace hs
