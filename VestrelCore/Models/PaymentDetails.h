/*
 * Maps JSON keys to the members of each detail record, with the account, advice and address types
 * nested inside. `Payment` makes the record that suits its kind, if there is one, hands it the
 * members of its own object one by one and completes it when the object ends, where a missing
 * required key fails. Of the keys the payment reads for itself, only "amountEditable" is passed
 * on, so a record member under another of them, such as "deletable", would never be filled.
 * `Payment::paymentBase` draws the common summary from the record that is present.
 */
#pragma once
// The detail record that a payment carries by its kind, read from the payment's own JSON object:
// account transfer, domestic (also QR payment slip), international and orange payment slip; with
// the short account description and the advice options they share. Optional fields are absent
// only for a missing key or null: a value of the wrong type fails the record.
#include "VestrelCore/Models/Address.h"
#include "VestrelCore/Models/BankChargesOption.h"
#include "json/Coding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hvk {

struct AccountInfo {
    std::optional<std::string> accountDescription;
    std::string accountNumber;
    std::optional<std::string> accountOwner;
    std::string id;

    // Compares all four members: the same `id` with another `accountDescription` is a different
    // value.
    friend bool operator==(const AccountInfo&, const AccountInfo&) = default;

    // Has to stay below the members it points to, because a static member's initializer sees only
    // what is declared before it. The same holds for the tables of the records below.
    static constexpr auto codingKeys =
        json::keys(json::key("accountDescription", &AccountInfo::accountDescription),
                   json::key("accountNumber", &AccountInfo::accountNumber),
                   json::key("accountOwner", &AccountInfo::accountOwner), json::key("id", &AccountInfo::id));
};

// `none` is a value with its own JSON text, not the same as an absent `std::optional`. The
// underscore in `auto_` is needed because `auto` is a keyword.
enum class DebitAdvice { auto_, collective, collectiveDetailed, none, single };
// Shares the names `none` and `single` with `DebitAdvice`; as both enums are scoped, the names do
// not clash and neither type converts to the other.
enum class CreditAdvice { none, single };

// Filled for `PaymentType::accountTransfer` alone. The beneficiary is a whole `AccountInfo` here,
// of which the summary takes the `accountNumber`; the other records have a bare account string.
struct AccountTransferPayment {
    std::string beneficiaryAccountId;
    AccountInfo beneficiaryAccount;
    // The summary joins the lines with line feeds and skips empty ones: the three entries "A", ""
    // and "B" give two lines, A and B. A list that is present but empty gives an empty address,
    // not an absent one.
    std::optional<std::vector<std::string>> beneficiaryAddress; // address lines
    std::optional<CreditAdvice> creditAdvice;
    std::optional<AccountInfo> debitAccount;
    std::optional<DebitAdvice> debitAdvice;
    std::optional<bool> hasScheduledOrders;
    std::optional<std::string> individualReference;
    std::optional<std::vector<std::string>> notification;
    std::optional<bool> wagePayment;

    static constexpr auto codingKeys =
        json::keys(json::key("beneficiaryAccountId", &AccountTransferPayment::beneficiaryAccountId),
                   json::key("beneficiaryAccount", &AccountTransferPayment::beneficiaryAccount),
                   json::key("beneficiaryAddress", &AccountTransferPayment::beneficiaryAddress),
                   json::key("creditAdvice", &AccountTransferPayment::creditAdvice),
                   json::key("debitAccount", &AccountTransferPayment::debitAccount),
                   json::key("debitAdvice", &AccountTransferPayment::debitAdvice),
                   json::key("hasScheduledOrders", &AccountTransferPayment::hasScheduledOrders),
                   json::key("individualReference", &AccountTransferPayment::individualReference),
                   json::key("notification", &AccountTransferPayment::notification),
                   json::key("wagePayment", &AccountTransferPayment::wagePayment));
};

// Filled for `PaymentType::orangePaymentSlip` alone; a `redPaymentSlip` gets no detail record. The
// account and the reference number are not optional, so a slip without either key fails.
struct OrangePayment {
    std::string beneficiaryAccount;
    // Shares its key with `Payment::amountEditable`: the payment reads the value first, then it is
    // read again into this member.
    std::optional<bool> amountEditable;
    std::optional<std::vector<std::string>> bankAddress;
    std::optional<std::int64_t> bankClearingNumber;
    // Becomes the summary's address through `fieldLinesText`, where the domestic record uses
    // `postalLinesText`.
    std::optional<Address> beneficiaryAddress;
    std::optional<std::vector<std::string>> cancellationReasons;
    std::optional<AccountInfo> debitAccount;
    std::optional<DebitAdvice> debitAdvice;
    std::optional<std::string> individualReference;
    std::optional<std::string> paynetReferenceId;
    std::string referenceNumber;

    static constexpr auto codingKeys =
        json::keys(json::key("beneficiaryAccount", &OrangePayment::beneficiaryAccount),
                   json::key("amountEditable", &OrangePayment::amountEditable),
                   json::key("bankAddress", &OrangePayment::bankAddress),
                   json::key("bankClearingNumber", &OrangePayment::bankClearingNumber),
                   json::key("beneficiaryAddress", &OrangePayment::beneficiaryAddress),
                   json::key("cancellationReasons", &OrangePayment::cancellationReasons),
                   json::key("debitAccount", &OrangePayment::debitAccount),
                   json::key("debitAdvice", &OrangePayment::debitAdvice),
                   json::key("individualReference", &OrangePayment::individualReference),
                   json::key("paynetReferenceId", &OrangePayment::paynetReferenceId),
                   json::key("referenceNumber", &OrangePayment::referenceNumber));
};

