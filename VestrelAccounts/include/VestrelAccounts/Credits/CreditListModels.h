#pragma once
// The customer's single credits and credit lines as the combined-assets answer carries them, and
// `BaseCredit`, the one way the credit screens read a position of either kind. The server's
// figures are kept as they come: nothing here sums, sorts or converts. Groups and credit lines
// have no id of their own on the wire: each decoding gives them a new random one.
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"
#include "VestrelCore/Models/Amount.h"
#include "VestrelCore/Models/SanityValue.h"
#include "foundation/UUID.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

/// The server's figures of a wrapper, a group or a credit line.
struct Total {
    std::optional<Amount> available;
    std::optional<Amount> balance;
    std::optional<Amount> limit;
    SanityValue sanityValue{};

    static constexpr auto codingKeys =
        json::keys(json::key("available", &Total::available), json::key("balance", &Total::balance),
                   json::key("limit", &Total::limit), json::key("sanityValue", &Total::sanityValue));
};

/// One position of a single credit.
struct BaseCreditPosition {
    std::optional<std::string> id;
    std::optional<std::string> creditId;
    std::optional<std::string> productId;
    std::optional<std::string> accountId;
    std::optional<std::string> accountNumber;
    std::optional<std::string> productDescription;
    std::optional<std::string> category;
    std::optional<Amount> balance;
    std::optional<Amount> limit;
    std::optional<Amount> available;
    std::optional<std::string> termOfMaturity;
    std::optional<bool> mortgage;
    std::optional<bool> currentAccount;
    std::optional<bool> privateCredit;
    SanityValue sanityValue{};

    static constexpr auto codingKeys = json::keys(
        json::key("id", &BaseCreditPosition::id), json::key("creditId", &BaseCreditPosition::creditId),
        json::key("productId", &BaseCreditPosition::productId),
        json::key("accountId", &BaseCreditPosition::accountId),
        json::key("accountNumber", &BaseCreditPosition::accountNumber),
        json::key("productDescription", &BaseCreditPosition::productDescription),
        json::key("category", &BaseCreditPosition::category),
        json::key("balance", &BaseCreditPosition::balance), json::key("limit", &BaseCreditPosition::limit),
        json::key("available", &BaseCreditPosition::available),
        json::key("termOfMaturity", &BaseCreditPosition::termOfMaturity),
        json::key("mortgage", &BaseCreditPosition::mortgage),
        json::key("currentAccount", &BaseCreditPosition::currentAccount),
        json::key("privateCredit", &BaseCreditPosition::privateCredit),
        json::key("sanityValue", &BaseCreditPosition::sanityValue));
};

/// One group of single-credit positions; `id` is made at decoding and never written.
struct GroupedPosition {
    std::string id = UUID::random().uuidString();
    std::optional<Total> total;
    std::optional<std::vector<BaseCreditPosition>> positions;
    SanityValue sanityValue{};

    static constexpr auto codingKeys = json::keys(json::key("total", &GroupedPosition::total),
                                                  json::key("positions", &GroupedPosition::positions),
                                                  json::key("sanityValue", &GroupedPosition::sanityValue));
};

/// The single credits of one customer.
struct SingleCreditsWrapper {
    std::string customerId;
    std::optional<Total> total;
    std::optional<std::vector<GroupedPosition>> groupedPositions;
    std::optional<SanityValue> sanityValue;

    static constexpr auto codingKeys =
        json::keys(json::key("customerId", &SingleCreditsWrapper::customerId),
                   json::key("total", &SingleCreditsWrapper::total),
                   json::key("groupedPositions", &SingleCreditsWrapper::groupedPositions),
                   json::key("sanityValue", &SingleCreditsWrapper::sanityValue));
};

struct SingleCreditsResponse {
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo;
    /// One wrapper per customer; required, may be empty.
    std::vector<SingleCreditsWrapper> singleCredits;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &SingleCreditsResponse::additionalInfo),
                   json::key("singleCredits", &SingleCreditsResponse::singleCredits));
};

/// Whether a credit-line position has a floating or a fixed limit.
enum class CreditLimitType { float_, fix };

