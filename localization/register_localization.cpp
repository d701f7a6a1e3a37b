/*
 * Registers the localization component classes with the platform in one call; TextLocalization
 * comes before RichLabelLocalization, which derives from it.
 */
#include "localization/register_localization.h"

#include "localization/language_switch.h"
#include "localization/localization.h"
#include "localization/text_localization.h"

namespace hs {

void registerLocalizationClasses() {
    registerClass<Localization>();
    registerClass<TextLocalization>();
    registerClass<RichLabelLocalization>();
    registerClass<DropdownLocalization>();
    registerClass<slLocalze>();
    registerClass<EnglishButton>();
    registerClass<RussianButton>();
}

}  // namespace hs
