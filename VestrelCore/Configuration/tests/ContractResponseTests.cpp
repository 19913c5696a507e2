#include "VestrelCore/Configuration/ContractResponse.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <limits>

namespace hvk {
namespace {

using FOT = ContractResponse::FinancialOverviewType;

/// A contract answer whose parts can be replaced by the cases.
std::string contractJSON(std::string profileParameters = "{}",
                         std::string featureFlags = R"({"financialOverviewType": "AFO"})",
                         std::string extra = "") {
    return R"({"actualLogin": "2024-03-01T08:15:00Z", "contractCurrency": "CHF", "contractCurrencyId": 756,
        "contractFlags": {}, "contractIdentification": "4711-01", "contractOwner": "Demo Owner",
        "contractOwnerId": "C1", "has_paynet_account_id": false, "contractSettings": [],
        "profileParameters": )" +
           profileParameters + R"(, "featureFlags": )" + featureFlags + extra + "}";
}

ContractResponse decodeContract(const std::string& text) {
    return JSONDecoder::shared().decode<ContractResponse>(text);
}

ContractResponse::ProfileParameters parameters(const std::string& profile) {
    return decodeContract(contractJSON(profile)).profileParameters;
}

TEST(ContractResponse, MinimalAnswerDecodes) {
    auto contract = decodeContract(contractJSON());
    EXPECT_FALSE(contract.consultant);
    EXPECT_FALSE(contract.orangePaymentDecommissionDates);
    EXPECT_EQ(contract.contractCurrencyId, 756);
    EXPECT_FALSE(contract.contractFlags.isReadOnly);
    EXPECT_TRUE(contract.contractSettings.empty());
    EXPECT_EQ(contract.featureFlags.financialOverviewType, FOT::advanced);
    EXPECT_FALSE(contract.featureFlags.inAppRatingEnabled);

    const auto& p = contract.profileParameters;
    EXPECT_FALSE(p.tradingEnabled);
    EXPECT_FALSE(p.paynetEnabled);
    EXPECT_EQ(p.cryptoTradingEnabled, false); // present and false, not absent
    EXPECT_EQ(p.actGkDashboard, false);
    EXPECT_EQ(p.allowedMailAttachmentsSize, 0);
    EXPECT_EQ(p.actAnlProdSell, 0);
    EXPECT_FALSE(p.cardMaxLim);
    EXPECT_FALSE(p.tenantOrderedFirst);
    EXPECT_TRUE(p.allowedMailAttachmentExtensionList().empty());
}

TEST(ContractResponse, FullAnswerDecodes) {
    auto contract = decodeContract(contractJSON(
        R"({"TRADING": "1", "cardMaxLim": "5000", "tenantOrderedFirst": "accounts_debit"})",
        R"({"financialOverviewType": "BFO", "inAppRating": true})",
        R"(, "consultant": {"id": "K1", "name": "A. Adviser"}, "contractFlags": {"isReadOnly": true},
            "contractSettings": [{}, {"key": "k", "value": "v", "isSigned": true}],
            "orangePaymentDecommissionDates": {"info": "2025-01-01T00:00:00Z", "block": "2025-06-30T00:00:00.000Z"})"));
    ASSERT_TRUE(contract.consultant);
    EXPECT_FALSE(contract.consultant->salutation);
    ASSERT_EQ(contract.contractSettings.size(), 2u);
    EXPECT_FALSE(contract.contractSettings[0].key);
    EXPECT_EQ(contract.contractSettings[1].isSigned, true);
    ASSERT_TRUE(contract.orangePaymentDecommissionDates);
    EXPECT_LT(contract.orangePaymentDecommissionDates->info, contract.orangePaymentDecommissionDates->block);
    EXPECT_EQ(contract.featureFlags.financialOverviewType, FOT::basic);
    EXPECT_EQ(contract.featureFlags.inAppRatingEnabled, true);
    EXPECT_TRUE(contract.profileParameters.tradingEnabled);
    EXPECT_EQ(contract.profileParameters.cardMaxLim, "5000");
    EXPECT_EQ(contract.profileParameters.tenantOrderedFirst, contract::TenantOrderedFirst::debit);
}

TEST(ContractResponse, UndecodableAnswers) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dates with only info",
         contractJSON("{}", R"({"financialOverviewType": "AFO"})",
                      R"(, "orangePaymentDecommissionDates": {"info": "2025-01-01T00:00:00Z"})")},
        {"paynet id as text", R"({"actualLogin": "2024-03-01T08:15:00Z", "contractCurrency": "CHF",
            "contractCurrencyId": 756, "contractFlags": {}, "contractIdentification": "1", "contractOwner": "o",
            "contractOwnerId": "i", "hasPaynetAccountId": "1", "contractSettings": [], "profileParameters": {},
            "featureFlags": {"financialOverviewType": "AFO"}})"},
        {"unknown overview type", contractJSON("{}", R"({"financialOverviewType": "XFO"})")},
        {"missing overview type", contractJSON("{}", R"({})")},
        {"rating as text", contractJSON("{}", R"({"financialOverviewType": "AFO", "inAppRating": "true"})")},
        {"flag as Boolean", contractJSON(R"({"TRADING": true})")},
        {"count as number", contractJSON(R"({"mailAttSizeU": 5})")},
        {"unknown tenant order", contractJSON(R"({"tenantOrderedFirst": "accounts_other"})")},
        {"currency id as text", R"({"actualLogin": "2024-03-01T08:15:00Z", "contractCurrency": "CHF",
            "contractCurrencyId": "756", "contractFlags": {}, "contractIdentification": "1", "contractOwner": "o",
            "contractOwnerId": "i", "hasPaynetAccountId": false, "contractSettings": [], "profileParameters": {},
            "featureFlags": {"financialOverviewType": "AFO"}})"},
        {"no settings", R"({"actualLogin": "2024-03-01T08:15:00Z", "contractCurrency": "CHF",
            "contractCurrencyId": 756, "contractFlags": {}, "contractIdentification": "1", "contractOwner": "o",
            "contractOwnerId": "i", "hasPaynetAccountId": false, "profileParameters": {},
            "featureFlags": {"financialOverviewType": "AFO"}})"},
        {"bad date", R"({"actualLogin": "yesterday"})"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_THROW(decodeContract(text), DecodingError) << name;
}

