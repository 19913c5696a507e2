/*
 * Checks URL parsing, path editing, resolution against a base, and the components type used to
 * build URLs and their query items. A URL keeps its percent-encoded text, and equality follows
 * that text, while path and query item getters give decoded values. Parsing and building return
 * optionals that are empty for invalid input. Most tests are tables of a text and the expected
 * parts or result, and several read the result back to show that it is still valid.
 */
#include "foundation/URL.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace hvk;

namespace {

using Opt = std::optional<std::string>;

struct ParseCase {
    const char* text;
    Opt scheme;
    Opt host;
    std::optional<int> port;
    const char* path;
    Opt query;
    Opt fragment;
};

// The path comes back decoded, so %20 is a space and %25 a percent sign. The host is given without
// the brackets of an IPv6 address and without the user name before it.
TEST(URLTest, ParsesReferencesIntoParts) {
    const ParseCase cases[] = {
        {"//accounts/data?x=1", {}, "accounts", {}, "/data", "x=1", {}},
        {"https://api.example.com:8443/v1/a%20b/?q=1#top", "https", "api.example.com", 8443, "/v1/a b", "q=1",
         "top"},
        {"http://[::1]:8080/x", "http", "::1", 8080, "/x", {}, {}},
        {"https://user@h.example/", "https", "h.example", {}, "/", {}, {}},
        {"http://h.example?", "http", "h.example", {}, "", "", {}},
        {"file:///tmp/a%25b.txt", "file", "", {}, "/tmp/a%b.txt", {}, {}},
        {"mailto:someone@example.com", "mailto", {}, {}, "someone@example.com", {}, {}},
        {"relative/path?k", {}, {}, {}, "relative/path", "k", {}},
        {"hvk://open/payment?id=7", "hvk", "open", {}, "/payment", "id=7", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = URL::parse(c.text);
        ASSERT_TRUE(url);
        // Parsing must not normalize anything: the escapes and the empty query survive in the text
        // exactly as written.
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->port(), c.port);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->query(), c.query);
        EXPECT_EQ(url->fragment(), c.fragment);
    }
}

// Refused are the empty text, raw spaces, line breaks and non-ASCII letters, broken or cut-off
// escapes, an unclosed bracket and a second port.
TEST(URLTest, RejectsTextThatIsNoReference) {
    for (const char* text : {"", "ht tp://x", "http://[::1", "%zz", "http://h/%2", "http://h/a b",
                             "http://h/ü", "http://h/\n", "http://h:80:80/", "[x]"}) {
        EXPECT_FALSE(URL::parse(text)) << text;
    }
}

