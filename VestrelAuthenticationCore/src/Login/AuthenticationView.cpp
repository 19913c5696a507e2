#include "VestrelAuthenticationCore/Login/AuthenticationView.h"

#include "VestrelAuthenticationCore/Login/LoginServices.h"
#include "VestrelAuthenticationCore/Login/TermsConditionsView.h"
#include "VestrelAuthenticationCore/Pin/AppPinView.h"
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "VestrelAuthenticationCore/Pin/PinHandler.h"
#include "VestrelAuthenticationCore/WelcomeBack/HardLockView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/AppUpdateView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "di/Container.h"
#include "net/URLError.h"
#include "reactive/Sources.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

namespace hvk {

namespace {

using RunViewState = AuthenticationViewModel::ViewState;

/// The terms screen with the run's acceptance as its provider.
struct AuthenticationTermsScreen {
    std::weak_ptr<AuthenticationViewModel> run;
    std::optional<std::string> termsUrl;

    AnyView body(ViewContext&) const {
        auto weak = run;
        auto provider = std::make_shared<const TermsConditionsApiProviderClient>([weak]() -> AnyPublisher<Void, Error> {
            if (auto self = weak.lock())
                return self->acceptTerms();
            return Just(Void{}).setFailureType<Error>();
        });
        return TermsConditionsView(provider, termsUrl);
    }
};

/// The new-PIN set-up with its check handed to the run.
struct AuthenticationPinChangeScreen {
    std::weak_ptr<AuthenticationViewModel> run;

    AnyView body(ViewContext& cx) const {
        auto weak = run;
        // One handler for the screen's lifetime, so the set-up keeps its model.
        auto& handler = cx.state<std::shared_ptr<const PinHandler>>(
            std::make_shared<const PinHandlerClient>([weak](const std::string& pin) -> AnyPublisher<bool, Never> {
                if (auto self = weak.lock())
                    return self->setNewPin(pin);
                return Empty<bool>();
            }));
        Binding<std::optional<std::string>> pinToUse(
            [weak]() -> std::optional<std::string> {
                auto self = weak.lock();
                return self ? self->pinToUse.value() : std::nullopt;
            },
            [weak](std::optional<std::string> pin) {
                if (auto self = weak.lock())
                    self->pinToUse = std::move(pin);
            });
        return AppPinView(pinToUse, handler.get());
    }
};

AnyView successCheckmark() {
    return ZStack({
                      ColorAssets::backgroundSurface(),
                      Circle().fill(ColorAssets::graphicsIconStandard()).frame(100, 100),
                      // Drawn as a template: the tick in the surface colour, cut out of the disc.
                      Image::asset("Icons/Indicators/Checkmark/Outlined-30")
                          .resizable()
                          .transformElements([](Element& e) { e.setAttribute("renderingMode", "template"); })
                          .frame(80, 80)
                          .foregroundColor(ColorAssets::backgroundSurface()),
                  })
        .background(ColorAssets::backgroundSurface(), Edges::all)
        .accessibilityIdentifier("authentication_success");
}

AnyView appUpdateScreen(const std::shared_ptr<AuthenticationViewModel>& model,
                        const std::optional<AppUpdateZezizodResponseDataAttributes>& hint) {
    AppUpdateCheckData data;
    if (hint) {
        data.optionalUpdate = hint->optionalUpdate;
        data.nextAuthStep = std::string(rawValue(hint->nextAuthStep));
    }
    std::weak_ptr<AuthenticationViewModel> weak = model;
    return AppUpdateView(data, [weak](const std::optional<std::string>& stepText) {
        if (!stepText)
            return;
        if (auto self = weak.lock())
            self->postOptionalUpdateAuthenticate(hvk::nextAuthStep(std::string_view(*stepText)));
    });
}

} // namespace

AnyView AuthenticationView::body(ViewContext& cx) const {
    auto& model = cx.observedObject(viewModel);
    std::weak_ptr<AuthenticationViewModel> weak = viewModel;
    const auto& state = model.viewState.value();

    AnyView content;
    if (state.is<RunViewState::loading>()) {
        content = AnyView(LoadingView{}).onAppear([weak] {
            if (auto self = weak.lock())
                self->start();
        });
    } else if (state.is<RunViewState::success>()) {
        content = successCheckmark();
    } else if (state.is<RunViewState::pinChange>()) {
        content = AuthenticationPinChangeScreen{weak};
    } else if (auto* update = state.as<RunViewState::appUpdate>()) {
        content = appUpdateScreen(viewModel, update->hint);
    } else if (state.is<RunViewState::error>()) {
        if (model.errorViewModel)
            content = AuthenticationErrorView{model.errorViewModel};
    } else if (auto* terms = state.as<RunViewState::terms>()) {
        content = AuthenticationTermsScreen{weak, terms->termsUrl};
    } else if (state.is<RunViewState::hardLock>()) {
        content = HardLockView();
    }

    Binding<std::optional<Error>> offlineError(
        [weak]() -> std::optional<Error> {
            auto self = weak.lock();
            if (!self)
                return std::nullopt;
            auto* error = self->viewState.value().as<RunViewState::error>();
            if (error && error->type.is<AuthenticationErrorViewType::offline>())
                return Error(URLError{URLError::Code::notConnectedToInternet, ""});
            return std::nullopt;
        },
        [weak](std::optional<Error>) {
            if (auto self = weak.lock()) {
                self->errorViewModel.reset();
                self->setViewState(RunViewState::loading{});
            }
        });
    auto reload = [weak] {
        if (auto self = weak.lock())
            self->start();
    };
    auto dismiss = cx.dismiss();
    auto onDismissAction = onDismiss;
    Binding<std::optional<AuthenticationViewModel::NextView>> nextView(
        [weak]() -> std::optional<AuthenticationViewModel::NextView> {
            auto self = weak.lock();
            return self ? self->nextView.value() : std::nullopt;
        },
        [weak](std::optional<AuthenticationViewModel::NextView> next) {
            if (auto self = weak.lock())
                self->nextView = next;
        });
    auto core = model.appCoreClient;
    auto screen = networkFallback(content, offlineError, false, true, true, nullptr, reload)
                      .onChange<std::optional<AuthenticationViewModel::DismissReason>>(
                          model.dismissReason.value(),
                          [dismiss, onDismissAction](const auto&, const auto& reason) {
                              if (!reason)
                                  return;
                              dismiss();
                              if (onDismissAction)
                                  onDismissAction(*reason);
                          })
                      .navigationBarHidden();
    return hiddenItemNavigationLink(screen, nextView,
                                    [core](AuthenticationViewModel::NextView next) {
                                        return core.view(*URL::parse(next == AuthenticationViewModel::NextView::otpEntry
                                                                         ? "//authentication/otpEntry"
                                                                         : "//authentication/phoneNumberSelection"));
                                    });
}

} // namespace hvk
