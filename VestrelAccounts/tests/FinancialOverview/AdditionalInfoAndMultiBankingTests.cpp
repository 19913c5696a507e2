#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/FinancialOverview/SuccessfulAdditionalInfo.h"

#include "Models/AccountFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::editedJSON;
using fixtures::encoded;
using Type = SuccessfulAdditionalInfoMessageType;

TEST(SuccessfulAdditionalInfo, EveryListedKindAndNothingElse) {
    const std::pair<Type, const char*> kinds[] = {
        {Type::rejectedIsoPayments, "REJECTED_ISO_PAYMENTS"},
        {Type::multiBankingDuplicate, "MULTI_BANKING_DUPLICATE"},
        {Type::multiBankingBrokenConnection, "MULTI_BANKING_BROKEN_CONNECTION"},
        {Type::timeDepositsFailure, "TIME_DEPOSITS_FAILURE"},
        {Type::instantPaymentApproved, "INSTANT_PAYMENT_APPROVED"},
        {Type::instantPaymentRejected, "INSTANT_PAYMENT_REJECTED"},
        {Type::accounts, "ACCOUNTS"},
        {Type::multiBankingAccounts, "MULTI_BANKING_ACCOUNTS"},
        {Type::singleCredits, "SINGLE_CREDITS"},
        {Type::creditLines, "CREDIT_LINES"},
        {Type::combinedAssets, "COMBINED_ASSETS"},
        {Type::combinedAssetsGeneralInfo, "COMBINED_ASSETS_GENERAL_INFO"},
        {Type::unknown, "UNKNOWN"},
    };
    for (const auto& [type, raw] : kinds) {
        SCOPED_TRACE(raw);
        const std::string json = std::string(R"({"message":{"type":")") + raw + R"("}})";
        const auto info = decoded<SuccessfulAdditionalInfo>(json);
        ASSERT_TRUE(info.message);
        EXPECT_EQ(info.message->type, type);
        EXPECT_FALSE(info.message->additionalMessage);
        EXPECT_FALSE(info.message->id);
        EXPECT_EQ(encoded(info), json);
        EXPECT_EQ(std::hash<Type>{}(type), std::hash<std::string_view>{}(raw));
    }
    for (const char* raw : {"unknown", "Accounts", "WARNING", ""}) {
        SCOPED_TRACE(raw);
        try {
            decoded<SuccessfulAdditionalInfo>(std::string(R"({"message":{"type":")") + raw + R"("}})");
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        }
    }
}

TEST(SuccessfulAdditionalInfo, MessageShapes) {
    for (const char* json : {"{}", R"({"message": null})"}) {
        EXPECT_FALSE(decoded<SuccessfulAdditionalInfo>(json).message) << json;
        EXPECT_EQ(encoded(decoded<SuccessfulAdditionalInfo>(json)), "{}");
    }
    const auto full = decoded<SuccessfulAdditionalInfo>(
        R"({"message": {"type": "ACCOUNTS", "additionalMessage": "Two accounts missing", "id": "N1", "x": 1}})");
    EXPECT_EQ(full.message->additionalMessage, "Two accounts missing");
    EXPECT_EQ(full.message->id, "N1");
    EXPECT_EQ(encoded(full),
              R"({"message":{"type":"ACCOUNTS","additionalMessage":"Two accounts missing","id":"N1"}})");
    for (const char* json :
         {R"({"message": {}})", R"({"message": {"type": null}})", R"({"message": {"type": 3}})",
          R"({"message": "ACCOUNTS"})", R"({"message": {"type": "ACCOUNTS", "id": 7}})"})
        EXPECT_THROW(decoded<SuccessfulAdditionalInfo>(json), DecodingError) << json;
}

TEST(SuccessfulAdditionalInfo, ContainsMessageLooksThroughTheWholeList) {
    const auto infos = decoded<std::vector<SuccessfulAdditionalInfo>>(
        R"([{}, {"message": {"type": "ACCOUNTS"}}, {"message": {"type": "MULTI_BANKING_DUPLICATE"}}])");
    EXPECT_TRUE(containsMessage(infos, Type::multiBankingDuplicate));
    EXPECT_TRUE(containsMessage(infos, Type::accounts));
    EXPECT_FALSE(containsMessage(infos, Type::multiBankingBrokenConnection));
    EXPECT_FALSE(containsMessage(std::nullopt, Type::accounts));
}

const char* const multiBankingAccount = R"({
  "id": "M1", "fullName": "Anna Muster", "balance": {"value": 100.5, "currency": "CHF"},
  "balanceInContractCurrency": {"value": 100.5, "currency": "CHF"}, "iban": "CH56 0483 5012 3456 7800 9",
  "product": {"name": "Other bank savings", "icon": "icons/other.png"},
  "duplicate": true, "brokenConnection": false, "action": "//finance-manager/accounts?id=M1"
})";

