/*
 * Checks how accounts and the response around them are read from JSON and written back. Most cases
 * start from one complete account text, change a single key with editedJSON, and then expect
 * either a decoded value or a DecodingError. The response cases put such account texts into an
 * envelope template through responseWith. Round trips compare encoded text as well as single
 * fields, because a key lost in writing would be missing from both texts alike. The constants are
 * only read and each test builds its own texts, so the tests can run in any order.
 */
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountsResponse.h"

#include "AccountFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using fixtures::decoded;
using fixtures::editedJSON;
using fixtures::encoded;
using fixtures::fullAccountJSON;

// Used both to strip or null the keys and to check that none is written. A new optional key of
// Account belongs here and in the full account text, otherwise its absence goes untested.
const char* const optionalAccountKeys[] = {"iban",
                                           "qrIban",
                                           "balance",
                                           "balanceInContractCurrency",
                                           "nowAvailable",
                                           "category",
                                           "linkedAccountId",
                                           "thirdPartyProductDescription",
                                           "accountNumberInternal",
                                           "portfolio"};

// Each pass parses and rewrites the whole text with one key fewer, leaving just the required
// members.
std::string withoutOptionalKeys() {
    std::string json = fullAccountJSON;
    for (const char* key : optionalAccountKeys)
        json = editedJSON(json, key, std::nullopt);
    return json;
}

TEST(AccountDecoding, ReadsEveryFieldAndWritesItBack) {
    const auto account = decoded<Account>(fullAccountJSON);
    EXPECT_EQ(account.id(), "A1");
    EXPECT_EQ(account.accountNumber(), "100-1");
    EXPECT_EQ(account.iban(), "CH9300762011623852957");
    EXPECT_EQ(account.qrIban(), "CH4431999123000889012");
    EXPECT_EQ(account.type(), AccountType::account);
    EXPECT_EQ(account.group(), (Account::Group{2, "Savings accounts", 3, true}));
    EXPECT_EQ(account.accountOwnerId(), "O1");
    EXPECT_EQ(account.accountOwnerName(), "Anna Muster");
    // The JSON has 1250.5 and the expectation 1250.50: amounts compare by value, so the trailing
    // zero makes no difference.
    EXPECT_EQ(account.balance(), Amount(Decimal::parse("1250.50").value(), "CHF"));
    EXPECT_EQ(account.balanceInContractCurrency(), Amount(Decimal::parse("1300.25").value(), "EUR"));
    EXPECT_EQ(account.nowAvailable(), Amount(Decimal(1000), "CHF"));
    // The flags alternate in the same order as the keys in the JSON, so a mix-up of two
    // neighbouring permissions shows up as a difference.
    const Account::Permissions expected{true, false, true, false, true, false, true, false, true};
    EXPECT_EQ(account.permissions(), expected);
    EXPECT_EQ(account.category(), "Holidays");
    EXPECT_TRUE(account.isRetirementAccount());
    EXPECT_EQ(account.linkedAccountId(), "A9");
    EXPECT_EQ(account.thirdPartyProductDescription(), "Fund savings plan");
    EXPECT_TRUE(account.isPillar3aAccount());
    EXPECT_EQ(account.accountNumberInternal(), 4711);
    // Asserted rather than expected, because the next line dereferences the portfolio.
    ASSERT_TRUE(account.portfolio());
    EXPECT_EQ(account.portfolio()->id, "P1");

    // Every field survives a round trip, not only the two that equality looks at.
    const auto again = decoded<Account>(encoded(account));
    // Equal texts alone would not reveal a key that the encoder drops, since it would be missing
    // on both sides. The field comparisons after this line catch that.
    EXPECT_EQ(encoded(again), encoded(account));
    EXPECT_EQ(again.id(), account.id());
    EXPECT_EQ(again.group(), account.group());
    EXPECT_EQ(again.permissions(), account.permissions());
    EXPECT_EQ(again.portfolio(), account.portfolio());
    EXPECT_EQ(again.accountNumberInternal(), account.accountNumberInternal());
}

