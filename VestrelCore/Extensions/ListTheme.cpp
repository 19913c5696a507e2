/*
 * Copies the list's inset flag and the to-do list's insets out of a style configuration; a null
 * configuration gives the unconfigured defaults.
 */
#include "VestrelCore/Extensions/ListTheme.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"

namespace hvk {

ListTheme ListTheme::from(const StyleConfigModel* themes) {
    if (!themes)
        return {};
    return {.configured = true, .inset = themes->list.inset, .toDoListInsets = themes->toDoList.insets};
}

ListTheme ListTheme::current() {
    return from(AppCore::shared().themes.get());
}

} // namespace hvk
