#pragma once
// `CryptoTermsAndConditionsView`: the crypto terms of the contract in an information banner, a
// switch to confirm them and a continue button that stores the acceptance; after it is stored the
// screen closes and writes false into the caller's flag that the terms are still required.
//
// Callers reach it through the route "//trading/cryptoTermsAndConditions" with a `Binding<bool>`
// as data (their flag), presented full screen on the app-wide navigation model:
//
//     AppCore::shared().navigationModel->present(DataURL::Trading::cryptoTermsAndConditions(),
//                                                std::any(requiredBinding),
//                                                NavigationModel::NavigationType::fullScreen);
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Profile/ContractTerms.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "ui/Binding.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class CryptoTermsAndConditionsViewModel : public ObservableObject {
public:
    using TermsProvider = Provider<Void, ContractTermsResponse>;
    using AcceptanceProvider = Provider<Void, ContractTermsAcceptanceDateResponse>;

    /// The profile calls and the app-wide navigation model unless given (tests give fakes).
    struct Services {
        std::function<AnyPublisher<ContractTermsResponse, Error>()> terms;
        std::function<AnyPublisher<ContractTermsAcceptanceDateResponse, Error>()> accept;
        std::function<void()> dismiss;
        SchedulerPtr scheduler;
    };

    /// Starts loading the terms.
    explicit CryptoTermsAndConditionsViewModel(Services services = {});
    ~CryptoTermsAndConditionsViewModel() override;

    Published<bool> termsAccepted{this, false};
    Published<std::string> termsDescription{this, ""};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> cryptoTermsAcceptanceRequiredUpdated{this, false};
    Published<bool> isLoading{this, false};
    const std::shared_ptr<TermsProvider> termsAndConditionsProvider;
    const std::shared_ptr<AcceptanceProvider> termsAndConditionsUpdateProvider;

    /// The continue button: sends the acceptance unless it is being sent.
    void accept();

private:
    CryptoTermsAndConditionsViewModel(Services services, int);
    void observeErrors();
    void observeLoading();

    std::function<void()> dismiss_;
    SchedulerPtr scheduler_;

public:
    CancellableSet cancellables;
};

struct CryptoTermsAndConditionsView {
    StateObjectFactory<CryptoTermsAndConditionsViewModel> makeViewModel;
    /// The caller's flag that the terms still have to be accepted.
    Binding<bool> cryptoTermsAcceptanceRequired;

    bool operator==(const CryptoTermsAndConditionsView&) const { return true; }
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
