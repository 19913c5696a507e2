#include "VestrelAuthenticationCore/Pin/PinForgottenView.h"

#include "PinServices.h"
#include "PublishedBinding.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "ui/Views.h"

namespace hvk {

AnyView PinForgottenView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto shared = viewModel;
    const bool usable = model.areBiometricsUsable();

    const std::string primaryTitle =
        usable ? L10n::authentication_forgot_app_pin_login_button_text(pin::biometryName(model.laContextClient))
               : L10n::authentication_login_error_reactivate_app_button_title();
    AnyView secondary;
    if (usable)
        secondary = AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                         L10n::authentication_login_error_reactivate_app_button_title(),
                                                         [shared] { shared->secondaryButtonTapped(); }))
                        .padding(Edges::top, 10);

    AnyView content =
        VStack({.alignment = HAlign::center, .spacing = 0},
               {
                   Spacer(),
                   Image::asset("Illustrations/Auth/PinForgotten/120x120")
                       .resizable()
                       .aspectRatio(ContentMode::fit)
                       .frame(FrameSpec{.minHeight = 10, .idealHeight = 120, .maxHeight = 120})
                       .padding(Edges::bottom, 24),
                   VStack({.alignment = HAlign::leading, .spacing = 0},
                          {
                              Text(L10n::authentication_forgot_app_pin_title())
                                  .font(Typography::titleRegularL())
                                  .foregroundColor(ColorAssets::typographyTitle())
                                  .padding(Edges::bottom, 10),
                              Text(usable ? L10n::authentication_forgot_app_pin_with_biometrics_description()
                                          : L10n::authentication_forgot_app_pin_no_biometrics_description())
                                  .font(Typography::bodyRegularM())
                                  .foregroundColor(ColorAssets::typographyText()),
                          })
                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
                   Spacer(),
                   AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), primaryTitle,
                                                        [shared] { shared->primaryButtonTapped(); })),
                   std::move(secondary),
               })
            // The spacers share the height: the buttons sit at the bottom of the screen.
            .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
            .modifier(PaddingViewModifier{false, Edges::all});

    AnyView backButton = Button([shared] { shared->backButtonTapped(); },
                                Image::asset("Icons/Indicators/ArrowLeft/Outlined-30"))
                             .modifier(PaddingViewModifier{false, Edges::leading})
                             .padding(Edges::top, 10)
                             .accessibilityIdentifier("pin_forgotten_back_button");

    auto dismiss = cx.dismiss();
    auto closed = onDismiss;
    return ZStack({.alignment = Alignment::topLeading}, {addBackgroundColor(content), std::move(backButton)})
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .navigationBarHidden()
        .confirmationDialog(model.reactivationDialogTitle(),
                            pin::publishedBinding(viewModel, &PinForgottenViewModel::isReactivationSheetPresented),
                            TitleVisibility::visible,
                            {
                                AlertButton{L10n::generic_yes(), ButtonRole::destructive, [shared] { shared->reactivate(); }},
                                AlertButton{L10n::generic_cancel(), ButtonRole::cancel, nullptr},
                            })
        .onChange<std::optional<PinForgottenViewModel::DismissReason>>(
            model.dismissReason.value(),
            [dismiss, closed](const std::optional<PinForgottenViewModel::DismissReason>&,
                              const std::optional<PinForgottenViewModel::DismissReason>& reason) {
                if (!reason)
                    return;
                dismiss();
                if (closed)
                    closed(*reason);
            })
        .accessibilityIdentifier("pin_forgotten_view");
}

} // namespace hvk
