#pragma once
// `SingleCreditDetailsView`: the details of one credit position or mortgage tranche in three
// sections: product information, interest conditions, amortisation conditions; a failed load
// shows its error in its own section. The loads run again each time the list appears.
#include "VestrelAccounts/Credits/SingleCreditDetailsViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct SingleCreditDetailsView {
    StateObjectFactory<SingleCreditDetailsViewModel> makeViewModel;

    bool operator==(const SingleCreditDetailsView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
