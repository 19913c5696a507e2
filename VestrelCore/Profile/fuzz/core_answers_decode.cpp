// Answers of the bank that the core decodes and no other target names: the profile's, the
// contract's and its terms', the app-update check, the session check, the e-bill subscription, the
// Contovista accounts, a payment's details, a new security and the accounts eligible for a
// currency. The first byte picks the model, the rest is the JSON text. Decoding the text agrees
// with decoding its free-form value (the same model, or the same kind of error), and a model
// encodes to text that decodes again and encodes to the same text once more. The contract is the
// exception: it writes its profile parameters as typed values, which its reader (texts only, as
// the back-end sends them) does not take back.
#include "VestrelCore/Configuration/ContractResponse.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/EBillSubscription.h"
#include "VestrelCore/Models/PaymentDetails.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "VestrelCore/Models/SecurityDetailsResponse.h"
#include "VestrelCore/Models/SessionValidationResponse.h"
#include "VestrelCore/Models/StartupRecords.h"
#include "VestrelCore/Profile/ContractTerms.h"
#include "VestrelCore/Profile/CustomersResponse.h"
#include "VestrelCore/Profile/DefaultAccountsResponse.h"
#include "json/DecodingAgreement.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using hvk::decoding_agreement::Encodable;

template <class T, Encodable encodable = Encodable::yes>
void check(std::string_view text, const char* model) {
    hvk::decoding_agreement::check<T, encodable>(text, "core_answers_decode", model);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 17) {
    case 0:
        check<hvk::CustomersResponse>(text, "CustomersResponse");
        break;
    case 1:
        check<hvk::DefaultAccountsResponse>(text, "DefaultAccountsResponse");
        break;
    case 2:
        check<hvk::ContractTermsResponse>(text, "ContractTermsResponse");
        break;
    case 3:
        check<hvk::ContractTermsAcceptanceResponse>(text, "ContractTermsAcceptanceResponse");
        break;
    case 4:
        check<hvk::ContractTermsAcceptanceDateResponse>(text, "ContractTermsAcceptanceDateResponse");
        break;
    case 5:
        check<hvk::ContractResponse, Encodable::no>(text, "ContractResponse");
        break;
    case 6:
        check<hvk::SessionValidationResponse>(text, "SessionValidationResponse");
        break;
    case 7:
        check<hvk::AppUpdateCheckData>(text, "AppUpdateCheckData");
        break;
    case 8:
        check<hvk::SubscriptionData>(text, "SubscriptionData");
        break;
    case 9:
        check<hvk::BillerDataResponse>(text, "BillerDataResponse");
        break;
    case 10:
        check<hvk::ContovistaAccountsResponse>(text, "ContovistaAccountsResponse");
        break;
    case 11:
        check<hvk::AccountTransferPayment>(text, "AccountTransferPayment");
        break;
    case 12:
        check<hvk::DomesticPayment>(text, "DomesticPayment");
        break;
    case 13:
        check<hvk::InternationalPayment>(text, "InternationalPayment");
        break;
    case 14:
        check<hvk::OrangePayment>(text, "OrangePayment");
        break;
    case 15:
        check<hvk::AddNewSecurityResponse>(text, "AddNewSecurityResponse");
        break;
    default:
        check<hvk::CurrencyEligibleAccountsResponse>(text, "CurrencyEligibleAccountsResponse");
        break;
    }
    return 0;
}
