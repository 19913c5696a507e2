/*
 * Plain values for JSON: codingKeys ties members to their names in the data, and the RawValues
 * specialisation at the end does the same for the enum's cases.
 */
#pragma once
// The terms and conditions a contract accepts per product area, and the answers about them.
#include "foundation/Date.h"
#include "json/Coding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

/// The product area of a set of terms; only used to build paths.
enum class ContractTermsCode {
    accountAdd,
    dvvContract,
    dvvCustodyAccount,
    eBill,
    eDoc,
    mobile,
    swissBankers,
    timeDeposit,
    crypto,
};

struct ContractTermsResponse {
    std::string content;
    std::int64_t version = 0;

    // A static member's initialiser sees just the members declared above it, so codingKeys has to
    // follow the fields it names.
    static constexpr auto codingKeys = json::keys(json::key("content", &ContractTermsResponse::content),
                                                  json::key("version", &ContractTermsResponse::version));
    friend bool operator==(const ContractTermsResponse&, const ContractTermsResponse&) = default;
};

struct ContractTermsAcceptanceResponse {
    // Empty when there is no acceptance date. Whether acceptance is still needed is a field of its
    // own and is not derived from this one.
    std::optional<Date> acceptedOn;
    bool acceptanceRequired = false;

    static constexpr auto codingKeys =
        json::keys(json::key("acceptedOn", &ContractTermsAcceptanceResponse::acceptedOn),
                   json::key("acceptanceRequired", &ContractTermsAcceptanceResponse::acceptanceRequired));
    friend bool operator==(const ContractTermsAcceptanceResponse&,
                           const ContractTermsAcceptanceResponse&) = default;
};

struct ContractTermsAcceptanceDateResponse {
    // Not optional, unlike the date above: this answer has no way to say that nothing was
    // accepted.
    Date acceptedOn;

    static constexpr auto codingKeys =
        json::keys(json::key("acceptedOn", &ContractTermsAcceptanceDateResponse::acceptedOn));
    friend bool operator==(const ContractTermsAcceptanceDateResponse&,
                           const ContractTermsAcceptanceDateResponse&) = default;
};

} // namespace hvk

// The specialisation has to be visible before code first uses RawValues for this enum.
template <> struct hvk::json::RawValues<hvk::ContractTermsCode> {
    using enum hvk::ContractTermsCode;
    // The strings can't be derived from the case names: eBill has an underscore in E_BILL, but
    // timeDeposit is TIMEDEPOSIT. The array takes its size from the list, so a new enum case
    // without a pair here still compiles.
    static constexpr std::array cases{
        std::pair{accountAdd, std::string_view("ACCOUNT_ADD")},
        std::pair{dvvContract, std::string_view("DVV_CONTRACT")},
        std::pair{dvvCustodyAccount, std::string_view("DVV_CUSTODY_ACCOUNT")},
        std::pair{eBill, std::string_view("E_BILL")},
        std::pair{eDoc, std::string_view("E_DOC")},
        std::pair{mobile, std::string_view("MOBILE")},
        std::pair{swissBankers, std::string_view("SWISSBANKERS")},
        std::pair{timeDeposit, std::string_view("TIMEDEPOSIT")},
        std::pair{crypto, std::string_view("CRYPTO")},
    };
};
