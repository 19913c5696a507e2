/*
 * Draws the PIN entry screen of the login and turns what the model publishes into navigation, an
 * alert and a menu sheet. A complete PIN goes from the dots through a binding into the model,
 * which answers by setting nextView; the hidden link around the screen then pushes the matching
 * destination. The outcome of an authentication run comes back through the destination's dismiss
 * closure into the model, where it can end in a retry alert or a lock screen. Closing the alert
 * reports to the model once more, since a locked state moves on from there.
 */
#include "VestrelAuthenticationCore/Pin/AppPinEntryView.h"

#include "PublishedBinding.h"
#include "VestrelAuthenticationCore/Interfaces/AuthenticationProtocol.h"
#include "VestrelAuthenticationCore/Login/AuthenticationView.h"
#include "VestrelAuthenticationCore/Login/LoginView.h"
#include "VestrelAuthenticationCore/Pin/AppPinEntryRetryErrorTexts.h"
#include "VestrelAuthenticationCore/Pin/AuthStyleConfig.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/Pin/LoginPinEntryBottomBar.h"
#include "VestrelAuthenticationCore/Pin/PinDotEntryView.h"
#include "VestrelAuthenticationCore/Pin/PinForgottenView.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/NavigationViewWrappedModifier.h"
#include "di/Container.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using PinEntryNextView = AppPinEntryViewModel::NextView;

// Builds the destination for a value of nextView. The closures hold the model by shared pointer,
// so it lives at least as long as a pushed screen that may still report to it.
AnyView pushedScreen(const std::shared_ptr<AppPinEntryViewModel>& viewModel,
                     const std::shared_ptr<NavigationHelper>& navigationHelper, const PinEntryNextView& next) {
    if (const auto* forgotten = next.as<PinEntryNextView::pinForgotten>())
        return PinForgottenView{forgotten->viewModel, [viewModel](PinForgottenViewModel::DismissReason reason) {
                                    // Other dismiss reasons need no step here; running biometrics
                                    // sets nextView again once a factor arrives.
                                    if (reason == PinForgottenViewModel::DismissReason::runBiometrics)
                                        viewModel->authenticateWithBiometrics();
                                }};
    if (const auto* softLock = next.as<PinEntryNextView::softLock>())
        return LoginView(softLock->viewModel, navigationHelper->onReonboarding, navigationHelper->onBiometricsChange,
                         navigationHelper->shouldDeacticateAfterBiometricsChange, navigationHelper->onError);
    if (const auto* authentication = next.as<PinEntryNextView::authentication>())
        return AuthenticationView{authentication->viewModel, [viewModel](const AuthenticationViewModel::DismissReason& reason) {
            // A wrong PIN goes to the model with the attempts left, if known, and blocked goes
            // straight to the lock screen. A rerun sets showWrongPinMessage back to false: the
            // model drops repeated values, so without a false in between the next wrong PIN would
            // not be counted.
            if (const auto* wrong = reason.as<AuthenticationViewModel::DismissReason::wrongPinEntered>())
                viewModel->handleWrongPin(wrong->attempts);
            else if (reason.is<AuthenticationViewModel::DismissReason::rerun>())
                viewModel->showWrongPinMessage = false;
            else if (reason.is<AuthenticationViewModel::DismissReason::blocked>())
                viewModel->handleBlocked();
        }};
    // What is none of the three cases above, such as hardLock, ends on the hard lock screen.
    return HardLockView();
}

} // namespace

AnyView AppPinEntryView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    // The closures below run after this call has returned, so they capture this shared copy and
    // not the view.
    auto shared = viewModel;
    // Registered by the last login root; a screen shown without one still builds.
    auto navigationHelper = Container::shared().optional<NavigationHelper>();
    // The empty helper is captured by the destination closure below, which dereferences it without
    // a check when it builds the soft lock login.
    if (!navigationHelper)
        navigationHelper = std::make_shared<NavigationHelper>();

    std::vector<AnyView> header{Image::asset("Brand/Logos/OnDefaultBackground/Regular")};
    // The spacer moves the menu button to the far edge; without the button the logo is alone in
    // the row.
    if (AuthStyleConfig::configuration().auth.showMenuButtonInLogin) {
        header.push_back(Spacer());
        header.push_back(Button([shared] { shared->isMenuPresented = true; },
                                Image::asset("Icons/Navigation/Menu/Outlined-30"))
                             .accessibilityIdentifier("pin_entry_menu_button"));
    }

    // The PIN binding works in both directions: six typed digits arrive in the model, and the
    // model's reset to nullopt empties the dots.
    AnyView screen =
        VStack({.alignment = HAlign::center},
               {
                   HStack({.alignment = VAlign::center}, std::move(header))
                       .frame(FrameSpec{.height = Constants::logoHeight, .maxWidth = infinity})
                       .padding(Edges::horizontal, 31),
                   VStack({.alignment = HAlign::center},
                          {
                              AnyView(PinDotEntryView{6, pin::publishedBinding(viewModel, &AppPinEntryViewModel::pin)}),
                              AnyView(LoginPinEntryBottomBar([shared] { shared->authenticateWithBiometrics(); },
                                                             [shared] { shared->showPinForgotten(); },
                                                             model.disableBiometricsButton.value(),
                                                             model.biometricsChanged))
                                  .padding(Edges::horizontal, 16),
                          })
                       .frame(FrameSpec{.maxHeight = infinity})
                       .padding(Edges::bottom, 17),
               });

    // Taken once per draw, so that title, message and OK action speak of the same error even if
    // the published one is cleared while the alert closes.
    const auto attempts = model.error.value();
    auto errorBinding = pin::publishedBinding(viewModel, &AppPinEntryViewModel::error);
    // Writes go through setNextView and not straight into the published value, because returning
    // from a pushed screen must also check the biometrics again.
    auto nextBinding = Binding<std::optional<PinEntryNextView>>([shared] { return shared->nextView.value(); },
                                                        [shared](std::optional<PinEntryNextView> next) { shared->setNextView(std::move(next)); });

    return hiddenItemNavigationLink(
               screen.navigationBarHidden()
                   .sheet(pin::publishedBinding(viewModel, &AppPinEntryViewModel::isMenuPresented),
                          [shared] {
                              // The menu receives the binding to isMenuPresented as its argument,
                              // which lets it close its own sheet. Inside std::any the exact type
                              // counts: a receiver casting to another binding type gets nothing.
                              auto menu = AppCore::shared().view(*URL::parse("//contact-menu"),
                                                                 std::any(pin::publishedBinding(shared, &AppPinEntryViewModel::isMenuPresented)));
                              return navigationViewWrapped(menu.environment<ModalContextKey>(ModalContext::modal)
                                                               .environment<DrillDownContextKey>(DrillDownContext::start));
                          })
                   .alert(attempts ? title(*attempts) : std::string(), isPresent(errorBinding),
                          {AlertButton{L10n::generic_ok(), ButtonRole::none,
                                       [shared, attempts] {
                                           // The closure is built on draws without an error too,
                                           // so the optional is checked before it is read.
                                           if (attempts)
                                               shared->alertDismissed(*attempts);
                                       }}},
                          attempts ? message(*attempts) : std::string()),
               nextBinding,
               [shared, navigationHelper](const PinEntryNextView& next) { return pushedScreen(shared, navigationHelper, next); })
        .accessibilityIdentifier("app_pin_entry_view");
}

} // namespace hvk
