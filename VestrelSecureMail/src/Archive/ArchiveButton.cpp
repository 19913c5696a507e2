/*
 * Shows an archive button that asks before it acts. A tap only raises a state flag, which presents
 * the dialog; archiveAction is handed to the destructive choice alone.
 */
#include "VestrelSecureMail/Archive/ArchiveButton.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

namespace hvk {

AnyView ArchiveButton::body(ViewContext& cx) const {
    auto& confirming = cx.state<bool>(showingConfirmation);
    // The binding is copied into the button's closure and also given to the dialog, so both work
    // on the same flag. Cancel has no action of its own.
    auto presented = confirming.binding();
    auto label = HStack({.alignment = VAlign::center},
                        {assetImage("Icons/Contact/Archive/Outlined-30"),
                         Text(L10n::securemail_module_archive_button_title())});
    return Button([presented] { presented.set(true); }, label)
        .accessibilityIdentifier(identifier)
        .confirmationDialog(L10n::securemail_module_archive_dialog_title(), presented, TitleVisibility::visible,
                            {
                                AlertButton{L10n::securemail_module_archive_dialog_button_title(),
                                            ButtonRole::destructive, archiveAction},
                                AlertButton{L10n::generic_cancel(), ButtonRole::cancel, nullptr},
                            });
}

} // namespace hvk
