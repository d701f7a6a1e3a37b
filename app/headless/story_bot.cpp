/*
 * Plays the game through its input queue: drags, key holds and taps go in, and the state of the
 * world's objects decides the next move. StoryBot loops over lives: playLife finds the offered
 * quest, plays it, bakes between quests and walks to the end, and afterLife starts the next life.
 * SurvivalBot plays scenes without quests with a flat loop of its own. tick() is the one place
 * where StoryBot runs a frame, and its false result means that the life or the time is over, which
 * is the signal to unwind.
 */
#include "app/headless/story_bot.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "characters/ai.h"
#include "characters/random_death.h"
#include "core/game_controller.h"
#include "core/money_controller.h"
#include "core/story_end.h"
#include "interaction/interaction_ray.h"
#include "interaction/keypad.h"
#include "interaction/inventory_script.h"
#include "interaction/lepka.h"
#include "interaction/pechka.h"
#include "interaction/potato_interact.h"
#include "interaction/take_predmet.h"
#include "interaction/testo_mes.h"
#include "menus/pause_menu.h"
#include "platform/ui/controls.h"
#include "platform/ui/ui_rect.h"
#include "platform/world3d/colliders.h"
#include "platform/world3d/navigation_system.h"
#include "player/first_person_controller.h"
#include "quests/grass_manager.h"
#include "quests/quest_manager.h"
#include "quests/shooting_script.h"
#include "quests/wayp_controller.h"
#include "quests/waypoint.h"
#include "survival/add_pirog_surv.h"
#include "survival/ai_druzhok.h"
#include "survival/hp_snowman.h"

namespace hs {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr int kFinger = 7;             // the finger that taps buttons
constexpr float kChaserClearance = 6.0f;  // a hunting chaser nearer than this is fled from
// Tested in restless() while chores are on. It must stay above kCalmEnough, 0.12: the gap between
// them is the room a baking step has before it is broken off.
constexpr float kRestless = 0.24f;
constexpr double kStuckSeconds = 300.0;  // a life with no quest won for this long starts again  // the bar at which a step of the baking gives way to the quests

// Brings an angle into -180 to 180, so a difference of headings gives the shorter turn: from 10 to
// 350 degrees the raw 340 becomes -20.
float wrap(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return d;
}
Vec3 flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }
float flatDistance(Vec3 a, Vec3 b) { return glm::length(flat(a - b)); }

// An object counts as under itself, since the climb starts at o.
bool isUnder(const Object& o, const Object& root) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// The bot's test for work still to do: a spot, patch or target with its collider off, or inactive
// itself, is taken as done.
bool colliderOn(const Object& o) {
    const Collider* c = o.getComponent<Collider>();
    return o.activeInHierarchy() && c && c->enabled();
}

// The point of the look panel that the bot drags from: its middle, clear of the buttons.
Vec2 lookPoint(const World& w) {
    if (Object* panel = w.findByPath("/Canvas/Hud/Controls/LookPanel"))
        if (const UIRect* r = panel->getComponent<UIRect>()) return r->screenRect().center();
    return Vec2(static_cast<float>(w.settings().screenWidth) * 0.5f,
                static_cast<float>(w.settings().screenHeight) * 0.5f);
}

// The player's camera: the one that carries the look ray.
Object* cameraOf(const World& w) {
    InteractionRay* ray = w.findObjectOfType<InteractionRay>();
    return ray ? &ray->object() : nullptr;
}

}  // namespace

StoryBot::StoryBot(World& world, float frameTime, FrameRunner runner)
    : world_(world), dt_(frameTime), runner_(std::move(runner)) {
    corners_.reserve(NavPath::kMaxCorners);
}

// --- Frames and the life ---

bool StoryBot::tick() {
    // One frame runs even when the life is already over; the answer describes the state after it.
    if (runner_) runner_(world_, dt_);
    else world_.frame(dt_);
    elapsed_ += dt_;
    return lifeGoesOn();
}

bool StoryBot::ticks(int n) {
    for (int i = 0; i < n; ++i)
        if (!tick()) return false;
    return true;
}

bool StoryBot::lifeGoesOn() const {
    // A restart brings another QuestManager, so life_ no longer matches the instance and the old
    // life counts as over.
    return !timeUp() && QuestManager::instance.get() == life_ && life_ && !dead() && !ended();
}

bool StoryBot::dead() const {
    const randomDeath* d = randomDeath::instance.get();
    if (!d) return false;
    for (const Handle<Object>& o : d->death)
        if (o && o->activeInHierarchy()) return true;
    return false;
}

bool StoryBot::ended() const {
    const StoryEnd* e = world_.findObjectOfType<StoryEnd>(true);
    return e && e->ended;
}

int StoryBot::score() const { return GameController::instance ? GameController::instance->score : 0; }
bool StoryBot::questRunning() const { return GameController::instance && GameController::instance->questProcess; }

bool StoryBot::restless() const {
    const GameController* gc = GameController::instance.get();
    // Outside the baking chores_ is false, so quest walks are not cut short by a rising bar.
    return chores_ && gc && !gc->questProcess && gc->barAgressive && gc->barAgressive->fillAmount() > kRestless;
}

// --- The body: position, view, keys and taps ---

Vec3 StoryBot::player() const {
    const FirstPersonController* p = world_.findObjectOfType<FirstPersonController>();
    return p ? p->object().transform().position() : Vec3(0.0f);
}

float StoryBot::yaw() const {
    const FirstPersonController* p = world_.findObjectOfType<FirstPersonController>();
    if (!p) return 0.0f;
    const Vec3 f = p->object().transform().forward();
    // Measured from +z towards +x: a forward of (1, 0, 0) is 90 degrees. turnTo and aimAt use the
    // same convention.
    return std::atan2(f.x, f.z) * kDegrees;
}

void StoryBot::hold(Key k, bool down) { world_.input().queueKey(k, down); }

