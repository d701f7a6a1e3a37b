#pragma once
// Draws the engine's user-interface model over the 3D view: images (sprites or colours, tints,
// horizontal, vertical and radial fills), labels with rich text, canvas-group alpha, button
// tints, sliders and drop-down lists, each canvas scaled to the screen by its scale factor.
#include <memory>
#include <vector>

#include "platform/core/status.h"
#include "platform/core/world.h"
#include "platform/services/ads_sdk.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui_rect.h"
#include "presentation/hud_fonts.h"
#include "presentation/imgui_gl.h"
#include "presentation/text_layout.h"
#include "presentation/texture_cache.h"

struct ImGuiContext;
struct ImDrawList;

namespace hs {

class HudRenderer {
  public:
    HudRenderer();
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    /// Loads the fonts and builds the GL objects (the window's context must be current).
    Status init();
    /// Draws every active canvas of the world, in sorting order, over the framebuffer.
    void draw(const World& world, int fbWidth, int fbHeight, float dt);
    /// A press (screen pixels, bottom-left origin) while a drop-down list is open: on one of its
    /// options it selects that option; elsewhere outside the list it closes it. True when the
    /// press was used so, and the engine should not see it.
    bool claimPress(const World& world, Vec2 screen);
    /// A line of text drawn in the top-left corner over everything (nullptr or "" for none).
    void setOverlay(const char* text) { overlay_ = text ? text : ""; }
    int drawCalls() const { return gl_.drawCalls(); }
    /// Lets go of the sprites' textures (loaded again when next drawn).
    void dropCaches() { textures_.clear(); }

    /// Screen rectangle of option `i` of an open drop-down list whose own rectangle is `own`.
    static Rect optionRect(const Rect& own, int i, int count, float screenHeight);

  private:
    struct SliderPart {
        const Object* part;
        const Slider* slider;
        bool fill;
    };
    struct OpenList {
        const Dropdown* dropdown;
        Rect rect;
    };
    void collect(const World& world);
    void drawObject(ImDrawList& dl, const Object& o, float alpha, float dx, float scale);
    void drawImage(ImDrawList& dl, const Image& img, const Rect& r, float alpha);
    void drawDefaultSlider(ImDrawList& dl, const Slider& s, const Rect& r, float alpha);
    void drawDropdownCaption(ImDrawList& dl, const Dropdown& d, const Rect& r, float alpha);
    void drawOpenLists(ImDrawList& dl);
    void drawAdPlaceholder(ImDrawList& dl, const AdPlaceholder& ad, int fbW, int fbH);
    void fillPolygon(ImDrawList& dl, unsigned tex, const Vec2* pts, int n, const Rect& uvRect,
                     unsigned color);
    ImVec2 toIm(Vec2 p) const { return ImVec2(p.x, fbHeight_ - p.y); }

    ImGuiContext* ctx_ = nullptr;
    HudFonts fonts_;
    ImGuiGl gl_;
    TextureCache textures_;
    std::unique_ptr<TextLayout> text_;
    std::vector<Canvas*> canvases_;
    std::vector<std::pair<const Image*, const Button*>> tints_;
    std::vector<SliderPart> sliderParts_;
    std::vector<OpenList> openLists_;
    std::string overlay_;
    unsigned atlasTex_ = 0;
    float fbHeight_ = 0.0f;
};

}  // namespace hs
