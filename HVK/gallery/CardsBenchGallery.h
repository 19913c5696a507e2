#pragma once
// The gallery page "//gallery/cards-bench" of the test build: the cards list as the cards module
// shows it, with 1,000 cards (or "?rows=N"), every tenth blocked, from a client that answers them
// at once, for the browser benchmark of taps in a long card list.
#include "ui/View.h"

#include <optional>

namespace hvk {
class URL;
}

namespace hvk::gallery {

struct CardsBenchGalleryPage {
    static constexpr int defaultRows = 1000;
    static constexpr int maxRows = 20000;

    int rows = defaultRows;
    AnyView body(ViewContext& cx) const;
};

/// The page of "//gallery/cards-bench[?rows=N]", N from 0 to `maxRows`; none for another path or
/// a row count that is no such number. Showing it makes the bench's client the cards client.
std::optional<CardsBenchGalleryPage> cardsBenchPage(const URL& url);

} // namespace hvk::gallery