bool StoryBot::tap(Object* control) {
    // A missing or hidden control still costs one frame, so a caller that keeps tapping lets the
    // game move on.
    if (!control || !control->activeInHierarchy()) return tick();
    const UIRect* r = control->getComponent<UIRect>();
    if (!r) return tick();
    const Vec2 at = r->screenRect().center();
    world_.input().queueTouch(kFinger, TouchPhase::Began, at);
    const bool on = tick();
    // The release is queued even when the first frame ended the life, so the finger does not stay
    // down.
    world_.input().queueTouch(kFinger, TouchPhase::Ended, at);
    return tick() && on;
}

bool StoryBot::turnBy(float degrees) {
    // The look's sensitivity is a setting: the pixels for a degree are learned from each drag.
    const Vec2 from = lookPoint(world_);
    // yawGain_ is degrees per pixel. At 0.1 a turn of 30 degrees drags 300 pixels; if the view
    // turns 15, the gain becomes 0.05 and the next drag is longer for the same angle.
    const float pixels = degrees / yawGain_;
    const float before = yaw();
    world_.input().queueMouseMove(from);
    world_.input().queueMouseButton(0, true);
    if (!tick()) return false;
    world_.input().queueMouseMove(from + Vec2(pixels, 0.0f));
    // Two frames let the view follow the drag before the button goes up and the turn is measured.
    if (!ticks(2)) return false;
    world_.input().queueMouseButton(0, false);
    if (!tick()) return false;
    const float turned = wrap(yaw() - before);
    // Very small drags teach nothing reliable. The clamp also keeps the gain positive, as it is a
    // divisor.
    if (std::fabs(pixels) > 2.0f && std::fabs(turned) > 0.3f)
        yawGain_ = std::clamp(turned / pixels, 0.02f, 50.0f);
    return true;
}

// True means the life goes on, not that the heading was reached: after the last attempt the view
// may still be off by more than half a degree.
bool StoryBot::turnTo(float degrees, int attempts) {
    for (int i = 0; i < attempts; ++i) {
        const float d = wrap(degrees - yaw());
        if (std::fabs(d) < 0.5f) return true;
        if (!turnBy(d)) return false;
    }
    return true;
}

bool StoryBot::face(Vec3 p, int attempts) {
    const Vec3 d = p - player();
    // Standing on the point gives no direction to turn to.
    if (d.x * d.x + d.z * d.z < 1e-6f) return true;
    return turnTo(std::atan2(d.x, d.z) * kDegrees, attempts);
}

// --- Walking ---

void StoryBot::plan(Vec3 to) {
    // The goal is added last in every case, so corners_ is never empty and corner_ is a valid
    // index. Without a mesh or a path the plan is one straight line.
    corners_.clear();
    corner_ = 0;
    const NavigationSystem* nav = world_.system<NavigationSystem>();
    const NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (mesh && mesh->findPath(player(), to, path_) != NavPathStatus::Invalid)
        for (const Vec3& c : path_.corners()) corners_.push_back(c);
    // The last stretch goes straight to the point itself (a trigger may stand off the mesh).
    corners_.push_back(to);
}

// Twenty frames back, then twenty to the right. Both keys are released even when the life ends
// part-way, as the key lifts do not depend on the result.
bool StoryBot::stepBack() {
    hold(Key::W, false);
    hold(Key::S, true);
    const bool on = ticks(20);
    hold(Key::S, false);
    hold(Key::D, true);
    const bool on2 = on && ticks(20);
    hold(Key::D, false);
    return on2 && tick();
}

bool StoryBot::keepClear() {
    const GameController* gc = GameController::instance.get();
    // Chasers matter while the household hunts outside a quest; otherwise there is nothing to
    // avoid.
    if (!gc || !gc->isAgressive || gc->questProcess) return true;
    const Vec3 me = player();
    std::vector<AI*> chasers;
    world_.findObjectsOfType(chasers);
    for (AI* ai : chasers) {
        const Vec3 at = ai->object().transform().position();
        // The first chaser found in range is fled from, not the nearest; walkTo asks again on its
        // next steering step.
        if (flatDistance(at, me) > kChaserClearance) continue;
        // Run from it for a moment, sprinting, along the mesh away from it.
        Vec3 away = flat(me - at);
        // When both stand on the same point there is no direction away, so +x is taken.
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(1, 0, 0);
        Vec3 to = me + away * 10.0f;
        if (const NavigationSystem* nav = world_.system<NavigationSystem>())
            if (const NavMesh* mesh = nav->mesh()) mesh->nearestPoint(to, to);
        if (!face(to, 1)) return false;
        hold(Key::W, true);
        hold(Key::LeftShift, true);
        const bool on = ticks(45);
        hold(Key::LeftShift, false);
        // W stays held, because walkTo goes on walking; walkTo releases it at the end. The result
        // says whether the life goes on, not whether the chaser was shaken off.
        return on;
    }
    return true;
}

// Follows the planned corners until p is nearer than near on the ground or until() holds. It gives
// up when its frames run out, when the life ends or when a baking step must yield. True needs both
// the arrival and a life that goes on.
bool StoryBot::walkTo(Vec3 p, float near, float seconds, const std::function<bool()>& until) {
    plan(p);
    // Frames spent inside face(), keepClear() and stepBack() are not counted, so a walk can last
    // longer than the seconds asked for.
    const int frames = static_cast<int>(seconds / dt_);
    Vec3 last = player();
    int still = 0;
    bool reached = false;
    for (int f = 0; f < frames; ++f) {
        const Vec3 me = player();
        if (flatDistance(me, p) < near || (until && until())) {
            reached = true;
            break;
        }
        if (restless()) break;
        while (corner_ + 1 < corners_.size() && flatDistance(me, corners_[corner_]) < 0.5f) ++corner_;
        // The loop above leaves the last corner in place, so the index stays in range. Steering is
        // redone on every eighth pass, since a single turn already takes four frames.
        if (f % 8 == 0) {
            if (!face(corners_[corner_], 1)) break;
            if (!keepClear()) break;
            hold(Key::W, true);
        }
        // Held up (a wall, a chaser, a prop): back off, step aside and plan again.
        if (f % 60 == 59) {
            // Checked every 60 passes: two slow checks in a row, each under 0.3 units of movement,
            // mean the player is stuck.
            if (flatDistance(me, last) < 0.3f && ++still >= 2) {
                if (!stepBack()) break;
                plan(p);
                still = 0;
            } else if (flatDistance(me, last) >= 0.3f) {
                still = 0;
            }
            last = me;
        }
        if (!tick()) break;
    }
    // Released however the loop ended; otherwise the next drag or tap would happen on the move.
    hold(Key::W, false);
    hold(Key::LeftShift, false);
    return ticks(2) && reached;
}

