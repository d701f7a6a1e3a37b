/*
 * A call of draw() turns the world's active canvases into Dear ImGui draw lists and hands them to
 * gl_. collect() first gathers root canvases, button tints and slider parts, then drawObject()
 * walks each canvas tree, passing alpha, sideways shift and text scale down to the children and
 * noting open drop-down lists for drawOpenLists(). World positions are pixels from the bottom left
 * until toIm() flips them with fbHeight_. claimPress() reads the world rather than the gathered
 * lists, so it needs no drawn frame. init() has to succeed before the first draw().
 */
#include "presentation/hud_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace hs {

namespace {

constexpr float kPi = 3.14159265358979f;

// Alpha is multiplied too, so two half-transparent colours give a quarter: 0.5 * 0.5 = 0.25.
Color mul(Color a, const Color& b) {
    a.r *= b.r;
    a.g *= b.g;
    a.b *= b.b;
    a.a *= b.a;
    return a;
}

// Weighs the channels by how bright they look; the weights add up to 1, so white gives 1 and pure
// blue only 0.114. Alpha plays no part.
float luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The GL texture name travels as a number inside ImGui's texture type. ImGuiGl::render() casts it
// back the same way, so the two must change together.
ImTextureID texId(unsigned tex) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex));
}

// Where the edge of the unit square around (0.5, 0.5) is in the direction of an angle.
Vec2 squareEdge(float degrees) {
    const float a = degrees * kPi / 180.0f;
    const Vec2 d(std::cos(a), std::sin(a));
    // Stretches the direction until its longer component is 0.5, which puts the point on the
    // square's border: 45 degrees gives (1, 1), 0 degrees gives (1, 0.5).
    const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2(0.5f) + d * t;
}

}  // namespace

// The per-frame lists are cleared, not freed, so after these reservations a frame allocates for
// them only when it outgrows an earlier one.
HudRenderer::HudRenderer() {
    canvases_.reserve(16);
    tints_.reserve(64);
    sliderParts_.reserve(16);
    openLists_.reserve(4);
}

// The body runs before the members are destroyed, so the ImGui context goes first and gl_ deletes
// its GL objects after it; the GL context must still be current then.
HudRenderer::~HudRenderer() {
    if (ctx_) ImGui::DestroyContext(ctx_);
}

// The order matters: faces enter the atlas before uploadFonts() bakes it, and TexID holds the
// texture's name only after that upload. text_ is made last, so an early error return leaves it
// null.
Status HudRenderer::init() {
    ctx_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the HUD keeps no window layout between runs
    io.LogFilename = nullptr;
    // Lets ImGui split a list with 16-bit indices into blocks of vertices; ImGuiGl::render()
    // honours each command's VtxOffset, which this flag promises.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.Fonts->Flags |= ImFontAtlasFlags_NoMouseCursors;
    if (Status s = fonts_.load(*io.Fonts); !s) return s;
    if (Status s = gl_.init(); !s) return s;
    gl_.uploadFonts(*io.Fonts);
    atlasTex_ = static_cast<unsigned>(reinterpret_cast<intptr_t>(io.Fonts->TexID));
    text_ = std::make_unique<TextLayout>(fonts_);
    return Status::ok();
}

