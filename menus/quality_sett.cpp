/*
 * Sends every quality choice through QualityChange, which recolours the labels, saves the level
 * and hands it to the engine; start feeds the saved level through the same path. markSelectedLabel
 * also serves the frame-rate and options panels.
 */
#include "menus/quality_sett.h"

#include "core/saved_keys.h"
#include "platform/render/quality_settings.h"
#include "platform/store/saved_state.h"

namespace hs {

namespace {
constexpr Color kWhite{255.0f, 255.0f, 255.0f, 1.0f};
constexpr Color kRed{255.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void markSelectedLabel(const std::vector<Handle<Text>>& labels, int selected) {
    // All labels turn white first, so the previous choice need not be remembered. With four
    // labels, selected 2 reddens the third, while -1 or 4 leaves them all white.
    for (const auto& t : labels)
        if (t) t->color = kWhite;
    if (selected >= 0 && static_cast<size_t>(selected) < labels.size() && labels[static_cast<size_t>(selected)])
        labels[static_cast<size_t>(selected)]->color = kRed;
}

void QualitySett::describe(ClassBuilder<QualitySett>& c) {
    c.field("textsQuality", &QualitySett::textsQuality)
        .field("qualityIndex", &QualitySett::qualityIndex)
        .op("QualityChange", &QualitySett::QualityChange)
        .op("falseColor", &QualitySett::falseColor);
}

void QualitySett::start() {
    qualityIndex = prefs().getInt(keys::kQuality, kDefault);
    // Saves the level too, so later readers find it whatever their own default.
    QualityChange(qualityIndex);
}

void QualitySett::QualityChange(int index) {
    qualityIndex = index;
    falseColor();
    markSelectedLabel(textsQuality, index);
    prefs().setInt(keys::kQuality, index);
    QualitySettings::setQualityLevel(index);
}

void QualitySett::falseColor() {
    // -1 is no label's index, so only the whitening takes effect.
    markSelectedLabel(textsQuality, -1);
}

}  // namespace hs
