// The search record: icon fallbacks, identity, the update key and the JSON form.
#include "VestrelCore/App/SearchModel.h"
#include "json/DecodingError.h"
#include "json/JSONDecoder.h"
#include "json/JSONEncoder.h"
#include "json/JSONValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hvk {
namespace {

using SearchResult = SearchModel::Result;
using SearchContext = SearchModel::Result::Context;

// Meant for literals that parse: the result is dereferenced without a check, so a malformed text
// would be undefined behaviour rather than a test failure.
URL searchRoute(const char* text) {
    return *URL::parse(text);
}

// The base record for the equality test. It sets four of the five parts of the identity and leaves
// the result value absent.
SearchResult plainResult() {
    return SearchResult::make(
        {.title = "Pay", .summary = "bills", .provider = "Payments", .url = searchRoute("//payments")});
}

TEST(SearchModelResult, IconsFallBackToTheMainIcon) {
    struct Case {
        const char* name;
        SearchResult fields;
        std::optional<std::string> tabBar, selected, shortcut;
    };
    // The fields are given raw and go through make() in the loop, which fills the gaps. With only
    // "a" as icon, the three others become "a"; an own icon "b" is kept. Without a main icon there
    // is nothing to fall back to: the selected icon stays empty even though the tab bar has "t".
    const Case cases[] = {
        {"only icon", {.icon = "a", .url = searchRoute("//x")}, "a", "a", "a"},
        {"no icon at all", {.url = searchRoute("//x")}, std::nullopt, std::nullopt, std::nullopt},
        {"own selected icon", {.icon = "a", .selectedIcon = "b", .url = searchRoute("//x")}, "a", "b", "a"},
        {"own icons without main",
         {.tabBarIcon = "t", .shortcutIcon = "s", .url = searchRoute("//x")},
         "t",
         std::nullopt,
         "s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = SearchResult::make(c.fields);
        EXPECT_EQ(made.tabBarIcon, c.tabBar);
        EXPECT_EQ(made.selectedIcon, c.selected);
        EXPECT_EQ(made.shortcutIcon, c.shortcut);
        // The fallback works in one direction: the main icon is never filled from the others.
        EXPECT_EQ(made.icon, c.fields.icon);
    }
}

TEST(SearchModelResult, MadeResultsAlwaysCarryDismissible) {
    // Absent becomes false in make(), while true is kept.
    EXPECT_EQ(SearchResult::make({.url = searchRoute("//x")}).dismissible, false);
    EXPECT_EQ(SearchResult::make({.url = searchRoute("//x"), .dismissible = true}).dismissible, true);
    auto read = JSONDecoder::shared().decode<SearchResult>(
        R"({"title":"t","summary":"","confidence":0,"provider":"p","url":"//x","keywords":"","contexts":[]})");
    // Decoding does not go through make(), so a missing member stays absent. On an optional this
    // check means "holds no value"; one holding false would fail it.
    EXPECT_FALSE(read.dismissible);
}

TEST(SearchModelResult, OnlyTheIdentityCountsForEqualityAndHash) {
    // Each entry changes one field outside the identity. A new field that should not tell two
    // results apart belongs in this list.
    const std::function<void(SearchResult&)> changes[] = {
        [](SearchResult& r) { r.icon = "other"; },
        [](SearchResult& r) { r.tabBarIcon = "t"; },
        [](SearchResult& r) { r.iconBaseUrl = URL::parse("https://cdn.example/icons/"); },
        [](SearchResult& r) { r.value = "budget"; },
        [](SearchResult& r) { r.confidence = 0.9f; },
        [](SearchResult& r) { r.numUpdates = 4; },
        [](SearchResult& r) { r.type = SearchResult::ResultType::list; },
        [](SearchResult& r) { r.keywords = "zahlen"; },
        [](SearchResult& r) { r.dismissible = true; },
        [](SearchResult& r) { r.contexts = {SearchContext::tab()}; },
    };
    const auto base = plainResult();
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        // Starts from a new copy each time, so a failure points to the one change named by the
        // traced index.
        auto other = base;
        changes[i](other);
        EXPECT_EQ(base, other);
        // Equal results must hash alike, or unordered containers would keep both as different
        // keys.
        EXPECT_EQ(std::hash<SearchResult>{}(base), std::hash<SearchResult>{}(other));
    }
    // The counterpart: the url is part of the identity, so a changed path makes another result.
    auto moved = base;
    moved.url = searchRoute("//payments/pending");
    EXPECT_NE(base, moved);
}

TEST(SearchModelResult, IdentityHasNoSeparators) {
    // The parts are joined directly: "ab" + "c" and "a" + "bc" both give "abcp//x", so these count
    // as the same result although title and summary differ.
    auto left =
        SearchResult::make({.title = "ab", .summary = "c", .provider = "p", .url = searchRoute("//x")});
    auto right =
        SearchResult::make({.title = "a", .summary = "bc", .provider = "p", .url = searchRoute("//x")});
    EXPECT_EQ(left, right);
    // An absent result value adds as little as an empty one, so both ids are "ap//x".
    auto absent = SearchResult::make({.title = "a", .provider = "p", .url = searchRoute("//x")});
    auto empty =
        SearchResult::make({.title = "a", .resultValue = "", .provider = "p", .url = searchRoute("//x")});
    EXPECT_EQ(absent.id(), empty.id());
    // Fixes the order of the parts: title, summary, result value, provider, url. The space comes
    // from the value "1 2" itself.
    EXPECT_EQ(
        SearchResult::make(
            {.title = "T", .summary = "S", .resultValue = "1 2", .provider = "P", .url = searchRoute("//u")})
            .id(),
        "TS1 2P//u");
}

TEST(SearchModelResult, UpdateKeyLeavesOutTheTitle) {
    auto todo = SearchResult::make({.title = "3 bills",
                                    .summary = "open",
                                    .icon = "bill",
                                    .resultValue = "0 1",
                                    .provider = "EBill",
                                    .url = searchRoute("//ebill")});
    // The title is part of the id but not of this key, so going from "3 bills" to "4 bills" gives
    // a different id with the same update key.
    auto recount = todo;
    recount.title = "4 bills";
    EXPECT_EQ(todo.updateKey(), recount.updateKey());
    // Reads as "open", three times "bill", "0 1", "EBill" and "//ebill". After make() all four
    // icon fields hold "bill", so one of them is not in the key.
    EXPECT_EQ(todo.updateKey(), "openbillbillbill0 1EBill//ebill");
    auto otherSummary = todo;
    otherSummary.summary = "due";
    auto otherUrl = todo;
    otherUrl.url = searchRoute("//ebill/list");
    EXPECT_NE(todo.updateKey(), otherSummary.updateKey());
    EXPECT_NE(todo.updateKey(), otherUrl.updateKey());
}

TEST(SearchModelResultType, RawValues) {
    // Names must match exactly: neither the singular "document" nor the capital in "Action" finds
    // a type.
    EXPECT_EQ(SearchResult::resultType("documents"), SearchResult::ResultType::documents);
    EXPECT_EQ(SearchResult::resultType("document"), std::nullopt);
    EXPECT_EQ(SearchResult::resultType("Action"), std::nullopt);
    // Stops the test on a wrong size, so front() and back() are not called on an empty list. A new
    // type has to change this count.
    ASSERT_EQ(SearchResult::allResultTypes.size(), 7u);
    EXPECT_EQ(SearchResult::allResultTypes.front(), SearchResult::ResultType::action);
    EXPECT_EQ(SearchResult::allResultTypes.back(), SearchResult::ResultType::documents);
    for (auto type : SearchResult::allResultTypes)
        EXPECT_EQ(SearchResult::resultType(SearchResult::rawValue(type)), type);
}

// Reads the text back as a generic value, so a test can look at the members that were written
// without going through SearchResult's own decoding.
JSONValue parsedJSON(const std::string& text) {
    return JSONDecoder::shared().decode<JSONValue>(text);
}

TEST(SearchModelJSON, AbsentValuesAreLeftOut) {
    // Built without make(), which would fill in dismissible and add it to the output.
    SearchResult bare{.title = "t", .url = searchRoute("//accounts")};
    auto written = parsedJSON(JSONEncoder::shared().encode(bare));
    auto* object = written.objectValue();
    // The loop below dereferences this pointer, so a value that is not an object has to end the
    // test here.
    ASSERT_NE(object, nullptr);
    std::vector<std::string> names;
    for (const auto& [name, value] : *object)
        names.push_back(name);
    // Sorting takes the order of members out of the comparison. Five of the seven names were not
    // set above: fields that are not optional are written with their defaults, while empty
    // optionals are dropped.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"confidence", "contexts", "keywords", "provider", "summary",
                                               "title", "url"}));
    // An empty list is still written as [], and the url goes out as a plain string with its
    // slashes unescaped.
    EXPECT_NE(JSONEncoder::shared().encode(bare).find("\"contexts\":[]"), std::string::npos);
    EXPECT_NE(JSONEncoder::shared().encode(bare).find("\"url\":\"//accounts\""), std::string::npos);
}

