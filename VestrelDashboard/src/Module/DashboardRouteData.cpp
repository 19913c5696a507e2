/*
 * Reads typed values out of a std::any payload, falling back to a constant false binding or a null
 * pointer when the type differs.
 */
#include "VestrelDashboard/Module/DashboardRouteData.h"

namespace hvk::dashboard_module {

Binding<bool> presentationFlag(const std::any& data) {
    if (const auto* binding = std::any_cast<Binding<bool>>(&data))
        return *binding;
    return Binding<bool>::constant(false);
}

const EditShortcutsData* shortcutsEditorData(const std::any& data) {
    return std::any_cast<EditShortcutsData>(&data);
}

} // namespace hvk::dashboard_module
