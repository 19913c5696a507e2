#pragma once
// "//accounts/detail?accountId=…&transactionId=…": the account details, a transaction of an
// account opened from an outside link, a redirect to the finance manager, or the overview.
#include "VestrelCore/App/Modular.h"
#include "VestrelCore/Configuration/ContractResponse.h"

#include <optional>

namespace hvk::accounts_module {

/// Where the finance manager shows the transactions of one account; data: (account id,
/// transaction id) as a pair of texts.
inline constexpr const char* financeManagerTransactionsRoute = "//finance-manager/transactions/cvAccountId";

/// `overviewType` is the contract's financial overview type at the moment of the request.
ModularResponse
accountDetailResponse(const URL& url,
                      const std::optional<ContractResponse::FinancialOverviewType>& overviewType);

} // namespace hvk::accounts_module
