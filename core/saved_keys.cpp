#include "core/saved_keys.h"

#include <cstring>

#include "platform/text/number_text.h"

namespace hs::keys {

NumberedKey::NumberedKey(std::string_view prefix, int number) {
    // A prefix too long for the buffer is cut: keys of the game are all short.
    const size_t room = sizeof buf_ - kIntTextMax;
    const size_t n = prefix.size() < room ? prefix.size() : room;
    std::memcpy(buf_, prefix.data(), n);
    len_ = n + intText(number, buf_ + n, sizeof buf_ - n);
}

}  // namespace hs::keys
