#pragma once

namespace hs {

void registerAdsClasses();

}  // namespace hs
