#pragma once
// The device's language and region settings. The language: `--language` when given, else the
// languages of the first page that loads or connects (the browser is the phone's screen), else
// the process locale's. The region: `--region` when given, else the region of the `--language`
// tag ("de-AT"), else the first region among the first page's languages, else Switzerland. Static texts are read
// once, so the choice is made before the first frame and never changes afterwards.
//
// The current locale, which every number, amount and date format follows, is the language the
// app's texts answer in joined with the region ("en_CH" for an English page on a Swiss device), so
// that formats, texts and hyphenation never speak two languages.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class DeviceLanguage {
public:
    /// The language code that the app's texts answer in for preferred languages ("de" for "de-CH").
    using TextLanguage = std::function<std::string(const std::vector<std::string>& languages)>;

    static constexpr const char* defaultRegion = "CH";

    /// Applies the options (a language tag, a region code) at once; the current locale is set here.
    DeviceLanguage(std::optional<std::string> language, std::optional<std::string> region, TextLanguage textLanguage);

    /// A page said hello with its browser's languages. True when they became the device's
    /// languages, so the text tables must be read again; only the first page can decide. The
    /// current locale follows what it decided.
    bool pageConnected(const std::vector<std::string>& languages);

private:
    void applyLocale() const;

    TextLanguage textLanguage_;
    bool languageDecided_ = false;
    bool regionDecided_ = false;
    bool pageSeen_ = false;
    std::string region_ = defaultRegion;
};

} // namespace hvk
