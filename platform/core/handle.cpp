/*
 * Keeps the slot table behind all handles. A handle resolves only while its generation equals its
 * slot's, so raising that number cuts every older handle at once, and freed slots can be reused
 * through the nextFree list.
 */
#include "platform/core/handle.h"

namespace hs::detail {
namespace {
// 0 marks an empty list, which works because slot 0 is never handed out.
uint32_t g_freeHead = 0;
}

std::vector<Slot>& slotTable() {
    static std::vector<Slot> table(1);
    return table;
}

uint32_t allocSlot(Referent* r) {
    auto& t = slotTable();
    if (g_freeHead != 0) {
        uint32_t i = g_freeHead;
        g_freeHead = t[i].nextFree;
        t[i].ptr = r;
        t[i].nextFree = 0;
        return i;
    }
    t.push_back(Slot{r, 1, 0});
    return static_cast<uint32_t>(t.size() - 1);
}

void freeSlot(uint32_t index) {
    auto& t = slotTable();
    t[index].ptr = nullptr;
    // Without this, a handle made at generation 1 would resolve to whatever referent takes the
    // slot next.
    ++t[index].gen;
    t[index].nextFree = g_freeHead;
    g_freeHead = index;
}

}  // namespace hs::detail

namespace hs {
void Referent::revokeHandles() {
    auto& s = detail::slotTable()[slot_];
    s.gen++;
}
}  // namespace hs
