#include "HtmlOf.h"

#include "ui/Geometry.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

TEST(UiTextLooksHtml, TextsCarryTheirDigitsWidthAndLayers) {
    auto attributed = [](std::string key, std::string value) {
        return Text("Show all").transformElements([key, value](Element& e) { e.setAttribute(key, value); });
    };
    struct Case {
        const char* name;
        AnyView view;
        std::vector<std::string> present, absent;
    };
    std::vector<Case> cases;
    cases.push_back({"plain", Text("Show all"), {"class=\"text\""}, {"tabular-digits", "max-content"}});
    cases.push_back({"tabular digits", attributed("monospacedDigit", "true"), {"text tabular-digits"}, {}});
    cases.push_back({"ideal width", Text("Show all").fixedSize(), {"min-width:max-content"}, {}});
    cases.push_back({"ideal height only", Text("Show all").fixedSize(false, true), {}, {"max-content"}});
    cases.push_back({"a layer behind",
                     Text("Show all").background(GeometryReader([](const GeometryProxy&) { return Text("behind"); })),
                     {"decoration background", "data-hvk-geometry", "behind", "Show all"},
                     {}});
    cases.push_back({"a layer over", Text("Show all").overlay(Text("over")), {"decoration overlay", "over"}, {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto html = htmlOf(c.view);
        for (const auto& part : c.present)
            EXPECT_NE(html.find(part), std::string::npos) << part << " in " << html;
        for (const auto& part : c.absent)
            EXPECT_EQ(html.find(part), std::string::npos) << part << " in " << html;
    }
}

} // namespace
} // namespace hvk
