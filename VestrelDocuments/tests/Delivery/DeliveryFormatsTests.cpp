// The delivery answers and bodies as the back-end and the shared coders see them, the variants and
// fees read from the profile, and the join of the per-account entries with the customer's accounts.
#include "VestrelCore/UI/tests/FakeAccount.h"
#include "VestrelDocuments/Delivery/DocumentDeliveryAccountSettings.h"
#include "VestrelDocuments/Delivery/DocumentDeliveryFormats.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using Option = DocumentDeliveryOption;
using Options = std::vector<DocumentDeliveryOption>;

// Feeds JSON text, profile strings and account lists through the delivery types and checks what
// comes out. Text goes through the shared decoder directly, or through a wrapper that turns a
// decoding failure into false, so good and bad answers can both be stated as plain expectations.
// Request and answer bodies also go through the shared encoder and back. The join test builds wire
// entries whose owner and number differ from those of the app's accounts, so each expected row
// shows which side a value was taken from.
template <class T> T deliveryDecoded(const std::string& text) { return JSONDecoder::shared().decode<T>(text); }

// Tells only whether the text decodes; the value is thrown away. Just DecodingError counts as a
// refusal, so an exception of another type leaves this helper and fails the calling test instead
// of passing for a rejected answer.
template <class T> bool deliveryDecodes(const std::string& text) {
    try {
        (void)deliveryDecoded<T>(text);
        return true;
    } catch (const DecodingError&) {
        return false;
    }
}

TEST(DeliveryFormats, PerAccountEntriesKeepAbsentAndEmptyListsApartAndAnEntryWithoutAccount) {
    // The three entries carry the account in three states: an object, an explicit null and a
    // missing key. The first also holds a key the type does not know, which must not make the
    // decoding fail.
    const auto body = deliveryDecoded<DocumentDeliverySettingsResponseBody>(R"({"deliverySettings": [
        {"account": {"id": "A1", "accountNumber": "1.1", "accountOwnerName": "Ann", "category": "Home"},
         "editable": true, "selectedOptions": [], "unknownKey": 3},
        {"account": null, "editable": false, "new_options": ["POST"], "selectedOptions": ["EDOC", "POST"]},
        {"editable": true}
    ]})");
    ASSERT_EQ(body.deliverySettings.size(), 3U);
    const auto& first = body.deliverySettings[0];
    ASSERT_TRUE(first.account);
    EXPECT_EQ(first.account->id, "A1");
    EXPECT_EQ(first.account->category, "Home");
    EXPECT_EQ(first.account->type, std::nullopt);
    // An optional equals a plain vector only when it holds a value, so this fails both for an
    // absent list and for a filled one. The next line is the counterpart: a key that is missing
    // gives nullopt, not an empty list.
    EXPECT_EQ(first.selectedOptions, Options{});
    EXPECT_EQ(first.newOptions, std::nullopt);
    EXPECT_FALSE(body.deliverySettings[1].account);
    EXPECT_EQ(body.deliverySettings[1].newOptions, Options{Option::post}) << "snake-case keys are accepted";
    EXPECT_EQ(body.deliverySettings[1].selectedOptions, (Options{Option::eDoc, Option::post}));
    EXPECT_FALSE(body.deliverySettings[2].selectedOptions);
}

