/*
 * Keeps the painting quest's count while the patches themselves detect the brush. QuestManager
 * calls questStart, which blackens the patches and arms their colliders; each brushed patch then
 * calls grassAdd. At the target grassAdd reports the win, and QuestManager answers with cleanQuest
 * while grass is the running quest.
 */
#include "quests/grass_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "quests/quest_manager.h"
#include "quests/quest_text.h"

namespace hs {

namespace {

void paint(Object& patch, Color c) {
    if (auto* r = patch.getComponent<MeshRenderer>()) r->color = c;
}

}  // namespace

void GrassManager::describe(ClassBuilder<GrassManager>& c) {
    c.field("grassCount", &GrassManager::grassCount)
        .field("text_count", &GrassManager::text_count)
        .field("grassobj", &GrassManager::grassobj)
        .op("grassAdd", &GrassManager::grassAdd)
        .op("questStart", &GrassManager::questStart)
        .op("cleanQuest", &GrassManager::cleanQuest);
}

void GrassManager::start() {
    std::vector<Object*> found;
    world().findAllWithTag("grasscolor", found);
    grassobj.assign(found.begin(), found.end());
}

void GrassManager::questStart() {
    for (const Handle<Object>& g : grassobj) {
        if (!g) continue;
        // Painting a patch switches its collider off, so a replay of the quest has to switch it on
        // again.
        quest::setBoxCollider(g, true);
        paint(*g, Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
}

void GrassManager::grassAdd() {
    ++grassCount;
    quest::showInt(text_count, grassCount);
    // Before the win, unlike the cleaning counters.
    if (auto* a = object().getComponent<AudioSource>()) a->play();
    // The 56th patch wins. finishQuest calls cleanQuest before it returns when grass is the
    // running quest, so grassCount is then already back at 0.
    if (grassCount >= kTarget && QuestManager::instance) QuestManager::instance->finishQuest();
}

void GrassManager::cleanQuest() {
    grassCount = 0;
    quest::showInt(text_count, grassCount);
}

void GrassTrigColor::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("brush")) return;
    paint(object(), Color{1.0f, 1.0f, 1.0f, 1.0f});
    if (GrassManager::instance) GrassManager::instance->grassAdd();
    // With its collider off, a painted patch cannot be counted again until the next questStart.
    quest::setBoxCollider(object(), false);
}

}  // namespace hs