// --- The story ---

StoryBotReport StoryBot::play(double seconds, bool keepPlaying) {
    limit_ = elapsed_ + seconds;
    keepPlaying_ = keepPlaying;
    while (!timeUp()) {
        // Let the scene start; a scene without the quest program just runs.
        for (int i = 0; i < 3 && !timeUp(); ++i) tick();
        life_ = QuestManager::instance.get();
        if (!life_) {
            tick();
            continue;
        }
        playLife();
        afterLife();
        if (report_.goalReached && !keepPlaying) break;
    }
    report_.simulatedSeconds = elapsed_;
    return report_;
}

void StoryBot::playLife() {
    // A pass is complete when this life's wins reach the number of quests; finished starts from
    // zero with each life, while the report's totals carry on.
    const int program = static_cast<int>(life_->quests.size());
    int finished = 0;
    paidThisLife_ = false;
    doorwayKnown_ = false;
    code_.clear();
    double lastWin = elapsed_;
    while (lifeGoesOn()) {
        const int before = score();
        // A life that has stopped getting anywhere (a quest that can be neither won nor lost)
        // starts again from the pause screen.
        if (elapsed_ - lastWin > kStuckSeconds) {
            restartFromPause();
            break;
        }
        // A walk that crossed a quest's start has started it: play it.
        const bool running = questRunning();
        // walkToEnd is called again while it returns false, so a failed try at the lock is
        // repeated until the stuck limit.
        if (!running && finished >= program && program > 0) {
            if (walkToEnd()) break;
            continue;
        }
        if (!running && !startOffered()) continue;
        // Copied before playing, so the win is recorded under this number even if rand changes
        // meanwhile.
        const int quest = life_->rand;
        playQuest(quest);
        if (!lifeGoesOn()) break;
        // The win comes a moment after the last touch for some quests.
        for (int i = 0; i < 240 && score() == before && questRunning(); ++i)
            if (!tick()) break;
        // A rise in the score is the sole sign of a win; what playQuest returns is not used.
        if (score() > before) {
            report_.finishes.push_back({quest, elapsed_});
            lastWin = elapsed_;
            finished += score() - before;
            report_.questsFinished += score() - before;
            report_.bestLife = std::max(report_.bestLife, finished);
            // A quest won has calmed the household: time for a step of the baking.
            if (!paidThisLife_ && lifeGoesOn()) {
                // chores_ switches on restless(), which lets a rising bar break off walks. It must
                // be off again before the next quest, or those walks would break off too.
                chores_ = true;
                // Up to four steps follow one win, and the next win carries on from what is
                // already in hand.
                for (int step = 0; step < 4 && !paidThisLife_ && lifeGoesOn() && !restless() && kitchenStep(); ++step) {
                }
                chores_ = false;
                // The baking aims the camera at the stations, so the view is levelled again before
                // the next quest.
                levelView();
            }
        }
    }
    if (ended()) report_.finishes.push_back({-1, elapsed_});
    // The goal needs the quests and the end within the same life.
    if (ended() && finished >= program) report_.goalReached = true;
}

bool StoryBot::startOffered() {
    const int q = life_->rand;
    if (q < 0 || q >= static_cast<int>(life_->waypoints.size())) return tick();
    // The offered quest's marker points at its start.
    Vec3 start(0.0f);
    bool known = false;
    if (Object* marker = life_->waypoints[static_cast<size_t>(q)].get())
        if (const Waypoint* w = marker->getComponent<Waypoint>(); w && w->target) {
            start = w->target->transform().position();
            known = true;
        }
    if (!known) return tick();
    walkTo(start, 0.3f, 90.0f, [this] { return questRunning(); });
    if (!questRunning()) {
        // Pushed off the last step: walk on through the middle of the volume.
        walkTo(start, 0.1f, 5.0f, [this] { return questRunning(); });
    }
    return questRunning();
}

bool StoryBot::playQuest(int quest) {
    switch (quest) {
        case QuestManager::kFloor: return wipe(quest);
        case QuestManager::kWheels: return scrub();
        case QuestManager::kGrass: return paint();
        case QuestManager::kShooting: return shoot();
        case QuestManager::kTap: return tapBar();
        case QuestManager::kCheckpoints: return runCheckpoints();
        case QuestManager::kWait: return waitOut();
        default: return tick();
    }
}

// The mop's head is held ahead of the player: walking at a spot passes it over the spot.
bool StoryBot::wipe(int quest) {
    const std::vector<Handle<Object>>& spots = quest == QuestManager::kFloor ? life_->gryaz : life_->gryazgov;
    const int before = score();
    for (int round = 0; round < 3 && score() == before; ++round) {
        while (lifeGoesOn() && score() == before) {
            // The nearest spot is chosen afresh from where the player stands now, so the route
            // adapts after a detour.
            Object* next = nullptr;
            float best = 1e9f;
            for (const Handle<Object>& s : spots)
                if (s && colliderOn(*s)) {
                    const float d = flatDistance(s->transform().position(), player());
                    if (d < best) best = d, next = s.get();
                }
            if (!next) break;
            const Vec3 at = next->transform().position();
            walkTo(at, 0.3f, 20.0f, [next] { return !colliderOn(*next); });
            // Still there after the walk: back off so that the next pass comes at it from a
            // different place.
            if (colliderOn(*next) && !stepBack()) return false;
        }
        // With no spot left the win may lag behind the last wipe; forty frames give the score time
        // to rise.
        if (!ticks(40)) return false;
    }
    return score() > before;
}