TEST(AccountDecoding, OptionalFieldsMissingOrNullAreAbsentAndNotWritten) {
    std::string nulls = fullAccountJSON;
    // Here "null" is JSON text, so the key stays in the object with a null value, whereas
    // std::nullopt removes the key altogether.
    for (const char* key : optionalAccountKeys)
        nulls = editedJSON(nulls, key, "null");
    for (const auto& json : {withoutOptionalKeys(), nulls}) {
        SCOPED_TRACE(json);
        const auto account = decoded<Account>(json);
        EXPECT_FALSE(account.iban());
        EXPECT_FALSE(account.qrIban());
        EXPECT_FALSE(account.balance());
        EXPECT_FALSE(account.balanceInContractCurrency());
        EXPECT_FALSE(account.nowAvailable());
        EXPECT_FALSE(account.category());
        EXPECT_FALSE(account.linkedAccountId());
        EXPECT_FALSE(account.thirdPartyProductDescription());
        EXPECT_FALSE(account.accountNumberInternal());
        EXPECT_FALSE(account.portfolio());
        const auto written = encoded(account);
        // The quotes around the key keep longer names from matching: a bare category would be
        // found in categoryChangeable, a required permission that is still written.
        for (const char* key : optionalAccountKeys)
            EXPECT_EQ(written.find(std::string("\"") + key + "\""), std::string::npos) << key;
        // Shows that the required members are still written, so the missing keys above are not due
        // to an empty result.
        EXPECT_NE(written.find("\"isPillar3aAccount\":true"), std::string::npos);
    }
}

TEST(AccountDecoding, AnEmptyCategoryIsKept) {
    // The raw string is the JSON text of an empty string, two quotes. It must decode to a present
    // but empty category, distinct from the absent one that null gives.
    const auto account = decoded<Account>(editedJSON(fullAccountJSON, "category", R"("")"));
    EXPECT_EQ(account.category(), "");
}

TEST(AccountDecoding, RequiredKeysMissingNullOrOfAnotherKindFailTheAccount) {
    // A dot leads into a nested object: group.id edits id inside group and leaves its siblings
    // alone. The parents group and permissions are also listed, as they can fail as a whole.
    const char* const required[] = {"id",
                                    "accountNumber",
                                    "type",
                                    "group",
                                    "accountOwnerId",
                                    "accountOwnerName",
                                    "permissions",
                                    "isRetirementAccount",
                                    "isPillar3aAccount",
                                    "group.id",
                                    "group.name",
                                    "group.sortOrder",
                                    "group.excludeFromTotal",
                                    "permissions.paymentDebit",
                                    "permissions.accountTransferCredit",
                                    "permissions.accountTransferDebit",
                                    "permissions.viewAccountStatement",
                                    "permissions.useEBills",
                                    "permissions.viewSalaryBooking",
                                    "permissions.stockExchange",
                                    "permissions.categoryChangeable",
                                    "permissions.eligibleForPaymentApproval"};
    for (const char* path : required) {
        SCOPED_TRACE(path);
        EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, path, std::nullopt)), DecodingError);
        EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, path, "null")), DecodingError);
        // An empty array is the wrong kind for texts, numbers, truth values and objects alike, so
        // one replacement serves all the paths.
        EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, path, "[]")), DecodingError);
    }
    // A truth value has no stand-in: neither a number nor a text.
    EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, "isPillar3aAccount", "1")), DecodingError);
    EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, "permissions.useEBills", R"("true")")),
                 DecodingError);
    // The id must be a whole number; 2.5 is neither rounded nor cut to 2.
    EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, "group.id", "2.5")), DecodingError);
    // A bare number is not turned into text, even though account numbers may look numeric.
    EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, "accountNumber", "1001")), DecodingError);
}

TEST(AccountDecoding, PresentOptionalValuesOfAnotherKindFail) {
    // Being optional excuses only a missing or null value. An amount must be an object with both
    // parts: the second balance case has a value but no currency and fails too.
    const std::pair<const char*, const char*> cases[] = {
        {"iban", "5"},
        {"category", "false"},
        {"balance", R"("12.50 CHF")"},
        {"balance", R"({"value": 12.5})"},
        {"accountNumberInternal", R"("4711")"},
        {"portfolio", "[]"},
        {"linkedAccountId", "{}"},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + " = " + value);
        EXPECT_THROW(decoded<Account>(editedJSON(fullAccountJSON, key, value)), DecodingError);
    }
}

