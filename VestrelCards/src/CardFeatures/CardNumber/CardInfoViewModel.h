#pragma once
// `CardInfoViewModel`: what the card information screen shows of the card number. After a passed
// owner check (`unmasked`) and with a display time configured it fetches the enciphered number,
// deciphers it on the device and shows it with a countdown; everywhere else, and whenever fetching
// or deciphering fails or gives another card's number, the masked number of the card data. The countdown runs against a deadline
// on the monotonic clock, so time spent in the background counts too; at the deadline the plain
// number is replaced by the masked one and the screen is asked to close, once. Every copy of the
// plain number the model hands out wipes itself when it goes.
#include "VestrelCards/Api/CardPANDecryptor.h"
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCards/Models/CardPANState.h"
#include "VestrelCore/Loading/Provider.h"
#include "reactive/AnyCancellable.h"
#include "reactive/Published.h"
#include "reactive/Subjects.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

class CardInfoViewModel final : public ObservableObject {
public:
    using UnmaskInput = std::pair<std::string, Card::Issuer>;
    using UnmaskedCardNumberProvider = Provider<UnmaskInput, UnmaskedCardNumberResponse>;

    struct Services {
        /// None: the container's decryptor (a new `CardPANDecryptor` when none is registered).
        std::shared_ptr<const CardPANDecryptorProtocol> panDecryptor;
        /// None: the container's cards client, resolved on every load.
        std::shared_ptr<const VeslApiCardsProtocol> api;
        /// None: the main queue, for the loader, the countdown and its clock.
        SchedulerPtr scheduler;
    };

    /// `secondsUntilDismissal` none counts as 0 (no unmasked number at all).
    CardInfoViewModel(CardInfo cardInfo, CardPANState panState,
                      std::optional<std::int64_t> secondsUntilDismissal, Services services = {});
    ~CardInfoViewModel() override;

    Published<std::optional<SensitiveText>> cardNumber{this, std::nullopt};
    Published<bool> isHeaderVisibile{this, false};
    Published<std::int64_t> secondsUntilDismissal;
    /// The back-end's answer could not be deciphered, or is not this card's number (its last digits
    /// are not the masked number's): the masked number shows, with a message.
    Published<bool> isCardNumberUnavailable{this, false};
    PassthroughSubject<Void> dismissView;

    const CardInfo cardInfo;
    const CardPANState panState;
    std::shared_ptr<const CardPANDecryptorProtocol> panDecryptor;
    std::shared_ptr<UnmaskedCardNumberProvider> unmaskedCardNumberProvider;

    /// Each time the screen comes into view.
    void loadCardNumber();
    /// Back in the foreground: closes at once when the deadline passed meanwhile.
    void checkDeadline();
    /// The close request went out; nothing is shown unmasked any more.
    bool isClosed() const noexcept { return closed_; }

private:
    void bindProvider();
    void startCountdown();
    void tick();
    void showMaskedNumber();
    void close();

    SchedulerPtr scheduler_;
    CancellableSet cancellables;
    AnyCancellable countdown_;
    std::optional<Scheduler::Instant> deadline_;
    bool closed_ = false;
};

} // namespace hvk
