/*
 * Carries the consent screen from the user's choice to the answer in the TWINT app. accept()
 * starts the authorize call; its address goes to handleAuthorizeResult() and a failure to
 * handleError(), while decline() refuses without a call. The outcome shows in the published
 * viewState, isLoading and shouldDismiss, and results of the call arrive on mainQueue. Refusals
 * and failures both leave through sendErrorAnswer().
 */
#include "VestrelTwint/TwintViewModel.h"

#include "VestrelCore/Networking/APIError.h"
#include "VestrelTwint/TwintAnswers.h"
#include "VestrelTwint/TwintConfig.h"
#include "VestrelTwint/VeslTwintProtocol.h"
#include "di/Container.h"

#include <utility>

namespace hvk {

namespace {

TwintViewModel::Services twintResolvedServices() {
    auto& container = Container::shared();
    return TwintViewModel::Services{
        .service = container.resolve<VeslTwintProtocol>(),
        .mainQueue = container.resolve<Scheduler>("mainQueue"),
        .openAppClient = *container.resolve<OpenTwintAppClient>(),
        .querySchemes = container.resolve<TwintConfigProtocol>()->querySchemesIos(),
    };
}

bool twintIsUnavailable(const std::optional<Error>& error) {
    const auto* apiError = error ? error->as<APIError>() : nullptr;
    return apiError && (*apiError == APIError::timeout() || apiError->status == 503);
}

} // namespace

TwintViewModel::TwintViewModel(OAuthParameters oAuthParameters)
    : TwintViewModel(std::move(oAuthParameters), twintResolvedServices()) {}

// Members are initialised in the order the class declares them: scopeType reads the stored
// oAuthParameters, as `parameters` has been moved from by then, and scopeTexts reads scopeType.
// The class must keep that order.
TwintViewModel::TwintViewModel(OAuthParameters parameters, Services services)
    : service(std::move(services.service))
    , mainQueue(std::move(services.mainQueue))
    , openAppClient(std::move(services.openAppClient))
    , oAuthParameters(std::move(parameters))
    , scopeType(hvk::scopeType(oAuthParameters.scope))
    , scopeTexts(scopeType)
    , querySchemes_(std::move(services.querySchemes)) {}

void TwintViewModel::accept() {
    // A second tap while the call runs sends nothing more.
    if (isLoading.value() || viewState.value() != ViewState::info)
        return;
    isLoading = true;
    // The handlers keep the model until the call ends, so the TWINT app gets its answer even
    // when the screen is gone by then.
    // Held by the handlers, and let go at the completion.
    auto keep = std::make_shared<std::shared_ptr<TwintViewModel>>(shared_from_this());
    service->authorize(oAuthParameters.queryParameters())
        .receiveOn(mainQueue)
        .sink(
            [keep](const Completion<Error>& completion) {
                // Emptying the holder breaks the cycle of model, cancellables and handlers; the
                // local pointer keeps the model alive to the end of this handler.
                const auto self = std::exchange(*keep, nullptr);
                if (!self)
                    return;
                self->isLoading = false;
                if (completion.isFailure())
                    self->handleError(completion.error());
            },
            [keep](const URL& url) {
                if (const auto& self = *keep)
                    self->handleAuthorizeResult(url);
            })
        .store(cancellables);
}

void TwintViewModel::handleAuthorizeResult(const URL& url) {
    // The address is passed on whether or not it has a code, so the TWINT app also gets a redirect
    // that reports an error. Without a code the screen closes, whatever came of the opening.
    bool handedOver = false;
    if (auto answer = URL::parse(url.absoluteString()))
        handedOver = openInTwintApp(openAppClient, *answer);
    bool hasCode = false;
    if (const auto components = URLComponents::parse(url.absoluteString()))
        if (const auto items = components->queryItems())
            for (const auto& item : *items)
                if (item.name == "code" && item.value) {
                    hasCode = true;
                    break;
                }
    if (!hasCode) {
        shouldDismiss = true;
        return;
    }
    // Success only when the TWINT app has the code.
    viewState = handedOver ? ViewState::success : ViewState::handOffFailed;
}

void TwintViewModel::decline() {
    sendErrorAnswer(twint_answer::accessDenied);
    // Set whether or not the TWINT app could be opened with the refusal.
    shouldDismiss = true;
}

// A timeout or a status 503 is answered as temporarilyUnavailable; a status 500, an error of
// another type or no error at all as serverError.
void TwintViewModel::handleError(const std::optional<Error>& error) {
    sendErrorAnswer(twintIsUnavailable(error) ? twint_answer::temporarilyUnavailable
                                              : twint_answer::serverError);
    shouldDismiss = true;
}

void TwintViewModel::sendErrorAnswer(const TwintErrorAnswer& answer) {
    // A redirect address outside the configured schemes gives no url, and then nothing is opened.
    if (auto url =
            twintErrorAnswerURL(oAuthParameters.redirectUri, answer, oAuthParameters.state, querySchemes_))
        openInTwintApp(openAppClient, *url);
}

} // namespace hvk
