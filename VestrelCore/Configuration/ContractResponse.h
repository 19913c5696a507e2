/*
 * Holds the contract's profile as plain values that can be copied and compared. The small nested
 * types pair each JSON key with a member in codingKeys, while the outer type has its own decode
 * and encode. Equality is defaulted throughout, so a new field joins the comparison by itself, but
 * its JSON key must be added by hand.
 */
#pragma once
// The profile of the logged-in contract as the back-end delivers it: owner, currency, consultant,
// contract-wide flags, key-value settings, the per-contract switches and limits, and the dates of the
// decommissioning of orange payment slips. Decoded with the shared answer decoder.
#include "VestrelCore/Configuration/ProfileParameters.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct ContractResponse {
    using FinancialOverviewType = contract::FinancialOverviewType;
    using FeatureFlags = contract::FeatureFlags;
    using ProfileParameters = contract::ProfileParameters;

    // The id and name are plain strings; salutation and photograph are optional and need a check
    // before use.
    struct Consultant {
        std::string id;
        std::string name;
        std::optional<std::string> salutation;
        std::optional<std::string> photograph;
        static constexpr auto codingKeys =
            json::keys(json::key("id", &Consultant::id), json::key("name", &Consultant::name),
                       json::key("salutation", &Consultant::salutation),
                       json::key("photograph", &Consultant::photograph));
        friend bool operator==(const Consultant&, const Consultant&) = default;
    };

    // Each flag has three states: true, false and not delivered. Equality keeps them apart, so a
    // missing flag does not equal false.
    struct ContractFlags {
        std::optional<bool> isReadOnly;
        std::optional<bool> isTransactionSignatureDisabled;
        static constexpr auto codingKeys = json::keys(
            json::key("isReadOnly", &ContractFlags::isReadOnly),
            json::key("isTransactionSignatureDisabled", &ContractFlags::isTransactionSignatureDisabled));
        friend bool operator==(const ContractFlags&, const ContractFlags&) = default;
    };

    // Even the key is optional, so a search by key has to cope with entries that have none.
    struct ContractSetting {
        std::optional<std::string> key;
        std::optional<std::string> value;
        std::optional<bool> isSigned;
        static constexpr auto codingKeys =
            json::keys(json::key("key", &ContractSetting::key), json::key("value", &ContractSetting::value),
                       json::key("isSigned", &ContractSetting::isSigned));
        friend bool operator==(const ContractSetting&, const ContractSetting&) = default;
    };

    // Both dates belong together: if there is no plan, the optional around this struct is empty
    // instead of one date being left out.
    struct OrangePaymentDecommissionDates {
        Date info;
        Date block;
        static constexpr auto codingKeys =
            json::keys(json::key("info", &OrangePaymentDecommissionDates::info),
                       json::key("block", &OrangePaymentDecommissionDates::block));
        friend bool operator==(const OrangePaymentDecommissionDates&,
                               const OrangePaymentDecommissionDates&) = default;
    };

    Date actualLogin;
    std::optional<Consultant> consultant;
    std::string contractCurrency;
    // The initial value matters because decode starts from a default-constructed object, which
    // would otherwise hold an indeterminate number.
    std::int64_t contractCurrencyId = 0;
    ContractFlags contractFlags;
    std::string contractIdentification;
    std::string contractOwner;
    std::string contractOwnerId;
    bool hasPaynetAccountId = false;
    ProfileParameters profileParameters;
    // A list and not a map: order and repeated keys are kept, and two profiles with the same
    // settings in another order compare unequal.
    std::vector<ContractSetting> contractSettings;
    FeatureFlags featureFlags;
    std::optional<OrangePaymentDecommissionDates> orangePaymentDecommissionDates;

    /// Field by field in declaration order; the first failure ends the decoding with its error.
    static ContractResponse decode(json::KeyedDecodingContainer& container);
    void encode(json::KeyedEncodingContainer& container) const;

    friend bool operator==(const ContractResponse&, const ContractResponse&) = default;
};

} // namespace hvk
