#include "DeviceLanguage.h"

#include "foundation/Locale.h"

namespace hvk {

namespace {

std::optional<std::string> firstRegion(const std::vector<std::string>& languages) {
    for (const auto& tag : languages)
        if (auto region = Locale(tag).regionCode())
            return region;
    return std::nullopt;
}

} // namespace

DeviceLanguage::DeviceLanguage(std::optional<std::string> language, std::optional<std::string> region,
                               TextLanguage textLanguage)
    : textLanguage_(std::move(textLanguage)) {
    if (language) {
        Locale::setPreferredLanguages(std::vector<std::string>{*language});
        languageDecided_ = true;
    } else {
        // The process's languages, taken before the current locale below replaces the process's.
        Locale::setPreferredLanguages(Locale::preferredLanguages());
    }
    if (region) {
        region_ = *region;
        regionDecided_ = true;
    } else if (auto fromLanguage = language ? firstRegion({*language}) : std::nullopt) {
        region_ = *fromLanguage;
        regionDecided_ = true;
    }
    applyLocale();
}

bool DeviceLanguage::pageConnected(const std::vector<std::string>& languages) {
    if (pageSeen_)
        return false;
    pageSeen_ = true;
    bool textsChanged = false;
    if (!languageDecided_ && !languages.empty()) {
        Locale::setPreferredLanguages(languages);
        languageDecided_ = true;
        textsChanged = true;
    }
    if (!regionDecided_)
        if (auto region = firstRegion(languages))
            region_ = *region;
    regionDecided_ = true;
    applyLocale();
    return textsChanged;
}

void DeviceLanguage::applyLocale() const {
    std::string language = textLanguage_ ? textLanguage_(Locale::preferredLanguages()) : std::string("en");
    if (language.empty())
        language = "en";
    Locale::setCurrent(Locale(language + "_" + region_));
}

} // namespace hvk
