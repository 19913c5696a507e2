// The page's WebSocket messages, one per line, handled in order by the event dispatcher over a
// screen with a field of each kind, a toggle, a picker, a button and a refreshable list. No
// message may crash it, and everything it sends back to the page (replies, refusals, renders
// and patches) is a JSON object with a type. "#0" ... "#9" in a message stand for the ids of
// the screen's elements, so the fuzzer reaches the handlers without guessing ids.
#include "PageMessages.h"
#include "ui/EventDispatcher.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void requireMessage(std::string_view text) {
    (void)hvk::page_messages::require(text, "shell_page_message");
}

struct Screen {
    hvk::AnyView body(hvk::ViewContext& cx) const {
        using namespace hvk;
        auto& name = cx.state<std::string>("");
        auto& secret = cx.state<std::string>("");
        auto& on = cx.state<bool>(false);
        auto& choice = cx.state<std::string>("a");
        auto& focused = cx.state<bool>(false);
        auto& taps = cx.state<int>(0);
        std::vector<AnyView> rows;
        for (int i = 0; i < 3 + taps.get() % 3; ++i)
            rows.push_back(Text("Row " + std::to_string(i)).accessibilityIdentifier("row" + std::to_string(i)));
        return VStack({
            TextField("Name", name.binding()).focused(focused.binding()).onSubmit([&taps] { taps.set(taps.get() + 1); })
                .accessibilityIdentifier("name"),
            SecureField("Secret", secret.binding()).accessibilityIdentifier("secret"),
            Toggle("On", on.binding()).accessibilityIdentifier("toggle"),
            Picker<std::string>("Choice", choice.binding(), {{"a", "A"}, {"b", "B"}}).accessibilityIdentifier("picker"),
            Button("Tap", [&taps] { taps.set(taps.get() + 1); }).accessibilityIdentifier("button"),
            ScrollView({List(std::move(rows))}).refreshable([&taps] { taps.set(0); }).accessibilityIdentifier("list"),
            If(on.get(), Text(name.get()).accessibilityIdentifier("echo")),
        });
    }
};

std::string withIds(std::string_view line, const std::vector<std::string>& ids) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(line[i + 1] - '0');
            out += index < ids.size() ? ids[index] : "gone";
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    hvk::TestHost host{hvk::AnyView(Screen{})};
    hvk::EventDispatcher dispatcher(host.viewHost());
    std::vector<std::string> ids;
    for (const char* identifier : {"name", "secret", "toggle", "picker", "button", "list", "row0", "row1"})
        ids.push_back(host.find(hvk::byIdentifier(identifier)).id());
    requireMessage(dispatcher.renderMessage());

    std::size_t start = 0;
    while (start < input.size()) {
        const auto end = std::min(input.find('\n', start), input.size());
        const std::string text = withIds(input.substr(start, end - start), ids);
        start = end + 1;
        if (const auto refusal = hvk::EventDispatcher::refusal(text))
            requireMessage(*refusal);
        for (const auto& reply : dispatcher.handle(text))
            requireMessage(reply);
        host.runUntilIdle();
        (void)dispatcher.revision();
        if (const auto patch = dispatcher.patchMessage())
            requireMessage(*patch);
    }
    requireMessage(dispatcher.renderMessage());
    return 0;
}
