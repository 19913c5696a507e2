/*
 * Renders small views in a TestHost and compares what the view helpers leave on the resulting
 * elements: attributes, padding, radii, colours and which actions run. Tests that depend on the
 * system version set it through PlatformVersionScope before they build a view, and the scope puts
 * the old version back. The shared dependency container and the default notification center are
 * used directly, so what a test leaves there stays for later tests in the same process. Where a
 * clip, padding or background may sit on a wrapper, the test walks the whole tree instead of
 * looking at one element.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/PlatformVersion.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "di/Container.h"
#include "foundation/NotificationCenter.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

// A missing attribute and one that holds an empty text both come back as "", so an expectation of
// "" does not tell the two apart.
std::string attributeOf(const Element& e, std::string_view key) {
    auto* value = e.attribute(key);
    return value ? *value : "";
}

// Overrides the system version for the lifetime of the object. The destructor restores it even
// when a fatal assertion leaves the test early, so later tests do not run under a made-up version.
class PlatformVersionScope {
public:
    // The initialiser list runs before the body, so saved_ holds the version from before the
    // override.
    explicit PlatformVersionScope(int major)
        : saved_(operatingSystemVersion()) {
        setOperatingSystemVersion({major, 0, 0});
    }
    ~PlatformVersionScope() { setOperatingSystemVersion(saved_); }

private:
    OperatingSystemVersion saved_;
};

TEST(Backport, ListSwitchesApplyFromVersion16AndLeaveTheListAloneBefore) {
    // 15 lies below the threshold, 16 is the first version that gets the switches, and 17 shows
    // that they stay on after it.
    for (int major : {15, 16, 17}) {
        PlatformVersionScope version(major);
        const bool newer = major >= 16;
        // The switch reaches the lists inside what it is given, as a screen passes it on.
        TestHost background(backport(VStack({List({Text("row")})})).listBackgroundHidden());
        EXPECT_EQ(
            attributeOf(background.find(byKind(ElementKind::list)).element(), "scrollContentBackground"),
            newer ? "hidden" : "")
            << major;
        TestHost scrolling(backport(List({Text("row")})).listScrollDisabled());
        EXPECT_EQ(attributeOf(scrolling.find(byKind(ElementKind::list)).element(), "scrollDisabled"),
                  newer ? "true" : "")
            << major;
    }
}

TEST(Backport, CornerRadiiUseContinuousCornersOrThePlainClipWithTheLargestRadius) {
    {
        // On version 15 a single radius is left for all corners: of 4, 0, 12 and 8 the largest,
        // 12, is expected, with no corner style set.
        PlatformVersionScope version(15);
        TestHost uneven(backport(Text("tile")).unevenCornerRadius(4, 0, 12, 8));
        const auto& e = uneven.find(byText("tile")).element();
        EXPECT_EQ(e.extras().cornerRadius, 12);
        EXPECT_EQ(attributeOf(e, "cornerStyle"), "");
        TestHost plain(backport(Text("tile")).cornerRadius(6));
        EXPECT_EQ(plain.find(byText("tile")).element().extras().cornerRadius, 6);
        EXPECT_EQ(attributeOf(plain.find(byText("tile")).element(), "cornerStyle"), "");
    }
    // The block above has ended, so its scope has already restored the version before this one
    // saves and overrides it.
    PlatformVersionScope version(16);
    TestHost uneven(backport(Text("tile")).unevenCornerRadius(4, 0, 12, 8));
    // The four radii appear in the order they were passed, and the corner with radius 0 keeps its
    // place.
    EXPECT_EQ(attributeOf(uneven.find(byText("tile")).element(), "cornerRadii"), "4,0,12,8");
    EXPECT_EQ(attributeOf(uneven.find(byText("tile")).element(), "cornerStyle"), "continuous");
    TestHost rounded(backport(Text("tile")).cornerRadius(6));
    EXPECT_EQ(rounded.find(byText("tile")).element().extras().cornerRadius, 6);
    EXPECT_EQ(attributeOf(rounded.find(byText("tile")).element(), "cornerStyle"), "continuous");
}

TEST(ThemedListModifier, FollowsTheStyleConfiguration) {
    using Kind = ThemedListModifier::Kind;
    const ListTheme none{}, plain{.configured = true}, inset{.configured = true, .inset = true},
        insetWithRadius{.configured = true, .inset = true, .toDoListInsets = 14};
    struct Case {
        const char* name;
        Kind kind;
        ListTheme theme;
        std::string rowInsets; // "top trailing bottom leading", empty: unchanged
        double cornerRadius;
        double padding;
    };
    const Case cases[] = {
        {"cell, none", Kind::cellClip, none, "", 0, 0},
        {"cell, inset", Kind::cellClip, inset, "", 10, 16},
        {"section, plain", Kind::sectionClip, plain, "", 0, 0},
        {"section, inset, radius", Kind::sectionClip, insetWithRadius, "", 14, 16},
        {"section, inset, no radius", Kind::sectionClip, inset, "", 0, 16},
        {"listRow, none", Kind::listRowInsets, none, "0 0 10 20", 0, 0},
        {"listRow, plain", Kind::listRowInsets, plain, "", 0, 0},
        {"listRow, inset", Kind::listRowInsets, inset, "0 0 10 20", 0, 0},
        {"menu, none", Kind::menuRowInsets, none, "", 0, 0},
        {"menu, inset", Kind::menuRowInsets, inset, "10 0 10 0", 0, 0},
        {"home, none", Kind::homeRowInsets, none, "0 0 0 0", 0, 0},
        {"home, plain", Kind::homeRowInsets, plain, "0 0 0 0", 0, 0},
        {"home, inset", Kind::homeRowInsets, inset, "0 20 0 20", 0, 0},
    };
    for (const auto& c : cases) {
        // Padding is requested for each kind, so a 0 in the padding column means that this kind
        // and theme add none despite the request.
        TestHost host(
            Text("cell").modifier(ThemedListModifier{.kind = c.kind, .addPadding = true, .theme = c.theme}));
        const auto& tree = host.tree();
        const auto& cell = host.find(byText("cell")).element();
        EXPECT_EQ(attributeOf(cell, "rowInsets"), c.rowInsets) << c.name;
        // The clip and the padding may sit on the text or on a box around it.
        double radius = cell.extras().cornerRadius, padding = cell.padding.top;
        // The lambda calls itself for the children, which needs a named std::function captured by
        // reference. Taking the maximum finds the one box that carries a value among others that
        // hold 0. For padding it looks at the top edge alone.
        std::function<void(const Element&)> scan = [&](const Element& e) {
            radius = std::max(radius, e.extras().cornerRadius);
            padding = std::max(padding, e.padding.top);
            for (const auto& child : e.children)
                scan(child);
        };
        scan(tree);
        EXPECT_EQ(radius, c.cornerRadius) << c.name;
        EXPECT_EQ(padding, c.padding) << c.name;
    }
    // The same theme gives a padding of 16 in the table above, so the difference here comes from
    // addPadding alone.
    TestHost withoutPadding(Text("cell").modifier(
        ThemedListModifier{.kind = Kind::cellClip, .addPadding = false, .theme = inset}));
    EXPECT_EQ(withoutPadding.find(byText("cell")).element().padding, EdgeInsets{});

    // The list style has two outcomes: an unconfigured theme and a plain one both give "grouped",
    // and inset gives "insetGrouped".
    for (auto [theme, style] :
         {std::pair{none, "grouped"}, std::pair{plain, "grouped"}, std::pair{inset, "insetGrouped"}}) {
        TestHost list(
            List({Text("row")}).modifier(ThemedListModifier{.kind = Kind::listStyle, .theme = theme}));
        EXPECT_EQ(attributeOf(list.find(byKind(ElementKind::list)).element(), "listStyle"), style);
    }
}

// Shows the value of the environment at its own place in the tree as text, so a test can tell
// which views a switch has reached.
struct ReadOnlyProbe {
    AnyView body(ViewContext& cx) const {
        return Text(cx.environment(ReadOnlyKey{}) ? "read-only" : "editable");
    }
};

TEST(ViewConveniences, ReadOnlySwitchReachesOnlyTheSubtree) {
    // The second probe is a sibling outside the switched view. One text of each sort proves that
    // the value neither leaks out of the subtree nor fails to arrive in it.
    TestHost host(VStack({isReadOnly(AnyView(ReadOnlyProbe{}), true), AnyView(ReadOnlyProbe{})}));
    EXPECT_EQ(host.findAll(byText("read-only")).size(), 1u);
    EXPECT_EQ(host.findAll(byText("editable")).size(), 1u);
    // A fresh environment counts as editable, so views that nobody switched are not read-only.
    EXPECT_FALSE(isReadOnly(EnvironmentValues{}));
}

TEST(ViewConveniences, TextsTogglesAndReplacements) {
    // A missing text and an empty one both give no view, so callers have to test the result before
    // they dereference it.
    EXPECT_FALSE(nonEmptyText(std::nullopt));
    EXPECT_FALSE(nonEmptyText(std::string()));
    // The text has the form of a table key on purpose: it must be shown as it stands and not be
    // looked up.
    TestHost verbatim(*nonEmptyText(std::string("generic_cancel")));
    EXPECT_TRUE(verbatim.exists(byText("generic_cancel")));

    auto isOn = Binding<bool>::variable(false);
    TestHost toggle(Toggle(isOn));
    // The toggle writes through the binding, so the change is visible in isOn without asking the
    // view.
    toggle.find(byKind(ElementKind::toggle)).toggle();
    EXPECT_TRUE(isOn.get());
    EXPECT_EQ(toggle.find(byKind(ElementKind::toggle)).text(), "");

    struct Case {
        std::function<std::optional<AnyView>()> make;
        const char* shown;
    };
    // Three ways of having nothing to show fall back to the receiver: a maker that returns an
    // EmptyView, one that returns no view, and no maker at all. A maker with real content replaces
    // the receiver.
    const Case cases[] = {
        {[] { return std::optional(EmptyView()); }, "receiver"},
        {[] { return std::optional<AnyView>(); }, "receiver"},
        {nullptr, "receiver"},
        {[] { return std::optional(Text("given")); }, "given"},
    };
    for (const auto& c : cases) {
        TestHost host(ifNotEmpty(Text("receiver"), c.make));
        EXPECT_TRUE(host.exists(byText(c.shown))) << c.shown;
    }
}

TEST(ViewConveniences, LoadingPlaceholderRedactsAndBlocksTouchesOnlyWhileLoading) {
    TestHost loading(loadingPlaceholder(Text("CHF 1'200.00"), true));
    const auto& text = loading.find(byTextContaining("1'200")).element();
    EXPECT_EQ(attributeOf(text, "redacted"), "placeholder");
    EXPECT_EQ(attributeOf(text, "hitTesting"), "none");
    EXPECT_EQ(attributeOf(text, "shimmer"), "active");
    EXPECT_EQ(attributeOf(text, "shimmerBandSize"), "0.3");
    TestHost idle(loadingPlaceholder(Text("CHF 1'200.00"), false));
    // Counting the attributes is stricter than reading them one by one: an idle placeholder may
    // not even leave one that says "off".
    EXPECT_EQ(idle.find(byTextContaining("1'200")).element().attributes.size(), 0u) << idle.dump();
}

TEST(ViewConveniences, NotificationsRunTheActionWhileTheViewIsShown) {
    // Declared before the host, so the counters outlive the view whose actions write to them
    // through pointers.
    int foreground = 0, background = 0, custom = 0;
    auto shown = Binding<bool>::variable(true);
    struct Screen {
        Binding<bool> shown;
        int* foreground;
        int* background;
        int* custom;
        AnyView body() const {
            // The actions capture copies of these pointers and not the Screen, so they do not
            // depend on how long the Screen value that built them lives.
            auto* f = foreground;
            auto* b = background;
            auto* c = custom;
            auto content =
                onNotification(onSceneDidEnterBackground(
                                   onSceneWillEnterForeground(Text("screen"), [f] { ++*f; }), [b] { ++*b; }),
                               "accountCategoryUpdated", [c] { ++*c; });
            // The whole content, with its three observers, hangs on this flag, so clearing it
            // takes the observers away together with the text.
            return If(shown.get(), content);
        }
    };
    TestHost host(Screen{shown, &foreground, &background, &custom});
    auto& center = NotificationCenter::default_();
    center.post(sceneWillEnterForegroundNotification);
    center.post(sceneWillEnterForegroundNotification);
    center.post(sceneDidEnterBackgroundNotification);
    // This notification carries a payload, but the action takes no parameters and just counts that
    // it ran.
    center.post("accountCategoryUpdated", {{"accountId", std::string("7")}});
    // No observer is registered under this name, so the counts below stay at 2, 1 and 1.
    center.post("somethingElse");
    EXPECT_EQ(foreground, 2);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(custom, 1);

    shown.set(false);
    // The changed flag has to be rendered before the next post, so that the view is gone when the
    // notification arrives. The count then stays at 2.
    host.viewHost().render();
    center.post(sceneWillEnterForegroundNotification);
    EXPECT_EQ(foreground, 2);
}

TEST(ViewConveniences, SurfaceBackgroundAndEsgRatingValue) {
    auto& container = Container::shared();
    // The container is shared by the whole process, so the provider is registered just when none
    // is there yet. The fonts compared below need it.
    if (!container.optional<FontProvider>())
        registerFontProvider(container);

    TestHost surface(addBackgroundColor(Text("login")));
    const auto& stack = surface.find(byKind(ElementKind::zstack)).element();
    // Fatal, because the next lines index into the children. The colour is expected as the first
    // child, and thus behind the text.
    ASSERT_EQ(stack.children.size(), 2u) << surface.dump();
    EXPECT_EQ(stack.children[0].kind, ElementKind::color);
    EXPECT_EQ(attributeOf(stack.children[0], "ignoresSafeArea"), std::to_string(Edges::all.bits));
    EXPECT_TRUE(surface.exists(byText("login")));

    struct Case {
        std::optional<int> value;
        const Color& color;
        double backgroundOpacity;
    };
    // Without a rating the text colour is used and the background has opacity 0. It must still
    // exist, as the check below asks for a background in each case. The values 2 and 6 stand for
    // the positive and the negative colour, each with a tint of 0.08.
    const Case cases[] = {
        {std::nullopt, ColorAssets::typographyText(), 0},
        {2, ColorAssets::semanticPositive500(), 0.08},
        {6, ColorAssets::semanticNegative500(), 0.08},
    };
    for (const auto& c : cases) {
        TestHost host(esgRatingValue(Text("AA"), c.value));
        auto text = host.find(byText("AA"));
        EXPECT_EQ(text.foregroundColor(), c.color);
        EXPECT_EQ(text.font(), Typography::bodyMediumS());
        EXPECT_EQ(text.element().lineLimit, 2);
        std::optional<Color> background;
        double radius = 0;
        // Parents are visited before their children, so if several elements had a background the
        // last one visited would be compared. For the radius the largest one counts.
        std::function<void(const Element&)> scan = [&](const Element& e) {
            if (e.background)
                background = e.background;
            radius = std::max(radius, e.extras().cornerRadius);
            for (const auto& child : e.children)
                scan(child);
        };
        scan(host.tree());
        ASSERT_TRUE(background) << host.dump();
        EXPECT_EQ(*background, c.color.opacity(c.backgroundOpacity));
        EXPECT_EQ(radius, 4);
    }
}

} // namespace
} // namespace hvk
