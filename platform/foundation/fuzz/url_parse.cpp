// URL text from outside (links in answers and texts, redirects, the page): parsing, the pieces,
// query items and resolution against a base. A parsed URL parses again to itself, its pieces
// assemble again, and query items written and read back are the same items.
// Input: "<url>" or "<base>\n<relative reference>".
#include "FuzzRequire.h"
#include "foundation/URL.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Binds the target name "url_parse", so the checks below pass only their message and the text
// concerned.
void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "url_parse", what, text);
}

// Checks one URL, however it was made. The accessors' results are dropped on purpose: the calls
// run only so that a crash inside them shows up.
void inspect(const hvk::URL& url) {
    const std::string& text = url.absoluteString();
    const auto again = hvk::URL::parse(text);
    require(again && *again == url, "the URL's own text does not parse to it", text);
    (void)url.scheme();
    (void)url.user();
    (void)url.host();
    (void)url.port();
    (void)url.path();
    (void)url.query();
    (void)url.fragment();
    (void)url.isFileURL();
    (void)url.hasDirectoryPath();
    (void)url.lastPathComponent();
    (void)url.pathExtension();
    (void)url.pathComponents();
    (void)url.deletingLastPathComponent();

    hvk::URLComponents components(url);
    const auto assembled = components.string();
    require(assembled.has_value(), "the pieces of a URL do not assemble", text);
    require(hvk::URL::parse(*assembled).has_value(), "the assembled pieces do not parse", text);
    (void)components.host();
    (void)components.path();

    // A URL without query items skips this step. The rewrite starts from a fresh copy of the URL's
    // pieces, so only the query is set anew.
    if (const auto items = components.queryItems()) {
        hvk::URLComponents rewritten(url);
        rewritten.setQueryItems(items);
        require(rewritten.queryItems() == items, "query items written and read back differ", text);
        const auto rewrittenText = rewritten.string();
        require(rewrittenText && hvk::URL::parse(*rewrittenText), "rewritten query items do not parse", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string_view first = input.substr(0, newline);

    (void)hvk::removingPercentEncoding(first);
    const auto url = hvk::URL::parse(first);
    if (url)
        inspect(*url);
    // Runs even when `URL::parse` refused the text. Here `string()` may give none, while `inspect`
    // demands a text for the pieces of a parsed URL.
    if (const auto components = hvk::URLComponents::parse(first)) {
        if (const auto text = components->string())
            require(hvk::URL::parse(*text).has_value(), "the pieces of a parsed text do not parse", first);
    }
    if (newline == std::string_view::npos || !url)
        return 0;

    // A newline at the very end leaves `second` empty; the start then equals the size, which
    // `substr` accepts.
    const std::string_view second = input.substr(newline + 1);
    if (const auto resolved = hvk::URL::parse(second, *url))
        inspect(*resolved);
    inspect(url->appendingPathComponent(second));
    inspect(url->appendingPathExtension(second));
    // The same raw bytes serve as name and value, so separators such as '&' and '=' reach both
    // sides; "flag" covers an item with no value.
    inspect(url->appendingQueryItems({{std::string(second), std::string(second)}, {"flag", std::nullopt}}));
    return 0;
}
