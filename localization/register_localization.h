#pragma once

namespace hs {

void registerLocalizationClasses();

}  // namespace hs
