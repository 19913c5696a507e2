/*
 * Checks a toggle row that swaps its switch for a spinner or a retry button, depending on its
 * loading and error flags. The fixture builds rows around a shared binding and a retry counter, so
 * the effect of a toggle or a tap can be read after the host has handled it. Most tests render the
 * whole row, while the last one calls the style directly and so also covers a state that the flag
 * combinations here do not produce.
 */
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ReloadingToggle.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

class ReloadingToggleTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::ensureFontProvider(); }

    // The row gets a copy of the binding, yet a toggle in the host shows up in the fixture's own
    // one. The retry action captures the fixture, so the counter adds up over all rows built in a
    // test.
    ReloadingToggle row(bool isLoading, bool hasError, bool disabled = false) {
        return ReloadingToggle{"Push messages", Typography::bodyRegularM(), isOn, isLoading, hasError, disabled,
                               [this] { ++retries; }};
    }
    Binding<bool> isOn = Binding<bool>::variable(false);
    int retries = 0;
};

// Looks for the name as a part of the image's name, so a longer, qualified name matches too.
bool showsImage(TestHost& host, std::string_view name) {
    for (auto& image : host.findAll(byKind(ElementKind::image)))
        if (image.element().image && image.element().image->name.find(name) != std::string::npos)
            return true;
    return false;
}

// Returns the first background found, an element's own before those of its descendants, or null if
// there is none. The pointer refers into the tree and must not be used after the host is gone.
const std::string* rowBackground(const Element& e) {
    if (auto* bg = e.attribute("rowBackground"))
        return bg;
    for (const auto& c : e.children)
        if (auto* bg = rowBackground(c))
            return bg;
    return nullptr;
}

TEST_F(ReloadingToggleTest, TheRowsStateFollowsLoadingThenErrorThenActive) {
    struct Case {
        const char* name;
        bool isLoading, hasError;
        ReloadingToggleStyle::State state;
        bool toggle, spinner, warning, retry;
    };
    using enum ReloadingToggleStyle::State;
    // The two flags give four combinations but three states: loading is decided first, so loading
    // with an error shows the spinner and no warning. The bare names in the fourth column are
    // enumerators, not the fields of the same name.
    const std::vector<Case> cases{
        {"idle", false, false, active, true, false, false, false},
        {"loading", true, false, loading, false, true, false, false},
        {"loading wins over an error", true, true, loading, false, true, false, false},
        {"failed", false, true, retry, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto toggle = row(c.isLoading, c.hasError);
        EXPECT_EQ(toggle.state(), c.state);
        TestHost host(toggle);
        EXPECT_TRUE(host.exists(byText("Push messages"))) << "the title in every state";
        EXPECT_EQ(host.exists(byKind(ElementKind::toggle)), c.toggle) << "a switch only while active";
        EXPECT_EQ(host.exists(byKind(ElementKind::progressView)), c.spinner);
        EXPECT_EQ(showsImage(host, Asset::Icons::Indicators::Warning::inverted20), c.warning);
        EXPECT_EQ(showsImage(host, Asset::Icons::Indicators::Refresh::inverted30), c.retry);
    }
}

TEST_F(ReloadingToggleTest, TheActiveSwitchWritesItsBindingAndIsTintedByTheMainColour) {
    TestHost host(row(false, false));
    auto toggle = host.find(byKind(ElementKind::toggle));
    EXPECT_EQ(toggle.element().tint, ColorAssets::standardMain500());
    toggle.toggle();
    EXPECT_TRUE(isOn.get());
    EXPECT_EQ(host.find(byText("Push messages")).font(), Typography::bodyRegularM()) << "the caller's font";
}

// The counter is compared after two taps on the same button: 2 means that a tap neither blocks the
// next one nor fires twice.
TEST_F(ReloadingToggleTest, TheRetryButtonRunsTheActionOncePerTapAndNotWhenDisabled) {
    {
        TestHost host(row(false, true));
        auto retry = host.find(byKind(ElementKind::button));
        retry.tap();
        retry.tap();
        EXPECT_EQ(retries, 2);
    }
    TestHost host(row(false, true, true));
    EXPECT_FALSE(host.find(byKind(ElementKind::button)).isEnabled()) << "disabled takes the retry button too";
    TestHost disabledSwitch(row(false, false, true));
    EXPECT_FALSE(disabledSwitch.find(byKind(ElementKind::toggle)).isEnabled());
    // The row's own flag is false here and the surrounding view disables it. The flag may only add
    // to the outer state; passing false must not enable the switch again.
    TestHost outerDisabled(AnyView(row(false, false, false)).disabled(true));
    EXPECT_FALSE(outerDisabled.find(byKind(ElementKind::toggle)).isEnabled()) << "false keeps an outer disabled";
}

TEST_F(ReloadingToggleTest, TheStyleDrawsEachStateOnItsBackground) {
    struct Case {
        ReloadingToggleStyle::State state;
        Color background;
        bool warning, retry, spinner;
    };
    using enum ReloadingToggleStyle::State;
    // The two retry states share the warning background and the button; only the full one also
    // draws the warning image.
    const std::vector<Case> cases{
        {active, ColorAssets::backgroundSurface(), false, false, false},
        {loading, ColorAssets::backgroundSurface(), false, false, true},
        {retry, ColorAssets::semanticWarning100(), true, true, false},
        {simpleRetry, ColorAssets::semanticWarning100(), false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Starts at zero for each case and is declared before the style, whose action holds a
        // reference to it.
        int taps = 0;
        ReloadingToggleStyle style{c.state, [&taps] { ++taps; }, 24};
        // The body is placed in a list because the background is looked up as a list row
        // attribute.
        TestHost host(List({style.makeBody({isOn, Text("Label")})}));
        const auto* background = rowBackground(host.tree());
        ASSERT_NE(background, nullptr);
        // The attribute is searched for the colour's token and not compared as a whole, so it may
        // contain more than the token.
        EXPECT_NE(background->find(c.background.token()), std::string::npos) << *background;
        EXPECT_EQ(showsImage(host, Asset::Icons::Indicators::Warning::inverted20), c.warning);
        EXPECT_EQ(showsImage(host, Asset::Icons::Indicators::Refresh::inverted30), c.retry);
        EXPECT_EQ(host.exists(byKind(ElementKind::progressView)), c.spinner);
        if (c.spinner)
            EXPECT_EQ(host.find(byKind(ElementKind::progressView)).element().padding.trailing, 24);
        // Only the two retry states have a button to tap; the lookup is skipped for the others.
        if (c.retry) {
            host.find(byKind(ElementKind::button)).tap();
            EXPECT_EQ(taps, 1);
        }
    }
}

} // namespace
} // namespace hvk
