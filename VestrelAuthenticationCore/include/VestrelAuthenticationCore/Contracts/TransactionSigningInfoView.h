#pragma once
// Two-app builds: the screen that runs one transaction signature through the second-factor app. It
// starts the signature, asks the user to confirm in that app, sends the final call while the app may
// go to the background, and reports the outcome through the caller's two flags.
#include "VestrelAuthenticationCore/Contracts/SecondFactorConfiguration.h"
#include "VestrelCore/Models/TransactionSigningUseCase.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace hvk {

struct VeslApiTransactionSigningProtocol;

/// The platform's background time: the process keeps running here, so the live client only hands
/// out identifiers.
struct BackgroundTaskClient {
    using Identifier = long;
    /// `expiration` runs when the background time is used up.
    std::function<Identifier(std::function<void()> expiration)> beginBackgroundTask;
    std::function<void(Identifier)> endBackgroundTask;

    static BackgroundTaskClient live();
};

class TransactionSigningInfoViewModel : public ObservableObject,
                                        public std::enable_shared_from_this<TransactionSigningInfoViewModel> {
public:
    enum class ViewState { sign, error, signError, signDenied, signValidated };

    struct Dependencies {
        std::shared_ptr<VeslApiTransactionSigningProtocol> trxsApi;
        SecondFactorTextsConfiguration secondFactorTextsConfig;
        BackgroundTaskClient backgroundTasks = BackgroundTaskClient::live();
    };

    /// Resolves the signing calls and the second-factor texts from the shared container.
    TransactionSigningInfoViewModel();
    explicit TransactionSigningInfoViewModel(Dependencies dependencies);

    std::shared_ptr<VeslApiTransactionSigningProtocol> trxsApi;
    SecondFactorTextsConfiguration secondFactorTextsConfig;
    Published<bool> isLoading{this, true};
    Published<ViewState> viewState{this, ViewState::sign};
    TransactionSigningUseCase useCase = TransactionSigningUseCase::standard;
    CancellableSet cancellables;
    std::optional<BackgroundTaskClient::Identifier> signBgnTaskIdentifier;

    /// Starts the run unless it has ended or is still under way: one screen signs once. The view
    /// model must be owned by a shared pointer.
    void startSigning();
    /// Opens the second-factor app by its scheme when the platform can; otherwise nothing happens.
    void openSecondFactorApp();

private:
    void endBackgroundTask();
    BackgroundTaskClient backgroundTasks_;
    bool isRunning_ = false;
};

struct TransactionSigningInfoView {
    Binding<bool> signingValidated;
    Binding<bool> transactionSigningStarted;
    TransactionSigningUseCase useCase = TransactionSigningUseCase::standard;
    /// Makes the view model once for the screen; the default resolves its services.
    std::function<std::shared_ptr<TransactionSigningInfoViewModel>()> makeViewModel;

    TransactionSigningInfoView(Binding<bool> signingValidated, Binding<bool> transactionSigningStarted,
                               TransactionSigningUseCase useCase);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
