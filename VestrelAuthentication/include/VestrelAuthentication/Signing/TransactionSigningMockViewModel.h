#pragma once
// The mock signing of the test back-end: it starts a signing, and on the user's confirmation
// sends the token type as the "signature". For testing only; no strong-authentication device.
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "VestrelCore/Networking/TransactionSigning.h"
#include "VestrelCore/Networking/VeslApiTransactionSigningProtocol.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>

namespace hvk::testlogin {

class TransactionSigningMockViewModel : public ObservableObject {
public:
    /// `sign` waits for the confirmation; the others end the signing (`error`: the start failed).
    enum class ViewState { sign, error, signError, signDenied, signValidated };

    struct Dependencies {
        /// None: resolved from the container.
        std::shared_ptr<VeslApiTransactionSigningProtocol> trxsApi;
        /// None: the main queue.
        SchedulerPtr mainQueue;
    };

    TransactionSigningMockViewModel();
    explicit TransactionSigningMockViewModel(Dependencies dependencies);
    ~TransactionSigningMockViewModel() override = default;

    Published<ViewState> viewState{this, ViewState::sign};
    Published<hvk::TokenType> tokenType{this, hvk::TokenType::pushWithOpticalChallenge};
    Published<bool> canRememberSignature{this, false};
    Published<bool> isLoading{this, false};
    TransactionSigningUseCase useCase = TransactionSigningUseCase::standard;

    /// Starts the signing ("sign/initiate"): only a push signature with optical challenge can be
    /// mocked; any other answer, and a failure, end in `error`.
    void startSigning(TransactionSigningUseCase signingUseCase);
    /// Sends the signature ("sign"): accepted gives `signValidated`, 412 `signDenied`, anything
    /// else `signError`. A state other than `sign` no longer changes.
    virtual void submitSignature();

private:
    std::shared_ptr<VeslApiTransactionSigningProtocol> trxsApi_;
    SchedulerPtr mainQueue_;
    CancellableSet cancellables_;
};

} // namespace hvk::testlogin
