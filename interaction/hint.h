#pragma once
// The hint every household station shows when the player is not ready for it: the hint object is
// shown at once and a routine of the station's own hides it (and the station's other hints) a
// fixed time later. Each press starts its own routine, so a later press does not extend an
// earlier hint; a station that is hidden meanwhile takes its routines with it.
#include "platform/core/world.h"

namespace hs::hint {

/// Shows `shown` and starts, on `station`, the routine that hides `shown`, `also` and `more` after
/// `seconds`. Without a hint object nothing happens.
void show(Component& station, const Handle<Object>& shown, float seconds,
          const Handle<Object>& also = {}, const Handle<Object>& more = {});

/// The hiding routine itself, for stations that show their hints in their own way.
Routine hideAfter(float seconds, Handle<Object> a, Handle<Object> b, Handle<Object> c);

}  // namespace hs::hint