// The root slash counts as the first component, and a trailing slash adds none. The path is split
// before it is decoded, so a%2Fb stays one component that contains a slash. A leading dot starts a
// name, not an extension.
TEST(URLTest, PathComponentsAndExtension) {
    struct Case {
        const char* text;
        std::vector<std::string> components;
        const char* last;
        const char* extension;
    };
    const Case cases[] = {
        {"https://h/a/b/report.pdf", {"/", "a", "b", "report.pdf"}, "report.pdf", "pdf"},
        {"https://h/a/archive.tar.gz/", {"/", "a", "archive.tar.gz"}, "archive.tar.gz", "gz"},
        {"https://h/", {"/"}, "/", ""},
        {"https://h", {}, "", ""},
        {"file:///home/u/.profile", {"/", "home", "u", ".profile"}, ".profile", ""},
        {"https://h/a%2Fb", {"/", "a/b"}, "a/b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = URL::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->pathComponents(), c.components);
        EXPECT_EQ(url->lastPathComponent(), c.last);
        EXPECT_EQ(url->pathExtension(), c.extension);
    }
}

// Exactly one slash joins the two parts, whichever side brings it. Slashes inside the component
// stay separators, but ?, # and % are encoded so that they cannot start a query, a fragment or an
// escape. An existing query and fragment stay behind the longer path.
TEST(URLTest, AppendingPathComponentEncodesAndKeepsSlashes) {
    struct Case {
        const char* base;
        const char* component;
        bool directory;
        const char* expected;
    };
    const Case cases[] = {
        {"https://h/api", "accounts", false, "https://h/api/accounts"},
        {"https://h/api/", "accounts", false, "https://h/api/accounts"},
        {"https://h/api/", "/accounts", false, "https://h/api/accounts"},
        {"https://h", "accounts", false, "https://h/accounts"},
        {"https://h/api", "a/b", false, "https://h/api/a/b"},
        {"https://h/api", "a b?#%", false, "https://h/api/a%20b%3F%23%25"},
        {"https://h/api", "ü", false, "https://h/api/%C3%BC"},
        {"https://h/api?x=1#f", "id", false, "https://h/api/id?x=1#f"},
        {"https://h/api", "dir", true, "https://h/api/dir/"},
        {"//accounts", "data", false, "//accounts/data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base + std::string(" + ") + c.component);
        const auto url = URL::parse(c.base);
        ASSERT_TRUE(url);
        const URL appended = url->appendingPathComponent(c.component, c.directory);
        EXPECT_EQ(appended.absoluteString(), c.expected);
        // The encoded result must itself be a text that parses.
        EXPECT_TRUE(URL::parse(appended.absoluteString()));
    }
    // A slash in the appended text makes two components, so the last one is b. An encoded space is
    // decoded again on reading.
    EXPECT_EQ(URL::parse("https://h/api")->appendingPathComponent("a/b").lastPathComponent(), "b");
    EXPECT_EQ(URL::parse("https://h/api")->appendingPathComponent("a b").lastPathComponent(), "a b");
}

TEST(URLTest, DeletingAndExtending) {
    EXPECT_EQ(URL::parse("https://h/a/b")->deletingLastPathComponent().absoluteString(), "https://h/a/");
    // Only the path shrinks: the query stays, and the trailing slash does not count as a component
    // of its own. Deleting from the root leaves the root.
    EXPECT_EQ(URL::parse("https://h/a/b/?q")->deletingLastPathComponent().absoluteString(), "https://h/a/?q");
    EXPECT_EQ(URL::parse("https://h/")->deletingLastPathComponent().absoluteString(), "https://h/");
    EXPECT_EQ(URL::parse("file:///tmp/x")->appendingPathExtension("json").absoluteString(),
              "file:///tmp/x.json");
}

// A relative path replaces what follows the last slash of the base path, so details lands in
// /api/v1/. Two dots climb from there to /api/. A query alone keeps the base path, and a fragment
// alone keeps the base query as well.
TEST(URLTest, ResolvesAgainstABase) {
    const auto base = URL::parse("https://bank.example/api/v1/accounts?x=1");
    ASSERT_TRUE(base);
    const std::pair<const char*, const char*> cases[] = {
        {"details", "https://bank.example/api/v1/details"},
        {"./a/b", "https://bank.example/api/v1/a/b"},
        {"../v2/x", "https://bank.example/api/v2/x"},
        {"/root", "https://bank.example/root"},
        {"//other.example/p", "https://other.example/p"},
        {"?y=2", "https://bank.example/api/v1/accounts?y=2"},
        {"#frag", "https://bank.example/api/v1/accounts?x=1#frag"},
        {"http://else.example/", "http://else.example/"},
    };
    for (const auto& [relative, expected] : cases) {
        const auto resolved = URL::parse(relative, *base);
        ASSERT_TRUE(resolved) << relative;
        EXPECT_EQ(resolved->absoluteString(), expected) << relative;
    }
    EXPECT_FALSE(URL::parse("a b", *base));
    // A base without a scheme cannot give an absolute result, so resolving against it fails.
    EXPECT_FALSE(URL::parse("x", *URL::parse("relative/base")));

    // Dot segments that leave a path starting with "//" under a base without an authority: the
    // text must not read back with "U" as its host.
    const auto opaque = URL::parse("/..//U:+96#", *URL::parse("s:"));
    ASSERT_TRUE(opaque);
    // Removing the dots leaves the path //U:+96, and the /. in front of it keeps the two slashes
    // from opening an authority.
    EXPECT_EQ(opaque->absoluteString(), "s:/.//U:+96#");
    EXPECT_FALSE(opaque->host());
    const auto again = URL::parse(opaque->absoluteString());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *opaque);
}

TEST(URLTest, FileURLs) {
    // Takes a plain file path, so the space and the # are data and get encoded. Reading the path
    // gives the original back.
    const URL file = URL::fileURL("/tmp/my file#1.txt");
    EXPECT_EQ(file.absoluteString(), "file:///tmp/my%20file%231.txt");
    EXPECT_TRUE(file.isFileURL());
    EXPECT_EQ(file.path(), "/tmp/my file#1.txt");
    EXPECT_EQ(URL::fileURL("/tmp/dir", true).absoluteString(), "file:///tmp/dir/");
    EXPECT_FALSE(URL::parse("https://h/")->isFileURL());
    // A relative path is made absolute first, as a file URL needs a path from the root.
    EXPECT_TRUE(URL::fileURL("relative.txt").path().starts_with("/"));
}

TEST(URLTest, EqualityAndHashFollowTheText) {
    // The two equal texts collapse into one entry. The trailing slash makes the third a different
    // URL, which leaves two.
    std::unordered_set<URL> set{*URL::parse("https://h/a"), *URL::parse("https://h/a"),
                                *URL::parse("https://h/a/")};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(*URL::parse("https://h/a"), URL::parse("https://h")->appendingPathComponent("a"));
}

TEST(URLComponentsTest, QueryItemsDecode) {
    // Items are split at & and at the first = before decoding, so %26 becomes part of a value and
    // 1=2 stays whole. A name without = has no value, while c= has an empty one. A plus sign stays
    // a plus and does not become a space.
    const auto components = URLComponents::parse("https://h/p?a=1&b=x%20y%26z&flag&c=&d=%C3%A4+b&e=1=2");
    ASSERT_TRUE(components);
    const std::vector<URLQueryItem> expected = {{"a", "1"}, {"b", "x y&z"}, {"flag", std::nullopt},
                                                {"c", ""},  {"d", "ä+b"},   {"e", "1=2"}};
    EXPECT_EQ(components->queryItems(), expected);
    // Without a question mark there is no list at all. With one and nothing after it the list
    // exists but is empty.
    EXPECT_FALSE(URLComponents::parse("https://h/p")->queryItems());
    EXPECT_EQ(URLComponents::parse("https://h/p?")->queryItems(), std::vector<URLQueryItem>{});
}

// Characters that would split the query, such as &, = and #, are encoded inside names and values,
// as is the percent sign. Others that a query allows, including + and /, are left alone.
TEST(URLComponentsTest, QueryItemsEncodeLikeThePlatform) {
    struct Case {
        std::vector<URLQueryItem> items;
        const char* query;
    };
    const Case cases[] = {
        {{{"q", "a b"}}, "q=a%20b"},
        {{{"sum", "1+1"}}, "sum=1+1"},
        {{{"k", "a&b=c#d"}}, "k=a%26b%3Dc%23d"},
        {{{"path", "/x?y:z@w!$'()*,;"}}, "path=/x?y:z@w!$'()*,;"},
        {{{"ü", "€"}}, "%C3%BC=%E2%82%AC"},
        {{{"a", std::nullopt}, {"b", ""}}, "a&b="},
        {{{"100%", "%"}}, "100%25=%25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        URLComponents components = *URLComponents::parse("https://h/p");
        components.setQueryItems(c.items);
        EXPECT_EQ(components.percentEncodedQuery, c.query);
        const auto url = components.url();
        ASSERT_TRUE(url);
        // Reading back must also keep the difference between no value and an empty one, as in
        // a&b=.
        EXPECT_EQ(URLComponents(*url).queryItems(), c.items); // round trip
    }
}

// The setters take plain text and encode it, while the percent-encoded fields are assigned as they
// are and checked only when the URL is built.
TEST(URLComponentsTest, BuildsUrls) {
    URLComponents components;
    components.scheme = "https";
    components.setHost("bank.example");
    components.port = 444;
    components.setPath("/a b/c");
    components.setQueryItems(std::vector<URLQueryItem>{{"x", "1"}});
    EXPECT_EQ(components.string(), "https://bank.example:444/a%20b/c?x=1");
    components.setHost("::1");
    // The address is set and read without brackets, although the colons in it would otherwise be
    // taken for a port.
    EXPECT_EQ(components.url()->host(), "::1");
    components.percentEncodedPath = "relative"; // not allowed after an authority
    EXPECT_FALSE(components.url());
    // Makes the path valid again, so that the next failure comes from the broken escape in the
    // query alone.
    components.percentEncodedPath = "/ok";
    components.percentEncodedQuery = "bad%zz";
    EXPECT_FALSE(components.url());
}

// New items go after the existing ones and before the fragment. An item without a value is added
// as a bare name.
TEST(URLTest, AppendingQueryItemsKeepsExistingOnes) {
    const URL url = URL::parse("https://h/p?a=1#f")->appendingQueryItems({{"b", "x y"}, {"c", std::nullopt}});
    EXPECT_EQ(url.absoluteString(), "https://h/p?a=1&b=x%20y&c#f");
}

// Hex digits may be in lower case. A single bad or cut-off escape makes the whole result empty
// instead of passing through as text.
TEST(PercentEncodingTest, Decoding) {
    EXPECT_EQ(removingPercentEncoding("a%20b%2f"), "a b/");
    EXPECT_FALSE(removingPercentEncoding("a%2"));
    EXPECT_FALSE(removingPercentEncoding("%"));
    EXPECT_FALSE(removingPercentEncoding("%g1"));
}

} // namespace