TEST(SearchModelJSON, ARoundTripKeepsEveryField) {
    // The tab bar and shortcut icons are not given, so make() sets them to "pie" and the trip has
    // to keep the filled values. The confidence 0.5 is exact in binary, which lets it be compared
    // with plain equality below.
    auto full = SearchResult::make(
        {.title = "Budget",
         .summary = "Monthly",
         .icon = "pie",
         .selectedIcon = "pie.fill",
         .iconBaseUrl = URL::parse("https://cdn.example/i/"),
         .resultValue = "12",
         .value = "budget",
         .confidence = 0.5f,
         .provider = "Contovista",
         .url = searchRoute("//contovista/budget"),
         .numUpdates = 3,
         .type = SearchResult::ResultType::overview,
         .keywords = "budget plan",
         .dismissible = true,
         .contexts = {SearchContext::tab(),
                      SearchContext::globalMenu(SearchResult::GlobalMenuContext::drillDown),
                      SearchContext::contovista()}});
    auto back = JSONDecoder::shared().decode<SearchResult>(JSONEncoder::shared().encode(full));
    // Covers title, summary, result value, provider and url in one string. The rest is compared
    // field by field, because == on two results would not notice a lost icon or context.
    EXPECT_EQ(back.id(), full.id());
    EXPECT_EQ(back.icon, full.icon);
    EXPECT_EQ(back.tabBarIcon, full.tabBarIcon);
    EXPECT_EQ(back.selectedIcon, full.selectedIcon);
    EXPECT_EQ(back.shortcutIcon, full.shortcutIcon);
    EXPECT_EQ(back.iconBaseUrl, full.iconBaseUrl);
    EXPECT_EQ(back.value, full.value);
    EXPECT_EQ(back.confidence, full.confidence);
    EXPECT_EQ(back.numUpdates, full.numUpdates);
    EXPECT_EQ(back.type, full.type);
    EXPECT_EQ(back.keywords, full.keywords);
    EXPECT_EQ(back.dismissible, full.dismissible);
    EXPECT_EQ(back.contexts, full.contexts);
}

