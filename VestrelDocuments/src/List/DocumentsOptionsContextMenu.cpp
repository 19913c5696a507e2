/*
 * Builds an icon-only menu with three entries that act on documents: select all, mark as read and
 * share. Each entry runs a callback held by the view, and two flags disable the read and share
 * entries. The accessibility identifier of each entry extends the one set on the menu itself.
 */
#include "VestrelDocuments/List/DocumentsOptionsContextMenu.h"

#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Menu.h"
#include "ui/Views.h"

#include <string>

namespace hvk {

namespace {

// The button keeps its own copy of the action. Calling an empty std::function would throw, so an
// unset action makes the tap do nothing. A suffix of "_share" gives the menu's identifier followed
// by "_share".
AnyView documentsOptionsItem(const std::string& text, std::string_view icon,
                             const std::function<void()>& action, bool isDisabled, std::string_view suffix) {
    return Button(
               [action] {
                   if (action)
                       action();
               },
               HStack({.alignment = VAlign::center}, {Text(text), Spacer(), assetImage(icon)}))
        .disabled(isDisabled)
        .accessibilityIdentifier(std::string(DocumentsOptionsContextMenu::identifier) + std::string(suffix));
}

} // namespace

AnyView DocumentsOptionsContextMenu::body(ViewContext&) const {
    auto label = assetImage("Icons/Navigation/More/Outlined-20")
                     .resizable()
                     .aspectRatio(ContentMode::fit)
                     .frame(25, 25)
                     .padding(Edges::leading, 30);
    // Select all passes a fixed false for isDisabled, so it stays enabled whatever the two flags
    // say.
    return Menu(
               label,
               {
                   documentsOptionsItem(L10n::documents_select_all(), "Icons/Indicators/Success/Inverted-20",
                                        selectAllAction, false, "_select_all"),
                   documentsOptionsItem(L10n::documents_mark_as_read(), "Icons/Contact/EmailRead/Outlined-20",
                                        markAsReadAction, markAsReadDisabled, "_mark_as_read"),
                   documentsOptionsItem(L10n::documents_share(), "Icons/Actions/Share/Outlined-20",
                                        shareAction, sharingDisabled, "_share"),
               })
        .accessibilityIdentifier(std::string(identifier));
}

} // namespace hvk
