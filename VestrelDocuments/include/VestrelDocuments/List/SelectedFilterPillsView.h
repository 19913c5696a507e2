#pragma once
// `SelectedFilterPillsView`: the row of the selected filter pills above the documents. In the
// account mode one pill names the account, and removing it shows all documents; otherwise one pill
// per selected filter. Reads the `DocumentsListViewModel` from the environment.
#include "ui/View.h"

#include <string_view>

namespace hvk {

struct SelectedFilterPillsView {
    static constexpr std::string_view identifier = "documents_filter_pills";

    bool operator==(const SelectedFilterPillsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
