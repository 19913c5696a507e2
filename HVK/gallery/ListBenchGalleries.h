#pragma once
// Gallery pages of the test build for the browser benchmarks of long feature lists, each the list
// as its module answers its route, from the demo's offline client with the bench's rows answered
// at once:
//   "//gallery/cards-bench[?rows=N]"      the cards list, 1,000 debit cards, every tenth blocked;
//   "//gallery/documents-bench[?rows=N]"  the documents list, 1,000 documents over twelve months;
//   "//gallery/orders-bench[?rows=N]"     the stock-exchange orders, 1,000 orders over twelve months.
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {
class URL;
}

namespace hvk::gallery {

struct ListBenchGalleryPage {
    static constexpr int defaultRows = 1000;
    static constexpr int maxRows = 20000;

    /// The module's route the page shows.
    std::string route;
    int rows = defaultRows;
    AnyView body(ViewContext& cx) const;
};

/// The page of one of the paths above, N from 0 to `maxRows`; none for another path or a row
/// count that is no such number. Showing it makes the bench's client the module's client.
std::optional<ListBenchGalleryPage> listBenchPage(const URL& url);

} // namespace hvk::gallery
