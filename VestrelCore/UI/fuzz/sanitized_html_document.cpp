// Any text as the HTML string of the plain web view: no crash, and what the page gets is the
// fixed head and a body of text with only b, i, u and links to openable places, every other
// character of the input escaped, so nothing of the input can run, style or fetch.
#include "VestrelCore/UI/HtmlStringWebView.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what, std::string_view html, std::string_view page) {
    if (!condition) {
        std::fprintf(stderr, "sanitized_html_document: %s for \"%.*s\"\n  page: %.*s\n", what,
                     static_cast<int>(html.size()), html.data(), static_cast<int>(page.size()), page.data());
        std::abort();
    }
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    const auto page = hvk::sanitizedHtmlDocument(html);
    if (!page)
        return 0;
    const auto start = page->find("<body>");
    const auto end = page->rfind("</body></html>");
    check(start != std::string::npos && end != std::string::npos && end + 14 == page->size() && start < end,
          "no body", html, *page);
    const std::string_view body = std::string_view(*page).substr(start + 6, end - start - 6);
    check(body.find("</body") == std::string_view::npos, "a second body end", html, *page);
    // Walk the body: every tag is one of the few the page may have, and no other character that
    // markup is made of is left unescaped.
    for (std::size_t at = 0; at < body.size();) {
        const char c = body[at];
        if (c == '"' || c == '\'' || c == '>') {
            check(false, "an unescaped quote or >", html, *page);
        } else if (c != '<') {
            ++at;
            continue;
        }
        std::size_t tagLength = 0;
        for (std::string_view tag : {"<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "</a>"})
            if (startsWith(body, at, tag))
                tagLength = tag.size();
        if (tagLength == 0 && startsWith(body, at, "<a href=\"")) {
            const auto target = body.substr(at + 9);
            const auto close = target.find("\" rel=\"noreferrer\">");
            check(close != std::string_view::npos, "a link with more than its target", html, *page);
            const auto href = target.substr(0, close);
            check(href.find_first_of("<>\"'") == std::string_view::npos, "an unescaped target", html, *page);
            std::string scheme(href.substr(0, 8));
            for (auto& ch : scheme)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            check(scheme.starts_with("http://") || scheme.starts_with("https://") || scheme.starts_with("mailto:") ||
                      scheme.starts_with("tel:"),
                  "a link to no openable place", html, *page);
            tagLength = 9 + close + 19;
        }
        check(tagLength > 0, "a tag that is not b, i, u or a link", html, *page);
        at += tagLength;
    }
    return 0;
}
