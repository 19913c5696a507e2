/*
 * Turns list rows into search hits by laying sources over one another. A hit starts from the
 * shipped entry with the same ids, or from the row alone, then takes account and reference from
 * the details, and last the values the list shows now. The query is compared after these layers
 * are in place, so it finds what the customer currently sees.
 */
#include "Api/OfflinePaymentSearch.h"

#include "VestrelCore/Extensions/SearchFilter.h"

#include <algorithm>

namespace hvk::offlinedemo {

namespace {

/// The reference and recipient account of a payment's details, whatever its kind.
void fillFromDetails(PaymentSearchEntry& hit, const Payment& payment) {
    if (const auto& domestic = payment.domesticPayment) {
        // A domestic payment may lack an account, in which case the hit keeps the one it had; the
        // other kinds overwrite it outright.
        hit.beneficiaryAccount = domestic->beneficiaryAccount.value_or(hit.beneficiaryAccount);
        hit.individualReference = domestic->individualReference;
    } else if (const auto& international = payment.internationalPayment) {
        hit.beneficiaryAccount = international->beneficiaryAccount;
        hit.individualReference = international->individualReference;
    } else if (const auto& transfer = payment.accountTransferPayment) {
        hit.beneficiaryAccount = transfer->beneficiaryAccount.accountNumber;
        hit.individualReference = transfer->individualReference;
    } else if (const auto& orange = payment.orangePayment) {
        hit.beneficiaryAccount = orange->beneficiaryAccount;
        hit.individualReference = orange->individualReference;
    }
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

/// The texts the search looks in, one per line.
std::string keywordsOf(const PaymentSearchEntry& hit) {
    std::string keywords;
    for (const auto& line : hit.beneficiaryAddress)
        keywords += line + "\n";
    keywords += hit.individualReference.value_or("") + "\n";
    // The account goes in both as given and without spaces, so a query can match it typed in
    // groups or in one run.
    keywords += hit.beneficiaryAccount + "\n" + withoutSpaces(hit.beneficiaryAccount) + "\n";
    // The amount goes in rounded to two places and as stored: 12.345 is found under 12.35 as well
    // as 12.345.
    keywords += hit.amount.value.rounded(2, RoundingMode::plain).description() + "\n";
    keywords += hit.amount.value.description();
    return keywords;
}

} // namespace

PaymentSearchResponse
searchHits(const std::vector<PaymentSummary>& rows, const PaymentSearchResponse& shipped,
           const std::function<std::optional<Payment>(const PaymentIdentifier&)>& details,
           const std::optional<std::string>& query) {
    const auto text = trimmingWhitespaceAndNewlines(query.value_or(""));
    PaymentSearchResponse hits;
    for (const auto& row : rows) {
        PaymentSearchEntry hit;
        // Both ids have to match, as rows of one order can share the order id.
        const auto known = std::ranges::find_if(shipped.payments, [&](const PaymentSearchEntry& entry) {
            return entry.paymentId == row.paymentId && entry.orderId == row.orderId;
        });
        if (known != shipped.payments.end()) {
            hit = *known;
        } else {
            hit.paymentId = row.paymentId;
            hit.orderId = row.orderId;
            hit.creatorId = row.creatorId;
            hit.debitAccount =
                AccountInfo{row.debitAccountDescription, row.debitAccountFormatted.value_or(""), std::nullopt,
                            row.debitAccountId};
            // The bank describes a debit account as its other hits do; every account of the demo is
            // the customer's.
            for (const auto& entry : shipped.payments) {
                if (entry.debitAccount.id == row.debitAccountId) {
                    hit.debitAccount = entry.debitAccount;
                    break;
                }
                // Until an entry with the same account id turns up, the first owner found is
                // borrowed; a later match replaces the whole account, owner included.
                if (!hit.debitAccount.accountOwner)
                    hit.debitAccount.accountOwner = entry.debitAccount.accountOwner;
            }
        }
        if (details)
            if (const auto payment = details({row.paymentId, row.orderId}))
                fillFromDetails(hit, *payment);
        // As the list shows it now: a change, a cancellation or an approval included.
        if (row.amount)
            hit.amount = *row.amount;
        // Unlike amount and day, the address is replaced even when the row has none, so no lines
        // of the shipped hit linger.
        hit.beneficiaryAddress = row.beneficiaryAddress.value_or(std::vector<std::string>{});
        if (row.executionDate)
            hit.executionDate = *row.executionDate;
        hit.paymentState = row.paymentState.name;
        hit.paymentStateId = row.paymentState.id;
        if (text.empty() || keywordsContain(keywordsOf(hit), text))
            hits.payments.push_back(std::move(hit));
    }
    // The sort is stable: hits of the same day keep the order of the list.
    std::ranges::stable_sort(hits.payments, {}, &PaymentSearchEntry::executionDate);
    return hits;
}

} // namespace hvk::offlinedemo
