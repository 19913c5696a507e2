#pragma once
// `CardDetailsProvider`: loads one card by its id, joined with its card face and its account
// (`CardInfo`), for the card details screen; `cardUpdated` tells the list the user came from that a
// sub-screen changed the card. Assigning a `CardInfo` to `output` installs a card already at hand.
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/Loading/Provider.h"

#include <memory>
#include <string>

namespace hvk {

class CardDetailsProvider final : public Provider<std::string, CardInfo> {
public:
    /// The loader the screen makes: no delay, no debounce, the app-wide timeout, no retries,
    /// results on the main queue.
    static Configuration screenConfiguration(SchedulerPtr scheduler = nullptr);

    /// `api` none: the cards client of the container, resolved on the first load of any details
    /// screen and then kept for the process.
    explicit CardDetailsProvider(std::shared_ptr<const VeslApiCardsProtocol> api = nullptr,
                                 SchedulerPtr scheduler = nullptr);

    /// The kept client is resolved again on the next load: for tests that register another one.
    static void forgetProcessCardsClient();

    /// Set once a sub-screen reported a changed card; never set back during the visit.
    Published<bool> cardUpdated{this, false};
};

} // namespace hvk
