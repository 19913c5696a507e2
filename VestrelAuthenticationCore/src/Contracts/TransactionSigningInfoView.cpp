/*
 * Runs one transaction signing and shows the screen that fits its progress. When the view appears
 * it calls startSigning, which initiates the signing, checks the token type, sends the signature
 * request under a background task and records the outcome in viewState. The view's body selects
 * its content from that state. On success it reports through two bindings, while the error screens
 * leave through their buttons.
 */
#include "VestrelAuthenticationCore/Contracts/TransactionSigningInfoView.h"

#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/LoadingView.h"
#include "di/Container.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <atomic>

namespace hvk {

namespace {

using SigningState = TransactionSigningInfoViewModel::ViewState;

// Errors of other types become the general API error, so the final handler can read a status from
// whatever arrives.
APIError asAPIError(const Error& error) {
    if (auto* api = error.as<APIError>())
        return *api;
    return APIError::general();
}

} // namespace

// Hands out distinct identifiers starting at 1 and ignores both the expiration handler and the end
// call. The counter is shared by all clients made here, hence the atomic.
BackgroundTaskClient BackgroundTaskClient::live() {
    static std::atomic<Identifier> next{1};
    return {[](std::function<void()>) { return next++; }, [](Identifier) {}};
}

TransactionSigningInfoViewModel::TransactionSigningInfoViewModel()
    : TransactionSigningInfoViewModel(
          Dependencies{Container::shared().resolve<VeslApiTransactionSigningProtocol>(),
                       *Container::shared().resolve<SecondFactorTextsConfiguration>()}) {}

TransactionSigningInfoViewModel::TransactionSigningInfoViewModel(Dependencies dependencies)
    : trxsApi(std::move(dependencies.trxsApi))
    , secondFactorTextsConfig(std::move(dependencies.secondFactorTextsConfig))
    , backgroundTasks_(std::move(dependencies.backgroundTasks)) {}

// Safe to call repeatedly: the exchange empties the identifier first, so a second call finds
// nothing to end. Both the expiration handler and the final completion come here, in either order.
void TransactionSigningInfoViewModel::endBackgroundTask() {
    if (auto identifier = std::exchange(signBgnTaskIdentifier, std::nullopt))
        backgroundTasks_.endBackgroundTask(*identifier);
}

// The object has to be owned by a shared_ptr, because shared_from_this throws otherwise. A run
// that has ended in another state than sign can't be started again on the same view model.
void TransactionSigningInfoViewModel::startSigning() {
    // A screen that appears again while its run is under way must not sign a second time.
    if (viewState.value() != SigningState::sign || isRunning_)
        return;
    isRunning_ = true;

    // The view model stays alive while a call runs (the signature goes on when the screen closes);
    // the run lets go of it when it ends, so it owns no reference to itself afterwards. The
    // completions only act while the view model is there.
    auto run = std::make_shared<std::shared_ptr<TransactionSigningInfoViewModel>>(shared_from_this());
    // The closures share one box around the strong pointer, so a single reset of the box releases
    // the view model for all of them.
    std::weak_ptr<TransactionSigningInfoViewModel> weak = *run;

    trxsApi->initiateTransactionSigning()
        .flatMap([run](const SignatureInitiateResponseBody& answer) -> AnyPublisher<SignatureInitiateResponseBody, Error> {
            (*run)->isLoading = false;
            // Any other token type is turned into a failure, so the signature request is not sent
            // and the run ends in the state error.
            if (rawValue(answer.tokenType) != "PUSH_WITH_OPTICAL_CHALLENGE")
                return Fail<SignatureInitiateResponseBody>(Error(APIError::general()));
            return Just(answer).setFailureType<Error>();
        })
        .handleEvents({.receiveCompletion =
                           [weak](const Completion<Error>& completion) {
                               // This handler stands before the second flatMap and so sees the
                               // outcome of the initiation only. That is what separates error from
                               // signError.
                               auto model = weak.lock();
                               if (!model)
                                   return;
                               // Needed again here: when the initiation itself fails, no answer
                               // reaches the flatMap above that clears the flag.
                               model->isLoading = false;
                               if (completion.isFailure())
                                   model->viewState = SigningState::error;
                           }})
        .flatMap([run](const SignatureInitiateResponseBody& answer) {
            const auto& self = *run;
            std::weak_ptr<TransactionSigningInfoViewModel> expiring = self;
            // The task begins before the signature request, so that the request is covered when
            // the user moves to the second-factor app. Its handler holds a weak pointer, as the
            // client may keep it longer than the run lasts.
            self->signBgnTaskIdentifier = self->backgroundTasks_.beginBackgroundTask([expiring] {
                if (auto model = expiring.lock())
                    model->endBackgroundTask();
            });
            return self->trxsApi->signTransaction(std::string(rawValue(answer.tokenType)),
                                                  answer.canRememberSignature);
        })
        .mapError(asAPIError)
        .sink(
            [weak, run](const Completion<APIError>& completion) {
                // The lock has to come before the reset. If the screen is gone, the box holds the
                // last reference, and resetting it first would destroy the view model before its
                // state is updated.
                auto model = weak.lock();
                run->reset();
                if (!model)
                    return;
                // The clean-up precedes the state check, so it also takes place after a failed
                // initiation.
                model->isLoading = false;
                model->endBackgroundTask();
                model->isRunning_ = false;
                // A failed initiation has already set error and its failure arrives here too.
                // Without this check it would be overwritten with signError.
                if (model->viewState.value() != SigningState::sign)
                    return;
                // A finished run gives signValidated. Among the failures, status 412 gives
                // signDenied, and a status of 500, for example, gives signError.
                if (completion.isFinished())
                    model->viewState = SigningState::signValidated;
                else if (completion.error().status == 412)
                    model->viewState = SigningState::signDenied;
                else
                    model->viewState = SigningState::signError;
            },
            [](const Void&) {})
        .store(cancellables);
}

// Does nothing when the scheme is not a valid URL or the system has no app that can open it.
void TransactionSigningInfoViewModel::openSecondFactorApp() {
    auto url = URL::parse(secondFactorTextsConfig.twoFAAppScheme());
    if (!url || !SystemURLOpener::canOpen(*url))
        return;
    SystemURLOpener::open(*url);
}

// Stores a factory, not a view model, so constructing the view does not touch the container yet.
TransactionSigningInfoView::TransactionSigningInfoView(Binding<bool> validated, Binding<bool> started,
                                                       TransactionSigningUseCase signingUseCase)
    : signingValidated(std::move(validated))
    , transactionSigningStarted(std::move(started))
    , useCase(signingUseCase)
    , makeViewModel([] { return std::make_shared<TransactionSigningInfoViewModel>(); }) {}

namespace {

// The use case chooses title and description; the mdm texts come from the second-factor set,
// whereas the payment title is a fixed key.
AnyView signContent(const std::shared_ptr<TransactionSigningInfoViewModel>& model, TransactionSigningUseCase useCase) {
    const auto& texts = model->secondFactorTextsConfig;
    const bool mdm = useCase == TransactionSigningUseCase::mdm;
    std::vector<AnyView> content{
        Image::asset("Illustrations/Auth/Security/120x120"),
        Text(mdm ? texts.mdmSignAddressChangeTitle() : L10n::lookup("authentication_transaction_signing_confirm_payment_title"))
            .font(Typography::titleStrongL())
            .foregroundColor(ColorAssets::typographyTitle())
            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
        Text(mdm ? texts.mdmSignAddressChangeDescription() : texts.twoAppAuthSignTrxsInfoDescription())
            .font(Typography::bodyRegularM())
            .foregroundColor(ColorAssets::typographyText())
            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading}),
    };
    // Without a scheme there is no app to open, so the button is left out.
    if (!texts.twoFAAppScheme().empty()) {
        content.push_back(AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                               texts.twoAppAuthSignTrxsInfoButtonTitle(),
                                                               [model] { model->openSecondFactorApp(); }))
                              .padding(Edges::leading | Edges::trailing | Edges::bottom));
    }
    return VStack(std::move(content));
}

} // namespace

