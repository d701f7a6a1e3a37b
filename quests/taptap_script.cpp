#include "quests/taptap_script.h"

#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "quests/quest_manager.h"
#include "quests/quest_text.h"
#include "quests/timer_miss.h"

namespace hs {

void taptapScript::describe(ClassBuilder<taptapScript>& c) {
    c.field("img_bar", &taptapScript::img_bar)
        .field("barPlus", &taptapScript::barPlus)
        .field("barMinus", &taptapScript::barMinus)
        .field("count", &taptapScript::count)
        .field("count_targ", &taptapScript::count_targ)
        .field("txt_count", &taptapScript::txt_count)
        .field("animDrug", &taptapScript::animDrug)
        .field("currentQuest", &taptapScript::currentQuest)
        .field("nextQuest", &taptapScript::nextQuest)
        .field("isfinish", &taptapScript::isfinish)
        .field("tapPanelFinish", &taptapScript::tapPanelFinish)
        .op("clickZombie", &taptapScript::clickZombie)
        .op("obnull", &taptapScript::obnull)
        .op("startFroggy", &taptapScript::startFroggy)
        .routine("drain", &taptapScript::drain)
        .routine("finishing", &taptapScript::finishing);
}

void taptapScript::obnull() {
    count = 0;
    quest::showInt(txt_count, count);
    startRoutine(drain());
}

void taptapScript::startFroggy() {
    startRoutine(drain());
}

Routine taptapScript::drain() {
    co_await waitSeconds(0.1f);
    if (img_bar) img_bar->setFillAmount(img_bar->fillAmount() - barMinus);
    startRoutine(drain());
}

void taptapScript::clickZombie() {
    if (!img_bar) return;
    img_bar->setFillAmount(img_bar->fillAmount() + barPlus);
    if (!(img_bar->fillAmount() > kPushLevel)) return;
    if (auto* a = object().getComponent<AudioSource>()) a->play();
    ++count;
    quest::showInt(txt_count, count);
    if (count == count_targ) next();
    img_bar->setFillAmount(kAfterPush);
    if (animDrug) animDrug->setTrigger("push");
}

void taptapScript::next() {
    if (isfinish) {
        quest::setShown(tapPanelFinish, false);
        startRoutine(finishing());
        return;
    }
    quest::setShown(currentQuest, false);
    quest::setShown(nextQuest, true);
    // The next stage's own countdown starts; the first time the panel shows it has just created
    // that countdown, so the newest one is the same. A panel without one starts the newest.
    TimerMiss* timer = nextQuest ? nextQuest->getComponent<TimerMiss>() : nullptr;
    if (!timer) timer = TimerMiss::instance.get();
    if (timer) timer->timeStart();
    // The next stage starts from no pushes, with its tap button back, and drains from the moment
    // it is shown, every time the chain reaches it (so a chain plays again when the quest comes
    // up again).
    if (nextQuest)
        if (auto* stage = nextQuest->getComponentInChildren<taptapScript>(); stage && stage != this) {
            quest::setShown(stage->tapPanelFinish, true);
            stage->obnull();
        }
}

Routine taptapScript::finishing() {
    co_await waitSeconds(2.0f);
    if (QuestManager::instance) QuestManager::instance->finishQuest();
}

void randomQuestClick::describe(ClassBuilder<randomQuestClick>& c) {
    c.field("qclick", &randomQuestClick::qclick)
        .field("cliclpanel", &randomQuestClick::cliclpanel)
        .field("timers", &randomQuestClick::timers)
        .field("taptapScripts", &randomQuestClick::taptapScripts)
        .op("questStart", &randomQuestClick::questStart);
}

void randomQuestClick::questStart() {
    const size_t n = qclick.size();
    for (size_t i = 0; i < n; ++i) {
        quest::setShown(qclick[i], false);
        // Every chain starts again at its first stage: a later stage left shown by the last
        // time the quest was played goes away.
        if (i < taptapScripts.size() && taptapScripts[i]) {
            quest::setShown(taptapScripts[i]->nextQuest, false);
            taptapScripts[i]->obnull();
        }
    }
    if (n == 0) return;
    const size_t r = static_cast<size_t>(rng().range(0, static_cast<int>(n)));
    quest::setShown(qclick[r], true);
    if (r < cliclpanel.size()) quest::setShown(cliclpanel[r], true);
    if (r < timers.size() && timers[r]) timers[r]->timeStart();
}

}  // namespace hs
