// The looks of a frame's elements as rules of a style sheet shared along a line of frames: the
// classes the markup names, the markers the page's style files select on, the rules each
// message carries and the sheet's bound.
#include "ui/EventDispatcher.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"
#include "ValueModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace hvk {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

/// Each generated class of `frame` with the classes beside it in its tag, by rule.
std::vector<std::pair<std::string, std::set<std::string>>> styledTags(const HtmlFrame& frame) {
    std::vector<std::pair<std::string, std::set<std::string>>> tags;
    static const std::regex classes(R"re( class="([^"]*)")re");
    for (std::sregex_iterator it(frame.html.begin(), frame.html.end(), classes), end; it != end; ++it) {
        std::istringstream tokens((*it)[1].str());
        std::set<std::string> names;
        std::string rule;
        for (std::string token; tokens >> token;) {
            if (token.size() > 1 && token[0] == '_')
                rule = frame.styles->rules.at(std::stoul(token.substr(1), nullptr, 36));
            else
                names.insert(token);
        }
        if (!rule.empty())
            tags.emplace_back(rule, names);
    }
    return tags;
}

/// What the page's style files read off the looks: each marker class with the text that the
/// selector beside it looked for in the style attribute (`^` first: at its start).
std::multimap<std::string, std::string> markerSelectors() {
    std::multimap<std::string, std::string> markers;
    static const std::regex pair(R"re(:is\(\.(st-[a-z0-9-]+),((?:\s*\[style[*^]="[^"]*"\],?)+)\))re");
    static const std::regex attribute(R"re(\[style([*^])="([^"]*)"\])re");
    for (const auto& file : std::filesystem::directory_iterator(HVK_WEB_DIR)) {
        if (file.path().extension() != ".css")
            continue;
        std::ifstream in(file.path());
        std::stringstream css;
        css << in.rdbuf();
        const auto text = css.str();
        for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it) {
            const auto alternatives = (*it)[2].str();
            for (std::sregex_iterator a(alternatives.begin(), alternatives.end(), attribute); a != end; ++a)
                markers.emplace((*it)[1].str(), ((*a)[1].str() == "^" ? "^" : "") + (*a)[2].str());
        }
    }
    return markers;
}

bool selects(const std::string& looks, const std::string& wanted) {
    return wanted.starts_with('^') ? looks.starts_with(wanted.substr(1)) : looks.find(wanted) != std::string::npos;
}

// Every marker class the style files select on stands beside exactly the rules whose text the
// style attribute selector it replaces would have matched.
TEST(UiStyleSheet, MarkersStandWhereTheStyleFilesLookedForTheirText) {
    const auto markers = markerSelectors();
    ASSERT_GE(markers.size(), 15u) << "the style files' marker selectors were not found in " << HVK_WEB_DIR;
    NavigationBarLooks filled;
    filled.scrollEdge.background = NavigationBarLook::Background::colored;
    filled.scrollEdge.backgroundColor = Color::named("componentsMainNavigationFill");
    TestHost host(VStack({
        VStack({.alignment = HAlign::leading}, {Text("leading")}),
        Text("narrow").frame(FrameSpec{.maxWidth = 200}),
        Text("wide").frame(FrameSpec{.maxWidth = infinity}),
        Text("tall").frame(FrameSpec{.maxHeight = infinity}),
        Text("least").frame(FrameSpec{.minWidth = 10, .minHeight = 10}),
        Text("one line").lineLimit(1),
        Text("two lines").lineLimit(12),
        Text("wraps").fixedSize(false, true),
        Button("square", [] {}).frame(40, 40),
        Text("filled").background(Color::red),
        Text("tinted").tint(Color::red),
        HStack({Text("kept").layoutPriority(1), Text("gives way")}),
        List({Text("row a"), Text("row b")}).listRowSpacing(6),
        NavigationStack(Text("screen").navigationTitle("Title").navigationBarLooks(filled)),
        Text("asks").alert("Discard?", Binding<bool>::constant(true), {})
            .environment<DynamicTypeSizeKey>(DynamicTypeSize::accessibility1),
    }));
    const auto frame = renderFrame(host.tree());
    std::set<std::string> seen;
    for (const auto& [looks, classes] : styledTags(frame)) {
        for (const auto& [marker, wanted] : std::set<std::pair<std::string, std::string>>(markers.begin(), markers.end())) {
            bool any = false;
            for (auto [it, end] = markers.equal_range(marker); it != end; ++it)
                any = any || selects(looks, it->second);
            EXPECT_EQ(classes.contains(marker), any) << marker << " beside " << looks;
            if (any)
                seen.insert(marker);
        }
    }
    for (const auto& [marker, wanted] : markers)
        EXPECT_TRUE(seen.contains(marker)) << "no case shows " << marker << " (" << wanted << ")";
}