// Each wheel: stand off it, face the cart, lean the brush in and step back.
bool StoryBot::scrub() {
    const std::vector<Handle<Object>>& spots = life_->gryazgov;
    Vec3 middle(0.0f);
    int n = 0;
    for (const Handle<Object>& s : spots)
        if (s) middle += s->transform().position(), ++n;
    if (n == 0) return tick();
    // The mean of the wheel positions stands for the cart's middle, from which the outward side of
    // each is taken.
    middle /= static_cast<float>(n);
    const int before = score();
    for (int attempt = 0; attempt < 3 && lifeGoesOn() && score() == before; ++attempt) {
        for (const Handle<Object>& s : spots) {
            if (!s || !colliderOn(*s)) continue;
            const Vec3 at = s->transform().position();
            const Vec3 off = flat(at - middle);
            // Outward is snapped to the stronger axis: an offset of (1.2, 0, 0.5) gives (1, 0, 0).
            const Vec3 out = std::fabs(off.x) >= std::fabs(off.z) ? Vec3(off.x > 0 ? 1.0f : -1.0f, 0, 0)
                                                                 : Vec3(0, 0, off.z > 0 ? 1.0f : -1.0f);
            // A failed attempt is repeated from farther off: 1.25, 1.55, then 1.85 units.
            const Vec3 stand = Vec3(at.x, 0.0f, at.z) + out * (1.25f + 0.3f * static_cast<float>(attempt));
            // Round the cart, not through it: by the corner on this side first.
            const Vec3 side(out.x != 0 ? stand.x : middle.x + (at.x > middle.x ? 2.2f : -2.2f), 0.0f,
                            out.z != 0 ? stand.z : middle.z + (at.z > middle.z ? 2.2f : -2.2f));
            if (flatDistance(player(), stand) > 1.0f) walkTo(side, 0.4f, 20.0f);
            if (!walkTo(stand, 0.2f, 10.0f) && !lifeGoesOn()) return false;
            if (!turnTo(std::atan2(-out.x, -out.z) * kDegrees)) return false;
            hold(Key::W, true);
            if (!ticks(40)) return false;
            hold(Key::W, false);
            hold(Key::S, true);
            if (!ticks(20)) return false;
            hold(Key::S, false);
            if (!tick()) return false;
        }
        if (!ticks(40)) return false;
    }
    return score() > before;
}

// The lawn row by row, there and back, a little past each end; then any patch left on its own.
bool StoryBot::paint() {
    const GrassManager* g = GrassManager::instance.get();
    if (!g) return tick();
    std::map<int, std::pair<float, float>> rows;  // z in tenths -> x from, to
    for (const Handle<Object>& p : g->grassobj) {
        if (!p) continue;
        const Vec3 at = p->transform().position();
        // Rounded to tenths so that patches at z 2.98 and 3.04 fall into one row, 30.
        const int z = static_cast<int>(std::lround(at.z * 10.0f));
        auto [it, fresh] = rows.try_emplace(z, at.x, at.x);
        it->second.first = std::min(it->second.first, at.x);
        it->second.second = std::max(it->second.second, at.x);
    }
    const int before = score();
    bool east = true;
    // The map walks the rows in rising z, and flipping east after each one makes the end of a row
    // the near side of the next. A row from x 2 to 8 is walked from 0.4 to 9.6, then the next one
    // back.
    for (const auto& [z10, span] : rows) {
        const float z = static_cast<float>(z10) / 10.0f;
        const float a = east ? span.first - 1.6f : span.second + 1.6f;
        const float b = east ? span.second + 1.6f : span.first - 1.6f;
        walkTo(Vec3(a, 0, z), 0.2f, 20.0f);
        walkTo(Vec3(b, 0, z), 0.2f, 20.0f);
        if (!lifeGoesOn() || score() > before) return score() > before;
        east = !east;
    }
    for (int round = 0; round < 2 && lifeGoesOn() && score() == before; ++round)
        for (const Handle<Object>& p : g->grassobj) {
            if (!p || !colliderOn(*p)) continue;
            Object* patch = p.get();
            walkTo(patch->transform().position(), 0.2f, 15.0f, [patch] { return !colliderOn(*patch); });
            if (!lifeGoesOn() || score() > before) break;
        }
    return score() > before;
}

bool StoryBot::shoot() {
    const ShootMobile* button = ShootMobile::instance.get();
    if (!button) return tick();
    const int before = score();
    for (int round = 0; round < 2 && lifeGoesOn() && score() == before; ++round)
        for (const Handle<Object>& t : life_->misheny) {
            if (!t || !colliderOn(*t) || score() > before) continue;
            const ShootingScript* gun = ShootingScript::instance.get();
            if (!gun || gun->ammo <= 0) return false;  // firing an empty pistol kills
            // Level, at eye height: the targets stand as tall as the player.
            const Object* cam = cameraOf(world_);
            const Vec3 at = t->transform().position();
            if (!aimAt(Vec3(at.x, cam ? cam->transform().position().y : at.y, at.z))) return false;
            // Four frames settle the aim, and forty let the shot take effect before the next
            // target is tested.
            if (!ticks(4) || !tap(&button->object()) || !ticks(40)) return false;
        }
    return score() > before;
}

bool StoryBot::tapBar() {
    const int before = score();
    // The button is looked up on each pass because the stage, and with it the button, can change
    // after a tap. The count of 3000 bounds a bar that is never won.
    for (int i = 0; i < 3000 && lifeGoesOn() && questRunning() && score() == before; ++i) {
        // The tap button of the stage shown now.
        Object* button = nullptr;
        if (Object* q = life_->quests[QuestManager::kTap].get()) {
            std::vector<Button*> buttons;
            world_.findObjectsOfType(buttons);
            for (Button* b : buttons)
                if (b->object().name() == "Tap" && isUnder(b->object(), *q)) button = &b->object();
        }
        if (!tap(button)) break;
    }
    return score() > before;
}

