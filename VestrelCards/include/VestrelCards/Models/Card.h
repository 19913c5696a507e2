/*
 * Models a payment card as plain value types and ties each to its JSON form by two kinds of
 * compile-time table. A struct's `codingKeys` pairs JSON keys with member pointers, and a
 * `RawValues` specialisation pairs an enumeration's cases with their texts. Decoding starts at
 * `CardsResponse` or `Card` and descends through the nested structs by these tables. The nested
 * types come before the `Card` fields that hold them by value, and the specialisations come last
 * because they name enumerations nested in `Card`. Adding a field or a case therefore means
 * changing both the type and its table.
 */
#pragma once
// One payment card of the contract as the back-end sends it, and the card-list answer. Decoded
// strictly: a missing or malformed required field, or an enumeration text that is not listed,
// fails the whole answer; a case named `unknown` is only taken for the text "UNKNOWN".
#include "VestrelCore/Models/Amount.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

// An aggregate without constructors, like the structs nested in it: reordering fields changes what
// positional initialisation such as `Limit{debit, bank, credit}` means.
struct Card {
    // Together with the card's `id` this addresses the card functions, so the value also ends up
    // in request paths.
    enum class Issuer { viseca, six, swissBankers, unknown };
    // `none` and `unknown` are values the back-end sends as texts of their own; neither stands for
    // a missing key, which leaves `Product::scheme` empty.
    enum class Schema { maestro, visa, masterCard, cirrus, vPay, amex, discover, unionPay, none, unknown };
    // Has no `unknown` case, so a category text outside the four fails the decoding of the card
    // and of the list around it.
    enum class Category { debit, credit, prepaid, bank };
    enum class State { active, inactive, processingActive, processingInactive, unknown };
    enum class SanityValue {
        dataComplete,
        optionalDataMissing,
        custodyAccountIdMissing,
        accountIdMissing,
        incompleteOperation,
        incompleteData,
        orderIdentificationMissing,
        userMessageMissing,
    };
    // Shares the names `readOnly` and `changeable` with `LimitOption`, and `readOnly` and
    // `invisible` with `ContactlessOption`. The scoped enumerations keep them apart, so a value of
    // one cannot be compared with a value of another.
    enum class Action { invisible, readOnly, changeable };
    enum class LimitOption { readOnly, changeable, temporaryChangeable };
    enum class ContactlessOption { activatable, deactivatable, invisible, unknown, readOnly };
    enum class UnmaskingOption { enabled, disabled };

    struct Product {
        Category category = Category::debit;
        // Identifies the product, not the card: requests take the text `Card::id`.
        std::int64_t id = 0;
        Issuer issuer = Issuer::unknown;
        std::string productName;
        // Three different things can be said here: empty when no scheme was given, `Schema::none`
        // for "NONE" and `Schema::unknown` for "UNKNOWN". Code that shows a scheme has to handle
        // all of them.
        std::optional<Schema> scheme;
        std::string specialisation;

        friend bool operator==(const Product&, const Product&) = default;
        // Has to stand below the fields: the initialiser of a static member sees only members
        // declared before it. The same holds for every `codingKeys` here.
        static constexpr auto codingKeys = json::keys(
            json::key("category", &Product::category), json::key("id", &Product::id),
            json::key("issuer", &Product::issuer), json::key("productName", &Product::productName),
            json::key("scheme", &Product::scheme), json::key("specialisation", &Product::specialisation));
    };

    // What may be shown or changed on this card, one entry per function. The initial values are
    // the most restrictive ones, so an `Actions` built in code offers nothing until a field is
    // set.
    struct Actions {
        Action block = Action::invisible;
        Action unblock = Action::invisible;
        Action replace = Action::invisible;
        Action orderPin = Action::invisible;
        Action options = Action::invisible;
        Action transactions = Action::invisible;
        // Starts as `readOnly` because `LimitOption` has no invisible case; a default `Actions`
        // thus still reports the limit as readable.
        LimitOption cardLimit = LimitOption::readOnly;
        ContactlessOption contactless = ContactlessOption::invisible;
        Action geoBlocking = Action::invisible;
        Action multiAccount = Action::invisible;
        UnmaskingOption unmasking = UnmaskingOption::disabled;

        friend bool operator==(const Actions&, const Actions&) = default;
        static constexpr auto codingKeys = json::keys(
            json::key("block", &Actions::block), json::key("unblock", &Actions::unblock),
            json::key("replace", &Actions::replace), json::key("orderPin", &Actions::orderPin),
            json::key("options", &Actions::options), json::key("transactions", &Actions::transactions),
            json::key("cardLimit", &Actions::cardLimit), json::key("contactless", &Actions::contactless),
            json::key("geoBlocking", &Actions::geoBlocking),
            json::key("multiAccount", &Actions::multiAccount), json::key("unmasking", &Actions::unmasking));
    };

    // A limit that applies for a period. All three fields are plain values, so a period without an
    // end or without an amount cannot be expressed; having no temporary limit is expressed by the
    // empty optional in `DebitLimit`.
    struct TemporaryLimit {
        Date from;
        Date to;
        Amount limit;

