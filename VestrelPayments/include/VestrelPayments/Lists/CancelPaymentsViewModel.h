#pragma once
// `CancelPaymentsViewModel`: cancels all payments of one order: loads the payments that can still
// be cancelled, sends their cancellation once the user accepted, and reports success or failure.
#include "VestrelCore/Loading/Provider.h"
#include "VestrelPayments/Lists/PaymentsLoaders.h"
#include "VestrelPayments/Models/Orders/CancellablePayments.h"
#include "foundation/Date.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace hvk {

class AccountProtocol;
class NavigationModel;

class CancelPaymentsViewModel final : public ObservableObject {
public:
    CancelPaymentsViewModel(Date executionDate, std::string orderId,
                            std::shared_ptr<const AccountProtocol> fromAccount,
                            std::optional<CancellablePaymentsResponse> cancellablePayments,
                            bool cancellationAccepted, PaymentsLoaders loaders = {});
    ~CancelPaymentsViewModel() override;

    Published<Date> executionDate;
    Published<std::string> orderId;
    Published<std::shared_ptr<const AccountProtocol>> fromAccount;
    Published<std::optional<CancellablePaymentsResponse>> cancellablePayments{this, std::nullopt};
    Published<bool> cancellationAccepted{this, false};
    Published<bool> isLoading{this, false};
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<bool> hasError{this, false};
    Published<bool> paymentCancelled{this, false};
    CancellableSet cancellables;
    std::shared_ptr<Provider<std::string, CancellablePaymentsResponse>> cancellationPaymentsProvider;
    std::shared_ptr<Provider<CancellablePaymentsRequestBody, Void>> cancelPaymentsProvider;

    void confirmCancellation();
    void presentConfirmation(NavigationModel& navigationModel) const;

private:
    void observeCancellation(const SchedulerPtr& scheduler);
    void observeErrors(const SchedulerPtr& scheduler);
    void observeLoading();
};

/// The view model of the route's data (execution date, order id, debit account), with nothing
/// loaded and the acceptance off; none for other data or a missing account.
std::shared_ptr<CancelPaymentsViewModel> cancelPaymentsViewModelFromRoute(const std::any& data);

} // namespace hvk
