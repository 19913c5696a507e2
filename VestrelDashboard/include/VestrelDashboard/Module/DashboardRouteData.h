#pragma once
// What the dashboard's routes read from their data: the presentation flag of the modal screens
// and the triple with which the edit tile opens the shortcuts editor.
#include "VestrelDashboard/Shortcuts/Shortcut.h"
#include "ui/Binding.h"

#include <any>

namespace hvk::dashboard_module {

/// The binding in `data` when it is one; else a flag that reads false and ignores writes.
Binding<bool> presentationFlag(const std::any& data);

/// The editor's triple when `data` is exactly one; none for no data or any other value.
const EditShortcutsData* shortcutsEditorData(const std::any& data);

} // namespace hvk::dashboard_module