        friend bool operator==(const TemporaryLimit&, const TemporaryLimit&) = default;
        static constexpr auto codingKeys =
            json::keys(json::key("from", &TemporaryLimit::from), json::key("to", &TemporaryLimit::to),
                       json::key("limit", &TemporaryLimit::limit));
    };

    // Each amount is optional by itself: a card may have a daily limit and no monthly one, and a
    // temporary limit stands beside the regular one instead of replacing it. Test each before
    // reading it; an empty amount is not an amount of zero.
    struct DebitLimit {
        std::optional<Amount> current;
        std::optional<Amount> daily;
        std::optional<Amount> monthly;
        std::optional<TemporaryLimit> dailyTemporary;
        std::optional<TemporaryLimit> monthlyTemporary;

        friend bool operator==(const DebitLimit&, const DebitLimit&) = default;
        static constexpr auto codingKeys =
            json::keys(json::key("current", &DebitLimit::current), json::key("daily", &DebitLimit::daily),
                       json::key("monthly", &DebitLimit::monthly),
                       json::key("dailyTemporary", &DebitLimit::dailyTemporary),
                       json::key("monthlyTemporary", &DebitLimit::monthlyTemporary));
    };

    struct CreditLimit {
        std::optional<Amount> card;
        std::optional<Amount> global;

        friend bool operator==(const CreditLimit&, const CreditLimit&) = default;
        static constexpr auto codingKeys =
            json::keys(json::key("card", &CreditLimit::card), json::key("global", &CreditLimit::global));
    };

    // Debit and bank limits have the same shape but separate keys, while credit limits have their
    // own type. Nothing here ties the filled entry to `Product::category`, and "PREPAID" has no
    // entry of its own, so check which optional is present.
    struct Limit {
        std::optional<DebitLimit> debit;
        std::optional<DebitLimit> bank;
        std::optional<CreditLimit> credit;

        friend bool operator==(const Limit&, const Limit&) = default;
        static constexpr auto codingKeys =
            json::keys(json::key("debit", &Limit::debit), json::key("bank", &Limit::bank),
                       json::key("credit", &Limit::credit));
    };

    // Goes into request paths as one segment; an empty id makes those calls fail before anything
    // is sent.
    std::string id;
    std::string accountId;
    Actions actions;
    bool blocked = false;
    // Independent of `blocked` in this type: a blocked card may come without a reason, so
    // `blocked` is the field to ask.
    std::optional<std::string> blockReason;
    Date expiryDate;
    std::optional<Limit> limit;
    std::string number;
    std::string ownerName;
    // Has three states. `if (card.processing)` only asks whether a value is present and is true
    // even for a contained `false`; use `card.processing == true` to ask for the value.
    std::optional<bool> processing;
    Product product;
    SanityValue sanityValue = SanityValue::dataComplete;
    State state = State::unknown;

    /// A card of the external card-management issuer while the cards configuration enables that
    /// management; reads the shared configuration on every call.
    bool hasExternalCardManagement() const;
    /// No in-app settings (linked accounts, contactless, regions): a card of another issuer than
    /// SIX, or one whose three functions are all invisible.
    bool settingsUnavailable() const;

    // Compares every field, nested structs included, so two copies of one card differ as soon as,
    // say, `blocked` changed. Compare `id` to find the same card again.
    friend bool operator==(const Card&, const Card&) = default;
    // A field added to `Card` joins the comparison by itself but not this table; without a key
    // here it keeps its initial value after decoding.
    static constexpr auto codingKeys =
        json::keys(json::key("id", &Card::id), json::key("accountId", &Card::accountId),
                   json::key("actions", &Card::actions), json::key("blocked", &Card::blocked),
                   json::key("blockReason", &Card::blockReason), json::key("expiryDate", &Card::expiryDate),
                   json::key("limit", &Card::limit), json::key("number", &Card::number),
                   json::key("ownerName", &Card::ownerName), json::key("processing", &Card::processing),
                   json::key("product", &Card::product), json::key("sanityValue", &Card::sanityValue),
                   json::key("state", &Card::state));
};

// The list arrives inside an object, not as a bare array: `{"cards": []}` gives an empty vector,
// whereas `{}` lacks the required key and fails.
struct CardsResponse {
    std::vector<Card> cards;

    friend bool operator==(const CardsResponse&, const CardsResponse&) = default;
    static constexpr auto codingKeys = json::keys(json::key("cards", &CardsResponse::cards));
};

} // namespace hvk

// These spellings match the path segments of `CardsRequests::issuerSegment`; a new issuer needs
// its text in both places.
template <> struct hvk::json::RawValues<hvk::Card::Issuer> {
    using enum hvk::Card::Issuer;
    // The array's size and element type are deduced, so every row must be the same pair type; this
    // is why each text is wrapped in `std::string_view`. A forgotten case still compiles, as the
    // array merely gets shorter.
    static constexpr std::array cases{std::pair{viseca, std::string_view("VISECA")},
                                      std::pair{six, std::string_view("SIX")},
                                      std::pair{swissBankers, std::string_view("SWISSBANKERS")},
                                      std::pair{unknown, std::string_view("UNKNOWN")}};
};