// Filled for `PaymentType::domestic` and `PaymentType::qrPaymentSlip` alike. The record does not
// keep which of the two it was, so that has to be asked of `Payment::paymentType`. All its members
// are optional, so an object with none of these keys still gives a record that is present, with
// nothing in it.
struct DomesticPayment {
    std::optional<std::vector<std::string>> bankAddress;
    std::optional<std::int64_t> bankClearingNumber;
    // When this is absent the summary has no account number; the other three records always supply
    // one.
    std::optional<std::string> beneficiaryAccount;
    std::optional<Address> beneficiaryAddress;
    std::optional<AccountInfo> debitAccount;
    std::optional<DebitAdvice> debitAdvice;
    std::optional<std::string> individualReference;
    std::optional<std::vector<std::string>> notification;
    std::optional<std::string> paynetReferenceId;
    std::optional<std::string> referenceNumber;
    std::optional<std::string> scanId;
    std::optional<bool> wagePayment;
    std::optional<bool> isInstantPayment;
    std::optional<bool> isInstantPaymentAvailable;

    // A member added above without a key here would never be read and would stay absent without
    // any error.
    static constexpr auto codingKeys =
        json::keys(json::key("bankAddress", &DomesticPayment::bankAddress),
                   json::key("bankClearingNumber", &DomesticPayment::bankClearingNumber),
                   json::key("beneficiaryAccount", &DomesticPayment::beneficiaryAccount),
                   json::key("beneficiaryAddress", &DomesticPayment::beneficiaryAddress),
                   json::key("debitAccount", &DomesticPayment::debitAccount),
                   json::key("debitAdvice", &DomesticPayment::debitAdvice),
                   json::key("individualReference", &DomesticPayment::individualReference),
                   json::key("notification", &DomesticPayment::notification),
                   json::key("paynetReferenceId", &DomesticPayment::paynetReferenceId),
                   json::key("referenceNumber", &DomesticPayment::referenceNumber),
                   json::key("scanId", &DomesticPayment::scanId),
                   json::key("wagePayment", &DomesticPayment::wagePayment),
                   json::key("isInstantPayment", &DomesticPayment::isInstantPayment),
                   json::key("isInstantPaymentAvailable", &DomesticPayment::isInstantPaymentAvailable));
};

// Filled for `PaymentType::international` alone. It has no debit account, so the summary's
// `debitAccount` is none for this kind; `Payment::debitAccountId` still names the account.
struct InternationalPayment {
    std::string beneficiaryAccount;
    // Required, unlike the address of the other records, and of a type of its own, which the
    // summary turns into text with `linesText`.
    BeneficiaryAddress beneficiaryAddress;
    std::optional<std::string> individualReference;
    std::optional<std::vector<std::string>> notification;
    std::optional<std::vector<std::string>> bankInstruction;
    std::vector<std::string> bankAddress;
    std::optional<std::string> bankBic;
    std::optional<std::string> country;
    // Holds `split` until its key is read. As it is not optional, the value alone cannot tell this
    // start value from a `split` that was sent.
    BankChargesOption charges = BankChargesOption::split;
    bool expressPayment = false;
    std::optional<std::string> paynetReferenceId;
    // Read by the payment as well, as in `OrangePayment`.
    std::optional<bool> amountEditable;
    std::optional<bool> wagePayment;
    std::optional<DebitAdvice> debitAdvice;

    static constexpr auto codingKeys =
        json::keys(json::key("beneficiaryAccount", &InternationalPayment::beneficiaryAccount),
                   json::key("beneficiaryAddress", &InternationalPayment::beneficiaryAddress),
                   json::key("individualReference", &InternationalPayment::individualReference),
                   json::key("notification", &InternationalPayment::notification),
                   json::key("bankInstruction", &InternationalPayment::bankInstruction),
                   json::key("bankAddress", &InternationalPayment::bankAddress),
                   json::key("bankBic", &InternationalPayment::bankBic),
                   json::key("country", &InternationalPayment::country),
                   json::key("charges", &InternationalPayment::charges),
                   json::key("expressPayment", &InternationalPayment::expressPayment),
                   json::key("paynetReferenceId", &InternationalPayment::paynetReferenceId),
                   json::key("amountEditable", &InternationalPayment::amountEditable),
                   json::key("wagePayment", &InternationalPayment::wagePayment),
                   json::key("debitAdvice", &InternationalPayment::debitAdvice));
};

} // namespace hvk

// An explicit specialization must be declared before the first use that would instantiate the
// general template, so it belongs in this header with its enum.
template <> struct hvk::json::RawValues<hvk::DebitAdvice> {
    using enum hvk::DebitAdvice;
    // Nothing ties this list to the enum: a new case compiles without a pair here, but then has no
    // text.
    static constexpr std::array cases{
        std::pair{auto_, std::string_view("AUTO")}, std::pair{collective, std::string_view("COLLECTIVE")},
        std::pair{collectiveDetailed, std::string_view("COLLECTIVE_DETAILED")},
        std::pair{none, std::string_view("NONE")}, std::pair{single, std::string_view("SINGLE")}};
};

template <> struct hvk::json::RawValues<hvk::CreditAdvice> {
    static constexpr std::array cases{std::pair{hvk::CreditAdvice::none, std::string_view("NONE")},
                                      std::pair{hvk::CreditAdvice::single, std::string_view("SINGLE")}};
};

namespace hvk {

/// Every case in declaration order.
inline constexpr std::array allDebitAdvices{DebitAdvice::auto_, DebitAdvice::collective,
                                            DebitAdvice::collectiveDetailed, DebitAdvice::none,
                                            DebitAdvice::single};
// Kept by hand like the list above, with the size deduced from the entries. A new case has to be
// added to the enum, to its texts and here together.
inline constexpr std::array allCreditAdvices{CreditAdvice::none, CreditAdvice::single};

} // namespace hvk
