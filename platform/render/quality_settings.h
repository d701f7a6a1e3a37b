#pragma once
// Graphics quality levels, process-wide: a short list of named levels from the cheapest to the
// finest, the level in use, and what presentation draws with at that level.
#include <span>

namespace hs {

struct QualityLevel {
    const char* name;
    int antiAliasing;          // multisamples per pixel of the 3D view; 0 for none
    float drawDistanceFactor;  // scales how far terrain trees are drawn
    int shadowMapSize;         // texels along each side of the sun's shadow map; 0: no shadows
};

class QualitySettings {
  public:
    /// The levels, index 0 the cheapest: Very Low, Low, Medium, High, Very High, Ultra.
    static std::span<const QualityLevel> levels();
    static int levelCount() { return static_cast<int>(levels().size()); }
    /// The level in use (High until set).
    static int qualityLevel();
    static const QualityLevel& current() { return levels()[static_cast<size_t>(qualityLevel())]; }
    /// Switches to a level, clamped to the list. Anti-aliasing is an expensive change: without
    /// `applyExpensiveChanges` it keeps its value until a call that applies them.
    static void setQualityLevel(int index, bool applyExpensiveChanges = true);
    /// Multisamples per pixel presentation draws the 3D view with now.
    static int antiAliasing();
    static float drawDistanceFactor() { return current().drawDistanceFactor; }
    static int shadowMapSize() { return current().shadowMapSize; }
};

}  // namespace hs