// The lists hold raw pointers into the world, so they are rebuilt for each frame and must not be
// used after the world changes.
void HudRenderer::collect(const World& w) {
    canvases_.clear();
    for (Component* c : w.componentsOf(classInfoOf<Canvas>())) {
        if (!c->isActiveAndEnabled()) continue;
        // The search starts at the parent so that the canvas cannot find itself.
        const Object* p = c->object().parent();
        if (p && p->getComponentInParent<Canvas>())
            continue;  // nested canvases draw with their root
        canvases_.push_back(static_cast<Canvas*>(c));
    }
    // Stable by sorting order; an insertion sort, as std::stable_sort takes a buffer from the heap
    // and there are only a few canvases.
    for (size_t i = 1; i < canvases_.size(); ++i)
        for (size_t j = i; j > 0 && canvases_[j]->sortingOrder < canvases_[j - 1]->sortingOrder;
             --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    // The image pointer is only a key that drawImage() compares with the address of the image it
    // draws.
    tints_.clear();
    for (Component* c : w.componentsOf(classInfoOf<Button>())) {
        auto* b = static_cast<const Button*>(c);
        if (b->object().activeInHierarchy() && b->enabled() && b->targetGraphic)
            tints_.emplace_back(b->targetGraphic.get(), b);
    }
    // A slider with both parts gives two entries; one with neither gives none and is drawn by
    // drawDefaultSlider() instead.
    sliderParts_.clear();
    for (Component* c : w.componentsOf(classInfoOf<Slider>())) {
        auto* s = static_cast<const Slider*>(c);
        if (!s->object().activeInHierarchy() || !s->enabled()) continue;
        if (s->fillRect) sliderParts_.push_back({s->fillRect.get(), s, true});
        if (s->handleRect) sliderParts_.push_back({s->handleRect.get(), s, false});
    }
    openLists_.clear();
}

// The list opens below when it fits there, or when it fits on neither side. With a button from y
// 100 to 140, three options and a screen 1080 high, below would end at -20, so it opens above:
// option 0 spans 220 to 260 and option 2 spans 140 to 180. Option 0 is the top row either way.
// Drawing and hit testing both come here, so that they agree.
Rect HudRenderer::optionRect(const Rect& own, int i, int count, float screenHeight) {
    const float h = own.size().y;
    Rect r;
    r.min.x = own.min.x;
    r.max.x = own.max.x;
    if (own.min.y - h * static_cast<float>(count) >= 0.0f || own.max.y + h * count > screenHeight) {
        r.max.y = own.min.y - h * static_cast<float>(i);  // below the list's button
    } else {
        r.max.y = own.max.y + h * static_cast<float>(count - i);  // above it: no room below
    }
    r.min.y = r.max.y - h;
    return r;
}

// Draws a triangle fan around pts[0], so each other point must be visible from it in order: a
// convex outline, or a centre followed by its rim. Texture coordinates come from uvRect, the whole
// picture's rectangle, so a partly filled image is cropped rather than squeezed.
void HudRenderer::fillPolygon(ImDrawList& dl, unsigned tex, const Vec2* pts, int n,
                              const Rect& uvRect, unsigned color) {
    if (n < 3) return;
    dl.PushTextureID(texId(tex));
    const bool flat = tex == atlasTex_;
    // Untextured shapes sample the atlas's white pixel, which leaves the vertex colour as it is
    // and lets them share draw calls with text.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const Vec2 size = uvRect.size();
    dl.PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve(), which may begin a new vertex block and restart the index at 0, and
    // before PrimWriteVtx(), which advances it.
    const ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    for (int i = 0; i < n; ++i) {
        ImVec2 uv = white;
        // The vertical coordinate is flipped: the rectangle's top edge maps to 0, the picture's
        // first row. An empty uvRect keeps the white pixel's coordinates and avoids a division by
        // zero.
        if (!flat && size.x > 0.0f && size.y > 0.0f)
            uv = ImVec2((pts[i].x - uvRect.min.x) / size.x, (uvRect.max.y - pts[i].y) / size.y);
        dl.PrimWriteVtx(toIm(pts[i]), uv, color);
    }
    // Four points give the triangles 0-1-2 and 0-2-3, the (n - 2) * 3 = 6 indices reserved above.
    for (int i = 1; i + 1 < n; ++i) {
        dl.PrimWriteIdx(base);
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    dl.PopTextureID();
}

// Settles texture and colour first, then the filled shape. A sprite without a usable texture
// becomes a flat rectangle in the sprite's own colour times the image's.
void HudRenderer::drawImage(ImDrawList& dl, const Image& img, const Rect& r, float alpha) {
    Color c = img.color;
    unsigned tex = atlasTex_;
    if (const Sprite* s = img.sprite.get()) {
        const GLuint t = s->file.empty() ? 0 : textures_.get(s->file);
        if (t)
            tex = t;
        else
            c = mul(c, s->color);
    }
    // Several buttons may target one image; their tints multiply.
    for (const auto& [image, button] : tints_)
        if (image == &img) c = mul(c, button->currentTint());
    c.a *= alpha;
    if (c.a <= 0.0f) return;
    const unsigned col = packColor(c);
    const float f = img.fillMethod == Image::None ? 1.0f : img.fillAmount();
    if (f <= 0.0f) return;
    Rect q = r;
    // Origin 1 keeps the right or top edge fixed, other values the left or bottom one. A bar 200
    // wide at 0.25 with origin 1 shows its rightmost 50 pixels.
    if (img.fillMethod == Image::Horizontal) {
        const float w = r.size().x * f;
        if (img.fillOrigin == 1)
            q.min.x = r.max.x - w;
        else
            q.max.x = r.min.x + w;
    } else if (img.fillMethod == Image::Vertical) {
        const float h = r.size().y * f;
        if (img.fillOrigin == 1)
            q.min.y = r.max.y - h;
        else
            q.max.y = r.min.y + h;
    } else if (img.fillMethod == Image::Radial360 && f < 1.0f) {
        // Clockwise from the origin side (0 bottom, 1 right, 2 top, 3 left), swept in the
        // picture's own square so a wide bar fills like a round one; the fan's outer points are
        // the sweep's ends and the corners between them, so its edges lie on the rectangle.
        static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        // The mask keeps the index within the four starts. Angles grow anticlockwise, so a
        // clockwise sweep ends at a smaller angle.
        const float a0 = kStart[img.fillOrigin & 3], a1 = a0 - 360.0f * f;
        Vec2 pts[8];
        int n = 0;
        pts[n++] = Vec2(0.5f);
        pts[n++] = squareEdge(a0);
        // Starts at the first corner strictly past a0 and steps clockwise. From the bottom (-90)
        // with f = 0.25 the end is -180: the only corner is -135, so the fan is centre, bottom
        // middle, bottom-left corner, left middle. A sweep passes at most four corners, so with
        // the centre and both ends pts holds at most seven points.
        for (float corner = 45.0f + 90.0f * (std::ceil((a0 - 45.0f) / 90.0f) - 1.0f);
             corner > a1 && n < 7; corner -= 90.0f)
            pts[n++] = squareEdge(corner);
        pts[n++] = squareEdge(a1);
        for (int i = 0; i < n; ++i) pts[i] = r.min + pts[i] * r.size();
        fillPolygon(dl, tex, pts, n, r, col);
        return;
    }
    const Vec2 quad[4] = {q.min, Vec2(q.max.x, q.min.y), q.max, Vec2(q.min.x, q.max.y)};
    fillPolygon(dl, tex, quad, 4, r, col);
}

void HudRenderer::drawDefaultSlider(ImDrawList& dl, const Slider& s, const Rect& r, float alpha) {
    const bool on = s.interactable && groupStateOf(s.object()).interactable;
    const float a = alpha * (on ? 1.0f : 0.5f);
    const float t = std::clamp(s.normalizedValue(), 0.0f, 1.0f);
    const float h = r.size().y, cy = r.center().y, knob = h * 0.45f;
    const float x0 = r.min.x + knob, x1 = r.max.x - knob, x = x0 + (x1 - x0) * t;
    // This is half the bar's thickness, and also its corner radius, so the ends are round.
    const float th = std::max(2.0f, h * 0.18f);
    dl.AddRectFilled(toIm(Vec2(x0, cy + th)), toIm(Vec2(x1, cy - th)),
                     packColor(Color{0.1f, 0.11f, 0.13f, 0.85f}, a), th);
    dl.AddRectFilled(toIm(Vec2(x0, cy + th)), toIm(Vec2(x, cy - th)),
                     packColor(Color{0.98f, 0.72f, 0.28f, 1.0f}, a), th);
    dl.AddCircleFilled(toIm(Vec2(x, cy)), knob, packColor(Color{1.0f, 1.0f, 1.0f, 1.0f}, a), 24);
    dl.AddCircle(toIm(Vec2(x, cy)), knob, packColor(Color{0.0f, 0.0f, 0.0f, 0.35f}, a), 24, 2.0f);
}

// Text is dark on a light background and white on a dark one; without a background image it counts
// as light. A value outside the options draws only the mark at the right.
void HudRenderer::drawDropdownCaption(ImDrawList& dl, const Dropdown& d, const Rect& r,
                                      float alpha) {
    const Image* bg = d.object().getComponent<Image>();
    const bool light = !bg || luminance(bg->color) > 0.55f;
    TextStyleIn st;
    st.color = light ? Color{0.08f, 0.08f, 0.1f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f};
    st.alpha = alpha;
    st.pixelSize = r.size().y * 0.45f;
    st.rich = false;
    const float pad = r.size().y * 0.3f;
    const int v = d.value();
    if (v >= 0 && v < static_cast<int>(d.options.size())) {
        st.alignment = Text::Left;
        // Boxes go to text_ as top-left and bottom-right corners in ImGui's downward y, hence
        // max.y in the first and min.y in the second. The wider right margin keeps a long option
        // clear of the mark.
        text_->draw(dl, d.options[static_cast<size_t>(v)], st, toIm(Vec2(r.min.x + pad, r.max.y)),
                    toIm(Vec2(r.max.x - pad * 2.5f, r.min.y)));
    }
    st.alignment = Text::Right;
    text_->draw(dl, d.expanded() ? "\xE2\x96\xB2" : "\xE2\x96\xBC", st,
                toIm(Vec2(r.min.x, r.max.y)), toIm(Vec2(r.max.x - pad, r.min.y)));
}

// Uses the rectangles noted by drawObject(), which already include any sideways shift. Each row is
// as high as its button, and the current value's row gets the blue background.
void HudRenderer::drawOpenLists(ImDrawList& dl) {
    for (const OpenList& l : openLists_) {
        const Dropdown& d = *l.dropdown;
        const int n = static_cast<int>(d.options.size());
        TextStyleIn st;
        st.pixelSize = l.rect.size().y * 0.45f;
        st.alignment = Text::Left;
        st.rich = false;
        st.color = Color{0.08f, 0.08f, 0.1f, 1.0f};
        const float pad = l.rect.size().y * 0.3f;
        for (int i = 0; i < n; ++i) {
            const Rect o = optionRect(l.rect, i, n, fbHeight_);
            const Color bg =
                i == d.value() ? Color{0.82f, 0.89f, 1.0f, 1.0f} : Color{0.97f, 0.97f, 0.97f, 1.0f};
            dl.AddRectFilled(toIm(Vec2(o.min.x, o.max.y)), toIm(Vec2(o.max.x, o.min.y)),
                             packColor(bg));
            dl.AddLine(toIm(Vec2(o.min.x, o.min.y)), toIm(Vec2(o.max.x, o.min.y)),
                       packColor(Color{0.0f, 0.0f, 0.0f, 0.15f}));
            text_->draw(dl, d.options[static_cast<size_t>(i)], st,
                        toIm(Vec2(o.min.x + pad, o.max.y)), toIm(Vec2(o.max.x - pad, o.min.y)));
        }
    }
}

// An inactive or fully transparent object ends the walk for its whole subtree, including any open
// list in it. Group alphas multiply on the way down: 0.5 within 0.5 gives 0.25.
void HudRenderer::drawObject(ImDrawList& dl, const Object& o, float alpha, float dx, float scale) {
    if (!o.activeInHierarchy()) return;
    if (const auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    if (alpha <= 0.0f) return;
    // A nested canvas replaces the inherited text scale for its own subtree.
    if (const auto* c = o.getComponent<Canvas>(); c && c->enabled()) scale = c->scaleFactor();
    const UIRect* ui = o.getComponent<UIRect>();
    Rect r;
    if (ui) {
        r = ui->screenRect();
    } else {
        // Without a rectangle the object draws nothing itself, but its children are still visited;
        // r then covers the screen.
        r.max = Vec2(static_cast<float>(o.world().settings().screenWidth), fbHeight_);
    }
    r.min.x += dx;
    r.max.x += dx;

    bool clipped = false;
    for (const SliderPart& p : sliderParts_) {
        if (p.part != &o) continue;
        // The slider's value places its parts: the fill is cut at the value, the handle moved
        // onto it, both within the part's parent (the slider when the parent has no rectangle).
        const Object* parent = o.parent();
        const UIRect* pr = parent ? parent->getComponent<UIRect>() : nullptr;
        if (!pr) pr = p.slider->object().getComponent<UIRect>();
        if (!pr) break;
        Rect area = pr->screenRect();
        area.min.x += dx;
        area.max.x += dx;
        const float x =
            area.min.x + area.size().x * std::clamp(p.slider->normalizedValue(), 0.0f, 1.0f);
        if (p.fill) {
            // Only the right side is cut, and the clip stays in force for the children until the
            // PopClipRect() at the end, so no return may be added in between.
            dl.PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(x, 1e6f), true);
            clipped = true;
        } else {
            // Moves the handle's centre onto the value, and through dx its children too. In an
            // area from 100 to 300 at 0.25, x is 150; a handle centred at 110 shifts by 40.
            const float shift = x - r.center().x;
            r.min.x += shift;
            r.max.x += shift;
            dx += shift;
        }
        break;
    }

    if (const auto* img = o.getComponent<Image>(); img && img->enabled() && ui)
        drawImage(dl, *img, r, alpha);
    if (const auto* s = o.getComponent<Slider>();
        s && s->enabled() && ui && !s->fillRect && !s->handleRect)
        drawDefaultSlider(dl, *s, r, alpha);
    if (const auto* t = o.getComponent<Text>(); t && t->enabled() && ui && !t->text.empty()) {
        TextStyleIn st;
        st.pixelSize = static_cast<float>(t->fontSize) * scale;
        st.unitScale = scale;
        st.alignment = t->alignment;
        st.color = t->color;
        st.alpha = alpha;
        st.rich = t->richText;
        text_->draw(dl, t->text, st, toIm(Vec2(r.min.x, r.max.y)), toIm(Vec2(r.max.x, r.min.y)));
    }
    const auto* dd = o.getComponent<Dropdown>();
    // A drop-down with a Text of its own shows its value there; the built-in caption is only for
    // those without one.
    const bool captioned = dd && dd->enabled() && ui && !o.getComponentInChildren<Text>();

    for (const Object* child : o.children()) drawObject(dl, *child, alpha, dx, scale);

    // Comes after the children so that the caption lies on top of them.
    if (captioned) drawDropdownCaption(dl, *dd, r, alpha);
    // Only noted here: drawn now, the list would be covered by objects that come later in the
    // walk.
    if (dd && dd->enabled() && ui && dd->expanded() && !dd->options.empty())
        openLists_.push_back({dd, r});
    if (clipped) dl.PopClipRect();
}

void HudRenderer::draw(const World& w, int fbW, int fbH, float dt) {
    if (!ctx_ || fbW <= 0 || fbH <= 0) return;
    ImGui::SetCurrentContext(ctx_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(fbW), static_cast<float>(fbH));
    // ImGui requires a positive time step, so a paused or first frame passes a sixtieth of a
    // second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    // Must be set before any drawing, as toIm() and the list placement depend on it.
    fbHeight_ = static_cast<float>(fbH);
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    collect(w);
    for (const Canvas* c : canvases_) drawObject(dl, c->object(), 1.0f, 0.0f, c->scaleFactor());
    // Open lists cover everything else, as a pop-up does.
    drawOpenLists(dl);
    // The advertising stand-in's placeholder covers even those, as an advertisement's own
    // screen would.
    if (const auto* local = dynamic_cast<const LocalAdsSdk*>(&adsSdk()))
        if (const AdPlaceholder* ad = local->placeholder()) drawAdPlaceholder(*ImGui::GetForegroundDrawList(), *ad, fbW, fbH);
    // Drawn twice, a dark copy one pixel down and right under the bright one, so it stays readable
    // on any background. It follows the placeholder in the same foreground list and so lies over
    // it.
    if (!overlay_.empty()) {
        TextStyleIn st;
        st.pixelSize = 18.0f;
        st.alignment = Text::TopLeft;
        st.rich = false;
        st.color = Color{0.0f, 0.0f, 0.0f, 0.7f};
        ImDrawList& fg = *ImGui::GetForegroundDrawList();
        text_->draw(fg, overlay_, st, ImVec2(9, 9), ImVec2(static_cast<float>(fbW), 60));
        st.color = Color{1.0f, 1.0f, 0.6f, 1.0f};
        text_->draw(fg, overlay_, st, ImVec2(8, 8), ImVec2(static_cast<float>(fbW), 60));
    }
    ImGui::Render();
    gl_.render(*ImGui::GetDrawData(), fbW, fbH);
}

// Works directly in ImGui's top-left coordinates, without toIm(). Text sizes and heights are
// fractions of the screen height.
void HudRenderer::drawAdPlaceholder(ImDrawList& dl, const AdPlaceholder& ad, int fbW, int fbH) {
    const float w = static_cast<float>(fbW);
    const float h = static_cast<float>(fbH);
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(w, h), packColor(Color{0.07f, 0.08f, 0.11f, 1.0f}));
    // A frame and a moving stripe, so that it reads as a video at a glance.
    const float inset = h * 0.08f;
    dl.AddRect(ImVec2(inset, inset), ImVec2(w - inset, h - inset), packColor(Color{0.98f, 0.72f, 0.28f, 1.0f}), 0.0f, 0,
               h * 0.008f);
    TextStyleIn st;
    st.rich = false;
    st.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    st.pixelSize = h * 0.1f;
    const bool rewarded = ad.adType == AdsSdk::kRewardedVideo;
    text_->draw(dl, rewarded ? "Rewarded video" : "Advertisement", st, ImVec2(0, h * 0.28f), ImVec2(w, h * 0.46f));
    char line[64];
    if (rewarded)
        std::snprintf(line, sizeof line, "The reward comes in %d s", ad.secondsLeft());
    else
        std::snprintf(line, sizeof line, "Closes by itself");
    st.pixelSize = h * 0.05f;
    st.color = Color{0.98f, 0.72f, 0.28f, 1.0f};
    text_->draw(dl, line, st, ImVec2(0, h * 0.5f), ImVec2(w, h * 0.6f));
    // The bar runs from 0.2 to 0.8 of the width: 6 s of 15 give a share of 0.4 and an end at 0.44.
    // A length of zero or less counts as finished.
    const float share = ad.length > 0.0f ? std::min(1.0f, ad.elapsed / ad.length) : 1.0f;
    const float barY = h * 0.7f;
    dl.AddRectFilled(ImVec2(w * 0.2f, barY), ImVec2(w * 0.8f, barY + h * 0.02f), packColor(Color{0.25f, 0.26f, 0.3f, 1.0f}));
    dl.AddRectFilled(ImVec2(w * 0.2f, barY), ImVec2(w * (0.2f + 0.6f * share), barY + h * 0.02f),
                     packColor(Color{0.98f, 0.72f, 0.28f, 1.0f}));
}

// Visits each open list, so a press on one list's option also closes another list it lies outside
// of. A press on the list's own button is not claimed, which leaves it to the engine.
bool HudRenderer::claimPress(const World& w, Vec2 p) {
    bool claimed = false;
    for (Component* c : w.componentsOf(classInfoOf<Dropdown>())) {
        auto* d = static_cast<Dropdown*>(c);
        if (!d->isActiveAndEnabled() || !d->expanded()) continue;
        const UIRect* ui = d->object().getComponent<UIRect>();
        if (!ui) continue;
        const Rect own = ui->screenRect();
        const int n = static_cast<int>(d->options.size());
        const float screenH = static_cast<float>(w.settings().screenHeight);
        bool onOption = false;
        for (int i = 0; i < n && !onOption; ++i) {
            if (!optionRect(own, i, n, screenH).contains(p)) continue;
            d->setValue(i);  // closes the list and tells its listeners when the value changed
            onOption = true;
        }
        if (onOption) {
            claimed = true;
        } else if (!own.contains(p)) {
            // A press beside an open list only closes it, as a modal pop-up would.
            d->setExpanded(false);
            claimed = true;
        }
    }
    return claimed;
}

}  // namespace hs
