#pragma once
// Texts whose long words may break across lines with a hyphen: a soft hyphen (U+00AD, invisible
// until the line breaks there) goes in at every hyphenation point the locale's dictionary knows.
//
//     Text(hyphenated(label, Locale::current()))
//     HyphenatedText("tile_payments_title")           // looked up for the environment's locale
#include "foundation/Bundle.h"
#include "foundation/Locale.h"
#include "ui/View.h"

#include <string>
#include <string_view>
#include <utility>

namespace hvk {

/// The soft hyphen; the default hyphen of `hyphenated`.
inline constexpr std::string_view softHyphen = "\u00AD";

/// `text` with `hyphen` at every hyphenation point of every word for `locale`, the words joined
/// by one space each (runs of spaces and spaces at either end go); unchanged when the locale has
/// no hyphenation. Only U+0020 separates words: line breaks stay inside them.
std::string hyphenated(std::string_view text, const Locale& locale, std::string_view hyphen = softHyphen);

/// Whether `hyphenated` for `locale` returns at once: its dictionary was read, or it has none.
bool isHyphenationReady(const Locale& locale);

/// The localization folder of `bundle` for the locale's language ("de.lproj" for "de_CH"), opened
/// as a bundle; `bundle` itself when there is no such localization or folder.
Bundle localizationBundle(const Locale& locale, const Bundle& bundle);

/// The bundle the module looks texts up in: the app's texts folder ("Texts") when it has one,
/// else the main bundle.
const Bundle& hyphenatedTextMainBundle();

/// A label shown hyphenated for the locale of its environment: `content` is a text key (or the
/// text itself when `verbatim`). It shows the text hyphenated from its first drawing once the
/// locale's dictionary has been read; before that, the text as it is until the dictionary has been
/// read off the main thread. A change of the environment's locale starts it again.
struct HyphenatedText {
    /// `hyphenate` false shows `content` as it is (a text hyphenated already), in the same view
    /// as one hyphenated here, so a view that shows either keeps its identity.
    explicit HyphenatedText(std::string content, bool verbatim = false, bool hyphenate = true)
        : content(std::move(content))
        , verbatim(verbatim)
        , hyphenate(hyphenate) {}

    std::string content;
    bool verbatim;
    bool hyphenate;

    /// The text of `key`: in the main bundle for the current locale when `locale`'s language is
    /// the device's first preferred language (compared as texts), else in the localization of
    /// `locale`'s language, the key itself when that lacks it.
    static std::string localized(std::string_view key, const Locale& locale);

    AnyView body(ViewContext& cx) const;
};

/// A plain text of `content` (looked up in the main bundle for the current locale unless
/// `verbatim`), hyphenated for `locale`.
AnyView hyphenatedText(std::string_view content, bool verbatim, const Locale& locale);

} // namespace hvk
