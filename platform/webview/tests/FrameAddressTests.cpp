/*
 * Checks the pure text functions behind the web view's proxy, with no server or frame running. Web
 * addresses are turned into the paths a frame uses and back again, form fields are decoded and
 * encoded, and pages get the bridge script and a content security policy put on them. Most tests
 * walk a table of inputs and print the failing row. Together they fix which texts may pass from a
 * page into a path, a script or a policy, and in what form.
 */
#include "FrameAddress.h"
#include "PageBridge.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

using namespace webview_detail;

TEST(FrameAddress, PageAddressesRoundTripThroughTheirFramePath) {
    struct Row {
        const char* url;
        const char* path;
    };
    const Row rows[] = {
        {"https://bank.example/a/b?x=1&y=2", "https/bank.example/a/b?x=1&y=2"},
        {"http://127.0.0.1:8080/", "http/127.0.0.1:8080/"},
        {"https://bank.example", "https/bank.example/"},
        {"https://bank.example/%20space", "https/bank.example/%20space"},
        {"https://[::1]:9/v6", "https/[::1]:9/v6"},
    };
    for (const auto& row : rows) {
        auto url = URL::parse(row.url);
        ASSERT_TRUE(url) << row.url;
        auto path = framePathFor(*url);
        ASSERT_TRUE(path) << row.url;
        EXPECT_EQ(*path, row.path);
        auto back = urlForFramePath(*path);
        ASSERT_TRUE(back) << *path;
        EXPECT_EQ(framePathFor(*back), path) << row.url;
    }
    // The fragment stays in the page; the frame path has none.
    EXPECT_EQ(framePathFor(*URL::parse("https://bank.example/a#top")), "https/bank.example/a");
}

TEST(FrameAddress, OnlyWebAddressesWithAPlainAuthorityMapBack) {
    // Schemes other than http and https, an empty host, a space, user info, a port above 65535, an
    // empty port and a malformed IPv6 literal are all turned down. So are "_/nav", which begins
    // with the segment of the proxy's own endpoints, and a scheme with nothing after it.
    for (const char* rest : {"ftp/host/x", "file//etc/passwd", "https//x", "https/ev il/x", "https/user@host/x",
                             "https/host:99999999/x", "https/host:/x", "https/[zz]/x", "_/nav", "", "https"}) {
        EXPECT_FALSE(urlForFramePath(rest)) << rest;
    }
    for (const char* url : {"tel:123", "mailto:a@b.example", "file:///etc/passwd", "about:blank"})
        EXPECT_FALSE(framePathFor(*URL::parse(url))) << url;
}

