#include "platform/render/quality_settings.h"

namespace hs {

namespace {

// The cheap levels save fill rate on phones; trees thin out before the view distance does, and
// the cheapest level draws no shadows at all.
constexpr QualityLevel kLevels[] = {
    {"Very Low", 0, 0.4f, 0},     {"Low", 0, 0.6f, 512},        {"Medium", 2, 0.8f, 1024},
    {"High", 4, 1.0f, 1024},      {"Very High", 4, 1.0f, 2048}, {"Ultra", 8, 1.0f, 2048},
};
constexpr int kDefaultLevel = 3;

int gLevel = kDefaultLevel;
int gAntiAliasing = kLevels[kDefaultLevel].antiAliasing;

}  // namespace

std::span<const QualityLevel> QualitySettings::levels() {
    return kLevels;
}

int QualitySettings::qualityLevel() {
    return gLevel;
}

void QualitySettings::setQualityLevel(int index, bool applyExpensiveChanges) {
    const int last = levelCount() - 1;
    gLevel = index < 0 ? 0 : (index > last ? last : index);
    if (applyExpensiveChanges) gAntiAliasing = current().antiAliasing;
}

int QualitySettings::antiAliasing() {
    return gAntiAliasing;
}

}  // namespace hs