/// One position of a credit line: the fields of a single-credit position and three more.
/// Positions compare and hash over all eighteen fields.
struct CreditLinesCreditPosition {
    std::optional<std::string> id;
    std::optional<std::string> creditId;
    std::optional<std::string> productId;
    std::optional<std::string> accountId;
    std::optional<std::string> accountNumber;
    std::optional<std::string> productDescription;
    std::optional<std::string> category;
    std::optional<Amount> balance;
    std::optional<Amount> limit;
    std::optional<Amount> available;
    std::optional<std::string> termOfMaturity;
    std::optional<bool> mortgage;
    std::optional<bool> currentAccount;
    std::optional<bool> privateCredit;
    SanityValue sanityValue{};
    std::optional<std::string> subCategoryCode;
    std::optional<CreditLimitType> limitType;
    std::optional<Amount> initialAmount;

    friend bool operator==(const CreditLinesCreditPosition&, const CreditLinesCreditPosition&) = default;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &CreditLinesCreditPosition::id),
                   json::key("creditId", &CreditLinesCreditPosition::creditId),
                   json::key("productId", &CreditLinesCreditPosition::productId),
                   json::key("accountId", &CreditLinesCreditPosition::accountId),
                   json::key("accountNumber", &CreditLinesCreditPosition::accountNumber),
                   json::key("productDescription", &CreditLinesCreditPosition::productDescription),
                   json::key("category", &CreditLinesCreditPosition::category),
                   json::key("balance", &CreditLinesCreditPosition::balance),
                   json::key("limit", &CreditLinesCreditPosition::limit),
                   json::key("available", &CreditLinesCreditPosition::available),
                   json::key("termOfMaturity", &CreditLinesCreditPosition::termOfMaturity),
                   json::key("mortgage", &CreditLinesCreditPosition::mortgage),
                   json::key("currentAccount", &CreditLinesCreditPosition::currentAccount),
                   json::key("privateCredit", &CreditLinesCreditPosition::privateCredit),
                   json::key("sanityValue", &CreditLinesCreditPosition::sanityValue),
                   json::key("subCategoryCode", &CreditLinesCreditPosition::subCategoryCode),
                   json::key("limitType", &CreditLinesCreditPosition::limitType),
                   json::key("initialAmount", &CreditLinesCreditPosition::initialAmount));
};

/// One group of a credit line's positions; `id` is made at decoding and never written.
struct CreditLineGroupedPosition {
    UUID id = UUID::random();
    std::optional<Total> total;
    std::optional<std::vector<CreditLinesCreditPosition>> positions;
    SanityValue sanityValue{};

    static constexpr auto codingKeys =
        json::keys(json::key("total", &CreditLineGroupedPosition::total),
                   json::key("positions", &CreditLineGroupedPosition::positions),
                   json::key("sanityValue", &CreditLineGroupedPosition::sanityValue));
};

/// One credit line; `id` is made at decoding and never written.
struct CreditLine {
    UUID id = UUID::random();
    std::optional<Total> total;
    std::optional<std::vector<CreditLineGroupedPosition>> groupedPositions;
    SanityValue sanityValue{};

    static constexpr auto codingKeys = json::keys(
        json::key("total", &CreditLine::total), json::key("groupedPositions", &CreditLine::groupedPositions),
        json::key("sanityValue", &CreditLine::sanityValue));
};

/// The credit lines of one customer; unlike a single-credit wrapper its list is required.
struct CreditLinesWrapper {
    std::string customerId;
    std::vector<CreditLine> creditLines;
    std::optional<SanityValue> sanityValue;

    static constexpr auto codingKeys = json::keys(json::key("customerId", &CreditLinesWrapper::customerId),
                                                  json::key("creditLines", &CreditLinesWrapper::creditLines),
                                                  json::key("sanityValue", &CreditLinesWrapper::sanityValue));
};

struct CreditLinesResponse {
    std::optional<std::vector<SuccessfulAdditionalInfo>> additionalInfo;
    /// One wrapper per customer; required, may be empty.
    std::vector<CreditLinesWrapper> creditLines;

