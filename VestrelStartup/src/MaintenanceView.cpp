#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/BlockingPreconditionBaseView.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "VestrelStartup/StartupScreens.h"
#include "ui/Views.h"

namespace hvk {

MaintenanceViewModel::MaintenanceViewModel(bool available, std::optional<std::string> title,
                                           std::optional<std::string> text, std::optional<std::string> titleAndText,
                                           std::function<void()> continueAction)
    : systemAvailable(available)
    , maintenanceTitle(std::move(title))
    , maintenanceText(std::move(text))
    , maintenanceTitleAndText(std::move(titleAndText))
    , onContinue(std::move(continueAction)) {}

void MaintenanceViewModel::contactUs() {
    showContactSheet = true;
}

AnyView MaintenanceView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<MaintenanceViewModel> weak = viewModel;

    BlockingPreconditionBaseView screen;
    screen.image = Image::asset(std::string(Asset::Illustrations::Auth::Maintenance::size120x120));
    screen.headerBottomPadding = 16;
    if (model.maintenanceTitleAndText) {
        screen.extraContent = [html = *model.maintenanceTitleAndText] {
            return AnyView(HtmlAttributedText{html, true, nullptr}).font(Typography::bodyRegularM());
        };
    } else {
        screen.title = model.maintenanceTitle;
        screen.text = model.maintenanceText;
    }
    if (model.systemAvailable)
        screen.primaryButton = ButtonConfiguration{L10n::generic_continue(), [weak] {
                                                       if (auto m = weak.lock(); m && m->onContinue)
                                                           m->onContinue();
                                                   }};
    else
        screen.secondaryButton = ButtonConfiguration{L10n::generic_contact_us(), [weak] {
                                                         if (auto m = weak.lock())
                                                             m->contactUs();
                                                     }};

    Binding<bool> showContactSheet([weak] { auto m = weak.lock(); return m && m->showContactSheet.value(); },
                                   [weak](bool shown) {
                                       if (auto m = weak.lock())
                                           m->showContactSheet = shown;
                                   });
    return AnyView(screen)
        .sheet(showContactSheet,
               [showContactSheet] {
                   auto sheet = AppCore::shared().view(*URL::parse("//contact-sheet"), std::any(showContactSheet));
                   return drillDownContext(modalContext(navigationViewWrapped(sheet), ModalContext::modal),
                                           DrillDownContext::start);
               })
        .accessibilityIdentifier("maintenance_screen");
}

} // namespace hvk
