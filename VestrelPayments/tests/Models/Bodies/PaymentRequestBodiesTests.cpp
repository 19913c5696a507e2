// The bodies of one-off payments, approvals and conversions, written byte for byte: keys in the
// declared order, absent optionals without a key (never null), nested bodies as objects, amounts
// with the digits they hold, and the enumerations of several bodies as the carried body alone.
#include "VestrelPayments/Models/Bodies/CurrenciesConvertRequestBody.h"
#include "VestrelPayments/Models/Bodies/PaymentRequestBody.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

std::string requestJSON(const auto& value) {
    return JSONEncoder::shared().encode(value);
}

Amount requestAmount(const char* digits, const char* currency = "CHF") {
    return Amount(*Decimal::parse(digits), currency);
}

// 1 June 2024 00:00 in UTC+2.
const Date requestDay = Date::fromTimeIntervalSince1970(1717192800);

BasePaymentData minimalBase() {
    return {.amount = requestAmount("2150.00"), .debitAccountId = "VST-0835-000100471001"};
}
const std::string minimalBaseJSON =
    R"({"amount":{"value":2150.00,"currency":"CHF"},"debitAccountId":"VST-0835-000100471001"})";

BasePaymentData fullBase() {
    return {.amount = requestAmount("0.10", "EUR"),
            .debitAccountId = "VST-0835-000100471001",
            .debitAdvice = DebitAdvice::collectiveDetailed,
            .signLater = false,
            .executionDate = requestDay,
            .individualReference = "Miete Juni",
            .meta = Meta{std::vector{PaymentConfirmationCode::instantPayment, PaymentConfirmationCode::currencyChange}}};
}
const std::string fullBaseJSON =
    R"({"amount":{"value":0.10,"currency":"EUR"},"debitAccountId":"VST-0835-000100471001",)"
    R"("debitAdvice":"COLLECTIVE_DETAILED","signLater":false,"executionDate":"2024-05-31T22:00:00Z",)"
    R"("individualReference":"Miete Juni","meta":{"confirmations":["CONFIRM_INSTANT_PAYMENT","CURRENCY_CHANGE"]}})";

OrangeSlipPaymentRequestBody orangeSlip() {
    return {.paymentType = PaymentType::orangePaymentSlip,
            .basePaymentData = minimalBase(),
            .beneficiaryAccount = "01-162-8",
            .beneficiaryAddress = {"Stadtwerke", "Monbijoustrasse", {}, "3000", "Bern", "CH", true},
            .referenceNumber = "210000000003139471430009017"};
}
const std::string orangeSlipJSON =
    R"({"paymentType":"ORANGE_PAYMENT_SLIP","basePaymentData":)" + minimalBaseJSON +
    R"(,"beneficiaryAccount":"01-162-8","beneficiaryAddress":{"name":"Stadtwerke","street":"Monbijoustrasse",)"
    R"("zipCode":"3000","city":"Bern","country":"CH","needsValidation":true},"referenceNumber":"210000000003139471430009017"})";

DomesticPaymentRequestBody domesticPayment() {
    return {.paymentType = PaymentType::domestic,
            .bankClearingNumber = 0,
            .basePaymentData = minimalBase(),
            .beneficiaryAccount = "CH9300762011623852957",
            .beneficiaryAddress = {"Anna Muster", "Seestrasse", "12a", "8001", "Zurich", "CH"}};
}
const std::string domesticJSON = R"({"paymentType":"DOMESTIC","bankClearingNumber":0,"basePaymentData":)" +
                                 minimalBaseJSON +
                                 R"(,"beneficiaryAccount":"CH9300762011623852957","beneficiaryAddress":{"name":"Anna Muster",)"
                                 R"("street":"Seestrasse","streetNumber":"12a","zipCode":"8001","city":"Zurich","country":"CH"}})";

const std::string identifierJSON = R"({"id":"PAY-000044","orderId":"ORG-000044"})";

