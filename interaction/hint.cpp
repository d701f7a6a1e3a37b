#include "interaction/hint.h"

#include "quests/quest_text.h"

namespace hs::hint {

void show(Component& station, const Handle<Object>& shown, float seconds, const Handle<Object>& also,
          const Handle<Object>& more) {
    if (!shown) return;
    quest::setShown(shown, true);
    station.startRoutine(hideAfter(seconds, shown, also, more));
}

// The handles are taken by value: they live in the routine's frame until it ends.
Routine hideAfter(float seconds, Handle<Object> a, Handle<Object> b, Handle<Object> c) {
    co_await waitSeconds(seconds);
    quest::setShown(a, false);
    quest::setShown(b, false);
    quest::setShown(c, false);
}

}  // namespace hs::hint