TEST(SearchModelJSON, ReadingKeepsIconsAsRead) {
    auto read = JSONDecoder::shared().decode<SearchResult>(
        R"({"title":"t","summary":"s","icon":"a","confidence":1,"provider":"p","url":"//x","keywords":"k",)"
        R"("contexts":[],"numUpdates":null,"extra":5})");
    // The record has the icon "a", yet the others stay empty: the fallback belongs to make(), not
    // to reading. A null numUpdates reads as absent, and the unknown member "extra" is ignored.
    EXPECT_EQ(read.icon, "a");
    EXPECT_EQ(read.tabBarIcon, std::nullopt);
    EXPECT_EQ(read.selectedIcon, std::nullopt);
    EXPECT_EQ(read.numUpdates, std::nullopt);
}

TEST(SearchModelJSON, ContextsHaveOneMemberObjects) {
    struct Case {
        SearchContext context;
        const char* json;
    };
    // A context is an object with one member named after its case. Cases without a value hold an
    // empty object, and the menu place is wrapped the same way once more under "subContext".
    const Case cases[] = {
        {SearchContext::shortcut(), R"({"shortcut":{}})"},
        {SearchContext::tab(), R"({"tab":{}})"},
        {SearchContext::todoItem(), R"({"todoItem":{}})"},
        {SearchContext::contovista(), R"({"contovista":{}})"},
        {SearchContext::globalMenu(SearchResult::GlobalMenuContext::item),
         R"({"globalMenu":{"subContext":{"item":{}}}})"},
        {SearchContext::globalMenu(SearchResult::GlobalMenuContext::drillDown),
         R"({"globalMenu":{"subContext":{"drillDown":{}}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JSONEncoder::shared().encode(c.context), c.json);
        EXPECT_EQ(JSONDecoder::shared().decode<SearchContext>(c.json), c.context);
    }
    // Unknown members do not count towards the one allowed, so "x" does no harm here, whereas two
    // known cases together are refused. What is inside a case without a value is not looked at.
    EXPECT_EQ(JSONDecoder::shared().decode<SearchContext>(R"({"tab":{},"x":1})"), SearchContext::tab());
    EXPECT_EQ(JSONDecoder::shared().decode<SearchContext>(R"({"tab":{"ignored":true}})"),
              SearchContext::tab());
}

// Hands the error back so that its kind and text can be checked. Another exception type is not
// caught here and passes on to the test. If nothing is thrown, the failure is recorded without
// stopping, and the substitute error lets the caller go on.
DecodingError decodingFailure(const std::function<void()>& read) {
    try {
        read();
    } catch (const DecodingError& error) {
        return error;
    }
    ADD_FAILURE() << "reading succeeded";
    return DecodingError(DecodingError::Kind::dataCorrupted, "", "", "");
}

TEST(SearchModelJSON, BadDocumentsFailAsAWhole) {
    using Kind = DecodingError::Kind;
    // Holds the required members except title and url, without braces or outer commas, so a row
    // adds those two itself and can spoil either.
    const std::string valid = R"("summary":"s","confidence":1,"provider":"p","keywords":"k","contexts":[])";
    struct Case {
        const char* name;
        std::string json;
        Kind kind;
        // Empty means that the text is not compared for this row, only the kind.
        std::string description;
    };
    // The kinds separate the causes: a missing member is keyNotFound, null where a value is
    // required is valueNotFound, a wrong JSON type is typeMismatch, and a string that is no valid
    // url or type is dataCorrupted. A context with no known case or with two is a typeMismatch
    // too, told apart by its description.
    const Case cases[] = {
        {"title missing", "{" + valid + R"(,"url":"//x"})", Kind::keyNotFound, ""},
        {"title null", R"({"title":null,)" + valid + R"(,"url":"//x"})", Kind::valueNotFound, ""},
        {"title a number", R"({"title":4,)" + valid + R"(,"url":"//x"})", Kind::typeMismatch, ""},
        {"type in capitals", R"({"title":"t",)" + valid + R"(,"url":"//x","type":"Action"})",
         Kind::dataCorrupted, ""},
        {"url not a URL", R"({"title":"t",)" + valid + R"(,"url":"a b"})", Kind::dataCorrupted, ""},
        {"icon base not a URL", R"({"title":"t",)" + valid + R"(,"url":"//x","iconBaseUrl":"a b"})",
         Kind::dataCorrupted, ""},
        {"two contexts in one",
         R"({"title":"t","summary":"s","confidence":1,"provider":"p","keywords":"k",)"
         R"("url":"//x","contexts":[{"tab":{},"shortcut":{}}]})",
         Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {"empty context",
         R"({"title":"t","summary":"s","confidence":1,"provider":"p","keywords":"k",)"
         R"("url":"//x","contexts":[{}]})",
         Kind::typeMismatch, "Invalid number of keys found, expected one."},
        {"case not an object",
         R"({"title":"t","summary":"s","confidence":1,"provider":"p","keywords":"k",)"
         R"("url":"//x","contexts":[{"tab":true}]})",
         Kind::typeMismatch, ""},
        {"two menu places",
         R"({"title":"t","summary":"s","confidence":1,"provider":"p","keywords":"k",)"
         R"("url":"//x","contexts":[{"globalMenu":{"subContext":{"item":{},"drillDown":{}}}}]})",
         Kind::typeMismatch, "Invalid number of keys found, expected one."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reads the whole record even for a broken context, so one bad entry in the list has to
        // fail the document rather than be skipped.
        auto error = decodingFailure([&] { (void)JSONDecoder::shared().decode<SearchResult>(c.json); });
        EXPECT_EQ(error.kind(), c.kind) << error.what();
        if (!c.description.empty()) {
            EXPECT_EQ(error.debugDescription(), c.description);
        }
    }
}

} // namespace
} // namespace hvk
