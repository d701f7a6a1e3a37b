#pragma once

namespace hs {

void registerMenuClasses();

}  // namespace hs
