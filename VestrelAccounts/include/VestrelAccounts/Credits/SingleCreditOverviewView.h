#pragma once
// `SingleCreditOverviewView`: one credit as a row, or a mortgage's tranches as rows grouped by
// position, each opening the credit's details; a warning banner when the tranches could not be
// loaded. As a screen of its own (`embedCreditOverviewInSection`) it is a titled list with one
// section; otherwise it is list sections that the credit line's positions list takes in.
#include "VestrelAccounts/Credits/SingleCreditOverviewViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

namespace hvk {

struct SingleCreditOverviewView {
    StateObjectFactory<SingleCreditOverviewViewModel> makeViewModel;
    bool embedCreditOverviewInSection = true;

    bool operator==(const SingleCreditOverviewView&) const = default;
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
