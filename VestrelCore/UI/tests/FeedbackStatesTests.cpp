/*
 * Renders the loading, empty, unavailable, locked, confirmation, privacy and version views in a
 * test host and checks the resulting element tree: texts, identifiers, colours, opacity and
 * accessibility. Views that defer work get the fixture's test scheduler through their environment,
 * so a test can look at the state before and after a hop. The fonts and the unlock service come
 * from the shared container, which outlives a single test. Many tests run a table of cases and
 * build a fresh host for each.
 */
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/Extensions/BundleHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AppVersionView.h"
#include "VestrelCore/UI/ConfirmationView.h"
#include "VestrelCore/UI/EmptyStateView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelCore/UI/PrivacyOverlay.h"
#include "VestrelCore/UI/Spinner.h"
#include "VestrelCore/UI/Unimplemented.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "foundation/TemporaryDirectory.h"
#include "ui/Accessibility.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <fstream>

namespace hvk {
namespace {

class FeedbackStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared container keeps its registrations between tests, so the provider is added
        // only if none is there yet.
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
    }
    // Runs work the views have left on the scheduler while the fixture still exists.
    void TearDown() override { main->run(); }

    // Replaces the main queue for this view tree, so its deferred steps wait until the test
    // advances the scheduler.
    AnyView onMain(const AnyView& view) { return view.environment<MainQueueSchedulerKey>(main); }
    // Reads an attribute by its short name: "trim-from" looks up "native-trim-from". A missing
    // attribute comes back as "(none)", which makes a failed comparison readable instead of
    // dereferencing null.
    std::string native(TestHost& host, const char* id, const char* property) {
        auto* value = host.find(byIdentifier(id)).element().attribute(std::string("native-") + property);
        return value ? *value : "(none)";
    }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
};

TEST_F(FeedbackStatesTest, TheLoadingOverlayShowsWhileAnyFlagIsSet) {
    struct Case {
        std::vector<bool> flags;
        bool shown;
    };
    // One set flag is enough, wherever it stands in the list; an empty list counts as not loading.
    const Case cases[] = {{{false, false, true}, true}, {{true}, true}, {{false, false}, false}, {{}, false}};
    for (const auto& c : cases) {
        TestHost host(onMain(loadingOverlay(Text("content"), c.flags, 0)));
        EXPECT_TRUE(host.exists(byText("content")));
        EXPECT_EQ(host.exists(byIdentifier("loading_view_blur")), c.shown);
        if (c.shown) {
            // The single text is the content's own, so the overlay has added none.
            EXPECT_EQ(host.findAll(byKind(ElementKind::text)).size(), 1u) << "no label of its own";
        }
    }
}

TEST_F(FeedbackStatesTest, TheTextOverlayShowsItsLabelBelowTheSpinner) {
    TestHost host(onMain(loadingOverlayWithText(Text("content"), true, "Loading accounts", 0.5)));
    auto label = host.find(byText("Loading accounts"));
    EXPECT_EQ(label.element().padding, (EdgeInsets{28, 16, 0, 16}));
    EXPECT_EQ(label.foregroundColor(), ColorAssets::backgroundDefault());
    auto layer = host.find(byIdentifier("loading_view_blur")).element();
    // Stops the test here if there is no drawing or animation, since the next line dereferences
    // both.
    ASSERT_TRUE(layer.drawing && layer.drawing->animation);
    EXPECT_EQ(layer.drawing->animation->delay, 0.5);
    // With the flag off, the label is absent from the tree, not merely transparent.
    TestHost idle(onMain(loadingOverlayWithText(Text("content"), false, "Loading accounts", 0)));
    EXPECT_FALSE(idle.exists(byText("Loading accounts")));
}