TEST(DeliveryFormats, ABadElementFailsTheWholeAnswer) {
    // Each case is a callable because the decoded type differs from row to row and has to be fixed
    // as a template argument. The decoding therefore runs in the loop below, where a failure is
    // reported with the name of its case.
    const std::vector<std::pair<std::string, std::function<bool()>>> cases{
        {"lower-case option",
         [] { return deliveryDecodes<DefaultDeliverySetting>(R"({"defaultOption": "edoc"})"); }},
        {"option with a space", [] { return deliveryDecodes<DefaultDeliverySetting>(R"({"defaultOption": "POST "})"); }},
        {"null default", [] { return deliveryDecodes<DefaultDeliverySetting>(R"({"defaultOption": null})"); }},
        {"no editable",
         [] { return deliveryDecodes<DocumentDeliverySettingsResponseBody>(R"({"deliverySettings": [{}]})"); }},
        {"unknown option in a list",
         [] {
             // The first element is valid and only the second holds an option that is not known. A
             // decoder that skipped bad elements would return one entry here, so a refusal shows
             // that one bad option rejects the whole list.
             return deliveryDecodes<DocumentDeliverySettingsResponseBody>(
                 R"({"deliverySettings": [{"editable": true, "selectedOptions": ["EDOC"]},
                                          {"editable": true, "selectedOptions": ["EMAIL"]}]})");
         }},
        {"account without number",
         [] {
             // The account as a whole may be absent, but one that is present must be complete. A
             // missing accountNumber is an error and does not turn the account into an absent one.
             return deliveryDecodes<DocumentDeliverySettingsResponseBody>(
                 R"({"deliverySettings": [{"editable": true, "account": {"id": "A", "accountOwnerName": "O"}}]})");
         }},
        {"no list", [] { return deliveryDecodes<DocumentDeliverySettingsResponseBody>("{}"); }},
        {"update answer without delayedSaving",
         [] {
             // This case and the next leave out one flag each and keep the other, so neither flag
             // can quietly fall back to false when its key is missing.
             return deliveryDecodes<UpdateDocumentDeliverySettingsResponseBody>(
                 R"({"documentDeliverySettings": [{"saveError": false, "selectedOptions": []}]})");
         }},
        {"update answer without saveError",
         [] {
             return deliveryDecodes<UpdateDocumentDeliverySettingsResponseBody>(
                 R"({"documentDeliverySettings": [{"delayedSaving": false, "selectedOptions": []}]})");
         }},
    };
    for (const auto& [name, decodes] : cases)
        EXPECT_FALSE(decodes()) << name;
    // The counterpart to the refusals: without one text that decodes, a helper that returned false
    // for everything would pass the loop above.
    EXPECT_TRUE(deliveryDecodes<DefaultDeliverySetting>(R"({"defaultOption": "POST"})"));
}

TEST(DeliveryFormats, UpdateBodiesWriteTheirKeysAsDeclaredAndLeaveAnAbsentAccountOut) {
    // The second element has neither an account id nor a channel. Its accountId key must vanish
    // from the text instead of being written as null, while its empty list must still appear as
    // [].
    const UpdateDocumentDeliverySettingsRequestBody body{
        {{"A1", {Option::post, Option::eDoc}}, {std::nullopt, {}}}};
    // Comparing whole strings also fixes the order of the keys, the order of the options and the
    // absence of spaces.
    EXPECT_EQ(JSONEncoder::shared().encode(body),
              R"({"documentDeliverySettings":[{"accountId":"A1","selectedOptions":["POST","EDOC"]},)"
              R"({"selectedOptions":[]}]})");
    EXPECT_EQ(deliveryDecoded<UpdateDocumentDeliverySettingsRequestBody>(JSONEncoder::shared().encode(body)), body);
    EXPECT_EQ(JSONEncoder::shared().encode(DefaultDeliverySetting{Option::post}), R"({"defaultOption":"POST"})");

    const auto answer = deliveryDecoded<UpdateDocumentDeliverySettingsResponseBody>(
        R"({"documentDeliverySettings": [{"delayedSaving": true, "saveError": false, "selectedOptions": ["EDOC"]}]})");
    ASSERT_EQ(answer.documentDeliverySettings.size(), 1U);
    EXPECT_EQ(answer.documentDeliverySettings[0].accountId, std::nullopt);
    EXPECT_TRUE(answer.documentDeliverySettings[0].delayedSaving);
    EXPECT_EQ(deliveryDecoded<UpdateDocumentDeliverySettingsResponseBody>(JSONEncoder::shared().encode(answer)), answer);
}

TEST(DeliveryFormats, ProfileTextsGiveVariantsAndFeesOnlyWhenExact) {
    using Available = AvailableDeliveryOptions;
    // The text is matched as a whole and not parsed as a number: a lenient parser would read both
    // " 0" and "00" as 0 and give the first variant.
    const std::vector<std::pair<std::optional<std::string>, std::optional<Available>>> variants{
        {"0", Available::eitherDigitalOrPost(true)},
        {"1", Available::bothDigitalAndPost()},
        {"2", Available::eitherDigitalOrPost(false)},
        {" 0", std::nullopt},
        {"00", std::nullopt},
        {"A", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, expected] : variants)
        EXPECT_EQ(Available::fromProfileValue(text), expected) << text.value_or("(absent)");
    // The expectations in the table mean something only if the variants compare as different. Were
    // the flag left out of the comparison, "0" and "2" could be swapped unnoticed.
    EXPECT_NE(Available::eitherDigitalOrPost(true), Available::eitherDigitalOrPost(false));
    EXPECT_NE(Available::eitherDigitalOrPost(true), Available::bothDigitalAndPost());

    const std::vector<std::pair<std::optional<std::string>, std::optional<FeesOnDeliveryChannel>>> fees{
        {"0", FeesOnDeliveryChannel::noDeliveryFee},
        {"1", FeesOnDeliveryChannel::deliveryFee},
        {"true", std::nullopt},
        {" 1", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, expected] : fees)
        EXPECT_EQ(feesOnDeliveryChannel(text), expected) << text.value_or("(absent)");
}

