/*
 * Hashes a credit position by feeding its fields in turn into one `Hasher`, which lets positions
 * serve as keys in unordered containers.
 */
#include "VestrelAccounts/Credits/CreditModels.h"

#include "VestrelCore/Models/Hasher.h"

// A field combined here must also count in the equality of positions. Otherwise two equal
// positions could hash differently and be missed on lookup.
std::size_t std::hash<hvk::CreditLinesCreditPosition>::operator()(
    const hvk::CreditLinesCreditPosition& position) const noexcept {
    return hvk::Hasher()
        .combine(position.id)
        .combine(position.creditId)
        .combine(position.productId)
        .combine(position.accountId)
        .combine(position.accountNumber)
        .combine(position.productDescription)
        .combine(position.category)
        .combine(position.balance)
        .combine(position.limit)
        .combine(position.available)
        .combine(position.termOfMaturity)
        .combine(position.mortgage)
        .combine(position.currentAccount)
        .combine(position.privateCredit)
        .combine(position.sanityValue)
        .combine(position.subCategoryCode)
        .combine(position.limitType)
        .combine(position.initialAmount)
        .finalize();
}