TEST(PaymentRequestBodies, EachBodyIsWrittenByteForByte) {
    struct Case {
        const char* name;
        std::function<std::string()> encode;
        std::string json;
    };
    const std::vector<Case> cases{
        {"base data with only its required fields", [] { return requestJSON(minimalBase()); }, minimalBaseJSON},
        {"base data with every field", [] { return requestJSON(fullBase()); }, fullBaseJSON},
        {"meta without confirmations", [] { return requestJSON(Meta{}); }, "{}"},
        {"meta with no confirmations", [] { return requestJSON(Meta{std::vector<PaymentConfirmationCode>{}}); },
         R"({"confirmations":[]})"},
        {"every confirmation in the order held",
         [] {
             using enum PaymentConfirmationCode;
             return requestJSON(Meta{std::vector{oneWayPayment, withdrawalLimit, paymentFees, genericAccountTransferMessage,
                                                 instantPayment, currencyChange}});
         },
         R"({"confirmations":["ONE_WAY_PAYMENT","WITHDRAWAL_LIMIT","PAYMENT_FEES","GENERIC_ACCOUNT_TRANSFER_MESSAGE",)"
         R"("CONFIRM_INSTANT_PAYMENT","CURRENCY_CHANGE"]})"},
        {"account transfer with every field",
         [] {
             return requestJSON(AccountTransferRequestBody{.paymentType = PaymentType::accountTransfer,
                                                           .basePaymentData = fullBase(),
                                                           .beneficiaryAccountId = "VST-0835-000100471002",
                                                           .creditAdvice = CreditAdvice::single,
                                                           .individualReference = "Sparen",
                                                           .notification = std::vector<std::string>{"Sparen", "Juni"},
                                                           .wagePayment = true});
         },
         R"({"paymentType":"ACCOUNT_TRANSFER","basePaymentData":)" + fullBaseJSON +
             R"(,"beneficiaryAccountId":"VST-0835-000100471002","creditAdvice":"SINGLE","individualReference":"Sparen",)"
             R"("notification":["Sparen","Juni"],"wagePayment":true})"},
        {"account transfer with an empty notification",
         [] {
             return requestJSON(AccountTransferRequestBody{.paymentType = PaymentType::accountTransfer,
                                                           .basePaymentData = minimalBase(),
                                                           .beneficiaryAccountId = "VST-2",
                                                           .notification = std::vector<std::string>{}});
         },
         R"({"paymentType":"ACCOUNT_TRANSFER","basePaymentData":)" + minimalBaseJSON +
             R"(,"beneficiaryAccountId":"VST-2","notification":[]})"},
        {"account transfer without a notification",
         [] {
             return requestJSON(AccountTransferRequestBody{.paymentType = PaymentType::accountTransfer,
                                                           .basePaymentData = minimalBase(),
                                                           .beneficiaryAccountId = "VST-2"});
         },
         R"({"paymentType":"ACCOUNT_TRANSFER","basePaymentData":)" + minimalBaseJSON + R"(,"beneficiaryAccountId":"VST-2"})"},
        {"domestic payment with a clearing number of 0 and a street", [] { return requestJSON(domesticPayment()); },
         domesticJSON},
        {"domestic payment with every field",
         [] {
             auto body = domesticPayment();
             body.bankClearingNumber = 9000;
             body.beneficiaryAddress.street.reset();
             body.beneficiaryAddress.streetNumber.reset();
             body.individualReference = "Rechnung 4711";
             body.notification = std::vector<std::string>{"Rechnung 4711"};
             body.referenceNumber = "RF18539007547034";
             body.wagePayment = false;
             body.instantPayment = true;
             return requestJSON(body);
         },
         R"({"paymentType":"DOMESTIC","bankClearingNumber":9000,"basePaymentData":)" + minimalBaseJSON +
             R"(,"beneficiaryAccount":"CH9300762011623852957","beneficiaryAddress":{"name":"Anna Muster",)"
             R"("zipCode":"8001","city":"Zurich","country":"CH"},"individualReference":"Rechnung 4711",)"
             R"("notification":["Rechnung 4711"],"referenceNumber":"RF18539007547034","wagePayment":false,"instantPayment":true})"},
        {"international payment without bank address lines",
         [] {
             return requestJSON(InternationalPaymentRequestBody{.paymentType = PaymentType::international,
                                                                .basePaymentData = minimalBase(),
                                                                .beneficiaryAccount = "DE89370400440532013000",
                                                                .beneficiaryAddress = {}});
         },
         R"({"paymentType":"INTERNATIONAL","basePaymentData":)" + minimalBaseJSON +
             R"(,"beneficiaryAccount":"DE89370400440532013000","beneficiaryAddress":{},"bankAddress":[]})"},
        {"international payment with every field",
         [] {
             return requestJSON(InternationalPaymentRequestBody{
                 .paymentType = PaymentType::international,
                 .basePaymentData = minimalBase(),
                 .beneficiaryAccount = "DE89370400440532013000",
                 .beneficiaryAddress = {"Max Muster", "Hauptstr. 1", {}, "10115 Berlin"},
                 .individualReference = "Invoice 12",
                 .notification = std::vector<std::string>{"Invoice 12"},
                 .bankInstruction = std::vector<std::string>{},
                 .bankAddress = {"Commerzbank", "Berlin"},
                 .bankBic = "COBADEFFXXX",
                 .country = "DE",
                 .charges = BankChargesOption::beneficiary,
                 .expressPayment = false,
                 .wagePayment = false});
         },
         R"({"paymentType":"INTERNATIONAL","basePaymentData":)" + minimalBaseJSON +
             R"(,"beneficiaryAccount":"DE89370400440532013000","beneficiaryAddress":{"name":"Max Muster",)"
             R"("street":"Hauptstr. 1","location":"10115 Berlin"},"individualReference":"Invoice 12",)"
             R"("notification":["Invoice 12"],"bankInstruction":[],"bankAddress":["Commerzbank","Berlin"],)"
             R"("bankBic":"COBADEFFXXX","country":"DE","charges":"BENEFICIARY","expressPayment":false,"wagePayment":false})"},
        {"orange slip without a clearing number", [] { return requestJSON(orangeSlip()); }, orangeSlipJSON},
        {"orange slip with a clearing number and its own reference",
         [] {
             auto body = orangeSlip();
             body.bankClearingNumber = 790;
             body.individualReference = "Strom";
             return requestJSON(body);
         },
         R"({"paymentType":"ORANGE_PAYMENT_SLIP","bankClearingNumber":790,"basePaymentData":)" + minimalBaseJSON +
             R"(,"beneficiaryAccount":"01-162-8","beneficiaryAddress":{"name":"Stadtwerke","street":"Monbijoustrasse",)"
             R"("zipCode":"3000","city":"Bern","country":"CH","needsValidation":true},"individualReference":"Strom",)"
             R"("referenceNumber":"210000000003139471430009017"})"},
        {"a new domestic payment is its own body, no case key",
         [] { return requestJSON(PaymentRequestBody(PaymentRequestBody::domestic{domesticPayment()})); }, domesticJSON},
        {"the update of an orange slip",
         [] {
             return requestJSON(UpdatePaymentRequestBody(PaymentType::orangePaymentSlip,
                                                         PaymentRequestBody::orange{orangeSlip()},
                                                         {"PAY-000044", "ORG-000044"}));
         },
         R"({"paymentType":"ORANGE_PAYMENT_SLIP","payment":)" + orangeSlipJSON + R"(,"paymentIdentifier":)" +
             identifierJSON + "}"},
        {"the approval of one payment",
         [] { return requestJSON(AuthorisePaymentRequestBody({"PAY-000044", "ORG-000044"})); },
         R"({"payments":[)" + identifierJSON + "]}"},
        {"a conversion", [] { return requestJSON(CurrenciesConvertRequestBody{requestAmount("480.50", "EUR"), "CHF"}); },
         R"({"amountFrom":{"value":480.50,"currency":"EUR"},"conversionCurrency":"CHF"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.encode(), c.json) << c.name;
}

TEST(PaymentRequestBodies, AnUpdateKeepsCopiesOfItsParts) {
    auto payment = domesticPayment();
    PaymentIdentifier identifier{"PAY-1", "ORG-1"};
    const UpdatePaymentRequestBody update(PaymentType::domestic, PaymentRequestBody::domestic{payment}, identifier);
    const AuthorisePaymentRequestBody approval(identifier);
    payment.beneficiaryAccount = "changed";
    identifier.id = "changed";
    EXPECT_EQ(requestJSON(update),
              R"({"paymentType":"DOMESTIC","payment":)" + domesticJSON + R"(,"paymentIdentifier":{"id":"PAY-1","orderId":"ORG-1"}})");
    EXPECT_EQ(requestJSON(approval), R"({"payments":[{"id":"PAY-1","orderId":"ORG-1"}]})");
}

TEST(PaymentRequestBodies, ThePaymentTypeOfACaseIsTheCasesOwn) {
    auto domesticInOrange = orangeSlip();
    domesticInOrange.paymentType = PaymentType::domestic;
    const struct {
        PaymentRequestBody body;
        PaymentType expected;
    } cases[] = {
        {PaymentRequestBody::orange{domesticInOrange}, PaymentType::orangePaymentSlip},
        {PaymentRequestBody::accountTransfer{}, PaymentType::accountTransfer},
        {PaymentRequestBody::domestic{}, PaymentType::domestic},
        {PaymentRequestBody::international{}, PaymentType::international},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.body.paymentType(), c.expected) << json::rawValue(c.expected);
    // POST writes the carried body's own type.
    EXPECT_EQ(requestJSON(cases[0].body).rfind(R"({"paymentType":"DOMESTIC",)", 0), 0u);
}

TEST(PaymentRequestBodies, ConfirmationCodesAreReadExactly) {
    EXPECT_EQ(paymentConfirmationCode("CONFIRM_INSTANT_PAYMENT"), PaymentConfirmationCode::instantPayment);
    EXPECT_EQ(paymentConfirmationCode("GENERIC_ACCOUNT_TRANSFER_MESSAGE"),
              PaymentConfirmationCode::genericAccountTransferMessage);
    for (const char* other : {"INSTANT_PAYMENT", "currency_change", "Currency_Change", " PAYMENT_FEES", ""})
        EXPECT_FALSE(paymentConfirmationCode(other)) << other;
}

TEST(PaymentRequestBodies, AConversionBodyReadsBackAsWrittenAndNeedsBothKeys) {
    const CurrenciesConvertRequestBody body{requestAmount("451.780"), "EUR"};
    const auto& decoder = JSONDecoder::shared();
    EXPECT_EQ(decoder.decode<CurrenciesConvertRequestBody>(requestJSON(body)), body);
    for (const char* bad : {R"({"amountFrom":{"value":1,"currency":"CHF"}})", R"({"conversionCurrency":"EUR"})",
                            R"({"amountFrom":{"value":1,"currency":"CHF"},"conversionCurrency":7})",
                            R"({"amountFrom":"1 CHF","conversionCurrency":"EUR"})"})
        EXPECT_THROW(decoder.decode<CurrenciesConvertRequestBody>(bad), DecodingError) << bad;
}

} // namespace
} // namespace hvk
