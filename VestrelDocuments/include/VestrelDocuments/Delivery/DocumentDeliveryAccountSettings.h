#pragma once
// What the delivery screens derive from the wire formats: the variants the contract offers and
// whether post costs a fee (two profile parameters), the row of one account's delivery, and one
// choice offered on the account's selection screen.
#include "VestrelDocuments/Delivery/DocumentDeliveryFormats.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hvk {

class AccountProtocol;

/// Whether the postal channel carries a fee ("0": no, "1": yes); never sent.
enum class FeesOnDeliveryChannel { noDeliveryFee, deliveryFee };

/// The fee from the profile parameter "edocChargewarn"; any other text than "0" or "1" gives none.
std::optional<FeesOnDeliveryChannel> feesOnDeliveryChannel(const std::optional<std::string>& profileValue);

/// Which delivery variants the bank offers the contract.
class AvailableDeliveryOptions {
public:
    /// One channel per account; whether an electronic account may go back to post.
    struct EitherDigitalOrPost {
        bool allowSwitchBackToPost = true;
        friend bool operator==(const EitherDigitalOrPost&, const EitherDigitalOrPost&) = default;
    };
    /// Electronic, postal, or both together.
    struct BothDigitalAndPost {
        friend bool operator==(const BothDigitalAndPost&, const BothDigitalAndPost&) = default;
    };

    static AvailableDeliveryOptions eitherDigitalOrPost(bool allowSwitchBackToPost) {
        return AvailableDeliveryOptions(EitherDigitalOrPost{allowSwitchBackToPost});
    }
    static AvailableDeliveryOptions bothDigitalAndPost() {
        return AvailableDeliveryOptions(BothDigitalAndPost{});
    }

    /// From the profile parameter "webarchiveMode", compared exactly: "0" either with switching
    /// back, "1" both, "2" either without switching back; anything else gives none.
    static std::optional<AvailableDeliveryOptions>
    fromProfileValue(const std::optional<std::string>& profileValue);

    /// The either-or case, or none for the other.
    const EitherDigitalOrPost* eitherDigitalOrPostCase() const {
        return std::get_if<EitherDigitalOrPost>(&value_);
    }
    bool isBothDigitalAndPost() const { return std::holds_alternative<BothDigitalAndPost>(value_); }

    friend bool operator==(const AvailableDeliveryOptions&, const AvailableDeliveryOptions&) = default;

private:
    explicit AvailableDeliveryOptions(std::variant<EitherDigitalOrPost, BothDigitalAndPost> value)
        : value_(value) {}
    std::variant<EitherDigitalOrPost, BothDigitalAndPost> value_;
};

/// One account's row on the delivery settings screen: the app's account joined with its entry.
struct DocumentDeliveryAccountSettings {
    std::string accountId;
    std::string accountOwnerName;
    /// The account's icon asset; none when it has none.
    std::optional<std::string> icon;
    std::string categoryGroupName;
    std::string groupName;
    std::optional<std::string> iban;
    std::string accountNumber;
    std::optional<std::vector<DocumentDeliveryOption>> newDeliveryOptions;
    std::optional<std::vector<DocumentDeliveryOption>> selectedDeliveryOptions;
    bool deliveryOptionsEditable = false;

    friend bool operator==(const DocumentDeliveryAccountSettings&,
                           const DocumentDeliveryAccountSettings&) = default;

    /// A change waits for the bank.
    bool hasPendingChange() const { return newDeliveryOptions && !newDeliveryOptions->empty(); }
};

/// The entries joined with the accounts, in the entries' order: an entry takes the first account
/// of the same id; an entry without account, or whose account is not among `accounts`, is dropped.
std::vector<DocumentDeliveryAccountSettings>
documentDeliveryAccountSettings(const std::vector<DocumentDeliverySettings>& deliverySettings,
                                const std::vector<std::shared_ptr<const AccountProtocol>>& accounts);

/// One choice of the account's selection screen: the channels it stands for and its shown text.
struct OfferedDeliveryOption {
    std::vector<DocumentDeliveryOption> id;
    std::string description;

    friend bool operator==(const OfferedDeliveryOption&, const OfferedDeliveryOption&) = default;
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::FeesOnDeliveryChannel> {
    static constexpr std::array cases{
        std::pair{hvk::FeesOnDeliveryChannel::noDeliveryFee, std::string_view("0")},
        std::pair{hvk::FeesOnDeliveryChannel::deliveryFee, std::string_view("1")}};
};

/// Rows of one account number share a hash, whatever else differs.
template <> struct std::hash<hvk::DocumentDeliveryAccountSettings> {
    std::size_t operator()(const hvk::DocumentDeliveryAccountSettings& settings) const noexcept {
        return std::hash<std::string>{}(settings.accountNumber);
    }
};
