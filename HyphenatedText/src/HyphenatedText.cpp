#include "HyphenatedText/HyphenatedText.h"

#include "dispatch/DispatchQueue.h"
#include "dispatch/MainQueue.h"
#include "hyphenation/Hyphenation.h"
#include "localization/BundleLocalization.h"
#include "ui/LocaleKey.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// One word: the hyphen goes in at each point, the latest first, so earlier points keep their place.
std::string hyphenatedWord(std::string_view word, const Locale& locale, std::string_view hyphen) {
    const auto units = utf16Text(word);
    if (!units) // no UTF-8: nothing to hyphenate, nothing lost
        return std::string(word);
    std::u16string copy = *units;
    const auto hyphenUnits = utf16Text(hyphen).value_or(std::u16string());
    std::size_t position = units->size();
    for (;;) {
        const auto location =
            hyphenationLocationBeforeIndex(*units, position, Utf16Range{0, position}, locale);
        if (location <= 0)
            break;
        const auto at = static_cast<std::size_t>(location);
        if (at >= position) // the service must answer before the position; stop rather than loop
            break;
        copy.insert(at, hyphenUnits);
        position = at;
    }
    return utf8Text(copy).value_or(std::string(word));
}

std::optional<std::string> languageCode(const Locale& locale) {
    std::string identifier = locale.identifier();
    const auto language = identifier.substr(0, identifier.find_first_of("-_"));
    if (language.empty())
        return std::nullopt;
    return language;
}

const std::shared_ptr<DispatchQueue>& hyphenationQueue() {
    static const auto queue = DispatchQueue::make("HyphenatedText.queue");
    return queue;
}

} // namespace

bool isHyphenationReady(const Locale& locale) {
    return isHyphenationReadyForLocale(locale);
}

std::string hyphenated(std::string_view text, const Locale& locale, std::string_view hyphen) {
    if (!isHyphenationAvailableForLocale(locale))
        return std::string(text);
    std::string out;
    std::size_t from = 0;
    while (from <= text.size()) {
        auto space = text.find(' ', from);
        if (space == std::string_view::npos)
            space = text.size();
        if (space > from) {
            if (!out.empty())
                out += ' ';
            out += hyphenatedWord(text.substr(from, space - from), locale, hyphen);
        }
        from = space + 1;
    }
    return out;
}

Bundle localizationBundle(const Locale& locale, const Bundle& bundle) {
    const auto language = languageCode(locale);
    if (!language)
        return bundle;
    const auto preferred = preferredLocalizations(bundleLocalizations(bundle), {*language});
    if (preferred.empty())
        return bundle;
    return localizationFolderBundle(bundle, preferred.front()).value_or(bundle);
}

const Bundle& hyphenatedTextMainBundle() {
    static const Bundle bundle = Bundle::main().bundle("Texts").value_or(Bundle::main());
    return bundle;
}

std::string HyphenatedText::localized(std::string_view key, const Locale& locale) {
    const auto languages = Locale::preferredLanguages();
    const std::optional<std::string> first =
        languages.empty() ? std::nullopt : std::optional(languages.front());
    if (languageCode(locale) == first)
        return localizedString(hyphenatedTextMainBundle(), key, "", Locale::preferredLanguages());
    return localizedString(localizationBundle(locale, hyphenatedTextMainBundle()), key, "", languages);
}

AnyView HyphenatedText::body(ViewContext& cx) const {
    const Locale locale = cx.environment(LocaleKey{});
    // The text shown, with the locale it was made for: under another locale the view starts
    // again. It is hyphenated from the first drawing when the dictionary has been read: a long
    // word drawn whole at first ran out of its narrow column until the next drawing came.
    auto localizedContent = cx.state<std::pair<std::string, std::string>>([&] {
        std::string text = verbatim ? content : HyphenatedText::localized(content, locale);
        if (hyphenate && isHyphenationReadyForLocale(locale))
            text = hyphenated(text, locale, softHyphen);
        return std::pair{locale.identifier(), std::move(text)};
    }());
    const std::string& shown =
        localizedContent->first == locale.identifier() ? localizedContent->second : content;
    auto onAppear = [localizedContent, content = content, verbatim = verbatim, hyphenate = hyphenate,
                     locale] {
        const std::string text = verbatim ? content : HyphenatedText::localized(content, locale);
        // A text already shown as it is to be (a verbatim text not to be hyphenated) is not
        // set again: setting it would draw the view, and the screen it is on, once more.
        const auto show = [&localizedContent, &locale](std::string shown) {
            std::pair<std::string, std::string> next{locale.identifier(), std::move(shown)};
            if (localizedContent.get() != next)
                localizedContent.set(std::move(next));
        };
        if (!hyphenate) {
            show(text);
            return;
        }
        if (isHyphenationReadyForLocale(locale)) {
            show(hyphenated(text, locale, softHyphen));
            return;
        }
        // A large dictionary takes seconds to read: read it off the main thread and show the
        // text once it is hyphenated, rather than holding up the screen.
        hyphenationQueue()->async([text, locale, localizedContent] {
            auto result = std::pair(locale.identifier(), hyphenated(text, locale, softHyphen));
            MainQueue::shared().async(
                [localizedContent, result = std::move(result)] { localizedContent.set(result); });
        });
    };
    // The locale is the text's identity, so it appears anew when the locale changes.
    return Text(shown).onAppear(onAppear).id(locale.identifier());
}

AnyView hyphenatedText(std::string_view content, bool verbatim, const Locale& locale) {
    const std::string text =
        verbatim ? std::string(content)
                 : localizedString(hyphenatedTextMainBundle(), content, "", Locale::preferredLanguages());
    return Text(hyphenated(text, locale, softHyphen));
}

} // namespace hvk