bool StoryBot::runCheckpoints() {
    const WaypController* route = WaypController::instance.get();
    if (!route) return tick();
    const int before = score();
    for (int i = 0; i < 40 && lifeGoesOn() && score() == before; ++i) {
        // The lambda below keeps this copy and compares it with the live index, so the walk ends
        // when the checkpoint is counted, even before the point itself is reached.
        const int at = route->index;
        if (at < 0 || at >= static_cast<int>(route->waypoints.size()) || !route->waypoints[static_cast<size_t>(at)])
            return tick();
        const Vec3 to = route->waypoints[static_cast<size_t>(at)]->transform().position();
        walkTo(to, 0.3f, 30.0f, [route, at, this, before] { return route->index != at || score() > before; });
    }
    return score() > before;
}

bool StoryBot::waitOut() {
    // This quest asks for no input: frames simply run until it stops, the score rises or the life
    // ends.
    const int before = score();
    while (lifeGoesOn() && questRunning() && score() == before) tick();
    return score() > before;
}

// Leads through the steps that are still open: read the code, open the lock, walk in. What is
// known is kept in code_ and the doorway members, so a call after a failure resumes instead of
// starting over.
bool StoryBot::walkToEnd() {
    StoryEnd* end = world_.findObjectOfType<StoryEnd>(true);
    if (!end) {
        // No end in this scene: the pass is the goal.
        report_.goalReached = true;
        return tick();
    }
    KeypadInteractive* lock = world_.findObjectOfType<KeypadInteractive>(true);
    if (!lock || !lock->animDoor) {
        walkTo(end->object().transform().position(), 0.3f, 120.0f);
        return ended() || !lifeGoesOn();
    }
    // The building the lock hangs on, and the doorway beside it (the closed leaf spans it).
    Object& door = lock->animDoor->object();
    const Object* building = door.parent();
    if (!building) return tick();
    const Vec3 middle = building->transform().position();
    if (!doorwayKnown_) {
        const BoxCollider* leaf = door.getComponent<BoxCollider>();
        // Only the centre's x is used, so the point lies at the door's own height and depth,
        // midway along the leaf. It is kept for this life because the door's transform may move
        // when it opens.
        doorway_ = door.transform().transformPoint(leaf ? Vec3(leaf->center.x, 0, 0) : Vec3(0.0f));
        doorwayKnown_ = true;
    }
    auto outward = [&](Vec3 p) {
        const Vec3 d = flat(p - middle);
        return glm::length(d) > 1e-3f ? glm::normalize(d) : Vec3(1, 0, 0);
    };
    // The green lamp is the sign that the lock has opened, on this visit or an earlier one.
    const bool open = lock->lightGreen && lock->lightGreen->activeInHierarchy();
    if (!open) {
        // The code is on the day's note, shown beside it when one stands by it.
        if (code_.empty()) {
            Object* note = lock->zapiska.get();
            if (!note || !lock->text_zap) return tick();
            if (!note->activeInHierarchy()) return ticks(30);
            walkTo(note->transform().position(), 0.8f, 90.0f,
                   [&] { return lock->text_zap->object().activeInHierarchy(); });
            // The walk can end beside the note before its text is shown, so up to 60 more frames
            // are allowed.
            for (int f = 0; f < 60 && lifeGoesOn() && !lock->text_zap->object().activeInHierarchy(); ++f) tick();
            if (!lock->text_zap->object().activeInHierarchy()) return false;
            code_ = lock->text_zap->text;
        }
        // The keypad: stand before it, look at it, press the button, type the code.
        Object& pad = lock->object();
        const Vec3 at = pad.transform().position();
        // One unit out from the pad at ground level, on the side away from the building.
        const Vec3 stand = flat(at) + outward(at) * 1.0f;
        if (!interactWith(pad, at, &stand)) return false;
        Object* panel = lock->uiPanel.get();
        for (int f = 0; f < 30 && panel && !panel->activeInHierarchy(); ++f)
            if (!tick()) return false;
        if (!panel || !panel->activeInHierarchy()) return false;
        // Keys are found by name, K and the character: the code 42 taps K4 and then K2.
        for (char c : code_) {
            Object* key = nullptr;
            for (Object* k : panel->children())
                if (k->name() == std::string("K").append(1, c)) key = k;
            if (!tap(key)) return false;
        }
        if (!ticks(60)) return false;
        if (!lock->lightGreen || !lock->lightGreen->activeInHierarchy()) {
            code_.clear();  // read it again
            return false;
        }
    }
    // Before the doorway, then straight in.
    const Vec3 in = outward(doorway_);
    // Lining up 1.4 units outside makes the last stretch a straight push along the doorway's axis.
    const Vec3 before = doorway_ + in * 1.4f;
    if (!walkTo(before, 0.25f, 90.0f)) return ended() || !lifeGoesOn();
    if (!turnTo(std::atan2(-in.x, -in.z) * kDegrees)) return ended() || !lifeGoesOn();
    hold(Key::W, true);
    // Reaching the end stops the life, so the push ends early on success; 240 frames bound it.
    for (int f = 0; f < 240 && lifeGoesOn(); ++f) tick();
    hold(Key::W, false);
    tick();
    return ended() || !lifeGoesOn();
}

// --- The kitchen ---

namespace {

constexpr int kLog = 0, kFlour = 8, kPotato = 4, kPotatoFilling = 5;
constexpr int kPies = 3;             // a tray comes off the table from the third pie
constexpr float kCalmEnough = 0.12f;  // the bar below which a step of the baking begins
constexpr float kFetchRange = 25.0f;  // pick-ups farther than this wait for a later step

int count(int kind) {
    const InventoryScript* inv = InventoryScript::instance.get();
    // A missing inventory or a kind outside its list counts as none held.
    return inv && kind >= 0 && kind < static_cast<int>(inv->counts.size()) ? inv->counts[static_cast<size_t>(kind)] : 0;
}

bool selected(const Object& thing) {
    const InteractionRay* ray = InteractionRay::instance.get();
    return ray && ray->lastInteractive && &ray->lastInteractive->object() == &thing;
}

}  // namespace

