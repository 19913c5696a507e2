#pragma once
// The global search screen: the search field in the navigation bar writes the text into
// `AppCore`, and the list shows what `AppCore` publishes (recent searches, grouped results, the
// no-results row). Needs `AppCore` and `NavigationModel` as environment objects.
#include "ui/View.h"

namespace hvk {

class AppCore;

struct SearchView {
    AnyView body(ViewContext& cx) const;

    /// The return key: the current search text becomes the newest recent search.
    static void commitSearch(AppCore& appCore);
    /// On appear: every module prepares its search data.
    static void prepareSearch(AppCore& appCore);
    /// On disappear: the text is emptied, then the search counts as finished.
    static void resetSearch(AppCore& appCore);
};

} // namespace hvk
