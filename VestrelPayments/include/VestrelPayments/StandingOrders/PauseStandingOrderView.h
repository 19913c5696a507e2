#pragma once
// The pause of a standing order: a switch, and while it is on the first day of the pause and
// either its last day or no end (until revoked). The values live in the standing-order state;
// they take effect when the wizard submits the order.
#include "foundation/Date.h"
#include "ui/View.h"

#include <memory>

namespace hvk {

class StandingOrdersViewModel;

struct PauseStandingOrderView {
    std::shared_ptr<StandingOrdersViewModel> viewModel;
    /// Initial value of the view state: the end row shows its picker even without an end.
    bool showClearEndDateButton = false;

    /// What the section does with its rows, apart from drawing them.
    struct Actions {
        std::shared_ptr<StandingOrdersViewModel> viewModel;
        /// The pause start as shown: the chosen one, else the first possible date.
        Date pauseStart() const;
        Date pauseEnd() const;
        void setPauseStart(Date date, bool& showClearEndDateButton) const;
        void setPauseEnd(Date date, bool& showClearEndDateButton) const;
        void clearEnd(bool& showClearEndDateButton) const;
        void chooseEnd(bool& showClearEndDateButton) const;
        void pauseSwitched(bool isOn, bool& showClearEndDateButton) const;
    };

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
