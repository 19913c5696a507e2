#include "VestrelPayments/Lists/CancelPaymentsViewModel.h"

#include "PaymentsLoaderProvider.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelPayments/Api/VeslApiPaymentsProtocol.h"
#include "VestrelPayments/Lists/PaymentsToAuthoriseViewModel.h"

namespace hvk {

CancelPaymentsViewModel::CancelPaymentsViewModel(
    Date executionDate, std::string orderId, std::shared_ptr<const AccountProtocol> fromAccount,
    std::optional<CancellablePaymentsResponse> cancellablePayments, bool cancellationAccepted,
    PaymentsLoaders loaders)
    : executionDate(this, executionDate)
    , orderId(this, std::move(orderId))
    , fromAccount(this, std::move(fromAccount))
    , cancellationPaymentsProvider(makePaymentsProvider<std::string, CancellablePaymentsResponse>(
          loaders, [](const VeslApiPaymentsProtocol& api,
                      const std::string& id) { return api.getCancellablePayments(id); }))
    , cancelPaymentsProvider(makePaymentsProvider<CancellablePaymentsRequestBody, Void>(
          loaders, [](const VeslApiPaymentsProtocol& api, const CancellablePaymentsRequestBody& body) {
              return api.cancelPayments(body);
          })) {
    this->cancellablePayments = std::move(cancellablePayments);
    this->cancellationAccepted = cancellationAccepted;
    const auto alive = lifetime();
    // The loader's current output (none) replaces what the initializer was given.
    cancellationPaymentsProvider->output.publisher()
        .sink([this, alive](const std::optional<CancellablePaymentsResponse>& answer) {
            if (alive.lock())
                this->cancellablePayments = answer;
        })
        .store(cancellables);
    observeCancellation(loaders.scheduler);
    observeErrors(loaders.scheduler);
    observeLoading();
    cancellationPaymentsProvider->input = this->orderId.peek();
}

CancelPaymentsViewModel::~CancelPaymentsViewModel() {
    cancellables.clear();
}

void CancelPaymentsViewModel::observeCancellation(const SchedulerPtr& scheduler) {
    const auto alive = lifetime();
    cancelPaymentsProvider->output.publisher()
        .receiveOn(scheduler)
        .sink([this, alive](const std::optional<Void>&) {
            if (alive.lock() && cancelPaymentsProvider->input.peek())
                paymentCancelled = true;
        })
        .store(cancellables);
}

void CancelPaymentsViewModel::observeErrors(const SchedulerPtr& scheduler) {
    const auto alive = lifetime();
    const auto intake = [this, alive](const std::optional<Error>& incoming) {
        if (alive.lock())
            takeScreenError(error, hasError, incoming);
    };
    cancellationPaymentsProvider->error.publisher().receiveOn(scheduler).sink(intake).store(cancellables);
    cancelPaymentsProvider->error.publisher().receiveOn(scheduler).sink(intake).store(cancellables);
}

void CancelPaymentsViewModel::observeLoading() {
    const auto alive = lifetime();
    const auto assign = [this, alive](const bool& loading) {
        if (alive.lock())
            isLoading = loading;
    };
    cancellationPaymentsProvider->isLoading.publisher().sink(assign).store(cancellables);
    cancelPaymentsProvider->isLoading.publisher().sink(assign).store(cancellables);
}

void CancelPaymentsViewModel::confirmCancellation() {
    const auto& account = fromAccount.peek();
    if (!account)
        return;
    if (auto body = CancellablePaymentsRequestBody::cancelling(cancellablePayments.peek(), *account,
                                                               executionDate.peek(), orderId.peek()))
        cancelPaymentsProvider->input = std::move(*body);
}

void CancelPaymentsViewModel::presentConfirmation(NavigationModel& navigationModel) const {
    const auto& loaded = cancellablePayments.peek();
    navigationModel.present(DataURL::Payment::paymentCancellationConfirmation(),
                            loaded ? std::any(*loaded) : std::any(),
                            NavigationModel::NavigationType::fullScreen);
}

std::shared_ptr<CancelPaymentsViewModel> cancelPaymentsViewModelFromRoute(const std::any& data) {
    using Account = std::shared_ptr<const AccountProtocol>;
    // The wizard hands its order id as an optional text; other callers a text.
    if (const auto* fromWizard =
            std::any_cast<std::tuple<Date, std::optional<std::string>, Account>>(&data)) {
        const auto& [date, orderId, account] = *fromWizard;
        if (orderId && account)
            return std::make_shared<CancelPaymentsViewModel>(date, *orderId, account, std::nullopt, false);
    }
    if (const auto* plain = std::any_cast<std::tuple<Date, std::string, Account>>(&data)) {
        const auto& [date, orderId, account] = *plain;
        if (account)
            return std::make_shared<CancelPaymentsViewModel>(date, orderId, account, std::nullopt, false);
    }
    return nullptr;
}

} // namespace hvk
