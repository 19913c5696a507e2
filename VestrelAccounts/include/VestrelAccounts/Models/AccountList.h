#pragma once
// The accounts module's operations over lists of accounts: grouping by owner, by id and by the
// configured account groups, the several-owners test and the IBAN of an account number.
#include "VestrelAccounts/Models/Account.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hvk {

/// One group per owner id, in the order of each owner's first account; accounts keep their order.
std::vector<std::vector<Account>> groupedByAccountOwnerId(std::span<const Account> accounts);
/// One group per account id, likewise.
std::vector<std::vector<Account>> groupedByAccountId(std::span<const Account> accounts);
/// One group per configured group id; accounts of unconfigured groups join the group of kind
/// `other`. Groups ascend by the sort order of their first account in a configured group; groups
/// without one come last.
std::vector<std::vector<Account>> groupedByAccountGroup(std::span<const Account> accounts);
/// More than one distinct owner name (exact texts).
bool hasMultipleOwners(std::span<const Account> accounts);
/// The IBAN of the first account whose number is exactly `accountNumber`; none when the number
/// is absent, nothing matches or the match has no IBAN.
std::optional<std::string> iban(std::span<const Account> accounts,
                                const std::optional<std::string>& accountNumber);

} // namespace hvk
