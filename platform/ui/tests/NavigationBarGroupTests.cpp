#include "ValueModel.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string_view>

namespace hvk {
namespace {

// The page replaces the element a patch names by the patch's markup; what the bar draws beside
// its header (the keyboard toolbar) must lie inside that element, or a toolbar that goes away
// stays on the page and one that comes back is there twice.
TEST(NavigationBarGroup, TheKeyboardToolbarIsPatchedWithItsBar) {
    auto editing = fixtures::makeModel(true);
    TestHost host(NavigationStack(AnyView(fixtures::Observing<bool>{editing, [](Binding<bool> on) {
        std::vector<ToolbarItem> items;
        if (on.get())
            items.push_back(ToolbarItemAt(ToolbarPlacement::keyboard, Button("Done", [] {})));
        return Text("Form").toolbar(items);
    }})));
    const auto before = renderFrame(host.tree());
    const HtmlFrame::Node* bar = nullptr;
    for (const auto& node : before.nodes)
        if (std::string_view(before.html).substr(node.start).starts_with("<div class=\"navigation-bar-group\""))
            bar = &node;
    ASSERT_NE(bar, nullptr) << before.html;
    ASSERT_TRUE(bar->keyed);
    const auto barHtml = std::string_view(before.html).substr(bar->start, bar->end - bar->start);
    EXPECT_NE(barHtml.find("toolbar-keyboard"), std::string_view::npos) << "the toolbar lies inside the bar's element";
    EXPECT_TRUE(barHtml.ends_with("</div>")) << barHtml;

    editing->value = false;
    host.runUntilIdle();
    const auto after = renderFrame(host.tree(), &before, false);
    auto patches = diffFrames(before, after);
    ASSERT_TRUE(patches);
    bool barPatched = false;
    for (const auto& patch : *patches)
        if (patch.id == bar->id) {
            barPatched = true;
            EXPECT_TRUE(patch.html.starts_with("<div class=\"navigation-bar-group\"")) << patch.html;
            EXPECT_EQ(patch.html.find("toolbar-keyboard"), std::string_view::npos) << patch.html;
        }
    EXPECT_TRUE(barPatched);
    EXPECT_EQ(after.html.find("toolbar-keyboard"), std::string::npos);
}

} // namespace
} // namespace hvk
