#pragma once
// The game's language: one text table per language, the player's saved choice (else the device's
// language), and every localized label of the loaded scenes kept in that language. The object
// outlives scene loads and fills the labels of each new scene.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/assets.h"

namespace hs {

class Localization : public Component {
    HS_COMPONENT(Localization, Component)
  public:
    static constexpr std::string_view kRussian = "Russian";
    static constexpr std::string_view kEnglish = "English";

    std::string forcedLanguage;  // kept with the scene; nothing reads it
    AssetRef<TextTable> englishTexts;
    AssetRef<TextTable> russianTexts;
    std::string currentLanguage;
    const TextTable* currentTextTable = nullptr;
    static inline Handle<Localization> instance;

    static void describe(ClassBuilder<Localization>& c);
    void awake() override;
    void onSceneChanged() override { ApplyAll(); }

    /// The living instance, else the first one found in the loaded scenes (then kept).
    static Localization* Instance();
    static bool OnScene() { return Instance() != nullptr; }

    const std::string& Language() const { return currentLanguage; }
    /// Switches the table only: nothing is applied or saved.
    void setLanguage(std::string_view language);
    bool russian() const { return currentLanguage == kRussian; }

    /// The English table's keys in table order.
    static std::vector<std::string> Keys();
    /// The current table's text for `key`; empty, with a warning naming the key, when the table
    /// or the key is missing.
    static std::string_view Find(std::string_view key);
    /// "5h 3M" reads "5ч 3м" in Russian; English is left as it is.
    static std::string LocalTime(std::string_view time);

    /// Fills every localized label of the loaded scenes, hidden ones included.
    void ApplyAll();
    void OnRussianButtonClick() { choose(kRussian); }
    void OnEnglishButtonClick() { choose(kEnglish); }

  private:
    void choose(std::string_view language);
};

}  // namespace hs
