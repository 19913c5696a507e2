/*
 * Translates between links, route data and the form's view model. The link made by
 * newRecipientLink carries the account text and the payment kind in its query as iban and
 * paymentType, and recipientFormViewModelForRoute reads the same two names back, so a change of
 * either name has to be made in both. Route data holding a bill or a recipient takes precedence
 * over the query.
 */
#include "VestrelPayments/Recipients/RecipientRoutes.h"

#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelCore/Scanner/ScanResults.h"
#include "VestrelPayments/Recipients/RecipientFormViewModel.h"

namespace hvk {

// Reports the first repeated key instead of letting one value win: iban given twice yields a
// DuplicateKeyError with iban. No pairs give an empty dictionary.
std::variant<StringDictionary, DuplicateKeyError>
stringDictionaryFromPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    StringDictionary dictionary;
    for (const auto& [key, value] : pairs)
        if (!dictionary.emplace(key, value).second)
            return DuplicateKeyError{key};
    return dictionary;
}

std::optional<ScannedPayslip> scannedPayslipOfRouteData(const std::any& data) {
    // The pointer form of any_cast gives null for another type or for empty data instead of
    // throwing, so the types can be tried in turn.
    if (const auto* payslip = std::any_cast<ScannedPayslip>(&data))
        return *payslip;
    if (const auto* scanned = std::any_cast<Scannable>(&data))
        if (const auto* payslip = scanned->payslip())
            return *payslip;
    return std::nullopt;
}

std::string_view paymentTypeRawValue(PaymentType type) {
    for (const auto& [candidate, raw] : json::RawValues<PaymentType>::cases)
        if (candidate == type)
            return raw;
    return {};
}

// The text must equal a raw value exactly; unknown text gives no kind.
std::optional<PaymentType> paymentTypeFromRawValue(std::string_view text) {
    for (const auto& [candidate, raw] : json::RawValues<PaymentType>::cases)
        if (raw == text)
            return candidate;
    return std::nullopt;
}

URL newRecipientLink(const std::string& accountText, PaymentType paymentType) {
    static const URL base = urlFromStaticString("//payments/recipient");
    const auto items = stringDictionaryFromPairs(
        {{"iban", accountText}, {"paymentType", std::string(paymentTypeRawValue(paymentType))}});
    // Two fixed names: the dictionary is always made.
    const auto* parameters = std::get_if<StringDictionary>(&items);
    return parameters ? appendingQueryParameters(base, QueryParameters(parameters->begin(), parameters->end())) : base;
}

std::shared_ptr<RecipientFormViewModel> recipientFormViewModelForRoute(const URL& url, const std::any& data,
                                                                       RecipientLoaders loaders) {
    if (const auto payslip = scannedPayslipOfRouteData(data))
        return std::make_shared<RecipientFormViewModel>(*payslip, std::move(loaders));
    if (const auto* recipient = std::any_cast<Recipient>(&data))
        return std::make_shared<RecipientFormViewModel>(*recipient, std::move(loaders));
    const auto items = queryParameters(url);
    const auto iban = items.find("iban");
    const auto kind = items.find("paymentType");
    // A missing iban becomes empty text, and a missing or unknown paymentType leaves the form
    // without a kind.
    return std::make_shared<RecipientFormViewModel>(
        iban != items.end() ? iban->second : std::string(),
        kind != items.end() ? paymentTypeFromRawValue(kind->second) : std::nullopt, std::move(loaders));
}

} // namespace hvk
