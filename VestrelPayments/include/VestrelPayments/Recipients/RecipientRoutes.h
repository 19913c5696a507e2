#pragma once
// How the recipient screens reach each other: the link of a new-recipient row of the search,
// and the recipient model that "//payments/recipient" opens for its route data or query items.
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Recipients/RecipientLoaders.h"
#include "foundation/URL.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

class RecipientFormViewModel;
struct ScannedPayslip;

/// A key that two pairs give.
struct DuplicateKeyError {
    std::string key;
    std::string description() const { return "The key " + key + " is given twice"; }
};

using StringDictionary = std::map<std::string, std::string, std::less<>>;

/// The pairs as a dictionary; a key given twice is an error, and no dictionary is made.
std::variant<StringDictionary, DuplicateKeyError>
stringDictionaryFromPairs(const std::vector<std::pair<std::string, std::string>>& pairs);

/// The QR bill that route data carries: a `ScannedPayslip`, or a scanner's `Scannable` result
/// that holds one (as the file and camera scanners hand it on); none for anything else.
std::optional<ScannedPayslip> scannedPayslipOfRouteData(const std::any& data);

std::string_view paymentTypeRawValue(PaymentType type);
/// None for a text that is no payment kind's raw value.
std::optional<PaymentType> paymentTypeFromRawValue(std::string_view text);

/// "//payments/recipient" with the query items "iban" (the text as shown, escaped) and
/// "paymentType" (the kind's raw value).
URL newRecipientLink(const std::string& accountText, PaymentType paymentType);

/// For "//payments/recipient": from a scanned bill given as data; else from an earlier recipient;
/// else a new recipient from the query items "iban" (empty when missing) and "paymentType" (none
/// when missing or unknown).
std::shared_ptr<RecipientFormViewModel> recipientFormViewModelForRoute(const URL& url, const std::any& data,
                                                                       RecipientLoaders loaders = {});

} // namespace hvk
