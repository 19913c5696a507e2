#pragma once
// The search input of list screens: a rounded, outlined row with a search icon (a spinner while
// a search runs) and a field that tells VoiceOver how many results the current text found. The
// field keeps what is typed itself and hands every edit to `text`; it shows the model's text
// only when the model changes it itself (a reset), so fast typing loses nothing and a keystroke
// renders the bar, not the screen around it.
//
//     SearchBar::init(query)                                   // list screens
//     SearchBar::fullInit(query, results.size(), isSearching, true, [] { ... })
#include "ui/View.h"

#include <functional>
#include <string>

namespace hvk {

struct SearchBar {
    Binding<std::string> text;
    int resultsCount = 0;
    bool isSearching = false;
    std::function<void()> onCommit = [] {};
    /// The field takes the keyboard focus once, half a second after the bar first shows.
    bool autofocus = false;
    /// Around the icon or the spinner, on every side.
    double padding = 10;
    // `didFocus` (view state): the automatic focus has been done for this identity.

    static SearchBar init(Binding<std::string> text);
    static SearchBar fullInit(Binding<std::string> text, int resultsCount, bool isSearching, bool autofocus,
                              std::function<void()> onCommit);

    AnyView body(ViewContext& cx) const;
};

/// The spoken label of the search field for `text` and `resultsCount`.
std::string searchBarAccessibilityLabel(const std::string& text, bool isSearching, int resultsCount);

} // namespace hvk
