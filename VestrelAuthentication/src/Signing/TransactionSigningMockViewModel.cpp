#include "VestrelAuthentication/Signing/TransactionSigningMockViewModel.h"

#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "json/CodingKeys.h"

#include <string>
#include <utility>

namespace hvk::testlogin {

TransactionSigningMockViewModel::TransactionSigningMockViewModel()
    : TransactionSigningMockViewModel(Dependencies{}) {}

TransactionSigningMockViewModel::TransactionSigningMockViewModel(Dependencies dependencies)
    : trxsApi_(dependencies.trxsApi ? std::move(dependencies.trxsApi)
                                    : Container::shared().resolve<VeslApiTransactionSigningProtocol>())
    , mainQueue_(dependencies.mainQueue ? std::move(dependencies.mainQueue) : MainQueue::scheduler()) {}

void TransactionSigningMockViewModel::startSigning(TransactionSigningUseCase signingUseCase) {
    useCase = signingUseCase;
    std::weak_ptr<const void> alive = lifetime();
    cancellables_.push_back(trxsApi_->initiateTransactionSigning()
                                .tryMap([](const SignatureInitiateResponseBody& answer) {
                                    if (json::rawValue(answer.tokenType) != "PUSH_WITH_OPTICAL_CHALLENGE")
                                        throw Error(APIError::general());
                                    return answer;
                                })
                                .receiveOn(mainQueue_)
                                .sink(
                                    [this, alive](const Completion<Error>& completion) {
                                        // A signing that cannot start cannot be signed: the error page, not a
                                        // button that would send a signature for nothing.
                                        if (alive.expired() || completion.isFinished())
                                            return;
                                        if (viewState.peek() == ViewState::sign)
                                            viewState = ViewState::error;
                                    },
                                    [this, alive](const SignatureInitiateResponseBody& answer) {
                                        if (alive.expired())
                                            return;
                                        canRememberSignature = answer.canRememberSignature;
                                        tokenType = answer.tokenType;
                                    }));
}

void TransactionSigningMockViewModel::submitSignature() {
    isLoading = true;
    std::weak_ptr<const void> alive = lifetime();
    cancellables_.push_back(
        trxsApi_->signTransaction(std::string(json::rawValue(tokenType.peek())), canRememberSignature.peek())
            .mapError(
                [](const Error& error) { return error.is<APIError>() ? error : Error(APIError::general()); })
            .receiveOn(mainQueue_)
            .sink(
                [this, alive](const Completion<Error>& completion) {
                    if (alive.expired())
                        return;
                    isLoading = false;
                    if (viewState.peek() != ViewState::sign)
                        return;
                    if (completion.isFinished()) {
                        viewState = ViewState::signValidated;
                        return;
                    }
                    const auto* apiError = completion.error().as<APIError>();
                    viewState =
                        apiError && apiError->status == 412 ? ViewState::signDenied : ViewState::signError;
                },
                [](const Void&) {}));
}

} // namespace hvk::testlogin
