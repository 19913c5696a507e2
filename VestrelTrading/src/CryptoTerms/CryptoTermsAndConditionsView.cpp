/*
 * Shows the crypto contract terms and sends the user's acceptance of them. The view model loads
 * the terms when it is built and exposes text, loading state and error as observable values, which
 * the view turns into a banner, an overlay and a fallback. The switch enables the continue button,
 * which triggers the acceptance request. Once that request returns a response, the model raises a
 * flag and dismisses the screen, and the view uses the flag to clear the requirement held by its
 * owner.
 */
#include "VestrelTrading/CryptoTerms/CryptoTermsAndConditionsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Profile/VeslApiProfileProtocol.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/HtmlAttributedText.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "dispatch/MainQueue.h"
#include "ui/Views.h"

#include <tuple>
#include <utility>

namespace hvk {

namespace crypto_terms {

// Fills only the empty services, so a caller can replace any one of them alone.
CryptoTermsAndConditionsViewModel::Services completed(CryptoTermsAndConditionsViewModel::Services services) {
    // The profile client is resolved each time a loader runs.
    if (!services.terms)
        services.terms = [] { return profileApi()->getContractTerms(ContractTermsCode::crypto); };
    if (!services.accept)
        services.accept = [] { return profileApi()->acceptContractTerms(ContractTermsCode::crypto); };
    if (!services.dismiss)
        services.dismiss = [] { AppCore::shared().navigationModel->dismiss(); };
    if (!services.scheduler)
        services.scheduler = MainQueue::scheduler();
    return services;
}

template <class P> typename P::Configuration configuration(const SchedulerPtr& scheduler) {
    typename P::Configuration configuration;
    configuration.scheduler = scheduler;
    return configuration;
}

} // namespace crypto_terms

using namespace crypto_terms;

// Defaults must be in place before the main constructor copies the functions into the loaders; the
// extra 0 merely selects that overload.
CryptoTermsAndConditionsViewModel::CryptoTermsAndConditionsViewModel(Services services)
    : CryptoTermsAndConditionsViewModel(completed(std::move(services)), 0) {}

// Each loader keeps its own copy of its service function and of the scheduler, so moving the
// remaining services into the fields afterwards does not affect them. All subscriptions are
// attached before the terms are requested on the last line.
CryptoTermsAndConditionsViewModel::CryptoTermsAndConditionsViewModel(Services services, int)
    : termsAndConditionsProvider(
          std::make_shared<TermsProvider>(configuration<TermsProvider>(services.scheduler),
                                          [load = services.terms](const Void&) { return load(); }))
    , termsAndConditionsUpdateProvider(
          std::make_shared<AcceptanceProvider>(configuration<AcceptanceProvider>(services.scheduler),
                                               [send = services.accept](const Void&) { return send(); }))
    , dismiss_(std::move(services.dismiss))
    , scheduler_(std::move(services.scheduler)) {
    // An empty output is skipped, so text already on display is not wiped.
    termsAndConditionsProvider->output.publisher()
        .sink([this](const std::optional<ContractTermsResponse>& terms) {
            if (terms)
                termsDescription = terms->content;
        })
        .store(cancellables);
    termsAndConditionsUpdateProvider->output.publisher()
        .sink([this](const std::optional<ContractTermsAcceptanceDateResponse>& accepted) {
            if (!accepted)
                return;
            // Raised before dismissing, so the flag is already true for anything that runs during
            // the dismissal.
            cryptoTermsAcceptanceRequiredUpdated = true;
            dismiss_();
        })
        .store(cancellables);
    observeErrors();
    observeLoading();
    termsAndConditionsProvider->reload(false);
}

CryptoTermsAndConditionsViewModel::~CryptoTermsAndConditionsViewModel() {
    // Nothing may reach this object once its fields start to go.
    cancellables.clear();
}

// Both loaders feed one error field and the latest value wins. Empty values pass through too,
// which is how the field gets cleared when a loader resets its error.
void CryptoTermsAndConditionsViewModel::observeErrors() {
    termsAndConditionsProvider->error.publisher()
        .merge(termsAndConditionsUpdateProvider->error.publisher())
        .sink([this](const std::optional<Error>& latest) { error = latest; })
        .store(cancellables);
}

// The screen counts as loading while either request runs. With the terms finished (false) and the
// acceptance under way (true), the result is true; merging the two streams instead would let one
// loader's false hide the other's true.
void CryptoTermsAndConditionsViewModel::observeLoading() {
    termsAndConditionsProvider->isLoading.publisher()
        .combineLatest(termsAndConditionsUpdateProvider->isLoading.publisher())
        .map([](const std::tuple<bool, bool>& flags) { return std::get<0>(flags) || std::get<1>(flags); })
        .receiveOn(scheduler_)
        .sink([this](bool loading) { isLoading = loading; })
        .store(cancellables);
}

// Only starts the request; the outcome arrives through the subscriptions made in the constructor.
// The switch is not checked here, since the view keeps the button disabled until it is on.
void CryptoTermsAndConditionsViewModel::accept() {
    termsAndConditionsUpdateProvider->reload(false);
}

AnyView CryptoTermsAndConditionsView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(
        makeViewModel ? makeViewModel : StateObjectFactory<CryptoTermsAndConditionsViewModel>([] {
            return std::make_shared<CryptoTermsAndConditionsViewModel>();
        }));
    const auto& model = *viewModel;
    // The closures below end up inside views and bindings, so they hold the model weakly and do
    // not keep it alive.
    std::weak_ptr<CryptoTermsAndConditionsViewModel> weak = viewModel;
    // Copied out so that the banner's content closure owns its text and needs no access to the
    // model.
    const auto html = model.termsDescription.value();
    // Presentation is bound to a constant true and there is no dismiss handler, so the terms
    // cannot be put away through the binding.
    StatusBanner banner{.kind = status_banner::Information{false, false},
                        .title = L10n::trading_crypto_accept_terms_and_conditions_banner_title(),
                        .description = std::nullopt,
                        .bullets = {},
                        .useSystemPadding = false,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = true,
                        .isPresented = Binding<bool>::constant(true),
                        .onDismiss = nullptr,
                        .content = [html] { return AnyView(HtmlAttributedText(html, true)); }};
    // Reads as not accepted when the model is gone, and a write is then dropped.
    Binding<bool> accepted(
        [weak] {
            auto self = weak.lock();
            return self && self->termsAccepted.value();
        },
        [weak](bool value) {
            if (auto self = weak.lock())
                self->termsAccepted = value;
        });
    auto toggle = Toggle(L10n::trading_crypto_accept_terms_and_conditions_confirmation_toggle(), accepted)
                      .tint(ColorAssets::standardMain500())
                      .font(Typography::bodyRegularS())
                      .foregroundColor(ColorAssets::typographyText())
                      .padding(Edges::vertical, 8)
                      .background(ColorAssets::semanticInformation100(), Edges::all)
                      .listRowBackground(ColorAssets::semanticInformation100())
                      .accessibilityIdentifier("crypto_terms_toggle");
    // The banner is the section's header and keeps the case of its texts.
    auto list = backport(List({Section(
                             {toggle}, plainTextCase(AnyView(banner).accessibilityIdentifier("crypto_terms_banner")))}))
                    .listBackgroundHidden()
                    .frame(FrameSpec{.maxHeight = infinity, .alignment = Alignment::top});
    // Both the look and the action depend on the model: the button stays disabled while
    // termsAccepted is false, and a press after the model is gone does nothing.
    auto button = AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                       L10n::generic_continue(),
                                                       [weak] {
                                                           if (auto self = weak.lock())
                                                               self->accept();
                                                       }))
                      .padding()
                      .disabled(!model.termsAccepted.value())
                      .accessibilityIdentifier("crypto_terms_continue");
    auto screen = VStack({.alignment = HAlign::leading, .spacing = 0}, {list, Spacer(), button});
    // The closure takes its own copy of the binding rather than a pointer to this view; writing
    // through the copy still reaches the owner's value.
    const auto flag = cryptoTermsAcceptanceRequired;
    // Reacts only to the change to true, and then tells the owner that acceptance is no longer
    // required.
    screen =
        screen.onChange(model.cryptoTermsAcceptanceRequiredUpdated.value(),
                        std::function<void(const bool&, const bool&)>([flag](const bool&, const bool& now) {
                            if (now)
                                flag.set(false);
                        }));
    // From here each step wraps the previous result, so the order matters: the overlay covers list
    // and button alike, and the network fallback encloses both screen and overlay.
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // Two-way, so the fallback can write the error back, for instance as empty to clear it in the
    // model.
    Binding<std::optional<Error>> error(
        [weak] {
            auto self = weak.lock();
            return self ? self->error.value() : std::nullopt;
        },
        [weak](std::optional<Error> value) {
            if (auto self = weak.lock())
                self->error = std::move(value);
        });
    screen = networkFallback(screen, error, false, true, true, nullptr, nullptr);
    screen =
        dynamicToolbar(screen.navigationTitle(L10n::trading_crypto_accept_terms_and_conditions_screen_title())
                           .navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
    // The list hides its own background above, which lets this colour show through behind it.
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all))
        .listBackgroundHidden()
        .accessibilityIdentifier("crypto_terms");
}

} // namespace hvk
