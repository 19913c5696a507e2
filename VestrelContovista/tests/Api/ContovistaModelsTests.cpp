// The finance-manager models as the back-end sends them (required and optional keys, wrong types,
// snake-case keys, the limit as a string, the insight's identity) and the offline answers: every
// file of the bundle decodes as its call's answer, any argument gives the file's answer, the
// address check succeeds without a file, and a missing bundle fails the call without a crash.
#include "VestrelContovista/Api/VeslApiContovista.h"
#include "VestrelCore/Networking/tests/RestTestSupport.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace hvk {
namespace {

// Reports a decoding failure as false and discards the decoded value. Another kind of exception is
// not caught and fails the test, so it cannot pass for an expected refusal.
template <class T> bool contovistaDecodes(std::string_view json) {
    try {
        (void)JSONDecoder::shared().decode<T>(json);
        return true;
    } catch (const DecodingError&) {
        return false;
    }
}

// Each row changes one thing about a small answer, so a failing row points to the key or type
// whose rule has changed.
TEST(ContovistaModelsTest, RequiredKeysAndTypesDecideWhetherAnAnswerDecodes) {
    struct Case {
        const char* what;
        std::function<bool()> decodes;
        bool expected;
    };
    // A search answer needs its results, even if the list is empty, and a hit needs both title and
    // url. An optional key still has a type: total may be absent, but "3" as text is refused.
    const std::vector<Case> cases{
        {"search without total and more link",
         [] { return contovistaDecodes<ContovistaSearchResponse>(R"({"results":[]})"); }, true},
        {"search without results",
         [] { return contovistaDecodes<ContovistaSearchResponse>(R"({"total":1})"); }, false},
        {"hit with title and url only",
         [] {
             return contovistaDecodes<ContovistaSearchResponse>(R"({"results":[{"title":"a","url":"//b"}]})");
         },
         true},
        {"hit without url",
         [] { return contovistaDecodes<ContovistaSearchResponse>(R"({"results":[{"title":"a"}]})"); }, false},
        {"hit without title",
         [] { return contovistaDecodes<ContovistaSearchResponse>(R"({"results":[{"url":"//b"}]})"); }, false},
        {"total as text",
         [] { return contovistaDecodes<ContovistaSearchResponse>(R"({"total":"3","results":[]})"); }, false},
        {"insight with the required keys",
         [] {
             // These three keys are the minimum for an insight; the rows below add to them or take
             // one away.
             return contovistaDecodes<InsightsResponse>(
                 R"({"insights":[{"iconUrl":"i","relativeIconUrl":"r","title":"t"}]})");
         },
         true},
        {"insight with nulls for the optional keys",
         [] {
             // Null in an optional key counts as absent and does not spoil the answer.
             return contovistaDecodes<InsightsResponse>(
                 R"({"insights":[{"iconUrl":"i","relativeIconUrl":"r","title":"t","dismissId":null,"progress":null}]})");
         },
         true},
        {"insight without relativeIconUrl",
         [] { return contovistaDecodes<InsightsResponse>(R"({"insights":[{"iconUrl":"i","title":"t"}]})"); },
         false},
        {"progress without value",
         [] {
             // Progress may be left out, but once it is there it needs its value; an alertIcon
             // alone makes the whole answer fail.
             return contovistaDecodes<InsightsResponse>(
                 R"({"insights":[{"iconUrl":"i","relativeIconUrl":"r","title":"t","progress":{"alertIcon":"a"}}]})");
         },
         false},
        {"progress value as text",
         [] {
             // The text "5" is not converted to a number.
             return contovistaDecodes<InsightsResponse>(
                 R"({"insights":[{"iconUrl":"i","relativeIconUrl":"r","title":"t","progress":{"value":"5"}}]})");
         },
         false},
        {"insights missing", [] { return contovistaDecodes<InsightsResponse>(R"({})"); }, false},
        {"snake-case keys",
         [] {
             // icon_url and relative_icon_url have to reach iconUrl and relativeIconUrl, which are
             // required, or the row would fail. The row does not look at the value of
             // dismiss_all_id.
             return contovistaDecodes<InsightsResponse>(
                 R"({"insights":[{"icon_url":"i","relative_icon_url":"r","title":"t","dismiss_all_id":"T"}]})");
         },
         true},
    };
    // The checks are not fatal, so one wrong row does not hide the others.
    for (const auto& c : cases)
        EXPECT_EQ(c.decodes(), c.expected) << c.what;
}

// Compares the encoded text itself, so the order of the keys and the escaping count too: quotes
// are escaped, while slashes and the ampersand stay as they are. The limit "10" keeps its quotes,
// and an empty signature is written as "" instead of being left out.
TEST(ContovistaModelsTest, BodiesEncodeEveryFieldAndTheLimitAsAString) {
    EXPECT_EQ(JSONEncoder::shared().encode(ContovistaSearchBody{"Coop \"City\"", "10"}),
              R"({"query":"Coop \"City\"","limit":"10"})");
    EXPECT_EQ(JSONEncoder::shared().encode(VerifyUrlRequestBody{"https://a.example/?x=1&y=2", ""}),
              R"({"url":"https://a.example/?x=1&y=2","signature":""})");
    // Decodes a hit with the two required keys and encodes it again; an absent optional written as
    // null would change the text.
    const auto hit =
        JSONDecoder::shared().decode<ContovistaSearchResponse::Result>(R"({"title":"a","url":"//b"})");
    EXPECT_EQ(JSONEncoder::shared().encode(hit), R"({"title":"a","url":"//b"})")
        << "absent optionals stay out";
}

// Equality follows the id alone. The first two insights differ in title and description yet are
// equal through "I-1"; the last two have no dismiss id and are equal through the title "Budget".
TEST(ContovistaModelsTest, AnInsightIsItsDismissIdOrElseItsTitle) {
    Insight a{.dismissId = "I-1", .title = "Budget"};
    Insight b{.dismissId = "I-1", .title = "Other", .description = "x"};
    Insight c{.title = "Budget"};
    // A dismissAllId does not take part in the identity, so this one still equals an insight
    // without it.
    Insight d{.dismissAllId = "TYPE", .title = "Budget"};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c) << "the dismiss id, not the title, names an insight that has one";
    EXPECT_EQ(c, d);
    EXPECT_EQ(c.id(), "Budget");
}

// Runs the calls against the bundled files and checks that their content is rich enough to be
// useful, not merely that it decodes.
TEST(ContovistaOfflineAnswersTest, EveryFileDecodesAndArgumentsAreNotLookedAt) {
    const VeslOfflineMocksContovista api(
        std::make_shared<resttest::TestServerConfig>("https://bank.example"));
    const auto insights = resttest::await(api.getInsights());
    // Fatal because the first value is read next; the message shows the decoding error if there is
    // one.
    ASSERT_EQ(insights.values.size(), 1u) << (insights.error ? insights.error->description() : "");
    // A reference into insights, which stays in scope for the comparison with the dismissed list
    // further down.
    const auto& cards = insights.values[0].insights;
    // The checks after this ask for certain kinds of card: with both dismiss ids, with just its
    // own, with just the one for the type, and without an action. Removing such a card from the
    // file breaks the test.
    ASSERT_GE(cards.size(), 4u);
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(),
                            [](const Insight& i) { return i.dismissAllId && i.dismissId; }));
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(),
                            [](const Insight& i) { return !i.dismissAllId && i.dismissId; }));
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(),
                            [](const Insight& i) { return i.dismissAllId && !i.dismissId; }));
    EXPECT_TRUE(std::any_of(cards.begin(), cards.end(), [](const Insight& i) { return !i.action; }));