TEST_F(FeedbackStatesTest, TheSpinnerStartsItsAnimationsOneHopAfterItAppears) {
    // Before the hop the arc covers a tenth of the circle, from 0.45 to 0.55. Afterwards it covers
    // 0.8, from 0.1 to 0.9, and the rotation has gone from 180 to 540, one full turn.
    TestHost host(onMain(AnyView(Spinner{.lineWidth = 10}).frame(100, 100)));
    EXPECT_EQ(native(host, "spinner", "trim-from"), "0.45");
    EXPECT_EQ(native(host, "spinner", "trim-to"), "0.55");
    EXPECT_EQ(native(host, "spinner", "rotation"), "180");
    EXPECT_EQ(native(host, "spinner", "line-width"), "10");
    EXPECT_EQ(native(host, "spinner", "background-line-width"), "9.5");
    // Both calls are needed: the first runs the hop the spinner scheduled, the second lets the
    // host take up the state that hop changed.
    main->advance();
    host.runUntilIdle();
    EXPECT_EQ(native(host, "spinner", "trim-from"), "0.1");
    EXPECT_EQ(native(host, "spinner", "trim-to"), "0.9");
    EXPECT_EQ(native(host, "spinner", "rotation"), "540");
    EXPECT_EQ(native(host, "spinner", "rotating"), "true");
    EXPECT_EQ(native(host, "spinner", "swinging"), "true");
}

/// The activity indicator under a style and a flag the test changes.
struct IndicatorHarness {
    // Shared so that the test can change the style after the host has taken the view; body() reads
    // the current value each time it runs.
    std::shared_ptr<ActivityIndicatorStyle> style;
    Binding<bool> animating;
    AnyView body() const { return AnyView(ActivityIndicator{animating, *style}); }
};

TEST_F(FeedbackStatesTest, TheActivityIndicatorFollowsItsFlagButKeepsItsFirstStyle) {
    auto animating = std::make_shared<bool>(true);
    auto style = std::make_shared<ActivityIndicatorStyle>(ActivityIndicatorStyle::large);
    TestHost host(AnyView(IndicatorHarness{
        style, Binding<bool>([animating] { return *animating; }, [animating](bool v) { *animating = v; })}));
    EXPECT_EQ(native(host, "activity_indicator", "animating"), "true");
    *animating = false;
    *style = ActivityIndicatorStyle::medium;
    // The test writes to the shared values directly, not through the binding's setter, so it asks
    // for the new render itself.
    host.viewHost().render();
    EXPECT_EQ(native(host, "activity_indicator", "animating"), "false");
    // body() now passes medium, yet the indicator still reports large: the style is taken when the
    // indicator is first made, and later renders update only the animating flag.
    EXPECT_EQ(native(host, "activity_indicator", "style"), "large");
    *animating = true;
    host.viewHost().render();
    EXPECT_EQ(native(host, "activity_indicator", "animating"), "true");
}

TEST_F(FeedbackStatesTest, TheIconPlaceholderPulsesOnceItIsShown) {
    TestHost host(AnyView(IconLoadingAnimation{}).frame(40, 40));
    auto circle = host.find(byIdentifier("icon_loading_animation"));
    // By the time the host is built the first toggle has happened, so the element already holds
    // the end value 0.2. The start value, 0.4, is found only in the animation's record, checked
    // below.
    EXPECT_DOUBLE_EQ(circle.element().opacity, 0.2);
    const auto& drawing = circle.drawing();
    ASSERT_TRUE(drawing.shape && drawing.animation);
    EXPECT_EQ(drawing.shape->kind, Shape::Kind::circle);
    EXPECT_EQ(drawing.fill->color, Color::accentColor);
    // Repeating with autoreverse makes the fade a pulse: one second from 0.4 to 0.2, then one
    // second back.
    EXPECT_TRUE(drawing.animation->repeatsForever && drawing.animation->autoreverses);
    EXPECT_EQ(drawing.animation->curve, Animation::Curve::easeInOut);
    EXPECT_DOUBLE_EQ(drawing.animation->duration, 1);
    const auto* from = circle.element().attribute("animationFrom");
    ASSERT_TRUE(from) << "the fade starts from the opacity before the first toggle";
    // The semicolon closes the value, so an opacity such as 0.45 would not match.
    EXPECT_NE(from->find("opacity:0.4;"), std::string::npos) << *from;
}