TEST(AccountDecoding, OnlyTheNineTypeCodesDecode) {
    // The codes are matched as written, including where the underscores are: TIMEDEPOSIT has none,
    // while TIMEDEPOSIT_SUMMARY has one before its suffix.
    const std::pair<const char*, AccountType> codes[] = {
        {"ACCOUNT", AccountType::account},
        {"CUSTODY_ACCOUNT", AccountType::custodyAccount},
        {"MORTGAGE", AccountType::mortgage},
        {"MORTGAGE_SUMMARY", AccountType::mortgageSummary},
        {"TIMEDEPOSIT", AccountType::timeDeposit},
        {"TIMEDEPOSIT_SUMMARY", AccountType::timeDepositSummary},
        {"PENSION_PLAN_SUMMARY", AccountType::pensionPlanSummary},
        {"PLAN_SUMMARY", AccountType::planSummary},
        {"RETIREMENT_CUSTODY_ACCOUNT", AccountType::retirementCustodyAccount},
    };
    for (const auto& [code, type] : codes)
        EXPECT_EQ(
            decoded<Account>(editedJSON(fullAccountJSON, "type", std::string("\"") + code + "\"")).type(),
            type)
            << code;
    // Near misses: lower case, an unknown code, an empty text, and TIME_DEPOSIT with one
    // underscore too many. None may fall back to a default type.
    for (const char* code : {R"("account")", R"("SAVINGS")", R"("")", R"("TIME_DEPOSIT")"}) {
        SCOPED_TRACE(code);
        // A plain throw expectation would not give access to the error, and its kind matters here:
        // the value is text as required, but its content is not a known code.
        try {
            decoded<Account>(editedJSON(fullAccountJSON, "type", code));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.kind(), DecodingError::Kind::dataCorrupted);
        }
    }
}

TEST(AccountDecoding, UnknownKeysAndSnakeCaseKeys) {
    // The path is not in the account, so editedJSON appends it as a new member. Its nested content
    // must be skipped without an error.
    auto json = editedJSON(fullAccountJSON, "somethingNew", R"({"deep": [1, 2]})");
    // The camel case key has to go first; otherwise the name could still come from it and the
    // snake case key would prove nothing. The new name also differs from the original Anna Muster.
    json = editedJSON(json, "accountOwnerName", std::nullopt);
    json = editedJSON(json, "account_owner_name", R"("Beat Muster")");
    EXPECT_EQ(decoded<Account>(json).accountOwnerName(), "Beat Muster");
}

// Not valid JSON until responseWith has replaced the bare ACCOUNTS word between the brackets. The
// three sums have more digits than a currency amount, so any rounding would show.
const char* const responseJSON = R"({
  "mainAccountOwner": "Anna Muster", "mainAccountOwnerId": "O1",
  "sumAllPillar3a": 12345.6789, "sumNonCustodyPillar3a": 0.005, "sumCustodyPillar3a": 12345.6739,
  "accounts": [ACCOUNTS],
  "additionalInfo": [{"message": {"type": "ACCOUNTS", "additionalMessage": "Partly loaded"}}]
})";

// Takes the array's content without its brackets: one account, several joined by commas, or
// nothing for an empty list.
std::string responseWith(const std::string& accounts) {
    std::string json = responseJSON;
    // The search includes the closing bracket to tell the placeholder from the quoted ACCOUNTS
    // message type. Only the 8 letters are replaced, so the bracket stays and closes the array.
    json.replace(json.find("ACCOUNTS]"), 8, accounts);
    return json;
}

