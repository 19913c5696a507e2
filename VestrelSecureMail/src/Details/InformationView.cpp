/*
 * Shows a static help page for secure mail: a title and three localised paragraphs inside the
 * shared dynamic toolbar, with no state or actions of its own.
 */
#include "VestrelSecureMail/Details/InformationView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "ui/Views.h"

namespace hvk {

AnyView InformationView::body() const {
    // The trailing Spacer takes the leftover height, so the paragraphs stay at the top.
    auto page = VStack({.alignment = HAlign::leading, .spacing = 32},
                       {
                           Text(L10n::securemail_module_information_description_1()),
                           Text(L10n::securemail_module_information_description_2()),
                           Text(L10n::securemail_module_information_description_3()),
                           Spacer(),
                       })
                    .foregroundColor(ColorAssets::typographyText())
                    .padding(Edges::horizontal, 16)
                    .padding(Edges::vertical, 24)
                    .navigationTitle(L10n::securemail_module_information_title());
    // The background goes on after the padding and toolbar, so it covers the margins too.
    return dynamicToolbar(page)
        .background(ColorAssets::backgroundDefault(), Edges::all)
        .accessibilityIdentifier(identifier);
}

} // namespace hvk