TEST_F(FeedbackStatesTest, TheEmptyStateLeavesOutWhatIsAbsentAndFramesOnlyWhenAsked) {
    // Without an image and a title, neither leaves an empty element behind: the message is the
    // only text.
    TestHost bare(AnyView(EmptyStateView{std::nullopt, std::nullopt, Text("Nothing here"), false}));
    EXPECT_TRUE(bare.findAll(byKind(ElementKind::image)).empty());
    EXPECT_EQ(bare.findAll(byKind(ElementKind::text)).size(), 1u);
    auto block = bare.find(byIdentifier("empty_state")).element();
    EXPECT_TRUE(block.overlays.empty());
    EXPECT_EQ(bare.find(byText("Nothing here")).element().textAlignment, TextAlignment::center);

    TestHost framed(AnyView(EmptyStateView{"Illustrations/Insights/NoNetwork/72x72", "Empty", Text("Nothing"), true}));
    EXPECT_EQ(framed.findAll(byKind(ElementKind::image)).size(), 1u);
    EXPECT_EQ(framed.find(byText("Empty")).element().textAlignment, TextAlignment::center);
    auto border = framed.find(byIdentifier("empty_state")).element();
    // The border is drawn as an overlay of the block. The count is asserted first because the next
    // lines index into the list.
    ASSERT_EQ(border.overlays.size(), 1u);
    ASSERT_TRUE(border.overlays[0].drawing && border.overlays[0].drawing->strokeColor);
    EXPECT_EQ(*border.overlays[0].drawing->strokeColor, ColorAssets::componentsDividerLine());
}

TEST_F(FeedbackStatesTest, AFeatureNotAvailableScreenWithNothingShowsOnlyItsSurface) {
    // Pushed outside a presentation, its toolbar shows nothing either.
    TestHost host(drillDownContext(
        modalContext(AnyView(FeatureNotAvailableView{std::nullopt, std::nullopt, std::nullopt, std::nullopt, 16}),
                     ModalContext::root),
        DrillDownContext::details));
    // The searches cover the whole host, so a title shown by the surrounding navigation would be
    // counted as well.
    EXPECT_TRUE(host.findAll(byKind(ElementKind::text)).empty());
    EXPECT_TRUE(host.findAll(byKind(ElementKind::image)).empty());
}

TEST_F(FeedbackStatesTest, EmptyAndUnavailableStatesAreReadAsOneElement) {
    // Matches by attribute instead of identifier, so it finds a combined element at any depth. The
    // pointer is tested first because most elements need not carry the attribute.
    const ElementQuery combined{"combined accessibility element", [](const Element& e) {
                                    auto* merged = e.attribute("accessibilityElement");
                                    return merged && *merged == "combine";
                                }};
    struct Case {
        const char* name;
        AnyView view;
        std::string label;
    };
    // The expected labels join the texts in display order with single spaces. Neither case has an
    // image, so the label consists of the texts alone.
    const Case cases[] = {
        {"empty state", AnyView(EmptyStateView{std::nullopt, "No payments", Text("Nothing to show"), true}),
         "No payments Nothing to show"},
        {"unavailable feature",
         drillDownContext(
             modalContext(AnyView(FeatureNotAvailableView{std::nullopt, "Not here", "Use the web", "Soon", 16}),
                          ModalContext::root),
             DrillDownContext::details),
         "Not here Use the web Soon"},
    };
    for (const auto& c : cases) {
        TestHost host(c.view);
        auto all = host.findAll(combined);
        // Exactly one: a second combined element inside the first would split the reading. It also
        // guards the access to all[0].
        ASSERT_EQ(all.size(), 1u) << c.name;
        EXPECT_EQ(all[0].element().accessibilityLabel, c.label) << c.name;
    }
}

// The highest sort priority of the elements under `root` that hold the text `text`.
double sortPriorityAround(const Element& root, const std::string& text) {
    // Starting from 0 means that a text that is not found, or has only negative priorities around
    // it, gives 0.
    double best = 0;
    // A std::function, because the lambda calls itself by name through the reference capture.
    std::function<bool(const Element&)> holds = [&](const Element& element) {
        bool found = element.text == text;
        // The recursive call stands on the left of || so that it runs for each child. With the
        // operands swapped, a first match would skip the remaining siblings and miss a higher
        // priority among them.
        for (const auto& child : element.children)
            found = holds(child) || found;
        // Runs after the children, so the element with the text and each of its ancestors up to
        // the root are considered. A priority set on a container of the texts therefore counts
        // too.
        if (found)
            best = std::max(best, accessibilitySortPriority(element));
        return found;
    };
    holds(root);
    return best;
}

