/*
 * Derives a recipient's identity and the hash codes for recipients and their ids. The id's hash
 * combines the four parts that id() fills, while a recipient's own hash reads its fields directly.
 */
#include "VestrelPayments/Models/Bodies/Recipients.h"

#include "VestrelCore/Extensions/StoredLists.h"
#include "VestrelCore/Models/Hasher.h"

namespace hvk {

RecipientId Recipient::id() const {
    // A missing number, beneficiary or address becomes an empty string, so a missing account
    // number and an empty one lead to the same id part.
    return RecipientId{
        .accountNumber = accountNumber.value_or(""),
        .beneficiaryText = beneficiary ? beneficiary->linesText() : "",
        .beneficiaryAddressText = beneficiaryAddress ? beneficiaryAddress->fieldLinesText() : "",
        .intermediaryBankJSON = rawValue(intermediaryBank),
    };
}

} // namespace hvk

std::size_t std::hash<hvk::RecipientId>::operator()(const hvk::RecipientId& id) const noexcept {
    return hvk::Hasher()
        .combine(id.accountNumber)
        .combine(id.beneficiaryText)
        .combine(id.beneficiaryAddressText)
        .combine(id.intermediaryBankJSON)
        .finalize();
}

// Beneficiary and address do not enter this hash: recipients that differ only there share a value,
// and equality has to tell them apart.
std::size_t std::hash<hvk::Recipient>::operator()(const hvk::Recipient& recipient) const noexcept {
    return hvk::Hasher()
        .combine(recipient.accountNumber)
        .combine(recipient.bankClearingNumber)
        .combine(recipient.bic)
        .combine(static_cast<int>(recipient.paymentType))
        .finalize();
}
