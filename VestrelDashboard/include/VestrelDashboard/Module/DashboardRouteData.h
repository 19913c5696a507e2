#pragma once
// What the dashboard's routes read from their data: the presentation flag of the modal screens
// and the triple with which the edit tile opens the shortcuts editor.
#include "VestrelCore/Models/ContovistaConfiguration.h"
#include "ui/Binding.h"

#include <any>
#include <optional>
#include <string>
#include <tuple>

namespace hvk {

/// The data of "//edit-shortcuts": the strip's `shouldUpdate`, the finance-manager configuration
/// (absent when not loaded) and the contract identifier, in this order.
using ShortcutsEditorRouteData =
    std::tuple<Binding<bool>, std::optional<ContovistaConfigurationResponse>, std::string>;

namespace dashboard_module {

/// The binding in `data` when it is one; else a flag that reads false and ignores writes.
Binding<bool> presentationFlag(const std::any& data);

/// The editor's triple when `data` is exactly one; none for no data or any other value.
const ShortcutsEditorRouteData* shortcutsEditorData(const std::any& data);

} // namespace dashboard_module
} // namespace hvk