TEST_F(FeedbackStatesTest, AnUnavailableFeatureIsReadTextsFirst) {
    TestHost host(
        AnyView(FeatureNotAvailableView{"Illustrations/Empty", "Not here", "Use the web", "Soon", 16}));
    for (const char* text : {"Not here", "Use the web", "Soon"})
        EXPECT_EQ(sortPriorityAround(host.tree(), text), 1) << text;
}

TEST_F(FeedbackStatesTest, ViewDisabledDimsAndDisablesButNeverEnablesAgain) {
    struct Case {
        bool outerDisabled, disabled;
        bool enabled;
        double opacity;
    };
    // In the last case the surrounding view disables the button while its own flag is off: the
    // button stays disabled but keeps full opacity. Dimming to 0.6 follows only the flag given to
    // viewDisabled.
    const Case cases[] = {{false, false, true, 1.0}, {false, true, false, 0.6}, {true, false, false, 1.0}};
    for (const auto& c : cases) {
        TestHost host(viewDisabled(Button("Pay", [] {}).accessibilityIdentifier("pay"), c.disabled)
                          .disabled(c.outerDisabled));
        auto button = host.find(byIdentifier("pay"));
        EXPECT_EQ(button.isEnabled(), c.enabled);
        EXPECT_DOUBLE_EQ(button.element().opacity, c.opacity);
    }
}

// Keeps the guarded content in the tree but hidden, so a test can tell content that is covered
// from content that was dropped.
struct GuardingService final : UnlockingProtocol {
    AnyView unlockView(AnyView content) const override {
        return VStack({Text("Unlock first"), content.hidden()});
    }
};

TEST_F(FeedbackStatesTest, TheUnlockGuardUsesTheRegisteredServiceWhenThereIsOne) {
    // Relies on the shared container having no unlocking service at this point; the view then
    // shows its content unguarded.
    TestHost plain(AnyView(UnlockView{Text("Secret screen")}));
    EXPECT_TRUE(plain.exists(byText("Secret screen")));
    EXPECT_FALSE(plain.exists(byText("Unlock first")));

    auto& container = Container::shared();
    auto& previous = container.root();
    // The service goes into a child registry, so the registry that other tests use is left
    // unchanged.
    auto& guarded = container.makeChildRegistry(previous);
    guarded.register_<UnlockingProtocol>([] { return std::make_shared<GuardingService>(); });
    container.setRoot(guarded);
    TestHost host(AnyView(UnlockView{Text("Secret screen")}));
    // The service is needed only while the host builds the view. Restoring the root before the
    // checks keeps the guard out of later tests.
    container.setRoot(previous);
    EXPECT_TRUE(host.exists(byText("Unlock first")));
    EXPECT_TRUE(host.find(byText("Secret screen")).isHidden());
}

TEST_F(FeedbackStatesTest, ConfirmationDefaultsFollowTheKind) {
    struct Case {
        ConfirmationViewKind kind;
        std::optional<std::string> title;
        std::optional<Color> color;
        const char* shownTitle;
        const char* icon;
        Color iconColor;
    };
    // Without a title or colour, both come from the kind. The last case overrides the two, but its
    // icon is still the warning's.
    const Case cases[] = {
        {ConfirmationViewKind::success, std::nullopt, std::nullopt, "Success", "Icons/Indicators/Success/Filled-48",
         ColorAssets::semanticPositive500()},
        {ConfirmationViewKind::warning, std::nullopt, std::nullopt, "Warning", "Icons/Indicators/Warning/Inverted-48",
         ColorAssets::semanticWarning500()},
        {ConfirmationViewKind::warning, "Rejected", Color::red, "Rejected", "Icons/Indicators/Warning/Inverted-48",
         Color::red},
    };
    for (const auto& c : cases) {
        int built = 0;
        ConfirmationView view(c.kind, c.title, std::nullopt, c.color, [&] {
            ++built;
            return Text("summary");
        });
        // Checked before any host exists: the constructor itself calls the content builder, and
        // does so once.
        EXPECT_EQ(built, 1);
        EXPECT_EQ(view.iconColor, c.iconColor);
        // The braces matter: with parentheses, this line would declare a function taking an
        // AnyView named view.
        TestHost host{AnyView(view)};
        EXPECT_TRUE(host.exists(byText(c.shownTitle)));
        EXPECT_TRUE(host.exists(byText("summary")));
        auto icon = host.find(byKind(ElementKind::image));
        EXPECT_EQ(icon.element().image->name, c.icon);
        // The icon is kept from screen readers, as the title already names the outcome.
        EXPECT_TRUE(icon.element().accessibilityHidden);
        EXPECT_EQ(host.findAll(byKind(ElementKind::text)).size(), 2u); // no subtitle
    }
}