TEST(AccountsResponseDecoding, ReadsTheEnvelopeWithExactSumsAndTheAccountsInOrder) {
    // The inner edit changes the id, the outer one the owner name, giving two accounts that can be
    // told apart by position.
    const auto second =
        editedJSON(editedJSON(fullAccountJSON, "id", R"("A2")"), "accountOwnerName", R"("Beat")");
    const auto response =
        decoded<AccountsResponse>(responseWith(std::string(fullAccountJSON) + "," + second));
    EXPECT_EQ(response.mainAccountOwner(), "Anna Muster");
    EXPECT_EQ(response.mainAccountOwnerId(), "O1");
    // Taken as sent: no rounding to currency digits.
    EXPECT_EQ(response.sumAllPillar3a(), Decimal::parse("12345.6789"));
    EXPECT_EQ(response.sumNonCustodyPillar3a(), Decimal::parse("0.005"));
    EXPECT_EQ(response.sumCustodyPillar3a(), Decimal::parse("12345.6739"));
    ASSERT_EQ(response.accountList().size(), 2u);
    EXPECT_EQ(response.accountList()[0].id(), "A1");
    EXPECT_EQ(response.accountList()[1].id(), "A2");
    ASSERT_TRUE(response.additionalInfo());
    ASSERT_EQ(response.additionalInfo()->size(), 1u);
    EXPECT_EQ((*response.additionalInfo())[0].message->type, SuccessfulAdditionalInfoMessageType::accounts);

    // Through the shared interface: the same accounts in the same order.
    const AccountsResponseProtocol& shared = response;
    EXPECT_EQ(shared.mainAccountOwner(), "Anna Muster");
    EXPECT_EQ(shared.mainAccountOwnerId(), "O1");
    const auto accounts = shared.accounts();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0]->id(), "A1");
    EXPECT_EQ(accounts[1]->accountOwnerName(), "Beat");

    const auto written = encoded(response);
    EXPECT_EQ(encoded(decoded<AccountsResponse>(written)), written);
    // The sum must be written as an unquoted number with all four decimals, as a round trip
    // through rounded values could still agree with itself.
    EXPECT_NE(written.find("\"sumAllPillar3a\":12345.6789"), std::string::npos) << written;
}

TEST(AccountsResponseDecoding, OptionalSumsAndNotesMayBeMissing) {
    // One sum is null and the other two are missing; both forms must end as absent.
    const auto response =
        decoded<AccountsResponse>(R"({"mainAccountOwner": "A", "mainAccountOwnerId": "1", "accounts": [],
                                      "sumAllPillar3a": null})");
    EXPECT_FALSE(response.sumAllPillar3a());
    EXPECT_FALSE(response.sumNonCustodyPillar3a());
    EXPECT_FALSE(response.sumCustodyPillar3a());
    EXPECT_TRUE(response.accountList().empty());
    EXPECT_FALSE(response.additionalInfo());
    // The exact text fixes the key order, the omission of absent members, and that an empty
    // account list is still written as an empty array.
    EXPECT_EQ(encoded(response), R"({"mainAccountOwner":"A","mainAccountOwnerId":"1","accounts":[]})");
}

TEST(AccountsResponseDecoding, OneFaultyPartFailsTheWholeAnswer) {
    const auto good = responseWith(fullAccountJSON);
    // Each entry spoils one thing. The account cases put a valid account before the faulty one, so
    // a decoder that kept the good ones and dropped the rest would be noticed.
    const std::vector<std::string> bad = {
        editedJSON(good, "mainAccountOwner", std::nullopt),
        editedJSON(good, "mainAccountOwnerId", "null"),
        editedJSON(good, "accounts", std::nullopt),
        editedJSON(good, "accounts", "null"),
        editedJSON(good, "accounts", "{}"),
        editedJSON(good, "sumAllPillar3a", R"("12.5")"),
        responseWith(std::string(fullAccountJSON) + "," + editedJSON(fullAccountJSON, "type", R"("LOAN")")),
        responseWith(std::string(fullAccountJSON) + "," +
                     editedJSON(fullAccountJSON, "isPillar3aAccount", std::nullopt)),
        responseWith(std::string(fullAccountJSON) + ",null"),
        editedJSON(good, "additionalInfo", R"([{"message": {"type": "Accounts"}}])"),
        editedJSON(good, "additionalInfo", R"([{"message": {}}])"),
    };
    // The unspoiled answer must decode first; otherwise the failures below could come from the
    // template and not from the edits.
    EXPECT_NO_THROW(decoded<AccountsResponse>(good));
    for (const auto& json : bad)
        EXPECT_THROW(decoded<AccountsResponse>(json), DecodingError) << json;
}

} // namespace
} // namespace hvk
