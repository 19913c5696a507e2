#pragma once
// The terms step of an activation or migration that the back-end refused until the current terms
// are accepted: the shared terms screen with the one-app acceptance, then the activation success.
#include "VestrelAuthenticationCore/Interfaces/AuthenticationApi.h"
#include "dispatch/Scheduler.h"
#include "reactive/Published.h"
#include "ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk {

class OneAppTermsConditionsViewModel final : public ObservableObject {
public:
    struct Dependencies {
        SchedulerPtr mainQueue;
        /// The login screens' API; none: every acceptance fails as a technical error.
        std::shared_ptr<AuthenticationApi> apiProvider;
    };

    /// With the container's main-queue scheduler and `AuthenticationApi`.
    explicit OneAppTermsConditionsViewModel(std::optional<std::string> terms);
    OneAppTermsConditionsViewModel(std::optional<std::string> terms, Dependencies dependencies);

    SchedulerPtr mainQueue;
    std::shared_ptr<AuthenticationApi> apiProvider;
    /// The terms document's address as the error carried it.
    Published<std::optional<std::string>> terms{this, std::nullopt};
    Published<bool> nextView{this, false};
};

/// The acceptance handed to the shared terms screen: without the view model it reports success and
/// calls nothing; otherwise it accepts at the back-end and, once that finished, pushes the success.
AnyPublisher<Void, Error> acceptOneAppTerms(const std::weak_ptr<OneAppTermsConditionsViewModel>& viewModel,
                                            const std::shared_ptr<AuthenticationApi>& apiProvider,
                                            const SchedulerPtr& mainQueue);

struct OneAppTermsConditionsView {
    /// Makes its view model for `terms` when it first shows, and keeps it while it shows.
    explicit OneAppTermsConditionsView(std::optional<std::string> terms)
        : terms(std::move(terms)) {}
    explicit OneAppTermsConditionsView(std::shared_ptr<OneAppTermsConditionsViewModel> viewModel)
        : viewModel(std::move(viewModel)) {}

    std::optional<std::string> terms;
    std::shared_ptr<OneAppTermsConditionsViewModel> viewModel;

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
