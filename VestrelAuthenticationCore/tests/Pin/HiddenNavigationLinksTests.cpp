// The hidden links that push the login screens from state: only a set item pushes, and going
// back clears it so the same state can push again.
#include "VestrelAuthenticationCore/Pin/HiddenNavigationLinks.h"
#include "reactive/Published.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

// Stands in for a view model that decides which screen is pushed: item drives the link with a
// value, shown the one with a plain flag. Both properties are tied to this object, so the views
// that observe it learn of a change.
class ChosenScreen final : public ObservableObject {
public:
    Published<std::optional<int>> item{this, std::nullopt};
    Published<bool> shown{this, false};
};

// The closures hold the shared pointer by value, so the binding keeps the model alive for as long
// as a view holds the binding.
Binding<std::optional<int>> itemOf(const std::shared_ptr<ChosenScreen>& model) {
    return Binding<std::optional<int>>([model] { return model->item.value(); },
                                       [model](std::optional<int> item) { model->item = item; });
}

Binding<bool> shownOf(const std::shared_ptr<ChosenScreen>& model) {
    return Binding<bool>([model] { return model->shown.value(); }, [model](bool shown) { model->shown = shown; });
}

struct ItemHome {
    std::shared_ptr<ChosenScreen> model;
    AnyView body(ViewContext& cx) const {
        // Observing the model is what makes a change of item redraw this view. The tests only set
        // the property and let the host run until idle.
        cx.observedObject(model);
        return NavigationStack(hiddenItemNavigationLink(AnyView(Text("home")), itemOf(model),
                                                        [](int item) { return Text("item " + std::to_string(item)); }));
    }
};

struct FlagHome {
    std::shared_ptr<ChosenScreen> model;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        return NavigationStack(hiddenNavigationLink(AnyView(Text("home")), shownOf(model), [] { return Text("pushed"); }));
    }
};

// Counts the navigation screens in the host. The tests compare it with the count taken at the
// start, so one push reads as root + 1 whatever the stack itself adds.
std::size_t screens(TestHost& host) { return host.findAll(byKind(ElementKind::navigationScreen)).size(); }

// The derived flag can clear the item but can't invent one. With item 4, writing true leaves 4 and
// writing false empties it; with no item, writing true changes nothing.
TEST(HiddenNavigationLinks, TheDerivedFlagFollowsTheItemAndWritingTrueSetsNothing) {
    auto model = std::make_shared<ChosenScreen>();
    auto present = itemIsPresent(itemOf(model));
    EXPECT_FALSE(present.get());
    present.set(true);
    EXPECT_EQ(model->item.value(), std::nullopt) << "true has no item to push";
    model->item = 4;
    EXPECT_TRUE(present.get());
    present.set(true);
    EXPECT_EQ(model->item.value(), 4);
    present.set(false);
    EXPECT_EQ(model->item.value(), std::nullopt);
}

TEST(HiddenNavigationLinks, AnItemPushesItsScreenAndGoingBackClearsItForTheNextPush) {
    auto model = std::make_shared<ChosenScreen>();
    TestHost host(ItemHome{model});
    const auto root = screens(host);
    EXPECT_FALSE(host.exists(byText("item 3")));

    model->item = 3;
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("item 3")));
    EXPECT_EQ(screens(host), root + 1);

    host.goBack();
    host.runUntilIdle();
    EXPECT_EQ(model->item.value(), std::nullopt);
    EXPECT_EQ(screens(host), root);

    // A second, different item shows that the screen is built from the current value: "item 5"
    // appears and the earlier "item 3" is not reused.
    model->item = 5;
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText("item 5")));
    EXPECT_FALSE(host.exists(byText("item 3")));
}

TEST(HiddenNavigationLinks, AFlagPushesAndGoingBackLowersItForTheNextPush) {
    auto model = std::make_shared<ChosenScreen>();
    TestHost host(FlagHome{model});
    const auto root = screens(host);
    // The second round is the real check. If going back left the flag raised, setting it to true
    // again would be no change.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        model->shown = true;
        host.runUntilIdle();
        EXPECT_TRUE(host.exists(byText("pushed")));
        EXPECT_EQ(screens(host), root + 1);
        host.goBack();
        host.runUntilIdle();
        EXPECT_FALSE(model->shown.value());
        EXPECT_FALSE(host.exists(byText("pushed")));
    }
}

} // namespace
} // namespace hvk