    static constexpr auto codingKeys =
        json::keys(json::key("additionalInfo", &CreditLinesResponse::additionalInfo),
                   json::key("creditLines", &CreditLinesResponse::creditLines));
};

/// A credit position of either kind, read through the fifteen fields both kinds share. The
/// credit screens hold a position this way; a credit-line position's own three fields stay on
/// its concrete type (`creditLinePosition()`).
class BaseCredit {
public:
    BaseCredit(BaseCreditPosition position) // NOLINT: a single-credit position is a credit
        : position_(std::move(position)) {}
    BaseCredit(CreditLinesCreditPosition position) // NOLINT: so is a credit-line position
        : position_(std::move(position)) {}

    const std::optional<std::string>& id() const { return field(&BaseCreditPosition::id, &Line::id); }
    const std::optional<std::string>& creditId() const {
        return field(&BaseCreditPosition::creditId, &Line::creditId);
    }
    const std::optional<std::string>& productId() const {
        return field(&BaseCreditPosition::productId, &Line::productId);
    }
    const std::optional<std::string>& accountId() const {
        return field(&BaseCreditPosition::accountId, &Line::accountId);
    }
    const std::optional<std::string>& accountNumber() const {
        return field(&BaseCreditPosition::accountNumber, &Line::accountNumber);
    }
    const std::optional<std::string>& productDescription() const {
        return field(&BaseCreditPosition::productDescription, &Line::productDescription);
    }
    const std::optional<std::string>& category() const {
        return field(&BaseCreditPosition::category, &Line::category);
    }
    const std::optional<Amount>& balance() const {
        return field(&BaseCreditPosition::balance, &Line::balance);
    }
    const std::optional<Amount>& limit() const { return field(&BaseCreditPosition::limit, &Line::limit); }
    const std::optional<Amount>& available() const {
        return field(&BaseCreditPosition::available, &Line::available);
    }
    const std::optional<std::string>& termOfMaturity() const {
        return field(&BaseCreditPosition::termOfMaturity, &Line::termOfMaturity);
    }
    const std::optional<bool>& mortgage() const {
        return field(&BaseCreditPosition::mortgage, &Line::mortgage);
    }
    const std::optional<bool>& currentAccount() const {
        return field(&BaseCreditPosition::currentAccount, &Line::currentAccount);
    }
    const std::optional<bool>& privateCredit() const {
        return field(&BaseCreditPosition::privateCredit, &Line::privateCredit);
    }
    SanityValue sanityValue() const { return field(&BaseCreditPosition::sanityValue, &Line::sanityValue); }

    /// The single-credit position held, if this is one.
    const BaseCreditPosition* singleCreditPosition() const {
        return std::get_if<BaseCreditPosition>(&position_);
    }
    /// The credit-line position held, if this is one.
    const CreditLinesCreditPosition* creditLinePosition() const {
        return std::get_if<CreditLinesCreditPosition>(&position_);
    }

private:
    using Line = CreditLinesCreditPosition;
    template <class T>
    const T& field(T BaseCreditPosition::*single, T CreditLinesCreditPosition::*line) const {
        if (const auto* position = std::get_if<BaseCreditPosition>(&position_))
            return position->*single;
        return std::get<CreditLinesCreditPosition>(position_).*line;
    }

    std::variant<BaseCreditPosition, CreditLinesCreditPosition> position_;
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::CreditLimitType> {
    using enum hvk::CreditLimitType;
    static constexpr std::array cases{std::pair{float_, std::string_view("FLOAT")},
                                      std::pair{fix, std::string_view("FIX")}};
};

template <> struct std::hash<hvk::CreditLimitType> {
    std::size_t operator()(hvk::CreditLimitType type) const noexcept {
        return std::hash<int>{}(static_cast<int>(type));
    }
};

/// Over all eighteen fields, in field order, as positions compare.
template <> struct std::hash<hvk::CreditLinesCreditPosition> {
    std::size_t operator()(const hvk::CreditLinesCreditPosition& position) const noexcept;
};