// The texts cannot be derived from the case names by one rule: `vPay` is "V_PAY", but `masterCard`
// is "MASTERCARD" without an underscore.
template <> struct hvk::json::RawValues<hvk::Card::Schema> {
    using enum hvk::Card::Schema;
    static constexpr std::array cases{std::pair{maestro, std::string_view("MAESTRO")},
                                      std::pair{visa, std::string_view("VISA")},
                                      std::pair{masterCard, std::string_view("MASTERCARD")},
                                      std::pair{cirrus, std::string_view("CIRRUS")},
                                      std::pair{vPay, std::string_view("V_PAY")},
                                      std::pair{amex, std::string_view("AMEX")},
                                      std::pair{discover, std::string_view("DISCOVER")},
                                      std::pair{unionPay, std::string_view("UNION_PAY")},
                                      std::pair{none, std::string_view("NONE")},
                                      std::pair{unknown, std::string_view("UNKNOWN")}};
};

template <> struct hvk::json::RawValues<hvk::Card::Category> {
    using enum hvk::Card::Category;
    static constexpr std::array cases{
        std::pair{debit, std::string_view("DEBIT")}, std::pair{credit, std::string_view("CREDIT")},
        std::pair{prepaid, std::string_view("PREPAID")}, std::pair{bank, std::string_view("BANK")}};
};

// "PROCESSING_ACTIVE" and "PROCESSING_INACTIVE" are states of their own, so a comparison with
// `active` alone leaves out a card in `processingActive`.
template <> struct hvk::json::RawValues<hvk::Card::State> {
    using enum hvk::Card::State;
    static constexpr std::array cases{std::pair{active, std::string_view("ACTIVE")},
                                      std::pair{inactive, std::string_view("INACTIVE")},
                                      std::pair{processingActive, std::string_view("PROCESSING_ACTIVE")},
                                      std::pair{processingInactive, std::string_view("PROCESSING_INACTIVE")},
                                      std::pair{unknown, std::string_view("UNKNOWN")}};
};

template <> struct hvk::json::RawValues<hvk::Card::SanityValue> {
    using enum hvk::Card::SanityValue;
    static constexpr std::array cases{
        std::pair{dataComplete, std::string_view("DATA_COMPLETE")},
        std::pair{optionalDataMissing, std::string_view("OPTIONAL_DATA_MISSING")},
        std::pair{custodyAccountIdMissing, std::string_view("CUSTODY_ACCOUNT_ID_MISSING")},
        std::pair{accountIdMissing, std::string_view("ACCOUNT_ID_MISSING")},
        std::pair{incompleteOperation, std::string_view("INCOMPLETE_OPERATION")},
        std::pair{incompleteData, std::string_view("INCOMPLETE_DATA")},
        std::pair{orderIdentificationMissing, std::string_view("ORDER_IDENTIFICATION_MISSING")},
        std::pair{userMessageMissing, std::string_view("USER_MESSAGE_MISSING")}};
};

template <> struct hvk::json::RawValues<hvk::Card::Action> {
    using enum hvk::Card::Action;
    static constexpr std::array cases{std::pair{invisible, std::string_view("INVISIBLE")},
                                      std::pair{readOnly, std::string_view("READ_ONLY")},
                                      std::pair{changeable, std::string_view("CHANGEABLE")}};
};

// "READ_ONLY" and "CHANGEABLE" also occur in the table of `Action`; the field's type decides which
// table is used. "INVISIBLE" is valid there but fails for a card limit.
template <> struct hvk::json::RawValues<hvk::Card::LimitOption> {
    using enum hvk::Card::LimitOption;
    static constexpr std::array cases{
        std::pair{readOnly, std::string_view("READ_ONLY")},
        std::pair{changeable, std::string_view("CHANGEABLE")},
        std::pair{temporaryChangeable, std::string_view("TEMPORARY_CHANGEABLE")}};
};

template <> struct hvk::json::RawValues<hvk::Card::ContactlessOption> {
    using enum hvk::Card::ContactlessOption;
    static constexpr std::array cases{std::pair{activatable, std::string_view("ACTIVATABLE")},
                                      std::pair{deactivatable, std::string_view("DEACTIVATABLE")},
                                      std::pair{invisible, std::string_view("INVISIBLE")},
                                      std::pair{unknown, std::string_view("UNKNOWN")},
                                      std::pair{readOnly, std::string_view("READ_ONLY")}};
};

template <> struct hvk::json::RawValues<hvk::Card::UnmaskingOption> {
    using enum hvk::Card::UnmaskingOption;
    static constexpr std::array cases{std::pair{enabled, std::string_view("ENABLED")},
                                      std::pair{disabled, std::string_view("DISABLED")}};
};
