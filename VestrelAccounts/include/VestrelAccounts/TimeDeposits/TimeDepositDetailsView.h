#pragma once
// `TimeDepositDetailsView`: a read-only screen of one time deposit: a summary card (product,
// amount, term with its elapsed share, interest rate), the contract section and the accounts
// section. It makes no request; the view model is made from the deposit on first display.
#include "VestrelAccounts/TimeDeposits/TimeDepositsDetailsViewModel.h"
#include "ui/View.h"

namespace hvk {

struct TimeDepositDetailsView {
    TimeDeposit timeDeposit;

    explicit TimeDepositDetailsView(TimeDeposit timeDeposit)
        : timeDeposit(std::move(timeDeposit)) {}

    AnyView body(ViewContext& cx) const;
};

/// The summary card at `now`.
AnyView timeDepositSummaryCard(const TimeDepositsDetailsViewModel& model, Date now);

} // namespace hvk