// Without an id the entry gets no account at all. The number and owner are fixed texts that occur
// in no account of the join test, so a row built from the wire would be seen at once.
DocumentDeliverySettings deliveryEntry(std::optional<std::string> accountId, Options selected,
                                       std::optional<Options> pending = std::nullopt, bool editable = true) {
    DocumentDeliverySettings entry;
    if (accountId)
        entry.account = DocumentDeliverySettings::DocumentDeliveryAccount{*accountId, "wire-number", "Wire Owner",
                                                                          std::nullopt, std::nullopt};
    entry.editable = editable;
    entry.newOptions = std::move(pending);
    entry.selectedOptions = std::move(selected);
    return entry;
}

TEST(DeliveryFormats, TheJoinTakesTheAppsAccountDropsUnknownOnesAndKeepsTheEntriesOrder) {
    // The id A1 occurs twice, to show which account wins, and A3 has no entry, to show that an
    // account alone makes no row.
    const std::vector accounts{
        fixtures::FakeAccount::make("A1", "Ann", "Household", "CH9300762011623852957", std::nullopt, "1.001"),
        fixtures::FakeAccount::make("A2", "Ben", "Savings", std::nullopt, std::nullopt, "2.002"),
        fixtures::FakeAccount::make("A1", "Other", "Duplicate id", std::nullopt, std::nullopt, "9.999"),
        fixtures::FakeAccount::make("A3", "Ann", "Not delivered", std::nullopt, std::nullopt, "3.003"),
    };
    // Five entries give three rows: A2, A1 and A1 again. The one without an account and the one
    // with the id "missing" fall out, and the repeated A1 is kept since entries are not merged by
    // id.
    const std::vector entries{
        deliveryEntry("A2", {Option::eDoc}, Options{Option::post}, false),
        deliveryEntry(std::nullopt, {Option::post}),
        deliveryEntry("missing", {Option::post}),
        deliveryEntry("A1", {Option::post}),
        deliveryEntry("A1", {Option::eDoc}),
    };
    const auto rows = documentDeliveryAccountSettings(entries, accounts);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].accountId, "A2");
    EXPECT_EQ(rows[0].accountOwnerName, "Ben") << "the owner comes from the app's account, not the wire";
    EXPECT_EQ(rows[0].accountNumber, "2.002");
    EXPECT_EQ(rows[0].iban, std::nullopt);
    EXPECT_EQ(rows[0].newDeliveryOptions, Options{Option::post});
    EXPECT_FALSE(rows[0].deliveryOptionsEditable);
    EXPECT_EQ(rows[1].accountNumber, "1.001") << "the first account of the id";
    EXPECT_EQ(rows[1].iban, "CH9300762011623852957");
    EXPECT_EQ(rows[1].categoryGroupName, "Household");
    EXPECT_TRUE(rows[1].icon);
    EXPECT_EQ(rows[1].selectedDeliveryOptions, Options{Option::post});
    EXPECT_EQ(rows[2].accountNumber, "1.001");
    EXPECT_EQ(rows[2].selectedDeliveryOptions, Options{Option::eDoc});
    EXPECT_NE(rows[1], rows[2]);
    // The two rows differ in their selected options yet hash alike. That is allowed, because equal
    // values need equal hashes while unequal ones may share one, so the hash alone must not be
    // used to tell rows apart.
    EXPECT_EQ(std::hash<DocumentDeliveryAccountSettings>{}(rows[1]), std::hash<DocumentDeliveryAccountSettings>{}(rows[2]))
        << "rows of one account number share a hash";
    EXPECT_TRUE(documentDeliveryAccountSettings({}, accounts).empty());
}

} // namespace
} // namespace hvk
