#pragma once
// `Locale`: a language and region identifier such as "de_CH".
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class Locale {
public:
    explicit Locale(std::string identifier);

    const std::string& identifier() const { return identifier_; }
    /// The language part ("de" of "de_CH"); "en" when the identifier has none.
    std::string languageCode() const;
    std::optional<std::string> regionCode() const;

    /// The user's locale: the one set with `setCurrent`, else the process environment's.
    static Locale current();
    /// Replaces the current locale (a language choice, or tests); none returns to the environment's.
    static void setCurrent(std::optional<Locale> locale);
    /// The user's languages, most preferred first, as language tags ("de-CH"): the ones set with
    /// `setPreferredLanguages`, else the current locale's.
    static std::vector<std::string> preferredLanguages();
    /// Replaces the preferred languages (the device's language settings); none or an empty list
    /// returns to the current locale's.
    static void setPreferredLanguages(std::optional<std::vector<std::string>> languages);

    bool operator==(const Locale&) const = default;

private:
    std::string identifier_;
};

} // namespace hvk