// Drags yaw and pitch together, measures the result and corrects, up to four times. It returns
// true after the last try even when the aim is still off by more than a degree, which is why
// reach() checks the selection itself.
bool StoryBot::aimAt(Vec3 p) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        Object* cam = cameraOf(world_);
        if (!cam) return tick();
        const Vec3 eye = cam->transform().position();
        const Vec3 d = p - eye;
        const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
        const Vec3 f = cam->transform().forward();
        const float wantYaw = std::atan2(d.x, d.z) * kDegrees;
        const float wantPitch = std::atan2(d.y, std::max(horizontal, 1e-3f)) * kDegrees;
        const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDegrees;
        const float dyaw = wrap(wantYaw - yaw());
        const float dpitch = wantPitch - pitch;
        if (std::fabs(dyaw) < 1.0f && std::fabs(dpitch) < 1.0f) return true;
        const float dy = dpitch / pitchGain_;
        const float dx = dyaw / yawGain_;
        const float yawBefore = yaw();
        const Vec2 from = lookPoint(world_);
        world_.input().queueMouseMove(from);
        world_.input().queueMouseButton(0, true);
        if (!tick()) return false;
        world_.input().queueMouseMove(from + Vec2(dx, dy));
        if (!ticks(2)) return false;
        world_.input().queueMouseButton(0, false);
        if (!tick()) return false;
        // How far the view tilted for the pixels dragged: the next drag uses it.
        const float now = std::asin(std::clamp(cam->transform().forward().y, -1.0f, 1.0f)) * kDegrees;
        // pitchGain_ may be negative, unlike yawGain_: dragging +100 pixels that tilts the view by
        // -8 degrees gives -0.08, and a wanted +4 then drags -50. Small drags or tilts leave it
        // alone, so it is not set to zero.
        if (std::fabs(dy) > 3.0f && std::fabs(now - pitch) > 0.5f) pitchGain_ = std::clamp(now - pitch, -1e3f, 1e3f) / dy;
        const float turned = wrap(yaw() - yawBefore);
        if (std::fabs(dx) > 2.0f && std::fabs(turned) > 0.3f) yawGain_ = std::clamp(turned / dx, 0.02f, 50.0f);
    }
    return true;
}

bool StoryBot::levelView() {
    const Object* cam = cameraOf(world_);
    if (!cam) return tick();
    const Vec3 f = flat(cam->transform().forward());
    // A point ten units ahead at the camera's own height makes the wanted pitch 0 and leaves the
    // heading as it is.
    return aimAt(cam->transform().position() + (glm::length(f) > 1e-3f ? glm::normalize(f) : Vec3(0, 0, 1)) * 10.0f);
}

bool StoryBot::reach(Object& thing, Vec3 lookAt, const Vec3* standAt) {
    // Where it says, else the nearest walkable point to it (beside it, when the thing itself
    // blocks the way), but a step off it.
    const Vec3 at = thing.transform().position();
    Vec3 stand = standAt ? *standAt : at;
    if (!standAt) {
        if (const NavigationSystem* nav = world_.system<NavigationSystem>())
            if (const NavMesh* mesh = nav->mesh()) mesh->nearestPoint(stand, stand);
        // Standing on the thing would leave nothing to look at in front, so the place moves to 0.9
        // units from it, on the side the player comes from.
        if (flatDistance(stand, at) < 0.8f) {
            const Vec3 off = flat(player() - at);
            stand = at + (glm::length(off) > 1e-3f ? glm::normalize(off) : Vec3(1, 0, 0)) * 0.9f;
        }
    }
    if (flatDistance(player(), stand) > 0.5f) walkTo(stand, 0.3f, 60.0f);
    // Each failed look brings the player nearer, to 0.9, 0.7 and then 0.5 units from the point,
    // and the final test covers the last of these moves.
    for (int attempt = 0; attempt < 3 && lifeGoesOn() && !restless(); ++attempt) {
        if (!aimAt(lookAt) || !ticks(2)) return false;
        if (selected(thing)) return true;
        // Closer, then look again.
        walkTo(Vec3(lookAt.x, 0.0f, lookAt.z), 0.9f - 0.2f * static_cast<float>(attempt), 3.0f);
    }
    return selected(thing);
}

bool StoryBot::tapInteract() {
    const InteractionRay* ray = InteractionRay::instance.get();
    Object* button = ray && ray->interactionButton ? ray->interactionButton.get() : nullptr;
    if (!button || !button->activeInHierarchy()) return false;
    return tap(button) && tick();
}

bool StoryBot::interactWith(Object& thing, Vec3 lookAt, const Vec3* standAt) {
    // A station cooling down hides the button for a moment: look again a little later.
    for (int attempt = 0; attempt < 6 && lifeGoesOn() && !restless(); ++attempt) {
        // A thing already selected is pressed without walking, which keeps repeated presses at a
        // station quick. True says that the button was tapped, not that the station answered.
        if ((selected(thing) || reach(thing, lookAt, standAt)) && tapInteract()) return true;
        if (!ticks(30)) return false;
    }
    return false;
}

bool StoryBot::pickUp(const std::vector<int>& kinds) {
    // The nearest pick-up of any of the kinds.
    std::vector<TakePredmet*> items;
    world_.findObjectsOfType(items);
    TakePredmet* next = nullptr;
    float best = 1e9f;
    for (TakePredmet* t : items)
        if (std::find(kinds.begin(), kinds.end(), t->invIndex) != kinds.end())
            if (const float d = flatDistance(t->object().transform().position(), player()); d < best)
                best = d, next = t;
    // Nothing within range ends this round of baking, because kitchenStep passes the false on.
    if (!next || best > kFetchRange) return false;
    Object& thing = next->object();
    const bool taken = interactWith(thing, thing.transform().position() + Vec3(0, 0.15f, 0));
    return ticks(5) && taken;
}

