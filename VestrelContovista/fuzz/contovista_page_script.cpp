// The page script made from a route that may come from outside (a push message's deep link, a
// page's own deep link): whatever the route, the script is one call of `nativeApi.navigate` whose
// quoted texts cannot end early (every quote inside is escaped, no line break is left), and only
// a "finance-manager" route has one.
#include "VestrelContovista/ContovistaModule.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void contovistaScriptRequire(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "contovista_page_script: %s\n", what);
    std::abort();
}

/// Walks the script and checks that every quote outside a text opens one that closes.
void contovistaCheckScript(const std::string& script) {
    constexpr std::string_view head = "nativeApi.navigate({page: '";
    contovistaScriptRequire(script.starts_with(head), "the script is no navigate call");
    contovistaScriptRequire(script.ends_with("});"), "the script does not end the call");
    bool inText = false;
    std::size_t texts = 0;
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char ch = script[i];
        contovistaScriptRequire(ch != '\n' && ch != '\r', "a line break is left in the script");
        if (inText && ch == '\\') {
            ++i;
            continue;
        }
        if (ch == '\'') {
            inText = !inText;
            texts += inText ? 1 : 0;
        } else if (!inText) {
            contovistaScriptRequire(ch != '(' || i == head.size() - 9, "a call outside the texts");
        }
    }
    contovistaScriptRequire(!inText, "a text is left open");
    contovistaScriptRequire(texts >= 1, "the page text is missing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto url = hvk::URL::parse(text);
    if (!url)
        return 0;
    const auto script = hvk::ContovistaModule::navigateScript(*url);
    contovistaScriptRequire(script.has_value() ==
                                (url->host() == std::optional<std::string>("finance-manager")),
                            "a script for another host, or none for the finance manager");
    if (script)
        contovistaCheckScript(*script);
    return 0;
}