TEST(MultiBankingAccounts, ReadsTheAccountsOfOtherBanks) {
    const auto answer = decoded<MultiBankingAccountsResponse>(
        std::string(R"({"accounts": [)") + multiBankingAccount +
        R"(], "additionalInfo": [{"message": {"type": "MULTI_BANKING_BROKEN_CONNECTION"}}]})");
    ASSERT_TRUE(answer.accounts);
    ASSERT_EQ(answer.accounts->size(), 1u);
    const auto& account = answer.accounts->front();
    EXPECT_EQ(account.id, "M1");
    EXPECT_EQ(account.fullName, "Anna Muster");
    EXPECT_EQ(account.balance, Amount(Decimal::parse("100.50").value(), "CHF"));
    EXPECT_EQ(account.iban, "CH56 0483 5012 3456 7800 9");
    EXPECT_EQ(account.product.name, "Other bank savings");
    EXPECT_EQ(account.product.icon, "icons/other.png");
    EXPECT_EQ(account.duplicate, true);
    EXPECT_EQ(account.brokenConnection, false);
    EXPECT_EQ(account.action, "//finance-manager/accounts?id=M1");
    EXPECT_TRUE(containsMessage(answer.additionalInfo, Type::multiBankingBrokenConnection));
}

TEST(MultiBankingAccounts, AbsentListsAndFlagsStayAbsent) {
    EXPECT_FALSE(decoded<MultiBankingAccountsResponse>("{}").accounts);
    const auto empty = decoded<MultiBankingAccountsResponse>(R"({"accounts": []})");
    ASSERT_TRUE(empty.accounts);
    EXPECT_TRUE(empty.accounts->empty());

    auto json =
        editedJSON(editedJSON(multiBankingAccount, "duplicate", std::nullopt), "brokenConnection", "null");
    json = editedJSON(json, "fullName", "null");
    const auto account = decoded<MultiBankingAccount>(json);
    EXPECT_FALSE(account.duplicate);
    EXPECT_FALSE(account.brokenConnection);
    EXPECT_FALSE(account.fullName);
    const auto written = encoded(account);
    EXPECT_EQ(written.find("duplicate"), std::string::npos);
    EXPECT_EQ(written.find("brokenConnection"), std::string::npos);
}

TEST(MultiBankingAccounts, ARequiredKeyMissingFailsTheAnswer) {
    for (const char* path : {"id", "balance", "balanceInContractCurrency", "iban", "product", "action",
                             "product.name", "product.icon", "balance.currency"}) {
        SCOPED_TRACE(path);
        const auto broken = editedJSON(multiBankingAccount, path, std::nullopt);
        EXPECT_THROW(decoded<MultiBankingAccountsResponse>(std::string(R"({"accounts": [)") +
                                                           multiBankingAccount + "," + broken + "]}"),
                     DecodingError);
    }
    EXPECT_THROW(decoded<MultiBankingAccount>(editedJSON(multiBankingAccount, "duplicate", R"("yes")")),
                 DecodingError);
    EXPECT_THROW(decoded<MultiBankingAccountsResponse>(R"({"accounts": {}})"), DecodingError);
}

} // namespace
} // namespace hvk
