/*
 * Fixes the exact text that the query helpers read and write. Helpers that take a parameter map
 * hold one value per name and write names in sorted order, while those that take a list of items
 * keep its order and duplicates. Most cases compare the absolute string, so a change in escaping
 * or order shows up at once.
 */
#include "VestrelCore/Networking/URLQueryHelpers.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// In b=2&a=1&b=3 the later b replaces the first, giving b=3. A name without "=" is dropped, but
// "a=" stays with an empty value. Escapes are decoded after splitting, so %26 becomes part of the
// value and does not start a new parameter.
TEST(URLQueryHelpers, ReadsParametersLaterValueWinsBareNamesLeftOut) {
    struct Row {
        const char* url;
        QueryParameters expected;
    };
    const Row rows[] = {
        {"https://b.example/p?b=2&a=1&b=3", {{"a", "1"}, {"b", "3"}}},
        {"https://b.example/p?flag&a=1", {{"a", "1"}}},
        {"https://b.example/p?a=&b=x%20y%26z", {{"a", ""}, {"b", "x y&z"}}},
        {"https://b.example/p", {}},
        {"//securemails?mailboxType=inbox", {{"mailboxType", "inbox"}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(queryParameters(urlFromStaticString(row.url)), row.expected) << row.url;
}

// An added value replaces one of the same name: a=1 with a=9 added gives a=9. The fragment stays
// behind the new query.
TEST(URLQueryHelpers, WritesAndMergesSortedByName) {
    struct Row {
        const char* url;
        QueryParameters added;
        std::string expected;
    };
    const Row rows[] = {
        {"https://b.example/p?b=2&a=1", {{"c", "3"}, {"a", "9"}}, "https://b.example/p?a=9&b=2&c=3"},
        {"https://b.example/p", {{"z", "1"}, {"y", "a b"}}, "https://b.example/p?y=a%20b&z=1"},
        {"https://b.example/p?b=1#top", {{"a", "&="}}, "https://b.example/p?a=%26%3D&b=1#top"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(appendingQueryParameters(urlFromStaticString(row.url), row.added).absoluteString(),
                  row.expected);

    URL url = "https://b.example/p?old=1"_url;
    // Changes the URL in place and drops the old query instead of merging with it.
    setQueryParameters(url, {{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(url.absoluteString(), "https://b.example/p?a=1&b=2");
}

// An item with nullopt is written as a bare name without "=". The previous x=0 is gone, since
// setting replaces the whole query.
TEST(URLQueryHelpers, SettingItemsKeepsOrderDuplicatesAndBareNames) {
    const URL url = settingQueryItems("https://b.example/p?x=0"_url,
                                      {{"b", "2"}, {"a", "1"}, {"b", "3"}, {"flag", std::nullopt}});
    EXPECT_EQ(url.absoluteString(), "https://b.example/p?b=2&a=1&b=3&flag");
}

// Values arrive already escaped, so %20 must not turn into %2520. New items follow the existing
// q=1 unsorted.
TEST(URLQueryHelpers, PercentEncodedItemsAreAppendedAsTheyAre) {
    const std::vector<URLQueryItem> items{{"z", "a%20b"}, {"a", "1"}};
    EXPECT_EQ(appendingPercentEncodedQueryItems("https://b.example/p"_url, items).absoluteString(),
              "https://b.example/p?z=a%20b&a=1");
    EXPECT_EQ(appendingPercentEncodedQueryItems("https://b.example/p?q=1"_url, items).absoluteString(),
              "https://b.example/p?q=1&z=a%20b&a=1");
}

// "/", "?" and "=" may stand in a fragment and stay as they are; a space, "#" and "%" are escaped.
TEST(URLQueryHelpers, FragmentIsSetAndEscaped) {
    struct Row {
        const char* url;
        const char* fragment;
        const char* expected;
    };
    const Row rows[] = {
        {"https://pfm.example/app", "/budget?id=1", "https://pfm.example/app#/budget?id=1"},
        {"https://pfm.example/app#old", "new", "https://pfm.example/app#new"},
        {"https://pfm.example/app?a=1", "a b#c%", "https://pfm.example/app?a=1#a%20b%23c%25"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(settingFragment(urlFromStaticString(row.url), row.fragment).absoluteString(), row.expected);
}

// Escaping works on UTF-8 bytes, so "ä" becomes %C3%A4, and a space becomes %20, not "+".
TEST(URLQueryHelpers, FormQueryIsSortedAndEncoded) {
    EXPECT_EQ(formEncodedQuery({{"b", "x y"}, {"a", "1"}}), "a=1&b=x%20y");
    EXPECT_EQ(formEncodedQuery({{"k", "ä&=#"}}), "k=%C3%A4%26%3D%23");
}

TEST(URLQueryHelpers, RequestHelpersLeaveARequestWithoutURLAlone) {
    URLRequest empty;
    empty.httpMethod = "POST";
    EXPECT_FALSE(addingQueryParameters(empty, {{"a", "1"}}).url);
    EXPECT_FALSE(settingQueryItems(empty, {{"a", "1"}}).url);
    EXPECT_EQ(addingQueryParameters(empty, {{"a", "1"}}).httpMethod, "POST");

    const URLRequest request("https://b.example/p?b=2"_url);
    EXPECT_EQ(addingQueryParameters(request, {{"a", "1"}}).url->absoluteString(),
              "https://b.example/p?a=1&b=2");
    EXPECT_EQ(settingQueryItems(request, {{"c", "3"}}).url->absoluteString(), "https://b.example/p?c=3");
    // The helpers return changed copies; the request passed in keeps its URL.
    EXPECT_EQ(request.url->absoluteString(), "https://b.example/p?b=2");
}

TEST(URLQueryHelpersDeathTest, InvalidLiteralStopsTheProgram) {
    EXPECT_DEATH(urlFromStaticString("ht tp://x"), "invalid URL literal: ht tp://x");
}

} // namespace
} // namespace hvk
