#pragma once
// `SearchSecuritiesView`: the first screen of search and buy. A search field, a warning while the
// last search failed, and the securities found; a row pushes the security's details. When the
// contract trades crypto, a row offers to request a security the search does not know.
#include "VestrelTrading/Models/SearchSecuritiesResponse.h"
#include "VestrelTrading/SecuritiesSearch/SearchSecuritiesViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct SearchSecuritiesView {
    /// Called once, when the screen first shows; none: a new view model with the app's clients.
    StateObjectFactory<SearchSecuritiesViewModel> makeViewModel;

    static constexpr std::string_view identifier = "securities_search";

    bool operator==(const SearchSecuritiesView&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

/// One security found: its name, its symbol with its kind as a badge, and its ISIN; tapping it
/// pushes the security's details.
struct SearchSecuritiesItemView {
    SearchSecuritiesResponse::Result result;

    bool operator==(const SearchSecuritiesItemView&) const = default;
    AnyView body() const;
};

} // namespace hvk