// Does one step and returns true when it got somewhere. Which step is due is read from the
// inventory and the table, so a step broken off, or left for a later win, is taken up where it
// stands. The last stage runs in one go, from peeling to payment.
bool StoryBot::kitchenStep() {
    const GameController* gc = GameController::instance.get();
    const MoneyController* money = MoneyController::instance.get();
    TestoMes* bowl = world_.findObjectOfType<TestoMes>(true);
    Lepka* table = world_.findObjectOfType<Lepka>(true);
    PotatoInteract* bucket = world_.findObjectOfType<PotatoInteract>(true);
    Pechka* oven = world_.findObjectOfType<Pechka>(true);
    if (!gc || !money || !bowl || !table || !bucket || !oven || !InventoryScript::instance) return false;
    // Only while the household is calm: each step takes well under the time the bar needs to
    // reach the hunt.
    if (gc->barAgressive && gc->barAgressive->fillAmount() > kCalmEnough) return false;
    // The materials and the potatoes first, one pick-up a step, the nearest missing one.
    std::vector<int> missing;
    // Once the dough is on the table, logs and flour are no longer fetched.
    if (count(kLog) < 1 && !table->testoTrue) missing.push_back(kLog);
    if (count(kFlour) < 1 && !table->testoTrue) missing.push_back(kFlour);
    // Filling counts as potatoes already peeled: one potato and one filling leave one more to
    // fetch.
    if (count(kPotato) + count(kPotatoFilling) < kPies) missing.push_back(kPotato);
    if (!missing.empty()) return pickUp(missing);
    auto top = [](Object& o, float h) { return o.transform().position() + Vec3(0, h, 0); };
    // The dough: the first press takes the materials, ten more knead it.
    if (!table->testoTrue) {
        // Eleven presses do it; fourteen leave three to spare for presses that do not count.
        for (int press = 0; press < 14 && !table->testoTrue && lifeGoesOn(); ++press) {
            if (!interactWith(bowl->object(), top(bowl->object(), 0.8f))) return false;
            if (!ticks(50)) return false;
        }
        return table->testoTrue;
    }
    // Payment is recognised by the money rising above this amount.
    const int before = money->money;
    // The potatoes peeled into filling, one at a time.
    for (int n = 0; n < 8 && count(kPotato) > 0 && lifeGoesOn(); ++n) {
        if (!interactWith(bucket->object(), top(bucket->object(), 0.5f))) return false;
        if (!ticks(100)) return false;
    }
    // The pies: the filling chosen on its panel, then one press a pie.
    if (!interactWith(table->object(), top(table->object(), 0.8f))) return false;
    if (!ticks(3)) return false;
    if (table->fillingUI && table->fillingUI->activeInHierarchy()) {
        Object* potato = nullptr;
        for (Object* c : table->fillingUI->children())
            if (c->name() == "Potato") potato = c;
        if (!tap(potato) || !ticks(3)) return false;
    }
    for (int n = 0; n < 12 && count(kPotatoFilling) > 0 && table->testoTrue && lifeGoesOn(); ++n) {
        if (!interactWith(table->object(), top(table->object(), 0.8f))) return false;
        if (!ticks(70)) return false;
    }
    // The tray off the table, into the oven, baked and taken out: the pies are paid for.
    for (int f = 0; f < 120 && table->buttonStop && !table->buttonStop->activeInHierarchy(); ++f)
        if (!tick()) return false;
    if (!table->buttonStop || !tap(table->buttonStop.get()) || !ticks(5)) return false;
    if (!interactWith(oven->object(), top(oven->object(), 0.5f))) return false;
    // Stepping f by 60 matches the 60 frames run inside, about 900 in all; frames used by reach()
    // come on top.
    for (int f = 0; f < 60 * 15 && lifeGoesOn() && money->money == before; f += 60) {
        if (!ticks(60)) return false;
        // Pressing once per pass needs no test of whether the pies are done; the loop watches the
        // money instead.
        if (selected(oven->object())) tapInteract();
        else reach(oven->object(), top(oven->object(), 0.5f));
    }
    if (money->money <= before) return false;
    paidThisLife_ = true;
    ++report_.traysPaid;
    return true;
}

void StoryBot::restartFromPause() {
    PauseMenu* pause = world_.findObjectOfType<PauseMenu>();
    if (!pause || !pause->button || !pause->pause_ui) return;
    ++report_.restarts;
    hold(Key::W, false);
    // tap() acts only on an active control, so the pause screen is opened before its Restart child
    // is tapped.
    tap(pause->button.get());
    Object* restart = nullptr;
    for (Object* c : pause->pause_ui->children())
        if (c->name() == "Restart") restart = c;
    tap(restart);
    const QuestManager* before = life_;
    // The new scene has its own QuestManager, so a change of instance shows that the restart went
    // through. After 600 frames the wait is dropped.
    for (int f = 0; f < 600 && QuestManager::instance.get() == before && !timeUp(); ++f) tick();
}

void StoryBot::afterLife() {
    // A life can end in the middle of a walk with keys held; left down, they would carry into the
    // next one.
    hold(Key::W, false);
    hold(Key::S, false);
    hold(Key::LeftShift, false);
    if (timeUp()) return;
    const QuestManager* before = life_;
    if (dead()) {
        ++report_.deaths;
        // The death scene's own restart button.
        for (int i = 0; i < 600 && QuestManager::instance.get() == before && !timeUp(); i += 30) {
            Object* restart = nullptr;
            for (const Handle<Object>& d : randomDeath::instance->death)
                if (d && d->activeInHierarchy())
                    if (Object* r = world_.findByPath(std::string(d->path()).append("/Restart"))) restart = r;
            tap(restart);
            // With the two frames of a tap that finds its button, these 28 make the 30 by which i
            // advances.
            for (int k = 0; k < 28 && QuestManager::instance.get() == before; ++k) tick();
        }
    } else if (ended()) {
        ++report_.ends;
        if (report_.goalReached && !keepPlaying_) return;
        for (int i = 0; i < 600 && QuestManager::instance.get() == before && !timeUp(); i += 30) {
            tap(world_.findByPath("/Canvas/Result/NewGame"));
            for (int k = 0; k < 28 && QuestManager::instance.get() == before; ++k) tick();
        }
    }
}

