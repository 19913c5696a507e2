#pragma once
// `DocumentsFilterSearchView`: the full-screen search over the document filter's values, with the
// search bar in its navigation bar and the matches in up to three sections (document types,
// categories, accounts). A tap on a match changes the filter and closes the screen; cancel closes
// it and changes nothing. It reads its `DocumentsFilterSearchViewModel` from the environment.
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct DocumentsFilterSearchView {
    static constexpr std::string_view identifier = "documents_filter_search";

    bool operator==(const DocumentsFilterSearchView&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// The search bar: it keeps what is typed and hands every edit to the view model's text.
struct DocumentsFilterSearchBar {
    bool operator==(const DocumentsFilterSearchBar&) const = default;
    AnyView body(ViewContext& cx) const;
};

/// The matches, searched again on every change of the view model's text.
struct DocumentsFilterSearchList {
    bool operator==(const DocumentsFilterSearchList&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
