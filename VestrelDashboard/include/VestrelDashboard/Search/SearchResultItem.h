#pragma once
// One row of the global search: the icon column (remote icon, type symbol or magnifying glass),
// the title with the value at its end, and the summary below. Needs `AppCore` as environment
// object.
#include "VestrelCore/App/SearchModel.h"
#include "ui/View.h"

namespace hvk {

struct SearchResultItem {
    SearchModel::Result searchResult;

    AnyView body(ViewContext& cx) const;

    /// False for a document result (host "e-documents"), true otherwise.
    static bool usesStrongValueStyle(const SearchModel::Result& result);

    AnyView iconView() const;
    AnyView remoteIcon() const;
    AnyView valueText() const;
};

} // namespace hvk