// --- Survival ---

SurvivalBot::SurvivalBot(World& world, float frameTime, StoryBot::FrameRunner runner)
    : world_(world), dt_(frameTime), runner_(std::move(runner)) {}

// Runs until the frame count is spent. Decisions fall on frames divisible by 30, and in between
// the last key state carries the player on. A turn or press begun near the end may run a few
// frames past the limit.
int SurvivalBot::play(double seconds) {
    int deaths = 0;
    bool wasDead = false;
    const long frames = std::lround(seconds / dt_);
    long f = 0;
    auto frame = [&] {
        if (runner_) runner_(world_, dt_);
        else world_.frame(dt_);
        // Counting happens here alone, so the frames of presses and turns are part of the total.
        ++f;
    };
    auto press = [&](Object* control) {
        const UIRect* rect = control ? control->getComponent<UIRect>() : nullptr;
        if (!rect) return;
        world_.input().queueTouch(kFinger, TouchPhase::Began, rect->screenRect().center());
        frame();
        world_.input().queueTouch(kFinger, TouchPhase::Ended, rect->screenRect().center());
        frame();
    };
    // Turns the view towards a point by a drag on the look panel, learning the pixels a degree.
    auto turnTowards = [&](const FirstPersonController& me, Vec3 to) {
        const Vec3 p = me.object().transform().position();
        const Vec3 fwd = me.object().transform().forward();
        const float before = std::atan2(fwd.x, fwd.z) * kDegrees;
        const float pixels = wrap(std::atan2(to.x - p.x, to.z - p.z) * kDegrees - before) / yawGain_;
        const Vec2 from = lookPoint(world_);
        world_.input().queueMouseMove(from);
        world_.input().queueMouseButton(0, true);
        frame();
        world_.input().queueMouseMove(from + Vec2(pixels, 0.0f));
        frame();
        frame();
        world_.input().queueMouseButton(0, false);
        const Vec3 now = me.object().transform().forward();
        const float turned = wrap(std::atan2(now.x, now.z) * kDegrees - before);
        if (std::fabs(pixels) > 2.0f && std::fabs(turned) > 0.3f) yawGain_ = std::clamp(turned / pixels, 0.02f, 50.0f);
    };
    std::vector<HP_SNOWMAN*> snowmen;
    std::vector<AI_Druzhok*> buddies;
    std::vector<AddPirogSurv*> pies;
    while (f < frames) {
        Object* panel = world_.findByPath("/DeathPanel");
        const bool isDead = panel && panel->activeInHierarchy();
        // The panel stays up over many frames; comparing with the last pass counts it once.
        if (isDead && !wasDead) ++deaths;
        wasDead = isDead;
        const FirstPersonController* me = world_.findObjectOfType<FirstPersonController>();
        if (isDead || !me) {
            world_.input().queueKey(Key::W, false);
            if (isDead && f % 60 == 0) press(world_.findByPath("/DeathPanel/Restart"));
            frame();
            continue;
        }
        if (f % 30 != 0) {
            frame();
            continue;
        }
        // A snowman close by: a pie thrown at it if one is held, else away from it. Otherwise
        // to the nearest buddy or pie on the ground, and a stop beside a pie to pick it up.
        const Vec3 p = me->object().transform().position();
        world_.findObjectsOfType(snowmen);
        world_.findObjectsOfType(buddies);
        world_.findObjectsOfType(pies);
        const Object* threat = nullptr;
        // Starting at the clearance means a snowman 6 units away or farther is no threat.
        float nearest = kChaserClearance;
        for (HP_SNOWMAN* s : snowmen)
            if (const float d = flatDistance(s->object().transform().position(), p); d < nearest)
                nearest = d, threat = &s->object();
        Object* throwButton = world_.findByPath("/Canvas/Hud/Throw");
        if (threat && throwButton && throwButton->activeInHierarchy()) {
            world_.input().queueKey(Key::W, false);
            turnTowards(*me, threat->transform().position());
            press(throwButton);
            continue;
        }
        Vec3 to(0.0f);
        float best = 1e9f;
        bool pie = false;
        for (AI_Druzhok* b : buddies)
            if (const float d = flatDistance(b->object().transform().position(), p); d < best)
                best = d, to = b->object().transform().position(), pie = false;
        for (AddPirogSurv* g : pies)
            if (const float d = flatDistance(g->object().transform().position(), p); d < best)
                best = d, to = g->object().transform().position(), pie = true;
        if (threat) {
            const Vec3 away = flat(p - threat->transform().position());
            to = p + (glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(1, 0, 0)) * 8.0f;
            // Flight replaces the goal chosen above. best is set to 8 so the test below does not
            // take it for no goal, and clearing pie keeps W held.
            best = 8.0f;
            pie = false;
        }
        // best still at its starting 1e9 means there is nothing to walk to.
        if (best > 1e8f) {
            world_.input().queueKey(Key::W, false);
            frame();
            continue;
        }
        // Along the mesh, round the fences and the props.
        Vec3 next = to;
        if (const NavigationSystem* nav = world_.system<NavigationSystem>())
            if (const NavMesh* mesh = nav->mesh(); mesh && mesh->findPath(p, to, path_) != NavPathStatus::Invalid)
                for (const Vec3& c : path_.corners())
                    if (flatDistance(c, p) > 0.5f) {
                        // The first corner more than half a unit off; a nearer one gives no useful
                        // heading.
                        next = c;
                        break;
                    }
        turnTowards(*me, next);
        // W goes up within 0.8 units of a pie, which is the stop for picking it up; a buddy does
        // not stop the walk.
        world_.input().queueKey(Key::W, !(pie && best < 0.8f));
        frame();
    }
    world_.input().queueKey(Key::W, false);
    return deaths;
}

}  // namespace hs
