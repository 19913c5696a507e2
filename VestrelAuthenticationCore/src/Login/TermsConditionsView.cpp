/*
 * Shows the terms and sends the user's agreement through the provider's accept call. The view
 * model guards that call with isLoading, which also drives the loading overlay, so one request
 * runs at a time. The view adds a button for the full document only if there is a usable address.
 */
#include "VestrelAuthenticationCore/Login/TermsConditionsView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/PaddingModifiers.h"
#include "foundation/URL.h"
#include "ui/Environment.h"
#include "ui/Views.h"

namespace hvk {

TermsConditionsViewModel::TermsConditionsViewModel(TermsConditionsApiProviderClient provider,
                                                   std::optional<std::string> url)
    : apiProvider(std::move(provider))
    , termsUrl(std::move(url)) {}

void TermsConditionsViewModel::accept() {
    // A second tap during a request does nothing, and neither does a tap when the provider has no
    // accept function.
    if (isLoading.value() || !apiProvider.accept)
        return;
    // Set before subscribing: a publisher that completes at once would otherwise clear the flag
    // first, and the overlay would then stay up for good.
    isLoading = true;
    std::weak_ptr<TermsConditionsViewModel> weak = weak_from_this();
    // The subscription is kept in the model, as the request has to outlive this call. Success and
    // failure both end in the completion, which clears the flag, so the user can try again after
    // an error. The value itself carries nothing and is ignored.
    acceptance_ = apiProvider.accept().sink(
        [weak](const Completion<Error>&) {
            if (auto self = weak.lock())
                self->isLoading = false;
        },
        [](const Void&) {});
}

AnyView TermsConditionsView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    auto openURL = cx.environment<OpenURLKey>();
    // Only an address that parses is offered as the document.
    std::optional<std::string> document;
    // A missing address and one that does not parse are treated alike: document stays empty and
    // the button is left out.
    if (model.termsUrl && URL::parse(*model.termsUrl))
        document = model.termsUrl;
    std::weak_ptr<TermsConditionsViewModel> weak = viewModel;
    // Stays an empty view without a document, so the button column below can list it in either
    // case.
    AnyView learnMore;
    if (document)
        learnMore = GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                 L10n::startup_terms_and_conditions_learn_more_button(),
                                                 [openURL, url = *document] { openURL(url); });
    // The agree button holds the model weakly, so a tap that comes after the model is gone has no
    // effect. The button for the document needs no model, since it carries its own copy of the
    // address.
    auto screen = VStack({.alignment = HAlign::leading, .spacing = 16},
                         {
                             Text(L10n::startup_terms_and_conditions_title())
                                 .font(Typography::titleStrongL())
                                 .foregroundColor(ColorAssets::typographyTitle()),
                             Text(L10n::startup_terms_and_conditions_body_1())
                                 .font(Typography::bodyRegularM())
                                 .foregroundColor(ColorAssets::typographyText()),
                             Spacer(),
                             VStack({.alignment = HAlign::center, .spacing = 10},
                                    {
                                        GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                                     L10n::startup_terms_and_conditions_agree_button(),
                                                                     [weak] {
                                                                         if (auto m = weak.lock())
                                                                             m->accept();
                                                                     }),
                                        learnMore,
                                    }),
                         })
                      // The screen's whole height: the spacer puts the buttons at its bottom.
                      .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
    // The overlay lies outside the padding and the background, so it covers the whole screen and
    // not just the text column.
    return loadingOverlay(addBackgroundColor(paddingView(screen, true, Edges::all)), {model.isLoading.value()})
        .navigationBarHidden()
        .accessibilityIdentifier("authentication_terms_view");
}

} // namespace hvk
