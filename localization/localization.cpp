#include "localization/localization.h"

#include "core/saved_keys.h"
#include "localization/text_localization.h"
#include "platform/services/log.h"
#include "platform/services/system_language.h"
#include "platform/store/saved_state.h"

namespace hs {

void Localization::describe(ClassBuilder<Localization>& c) {
    c.field("forcedLanguage", &Localization::forcedLanguage)
        .field("englishTexts", &Localization::englishTexts)
        .field("russianTexts", &Localization::russianTexts)
        .op("OnRussianButtonClick", &Localization::OnRussianButtonClick)
        .op("OnEnglishButtonClick", &Localization::OnEnglishButtonClick)
        .op("ApplyAll", &Localization::ApplyAll);
}

void Localization::awake() {
    // A scene opened again brings its own copy while the first one lives on: the copy gives way,
    // so copies never pile up across loads.
    if (Localization* living = instance.get(); living && living != this) {
        world().destroy(&object());
        return;
    }
    instance = this;
    object().setKeepOnLoad(true);
    // The player's choice once made; any stored value but Russian reads as English. Until then
    // the device's language, asked again at every start and never saved.
    if (prefs().hasKey(keys::kLanguage))
        setLanguage(prefs().getString(keys::kLanguage) == kRussian ? kRussian : kEnglish);
    else
        setLanguage(systemLanguageName() == kRussian ? kRussian : kEnglish);
    ApplyAll();
    world().addSceneChangedListener(this);
}

Localization* Localization::Instance() {
    if (Localization* l = instance.get()) return l;
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    instance = w->findObjectOfType<Localization>(true);
    return instance.get();
}

void Localization::setLanguage(std::string_view language) {
    currentTextTable = language == kRussian ? russianTexts.get() : englishTexts.get();
    currentLanguage.assign(language);
}

std::vector<std::string> Localization::Keys() {
    std::vector<std::string> out;
    Localization* l = Instance();
    if (!l || !l->englishTexts) return out;
    for (const auto& e : l->englishTexts->entries) out.push_back(e.key);
    return out;
}

std::string_view Localization::Find(std::string_view key) {
    Localization* l = Instance();
    if (const TextTable* t = l ? l->currentTextTable : nullptr)
        for (const auto& e : t->entries)
            if (e.key == key) return e.value;
    log::warn("[ Localization ] Table or key not found ! Key: <{}>", key);
    return {};
}

std::string Localization::LocalTime(std::string_view time) {
    Localization* l = Instance();
    if (!l || !l->russian()) return std::string(time);
    // "ч" and "м" in UTF-8, written byte by byte.
    std::string out;
    out.reserve(time.size() * 2);
    for (char ch : time) {
        if (ch == 'h') {
            out.push_back('\xD1');
            out.push_back('\x87');
        } else if (ch == 'M') {
            out.push_back('\xD0');
            out.push_back('\xBC');
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

void Localization::ApplyAll() {
    for (Component* c : world().componentsOf(classInfoOf<RichLabelLocalization>()))
        static_cast<RichLabelLocalization*>(c)->Apply(Find(static_cast<RichLabelLocalization*>(c)->key));
    // The list of plain labels holds the rich ones too: they were filled above.
    for (Component* c : world().componentsOf(classInfoOf<TextLocalization>()))
        if (&c->classInfo() == &classInfoOf<TextLocalization>())
            static_cast<TextLocalization*>(c)->Apply(Find(static_cast<TextLocalization*>(c)->key));
    for (Component* c : world().componentsOf(classInfoOf<DropdownLocalization>()))
        static_cast<DropdownLocalization*>(c)->Apply();
}

void Localization::choose(std::string_view language) {
    Localization* l = Instance();
    if (!l) return;
    l->setLanguage(language);
    prefs().setInt(keys::kLng, 1);
    prefs().setString(keys::kLanguage, language);
    prefs().flush();
    l->ApplyAll();
}

}  // namespace hs
