/*
 * Draws the screen on which a customer accepts the e-bill terms and registers, or goes on to the
 * portal when already registered. The shared EBillViewModel supplies the mode, the terms switch
 * and the action of the button, while a model of the screen's own loads the terms text and says
 * when to present it. The body reads both on each render, stacks banners, card, hidden terms link
 * and button under fixed keys, and covers them while either model is loading.
 */
#include "VestrelEBill/Registration/EBillRegistrationView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/WebContent.h"
#include "VestrelEBill/Flow/EBillViewModel.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

AnyView EBillRegistrationView::body(ViewContext& cx) const {
    auto& eBill = cx.environmentObject<EBillViewModel>();
    // The handlers made below are kept by the views after this function returns. They take weak
    // pointers, so a screen still held somewhere does not keep the models alive.
    const std::weak_ptr<EBillViewModel> weakEBill = cx.environmentValues().object<EBillViewModel>();
    auto& appCore = cx.environmentObjectToActOn<AppCore>();
    const std::weak_ptr<AppCore> weakCore = cx.environmentValues().object<AppCore>();
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<EBillRegistrationViewModel> weak = viewModel;
    (void)appCore;

    // Read once per render, so description, icon and button label agree on the same mode.
    const bool continueToPortal = eBill.continueToPortal.value();
    const bool acceptanceRequired = eBill.acceptanceRequired.value();
    // Shared by the description and the terms text beside the switch, so both lead to the same
    // load.
    const auto loadTerms = [weak] {
        if (auto self = weak.lock())
            self->loadTerms();
    };

    // Each part in a slot of its own: a failure of the flow or of the terms load that comes above
    // the card leaves the identity of the switch and the button alone, so the one touched at that
    // moment still takes the touch.
    std::vector<std::pair<std::string, AnyView>> stack;
    // Failures of the flow and of the terms load come from different models and can stand one
    // above the other; neither replaces the other.
    if (const auto& failure = eBill.error.value())
        stack.emplace_back(
            "flow_error",
            statusBannerView(Error(*failure)).accessibilityIdentifier("ebill_registration_error"));
    if (const auto& failure = model.error.value())
        stack.emplace_back(
            "terms_error",
            statusBannerView(Error(*failure)).accessibilityIdentifier("ebill_registration_terms_error"));

    // The description has two forms. For a customer going on to the portal it speaks of updated
    // terms and opens them through loadTerms; for a new registration it has no handler, and the
    // terms are reached from the text beside the switch.
    std::vector<AnyView> card{
        assetImage("Illustrations/Logos/EBill/48x48").padding(Edges::bottom),
        Text(L10n::ebill_module_title()).font(Typography::bodyStrongL()).padding(Edges::bottom),
        AnyView(HtmlAttributedText(continueToPortal ? L10n::ebill_updated_terms_and_conditions()
                                                    : L10n::ebill_register_description(),
                                   true, continueToPortal ? std::function<void()>(loadTerms) : nullptr))
            .font(Typography::bodyRegularS())
            .multilineTextAlignment(TextAlignment::center)
            .fixedSize(false, true)
            .accessibilityIdentifier("ebill_registration_description"),
    };
    // Without open terms there is nothing to accept, so divider and switch are left out and the
    // card ends with the description.
    if (acceptanceRequired) {
        const bool accepted = eBill.termsAccepted.value();
        // The getter returns the value of this render, while the setter writes to the shared
        // model. A tap therefore takes effect through the model and shows with the next render,
        // and other readers of termsAccepted see the same value.
        const Binding<bool> termsAccepted([accepted] { return accepted; },
                                          [weakEBill](bool value) {
                                              if (auto shared = weakEBill.lock())
                                                  shared->termsAccepted = value;
                                          });
        // While the acceptance is being sent the switch is locked, so it cannot be turned off
        // under a request already on its way. The provider is observed itself, because its loading
        // state is not part of eBill.isLoading.
        const bool sendingAcceptance = cx.observedObject(eBill.updateTermsProvider).isLoading.value();
        card.push_back(Divider());
        card.push_back(
            Toggle(termsAccepted, HStack({}, {AnyView(HtmlAttributedText(L10n::ebill_terms_and_conditions(),
                                                                         true, loadTerms))
                                                  .font(Typography::bodyRegularS())
                                                  .fixedSize(false, true)
                                                  .accessibilityIdentifier("ebill_registration_terms_text"),
                                              Spacer()}))
                .tint(ColorAssets::standardMain500())
                .foregroundColor(ColorAssets::typographyText())
                .padding(Edges::vertical, 8)
                .disabled(sendingAcceptance)
                .accessibilityIdentifier("ebill_registration_terms_switch"));
    }
    stack.emplace_back(
        "card", themedSectionClip(VStack({}, std::move(card)).background(ColorAssets::backgroundSurface())));

    // The terms page: the document's HTML, scripts off, nothing outside the allow list opened.
    const auto whiteList = urlWhiteList;
    // The link has no visible label and is driven by termsPresented, not by a tap on it. It stays
    // in the stack on every render, since it must exist at the moment the model asks for the page.
    // The setter reports the closing back, so that the flag does not stay true after the user has
    // left the page.
    auto termsPage = NavigationLink(
        Binding<bool>([presented = model.termsPresented.value()] { return presented; },
                      [weak](bool value) {
                          if (auto self = weak.lock())
                              self->termsPresented = value;
                      }),
        [weakCore, weak, whiteList] {
            // The content is read when this inner function runs and not while the body is
            // rendered, so termsContent has to be filled before termsPresented is set.
            return AnyView(LazyView([weakCore, weak, whiteList] {
                const auto core = weakCore.lock();
                const auto self = weak.lock();
                // Either model may be gone by the time the page is built; an empty view then takes
                // its place.
                if (!core || !self)
                    return AnyView(EmptyView());
                static const URL htmlRoute = urlFromStaticString("//web/htmlString");
                auto page = core->view(htmlRoute, std::any(self->termsContent.peek()));
                // The page shows HTML that comes from a load, so the limits are put on before it
                // is wrapped for navigation. An address outside the list is not passed to the
                // external browser either.
                page = webViewSecurity(page, WebViewSecurity{.allowList = whiteList,
                                                             .openUnknownUrlInExternalBrowser = false,
                                                             .allowsContentJavaScript = false});
                return drillDownContext(page, DrillDownContext::details);
            }));
        });
    stack.emplace_back("terms_page", std::move(termsPage));

    // One button serves both modes and differs only in icon and label. registerForEBill itself
    // decides between sending the acceptance, registering and going on to the portal, so the view
    // needs no case of its own here.
    auto button = GeneralButton::initWithLabelView(
        ButtonScheme::primary, ButtonSize::medium(),
        HStack({.alignment = VAlign::center},
               {continueToPortal ? assetImage("Icons/Navigation/ExternalLink/Outlined-20")
                                 : AnyView(EmptyView()),
                Text(continueToPortal ? L10n::ebill_continue_to_portal_button()
                                      : L10n::ebill_register_button())}),
        [weakEBill] {
            if (auto shared = weakEBill.lock())
                shared->registerForEBill();
        });
    // The button has its own slot outside the card, so showing or hiding the switch does not
    // change its identity. Whether it can be pressed is decided by the shared model.
    stack.emplace_back("button", VStack({}, {AnyView(button)
                                                 .disabled(eBill.isRegisterButtonDisabled())
                                                 .accessibilityIdentifier("ebill_registration_button")})
                                     .padding()
                                     .background(ColorAssets::backgroundDefault()));

    // The pairs become views keyed by their first part, so the keys have to stay unique within the
    // stack and the same from one render to the next.
    auto screen =
        VStack({}, {detail::forEach(std::move(stack))}).accessibilityIdentifier(std::string(identifier));
    screen = dynamicToolbar(screen);
    screen = screen.navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    // A running terms load shows too, so that a tap on the terms text is answered at once.
    return loadingOverlay(screen, {eBill.isLoading.value() || model.isLoading.value()}, 0);
}

} // namespace hvk