AnyView TransactionSigningInfoView::body(ViewContext& cx) const {
    auto model = cx.stateObject(makeViewModel);
    const auto state = model->viewState.value();
    const auto warning = ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120");
    const bool mdm = useCase == TransactionSigningUseCase::mdm;
    // Clears started and leaves validated untouched, so the presenting screen can tell a closed
    // error screen from a successful signing.
    auto leave = [started = transactionSigningStarted] { started.set(false); };

    AnyView content;
    switch (state) {
    case SigningState::sign:
        content = signContent(model, useCase);
        break;
    // A failed initiation and a failed signature look the same to the user. Neither offers a
    // retry, only the way back and the hotline.
    case SigningState::error:
    case SigningState::signError:
        content = ErrorView::initWithText(warning, L10n::lookup("general_error_title"),
                                          L10n::lookup("general_error_caption"),
                                          ButtonConfiguration{L10n::lookup("generic_back_voice"), leave},
                                          ButtonConfiguration{L10n::lookup("generic_call_hotline"),
                                                              [] { CallCenter::callGeneralSupport(); }});
        break;
    // A denial has its own texts and a single close button, without the hotline.
    case SigningState::signDenied:
        content = ErrorView::initWithText(
            warning,
            L10n::lookup(mdm ? "twoappauthentication_sign_mdm_trxs_error_title" : "twoappauthentication_sign_trxs_error_title"),
            mdm ? L10n::lookup("twoappauthentication_sign_mdm_trxs_error_description")
                : model->secondFactorTextsConfig.twoAppAuthSignTrxsErrorDescription(),
            ButtonConfiguration{L10n::lookup("generic_close_voice"), leave});
        break;
    // Nothing is drawn, because the change handler below closes the screen in this state.
    case SigningState::signValidated:
        content = EmptyView();
        break;
    }

    auto screen = content.navigationBarHidden()
                      .onAppear([model, useCase = useCase] {
                          // The use case is stored before the run starts, so the model has it from
                          // the first request on.
                          model->useCase = useCase;
                          model->startSigning();
                      })
                      .onChange<SigningState>(state, [validated = signingValidated,
                                                      started = transactionSigningStarted](const SigningState&,
                                                                                           const SigningState& now) {
                          if (now != SigningState::signValidated)
                              return;
                          // validated is set first: whoever reacts to started turning false then
                          // already finds the result.
                          validated.set(true);
                          started.set(false);
                      });
    // isLoading turns false with the answer to the initiation, so the overlay does not cover the
    // instructions and the app button while the user is confirming.
    return loadingOverlayWithText(screen, model->isLoading.value(),
                                  model->secondFactorTextsConfig.twoAppAuthSignTrxsInfoButtonTitle());
}

} // namespace hvk
