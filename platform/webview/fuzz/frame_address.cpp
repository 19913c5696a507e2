// What a page in a web view's frame sends the app: frame addresses, the forms of its bridge, and
// the pages it is given with the bridge put in. A frame address maps to a page address and back
// to itself; a form decodes to what it encodes; the bridge goes in once and leaves the page as
// it was around it; no text makes the bridge's script end early.
// Input: lines of text.
#include "FrameAddress.h"
#include "FuzzRequire.h"
#include "PageBridge.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what, std::string_view text) {
    hvk::fuzzing::require(condition, "frame_address", what, text);
}

void checkLine(std::string_view line) {
    using namespace hvk::webview_detail;
    if (auto url = urlForFramePath(line)) {
        auto path = framePathFor(*url);
        require(path.has_value(), "a mapped address has a frame path", line);
        auto again = urlForFramePath(*path);
        require(again.has_value(), "a frame path maps back", line);
        require(framePathFor(*again) == path, "the mapping is stable", line);
        (void)isSecureURL(*url);
    }
    auto fields = decodeForm(line);
    require(decodeForm(encodeForm(fields)) == fields, "a form decodes to what it encodes", line);

    auto literal = scriptString(line);
    require(literal.find("</") == std::string::npos && literal.find("<!--") == std::string::npos,
            "no text ends the script", line);

    BridgeSettings settings{.prefix = "/w/t/f/", .pageURL = std::string(line), .handlerNames = {std::string(line)},
                            .canOpenWindowsAutomatically = false, .nonce = "n"};
    const std::string tag = "<script nonce=\"n\">" + bridgeScript(settings) + "</script>";
    auto page = injectBridge(line, settings);
    auto at = page.find(tag);
    require(at != std::string::npos, "the bridge is in the page", line);
    require(page.substr(0, at) + page.substr(at + tag.size()) == line, "the page is kept around the bridge", line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        auto end = text.find('\n');
        checkLine(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