TEST(FrameAddress, LoopbackAndSecureAddressesAsBrowsersCountThem) {
    struct Row {
        const char* url;
        bool secure;
    };
    const Row rows[] = {
        {"https://bank.example/", true},   {"http://bank.example/", false},   {"http://127.0.0.1:5/", true},
        {"http://127.1.2.3/", true},       {"http://localhost/", true},       {"http://127.0.0.1.evil/", false},
        {"http://128.0.0.1/", false},      {"ftp://127.0.0.1/", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(isSecureURL(*URL::parse(row.url)), row.secure) << row.url;
}

TEST(FrameAddress, FormsDecodeAsBrowsersSendThem) {
    // The doubled ampersand holds an empty pair, "bare" has no equals sign, and "%zz%4" has one
    // escape with bad digits and one cut short; broken escapes stay as they were written.
    auto fields = decodeForm("u=https%3A%2F%2Fa.example%2Fx%3Fq%3D1&kind=link&&empty=&bare&plus=a+b&bad=%zz%4");
    EXPECT_EQ(formValue(fields, "u"), "https://a.example/x?q=1");
    EXPECT_EQ(formValue(fields, "kind"), "link");
    EXPECT_EQ(formValue(fields, "empty"), "");
    EXPECT_EQ(formValue(fields, "bare"), "");
    EXPECT_EQ(formValue(fields, "plus"), "a b");
    EXPECT_EQ(formValue(fields, "bad"), "%zz%4");
    // A missing field gives no value at all, which callers can tell from a field sent empty.
    EXPECT_FALSE(formValue(fields, "missing"));
    EXPECT_EQ(decodeForm(encodeForm({{"name", "a&b=c d/é"}})), (FormFields{{"name", "a&b=c d/é"}}));
}

TEST(PageBridge, TheBridgeRunsFirstInThePageAndKeepsTheDoctypeFirst) {
    BridgeSettings settings{.prefix = "/w/t/f/", .pageURL = std::nullopt, .handlerNames = {}, .nonce = "n1"};
    struct Row {
        const char* html;
        const char* before; // what must stand before the bridge
    };
    // The bridge goes after the head tag, else after the html tag, else after the doctype, else at
    // the very start. A doctype must stay first or browsers fall back to quirks mode. Tag names
    // match in any case but as whole names: "<header>" starts with "<head" and is still passed
    // over.
    const Row rows[] = {
        {"<!DOCTYPE html><html><HEAD><title>x</title></head><body>b</body></html>", "<!DOCTYPE html><html><HEAD>"},
        {"<!doctype html><html lang=en><body>b</body></html>", "<!doctype html><html lang=en>"},
        {"  <!doctype html><p>only text", "  <!doctype html>"},
        {"<p>fragment</p>", ""},
        {"<html><header>not the head</header></html>", "<html>"},
    };
    for (const auto& row : rows) {
        auto out = injectBridge(row.html, settings);
        auto at = out.find("<script nonce=\"n1\">");
        ASSERT_NE(at, std::string::npos) << row.html;
        EXPECT_EQ(out.substr(0, at), row.before) << row.html;
        EXPECT_NE(out.find(std::string(row.html).substr(std::string(row.before).size())), std::string::npos);
    }
}

TEST(PageBridge, TextsFromOutsideCannotLeaveTheScript) {
    BridgeSettings settings{.prefix = "/w/t/f/",
                            .pageURL = "https://x.example/</script><script>alert(1)</script>",
                            .handlerNames = {"a\"b", "</script>"},
                            .nonce = "n"};
    auto script = bridgeScript(settings);
    // An HTML parser ends a script at "</script" even inside a quoted JavaScript string, so
    // quoting alone is not enough and the less-than sign has to be written as an escape.
    EXPECT_EQ(script.find("</script"), std::string::npos);
    EXPECT_EQ(script.find("<!--"), std::string::npos);
    EXPECT_EQ(scriptString("a\"\\\n\u2028<"), "\"a\\\"\\\\\\n\\u2028\\u003c\"");
}

TEST(PageBridge, PageScriptsOffLeaveOnlyTheBridgeToRun) {
    auto off = contentSecurityPolicy(false, "abc");
    EXPECT_NE(off.find("script-src 'nonce-abc'"), std::string::npos);
    // "style-src 'self' " is 17 characters long, so the first 'unsafe-inline' of the policy has to
    // be the one of the styles. Were it missing altogether, the two sides would still differ and
    // the test would fail.
    EXPECT_EQ(off.find("'unsafe-inline'"), off.find("style-src 'self' 'unsafe-inline'") + 17)
        << "inline code is allowed for styles only";
    EXPECT_EQ(off.find("'unsafe-eval'"), std::string::npos);
    EXPECT_EQ(off.find("script-src 'self' 'unsafe-inline'"), std::string::npos);
    auto on = contentSecurityPolicy(true, "abc");
    EXPECT_NE(on.find("script-src 'self' 'unsafe-inline' 'unsafe-eval'"), std::string::npos);
    for (const auto& policy : {off, on}) {
        // Parts of the page come from the proxy only, and forms post only to it.
        EXPECT_NE(policy.find("default-src 'self'"), std::string::npos);
        EXPECT_NE(policy.find("form-action 'self'"), std::string::npos);
        EXPECT_NE(policy.find("object-src 'none'"), std::string::npos);
    }
}

} // namespace
} // namespace hvk