TEST(ProfileParameters, FlagsAreOnOnlyForExactlyOne) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"("1")", true},    {R"("0")", false}, {R"("01")", false}, {R"("true")", false},
        {R"("yes")", false}, {R"("")", false},  {R"(" 1")", false}, {"null", false},
    };
    for (const auto& [value, on] : cases) {
        auto p = parameters(R"({"TRADING": )" + value + R"(, "tradingV2": )" + value + "}");
        EXPECT_EQ(p.tradingEnabled, on) << value;
        EXPECT_EQ(p.cryptoTradingEnabled, on) << value;
    }
    EXPECT_FALSE(parameters(R"({"tradingEnabled": "1"})").tradingEnabled);
}

TEST(ProfileParameters, CountsReadAsDecimalIntegers) {
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"5242880", 5242880},
        {"+7", 7},
        {"-3", -3},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 0},
        {"5 MB", 0},
        {" 5", 0},
        {"", 0},
        {"1.5", 0},
        {"+-3", 0},
        {"-+3", 0},
        {"+", 0},
        {"-", 0},
    };
    for (const auto& [text, count] : cases) {
        EXPECT_EQ(contract::parameterCount(text), count) << text;
        EXPECT_EQ(parameters(R"({"mailAttSizeU": ")" + text + R"("})").allowedMailAttachmentsSize, count)
            << text;
    }
}

TEST(ProfileParameters, AttachmentExtensionList) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"pdf, .jpg,image.PNG", {"pdf", "jpg", "PNG"}},
        {"pdf,", {"pdf", ""}},
        {" .pdf , docx", {"pdf", "docx"}},
        {"\tpdf\t,a.b.c", {"pdf", "c"}},
        {"", {""}},
        {"pdf,pdf", {"pdf", "pdf"}},
    };
    for (const auto& [text, list] : cases) {
        contract::ProfileParameters p;
        p.allowedMailAttachmentExtensions = text;
        EXPECT_EQ(p.allowedMailAttachmentExtensionList(), list) << text;
    }
}

TEST(ProfileParameters, DocumentsSwitchesFromTwoCharacters) {
    const std::vector<std::tuple<std::optional<std::string>, bool, bool>> cases = {
        {"11", true, true},  {"10", true, false},   {"01", false, true},          {"00", false, false},
        {"1", false, false}, {"111", false, false}, {std::nullopt, false, false}, {"1\xC3\xA9", true, false},
    };
    for (const auto& [text, settings, functionality] : cases) {
        contract::ProfileParameters p;
        p.documentsModuleAvailability = text;
        EXPECT_EQ(p.eDocumentsSettingsEnabled(), settings) << text.value_or("absent");
        EXPECT_EQ(p.eDocumentsFunctionalityEnabled(), functionality) << text.value_or("absent");
    }
}

TEST(ProfileParameters, KeysAreTheBackEndsNames) {
    for (const char* key :
         {"TRADING", "PAYNET", "webarchiveEinst", "mailAttSizeU", "tradingV2", "unotMobileProvid"})
        EXPECT_TRUE(contract::ProfileParameters::isParameterKey(key)) << key;
    for (const char* key : {"tradingEnabled", "trading", "", "paynetEnabled"})
        EXPECT_FALSE(contract::ProfileParameters::isParameterKey(key)) << key;
    EXPECT_EQ(std::tuple_size_v<decltype(contract::ProfileParameters::parameterKeys)>, 38u);
}

TEST(ProfileParameters, NullTenantOrderIsAbsent) {
    EXPECT_FALSE(parameters(R"({"tenantOrderedFirst": null})").tenantOrderedFirst);
    EXPECT_EQ(parameters(R"({"tenantOrderedFirst": "accounts_credit"})").tenantOrderedFirst,
              contract::TenantOrderedFirst::credit);
}

TEST(ContractResponse, EncodingWritesPresentValuesOnly) {
    auto plain = decodeContract(contractJSON(R"({"TRADING": "1", "mailAttSizeU": "12"})"));
    const std::string text = JSONEncoder::shared().encode(plain);
    EXPECT_EQ(text.find("\"consultant\""), std::string::npos);
    EXPECT_EQ(text.find("\"orangePaymentDecommissionDates\""), std::string::npos);
    EXPECT_NE(text.find("\"TRADING\":true"), std::string::npos);
    EXPECT_NE(text.find("\"mailAttSizeU\":12"), std::string::npos);
    EXPECT_EQ(text.find("\"cardMaxLim\""), std::string::npos);

    auto withConsultant = decodeContract(contractJSON("{}", R"({"financialOverviewType": "AFO"})",
                                                      R"(, "consultant": {"id": "K", "name": "N"})"));
    EXPECT_NE(
        JSONEncoder::shared().encode(withConsultant).find("\"consultant\":{\"id\":\"K\",\"name\":\"N\"}"),
        std::string::npos);
}

} // namespace
} // namespace hvk
