#pragma once
// Helpers of the account model tests: the shared decoder and encoder, a complete account in
// JSON, edits of single keys of a JSON text, and the group ids the kinds read.
#include "VestrelAccounts/Models/Account.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace hvk::fixtures {

template <class T> T decoded(std::string_view json) {
    return JSONDecoder::shared().template decode<T>(json);
}

template <class T> std::string encoded(const T& value) {
    return JSONEncoder::shared().encode(value);
}

/// Every key of an account, each optional one present.
inline constexpr const char* fullAccountJSON = R"({
  "id": "A1", "accountNumber": "100-1", "iban": "CH9300762011623852957", "qrIban": "CH4431999123000889012",
  "type": "ACCOUNT",
  "group": {"id": 2, "name": "Savings accounts", "sortOrder": 3, "excludeFromTotal": true},
  "accountOwnerId": "O1", "accountOwnerName": "Anna Muster",
  "balance": {"value": 1250.5, "currency": "CHF"},
  "balanceInContractCurrency": {"value": 1300.25, "currency": "EUR"},
  "nowAvailable": {"value": 1000, "currency": "CHF"},
  "permissions": {"paymentDebit": true, "accountTransferCredit": false, "accountTransferDebit": true,
                  "viewAccountStatement": false, "useEBills": true, "viewSalaryBooking": false,
                  "stockExchange": true, "categoryChangeable": false, "eligibleForPaymentApproval": true},
  "category": "Holidays", "isRetirementAccount": true, "linkedAccountId": "A9",
  "thirdPartyProductDescription": "Fund savings plan", "isPillar3aAccount": true,
  "accountNumberInternal": 4711,
  "portfolio": {"id": "P1", "sanityValue": "DATA_COMPLETE"}
})";

/// The JSON text with the member at `path` ("group.id") replaced by `replacement` (JSON text),
/// or removed when there is none.
inline std::string editedJSON(std::string_view json, std::string_view path,
                              std::optional<std::string_view> replacement) {
    struct Edit {
        static JSONValue apply(const JSONValue& value, std::string_view path,
                               const std::optional<JSONValue>& replacement) {
            const auto dot = path.find('.');
            const auto head = path.substr(0, dot);
            JSONValue::Object members;
            bool found = false;
            for (const auto& member : *value.objectValue()) {
                if (member.key != head) {
                    members.push_back(member);
                    continue;
                }
                found = true;
                if (dot != std::string_view::npos)
                    members.push_back({member.key, apply(member.value, path.substr(dot + 1), replacement)});
                else if (replacement)
                    members.push_back({member.key, *replacement});
            }
            if (!found && replacement && dot == std::string_view::npos)
                members.push_back({std::string(head), *replacement});
            return JSONValue::object(std::move(members));
        }
    };
    const JSONDecoder plain;
    const auto root = plain.decode<JSONValue>(json);
    std::optional<JSONValue> value;
    if (replacement)
        value = plain.decode<JSONValue>(*replacement);
    return JSONEncoder().encode(Edit::apply(root, path, value));
}

/// Group ids 1 to 9 for the kinds in case order, as the app's own configuration has them.
inline AccountGroupIds allKindsConfigured() {
    return AccountGroupIds{1, 2, 3, 4, 5, 6, 7, 8, 9};
}

} // namespace hvk::fixtures
