// The link of a new-recipient row ("//payments/recipient?iban=...&paymentType=...") as the search
// writes it and the recipient route reads it. The first byte picks the payment kind, the rest is
// the account text as the user typed it. The link reads back the text as it was and the kind's
// raw value, which names the kind again.
#include "FuzzRequire.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "VestrelPayments/Recipients/RecipientRoutes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "recipient_link", what, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hvk::PaymentType;
    static constexpr PaymentType kinds[] = {
        PaymentType::accountTransfer, PaymentType::domestic,      PaymentType::dvvInvestment,
        PaymentType::international,   PaymentType::ipi,           PaymentType::orangePaymentSlip,
        PaymentType::postalPayment,   PaymentType::qrPaymentSlip, PaymentType::redPaymentSlip,
        PaymentType::undefined};
    if (size == 0)
        return 0;
    const PaymentType kind = kinds[data[0] % std::size(kinds)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto link = hvk::newRecipientLink(text, kind);
    require(link.host() == "payments" && link.path() == "/recipient", "the link is no recipient route", text);
    const auto parameters = hvk::queryParameters(link);
    const auto iban = parameters.find("iban");
    require(iban != parameters.end() && iban->second == text, "the link does not carry the text as it was",
            text);
    const auto type = parameters.find("paymentType");
    require(type != parameters.end() && type->second == hvk::paymentTypeRawValue(kind),
            "the link does not carry the kind's raw value", text);
    require(hvk::paymentTypeFromRawValue(type->second) == kind || kind == PaymentType::undefined,
            "the raw value names another kind", text);
    const auto reparsed = hvk::URL::parse(link.absoluteString());
    require(reparsed && hvk::queryParameters(*reparsed) == parameters, "the link's text does not read back",
            text);
    return 0;
}
