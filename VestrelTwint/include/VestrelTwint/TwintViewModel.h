#pragma once
// The consent screen's state: the scope's texts, the authorize call on consent and the answer to
// the TWINT app for every outcome (the code, a refusal, a failed call).
#include "VestrelTwint/OAuthParameters.h"
#include "VestrelTwint/OpenTwintAppClient.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "foundation/URL.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct VeslTwintProtocol;

class TwintViewModel : public ObservableObject, public std::enable_shared_from_this<TwintViewModel> {
public:
    /// `handOffFailed`: the code was issued but the TWINT app could not be opened with it.
    enum class ViewState { info, success, handOffFailed };

    /// Resolves the authorize call, the main-queue scheduler ("mainQueue"), the app opener and the
    /// TWINT configuration from the dependency container.
    explicit TwintViewModel(OAuthParameters oAuthParameters);
    struct Services {
        std::shared_ptr<const VeslTwintProtocol> service;
        SchedulerPtr mainQueue;
        OpenTwintAppClient openAppClient;
        std::vector<std::string> querySchemes;
    };
    TwintViewModel(OAuthParameters oAuthParameters, Services services);

    const std::shared_ptr<const VeslTwintProtocol> service;
    const SchedulerPtr mainQueue;
    const OpenTwintAppClient openAppClient;

    Published<ViewState> viewState{this, ViewState::info};
    Published<bool> isLoading{this, false};
    Published<bool> shouldDismiss{this, false};

    const OAuthParameters oAuthParameters;
    const ScopeType scopeType;
    const ScopeText scopeTexts;

    /// Consent: one authorize call at a time.
    void accept();
    void decline();
    /// The error answer for a failed call (none: no error known).
    void handleError(const std::optional<Error>& error);
    void handleAuthorizeResult(const URL& url);

    CancellableSet cancellables;

private:
    void sendErrorAnswer(const struct TwintErrorAnswer& answer);
    std::vector<std::string> querySchemes_;
};

} // namespace hvk
