#pragma once
// `CardDetailsViewModel`: decides, when the user opens the card number, whether it may be shown
// unmasked: the card must allow unmasking and the device owner must pass the device's check
// (biometrics, or the passcode where there are none). A decision holds for the visit of the details
// screen; a refused or cancelled check decides nothing, so the next tap asks again. A tap while a
// check is up is ignored, so a double tap shows one prompt.
#include "VestrelCards/Models/CardPANState.h"
#include "VestrelCore/App/LAContextClient.h"
#include "dispatch/Scheduler.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"

#include <optional>

namespace hvk {

class CardDetailsViewModel final : public ObservableObject {
public:
    /// `laContextClient` none: the container's (a device without any check when there is none);
    /// `scheduler` none: the main queue, where the check's answer is handled.
    explicit CardDetailsViewModel(std::optional<LAContextClient> laContextClient = std::nullopt,
                                  SchedulerPtr scheduler = nullptr);

    /// True opens the card-number screen; the screen's link sets it back when the user returns.
    Published<bool> isCardInfoLinkActive{this, false};
    Published<CardPANState> panState{this, CardPANState::undefined};
    LAContextClient laContextClient;

    /// On a tap of the card-number row: opens the screen with the decision of this visit, or
    /// decides first (`isUnmaskingEnabled`: the card's unmasking is enabled).
    void openCardInfo(bool isUnmaskingEnabled);
    /// A device-owner check is up.
    bool isEvaluating() const noexcept { return isEvaluating_; }

private:
    void finishEvaluation(CardPANState state);

    SchedulerPtr scheduler_;
    bool isEvaluating_ = false;
    AnyCancellable evaluation_;
};

} // namespace hvk
