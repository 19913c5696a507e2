/*
 * Wraps an ICU locale identifier and answers which locale and languages the process uses. An
 * override set by the program comes first; without one the answer derives from ICU's default
 * locale. The overrides are shared by all threads, and one mutex guards both.
 */
#include "foundation/Locale.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <mutex>

namespace hvk {

namespace {

std::mutex currentMutex;
std::optional<Locale> currentOverride;
std::optional<std::vector<std::string>> languagesOverride;

// "en-us" becomes "en_US". An identifier that ICU refuses, or whose result does not fit together
// with its terminator, is kept as given.
std::string canonical(const std::string& identifier) {
    char buffer[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_canonicalize(identifier.c_str(), buffer, sizeof buffer, &status);
    if (U_FAILURE(status) || length >= static_cast<int32_t>(sizeof buffer))
        return identifier;
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace

Locale::Locale(std::string identifier)
    : identifier_(canonical(identifier)) {}

std::string Locale::languageCode() const {
    char buffer[ULOC_LANG_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLanguage(identifier_.c_str(), buffer, sizeof buffer, &status);
    // A missing language is length 0 rather than an ICU error, so it is tested separately and also
    // gives "en".
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof buffer))
        return "en";
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<std::string> Locale::regionCode() const {
    char buffer[ULOC_COUNTRY_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getCountry(identifier_.c_str(), buffer, sizeof buffer, &status);
    // "de_AT" gives "AT"; plain "de" has length 0 here and gives nullopt.
    if (U_FAILURE(status) || length <= 0 || length >= static_cast<int32_t>(sizeof buffer))
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(length));
}

Locale Locale::current() {
    {
        std::lock_guard lock(currentMutex);
        if (currentOverride)
            return *currentOverride;
    }
    // ICU reads LC_ALL / LC_MESSAGES / LANG; "C" gives "en_US_POSIX".
    return Locale(uloc_getDefault());
}

void Locale::setCurrent(std::optional<Locale> locale) {
    std::lock_guard lock(currentMutex);
    currentOverride = std::move(locale);
}

std::vector<std::string> Locale::preferredLanguages() {
    {
        // The block releases the mutex before current() locks it again; std::mutex is not
        // recursive, so holding it would deadlock.
        std::lock_guard lock(currentMutex);
        if (languagesOverride)
            return *languagesOverride;
    }
    std::string tag = current().identifier();
    std::replace(tag.begin(), tag.end(), '_', '-');
    return {tag};
}

void Locale::setPreferredLanguages(std::optional<std::vector<std::string>> languages) {
    std::lock_guard lock(currentMutex);
    // An empty list counts as no override, so a stored list has at least one entry.
    if (languages && languages->empty())
        languages.reset();
    languagesOverride = std::move(languages);
}

} // namespace hvk
