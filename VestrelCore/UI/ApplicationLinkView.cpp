#include "VestrelCore/UI/ApplicationLinkView.h"

#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

ApplicationLinkView::ApplicationLinkView(ApplicationLinkModel applicationLink, std::string title, std::string icon)
    : applicationLink(std::move(applicationLink))
    , title(std::move(title))
    , icon(std::move(icon)) {}

std::string ApplicationLinkView::dialogTitle() const {
    return SystemURLOpener::canOpen(applicationLink.appScheme)
               ? L10n::application_links_open_app_dialog_title(applicationLink.name)
               : L10n::application_links_install_from_store_dialog_title(applicationLink.name);
}

std::string ApplicationLinkView::dialogMessage() const {
    return SystemURLOpener::canOpen(applicationLink.appScheme)
               ? L10n::application_links_open_app_dialog_description()
               : L10n::application_links_install_from_store_dialog_description(applicationLink.name);
}

void ApplicationLinkView::openApplicationLink() const {
    // The outcome of the opening is not looked at.
    SystemURLOpener::open(SystemURLOpener::canOpen(applicationLink.appScheme) ? applicationLink.appScheme
                                                                              : applicationLink.appStoreUrl);
}

AnyView ApplicationLinkView::body(ViewContext& cx) const {
    auto& isPresented = cx.state<bool>(false);
    // The main bundle's picture first, then the core bundle's; a name neither holds shows nothing.
    auto image = UIImage::assetName(icon) ? assetImage(icon) : AnyView();
    auto label = Label(title, image.foregroundStyle(ColorAssets::graphicsIconStandard()))
                     .foregroundStyle(ColorAssets::typographyText())
                     .font(Typography::bodyMediumM());
    // The look of a navigation row; the tap belongs to the button.
    auto row = HStack({.alignment = VAlign::center},
                      {
                          std::move(label),
                          Spacer(),
                          Image::system("chevron.right").foregroundColor(ColorAssets::graphicsIconNeutral()).accessibilityHidden(),
                      });
    const auto link = *this;
    return Button([isPresented] { isPresented.set(true); }, std::move(row))
        .alert(dialogTitle(), isPresented.binding(),
               {
                   AlertButton{L10n::generic_cancel(), ButtonRole::cancel, [isPresented] { isPresented.set(false); }},
                   AlertButton{L10n::generic_yes(), ButtonRole::none, [link] { link.openApplicationLink(); }},
               },
               dialogMessage());
}

} // namespace hvk
