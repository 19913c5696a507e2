#pragma once
// `DocumentsOptionsContextMenu`: the menu of the documents list's edit mode: select all, mark the
// selection as read, share the selection. A disabled item stays visible.
#include "ui/View.h"

#include <functional>

namespace hvk {

struct DocumentsOptionsContextMenu {
    std::function<void()> selectAllAction;
    std::function<void()> markAsReadAction;
    bool markAsReadDisabled = false;
    std::function<void()> shareAction;
    bool sharingDisabled = false;

    /// The menu's accessibility identifier; its items carry it with "_select_all", "_mark_as_read"
    /// and "_share".
    static constexpr std::string_view identifier = "documents_options_menu";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
