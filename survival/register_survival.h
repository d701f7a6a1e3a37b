#pragma once

namespace hs {

void registerSurvivalClasses();

}  // namespace hs