    // No such id needs to exist. The answer must hold fewer cards than the first one, so that a
    // dismissal has a visible effect offline.
    const auto dismissed = resttest::await(api.deleteInsight("anything", true));
    ASSERT_EQ(dismissed.values.size(), 1u);
    EXPECT_LT(dismissed.values[0].insights.size(), cards.size());

    // Two searches with different text and limit must give equal answers.
    const auto first = resttest::await(api.searchTransactions("Migros", "10"));
    const auto other = resttest::await(api.searchTransactions("zzz", "1"));
    ASSERT_EQ(first.values.size(), 1u);
    ASSERT_EQ(other.values.size(), 1u);
    EXPECT_EQ(first.values[0], other.values[0]);
    // Without this, two empty answers would also satisfy the comparison above.
    EXPECT_FALSE(first.values[0].results.empty());

    const auto left = resttest::await(api.getLeftToSpend());
    ASSERT_EQ(left.values.size(), 1u) << (left.error ? left.error->description() : "");
    // The live tests accept an answer without this key, so successful decoding alone would not
    // show that the file contains it.
    EXPECT_TRUE(left.values[0].leftToSpend);
    const auto configuration = resttest::await(api.getContovistaConfiguration());
    ASSERT_EQ(configuration.values.size(), 1u)
        << (configuration.error ? configuration.error->description() : "");
    EXPECT_TRUE(configuration.values[0].settings);
    // Text that is no address and an empty signature still succeed, since the offline check does
    // not examine them.
    EXPECT_EQ(resttest::await(api.validateUrl("not an address", "")).values.size(), 1u);
}

// The same calls without files: those that read one must report an error through the normal
// channel, and the address check, which needs none, must still succeed.
TEST(ContovistaOfflineAnswersTest, AMissingBundleFailsTheCallsButNotTheAddressCheck) {
    // The explicit nullopt takes the place of the bundle; the test above leaves this argument out
    // and gets the files.
    const VeslOfflineMocksContovista api(std::make_shared<resttest::TestServerConfig>("https://bank.example"),
                                         std::nullopt);
    const auto insights = resttest::await(api.getInsights());
    // Fatal because the next line dereferences the error to check its type.
    ASSERT_TRUE(insights.error);
    EXPECT_TRUE(insights.error->is<ContovistaOfflineAnswerMissingError>());
    EXPECT_TRUE(resttest::await(api.getLeftToSpend()).error);
    EXPECT_FALSE(resttest::await(api.validateUrl("https://a.example/", "s")).error);
}

} // namespace
} // namespace hvk