// A frame made from the one before names the rules that one has by the same classes and adds
// only the new ones: the whole screen brings all of them, a patch the new ones.
TEST(UiStyleSheet, APatchCarriesOnlyTheRulesItsFrameAdded) {
    auto padding = fixtures::makeModel(4.0);
    TestHost host(AnyView(fixtures::Observing<double>{padding, [](Binding<double> p) {
        return VStack({.spacing = 3}, {Text("a").padding(p.get()), Text("b").padding(4)});
    }}));
    EventDispatcher dispatcher(host.viewHost());
    const auto whole = dispatcher.renderMessage();
    EXPECT_NE(whole.find("\"from\":0,\"rules\":[\"gap:3px;\",\"padding:4px 4px 4px 4px;\"]"), std::string::npos)
        << whole;

    padding->value = 9;
    host.runUntilIdle();
    auto patch = dispatcher.patchMessage();
    ASSERT_TRUE(patch);
    EXPECT_NE(patch->find("\"from\":2,\"rules\":[\"padding:9px 9px 9px 9px;\"]"), std::string::npos) << *patch;
    EXPECT_NE(patch->find("class=\\\"text _2\\\""), std::string::npos) << *patch;

    padding->value = 4; // back to a rule the page has
    host.runUntilIdle();
    patch = dispatcher.patchMessage();
    ASSERT_TRUE(patch);
    EXPECT_NE(patch->find("\"from\":3,\"rules\":[]"), std::string::npos) << *patch;
    EXPECT_NE(patch->find("class=\\\"text _1\\\""), std::string::npos) << *patch;
    const auto again = dispatcher.renderMessage();
    EXPECT_NE(again.find("\"from\":0,\"rules\":[\"gap:3px;\",\"padding:4px 4px 4px 4px;\",\"padding:9px 9px 9px 9px;\"]"),
              std::string::npos)
        << again;
}

std::string sheetOf(const std::string& message) {
    auto at = message.find("\"sheet\":") + 8;
    return message.substr(at, message.find(',', at) - at);
}

// A page that asks for the whole screen gets it with a fresh sheet when the old one holds
// rules the screen no longer names; with none such, the screen as it is.
TEST(UiStyleSheet, AWholeScreenAskedForLeavesUnusedRulesBehind) {
    auto padding = fixtures::makeModel(4.0);
    TestHost host(AnyView(fixtures::Observing<double>{padding, [](Binding<double> p) {
        return VStack({.spacing = 3}, {Text("a").padding(p.get()), Text("b").padding(4)});
    }}));
    EventDispatcher dispatcher(host.viewHost());
    const auto first = dispatcher.handle(R"({"t":"hello"})").at(0);
    EXPECT_EQ(dispatcher.handle(R"({"t":"resync"})").at(0), first) << "every rule is named";

    for (const char* asked : {R"({"t":"hello"})", R"({"t":"resync"})"}) {
        padding->value = 9; // shown, then gone again
        host.runUntilIdle();
        dispatcher.revision();
        padding->value = 4;
        host.runUntilIdle();
        const auto before = dispatcher.revision();
        const auto whole = dispatcher.handle(asked).at(0);
        EXPECT_EQ(dispatcher.revision(), before + 1) << asked;
        EXPECT_NE(sheetOf(whole), sheetOf(first)) << asked;
        EXPECT_NE(whole.find("\"from\":0,\"rules\":[\"gap:3px;\",\"padding:4px 4px 4px 4px;\"]}"), std::string::npos)
            << asked << ": " << whole;
    }

    // The fresh sheet goes on with the frames after it.
    padding->value = 9;
    host.runUntilIdle();
    const auto patch = dispatcher.patchMessage();
    ASSERT_TRUE(patch);
    EXPECT_NE(patch->find("\"from\":2,\"rules\":[\"padding:9px 9px 9px 9px;\"]"), std::string::npos) << *patch;
}

// Looks that change all the time (an offset while dragging) add a rule each: once the sheet is
// full, the next frame starts a fresh one with only what it shows, and goes to the page whole.
TEST(UiStyleSheet, AFullSheetStartsAfreshWithTheNextFrame) {
    auto screen = [](int offset) {
        Element text;
        text.kind = ElementKind::text;
        text.id = "moved";
        text.text = "drag";
        text.padding.top = offset;
        Element layer;
        layer.kind = ElementKind::layer;
        layer.id = "root";
        layer.children.push_back(std::move(text));
        for (int i = 0; i < 20; ++i) { // the rest of the screen, so that one text is a small patch
            Element still;
            still.kind = ElementKind::text;
            still.id = "still" + std::to_string(i);
            still.text = "unchanged text";
            layer.children.push_back(std::move(still));
        }
        Element window;
        window.kind = ElementKind::window;
        window.id = "window";
        window.children.push_back(std::move(layer));
        return window;
    };
    auto shown = renderFrame(screen(0));
    const auto first = shown.styles;
    int fresh = 0;
    for (int offset = 1; offset < static_cast<int>(htmlStyleSheetCapacity) + 10; ++offset) {
        auto next = renderFrame(screen(offset), &shown);
        ASSERT_LE(next.styleCount, htmlStyleSheetCapacity) << offset;
        if (next.styles != shown.styles) {
            ++fresh;
            EXPECT_EQ(shown.styleCount, htmlStyleSheetCapacity) << "full only then";
            EXPECT_NE(next.styles->generation, shown.styles->generation);
            EXPECT_EQ(next.styleCount, 1u) << "the fresh sheet holds what the frame shows";
            EXPECT_NE(next.html.find("class=\"text _0\""), std::string::npos) << next.html;
            EXPECT_FALSE(diffFrames(shown, next)) << "the page's classes name the old sheet's rules";
        } else {
            EXPECT_TRUE(diffFrames(shown, next)) << offset;
        }
        shown = std::move(next);
    }
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(first->rules.size(), htmlStyleSheetCapacity);
}

} // namespace
} // namespace hvk
