/*
 * Registers the four advertising component classes, so one call covers the module.
 */
#include "ads/register_ads.h"

#include "ads/ads_components.h"

namespace hs {

void registerAdsClasses() {
    registerClass<InitializationAds>();
    registerClass<InitDeal>();
    registerClass<InitTrigger>();
    registerClass<RewardDeal>();
}

}  // namespace hs