TEST_F(FeedbackStatesTest, AnUnimplementedPieceIsDisabledFaintAndBlurred) {
    TestHost host(Button("Later", [] {}).accessibilityIdentifier("later").modifier(Unimplemented{}));
    // The modifier puts its identifier on the same element that carries the dimming, blur and
    // disabling, so one lookup reaches them all.
    auto piece = host.find(byIdentifier("unimplemented"));
    EXPECT_FALSE(piece.isEnabled());
    EXPECT_DOUBLE_EQ(piece.element().opacity, 0.2);
    ASSERT_TRUE(piece.element().drawing);
    EXPECT_DOUBLE_EQ(piece.element().drawing->blurRadius, 0.5);
    ASSERT_TRUE(piece.element().drawing->saturation);
    // Zero saturation takes all colour out of the piece.
    EXPECT_DOUBLE_EQ(*piece.element().drawing->saturation, 0);
}

TEST_F(FeedbackStatesTest, ThePrivacyOverlayShowsTheBrandImageOnTheMainColour) {
    TestHost host{AnyView(PrivacyOverlay{})};
    auto image = host.find(byKind(ElementKind::image));
    EXPECT_EQ(image.element().image->name, "Brand/AppStart/Initial/Large");
    EXPECT_FALSE(host.findAll(byKind(ElementKind::color)).empty());
}

TEST_F(FeedbackStatesTest, TheVersionLineShowsVersionThenBuild) {
    auto version = shortVersion();
    auto build = buildVersion();
    ASSERT_TRUE(version && build) << "the app's Info has both values";
    TestHost host{AnyView(AppVersionView{})};
    EXPECT_EQ(host.find(byIdentifier("app_version")).text(), L10n::profile_overview_app_version(*version, *build));
    // Checks the form apart from the localised sentence: version 2.4.1 with build 812 must appear
    // as "2.4.1 (812)".
    EXPECT_NE(host.find(byIdentifier("app_version")).text().find(*version + " (" + *build + ")"), std::string::npos);
}

TEST_F(FeedbackStatesTest, TheVersionLineNeedsBothTheVersionAndTheBuild) {
    struct Case {
        const char* info;
        bool shown;
    };
    const Case cases[] = {
        {R"({"CFBundleShortVersionString": "2.4.1", "CFBundleVersion": "812"})", true},
        {R"({"CFBundleShortVersionString": "2.4.1"})", false},
        {R"({"CFBundleVersion": "812"})", false},
        {R"({})", false},
    };
    for (const auto& c : cases) {
        // Declared first in the loop body, so it is destroyed last, after the host and the bundle
        // that were made from it.
        ScopedTemporaryDirectory folder;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the bundle is opened.
        std::ofstream(folder.path() / "Info.json") << c.info;
        auto bundle = Bundle::at(folder.path());
        ASSERT_TRUE(bundle);
        // The view gets a pointer into the optional, so the bundle must outlive the host; the
        // declaration order ensures this.
        TestHost host{AnyView(AppVersionView{&*bundle})};
        EXPECT_EQ(host.exists(byIdentifier("app_version")), c.shown) << c.info;
        // With either value missing the whole line is left out, with no partial version text in
        // its place.
        EXPECT_EQ(host.findAll(byKind(ElementKind::text)).empty(), !c.shown) << c.info;
        if (c.shown)
            EXPECT_EQ(host.find(byIdentifier("app_version")).text(), L10n::profile_overview_app_version("2.4.1", "812"));
    }
}

} // namespace
} // namespace hvk
