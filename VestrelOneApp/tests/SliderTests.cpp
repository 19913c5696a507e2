/*
 * Drives the slide control, and the confirm bar that carries the same thumb, through simulated
 * drags in a test host. A test shows the control, reports a bar width, drags the thumb and then
 * runs the main queue, because the outcome of a release is decided there and not inside the
 * gesture. Checks made between the drag and the queue run see the thumb where it was let go;
 * checks made after it see the snap back or the confirmation. Bindings and the counter are shared
 * between fixture and control.
 */
#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "VestrelOneApp/Signing/ConfirmSliderView.h"
#include "VestrelOneApp/Signing/SlideToUnlock.h"
#include "dispatch/TestScheduler.h"
#include "ui/Drawing.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>

namespace hvk {
namespace {

constexpr double barWidth = 300;

/// A slide control on a bar of `barWidth` points that the page has measured, with the main queue
/// on virtual time.
class SlideToUnlockTest : public ::testing::Test {
protected:
    void SetUp() override { app_test::ensureFontProvider(); }

    // Replaces the host on every call, so a test can loop over cases with a freshly appeared
    // control. The geometry report is what gives the control its width; without it the thumb
    // cannot move.
    void show(float minPercentage = 0, float threshold = 95) {
        auto count = confirmations;
        host = std::make_unique<TestHost>(
            AnyView(SlideToUnlock(
                        disabled, percentage, minPercentage, threshold, 0.3,
                        [] { return AnyView(Color::gray).frame(45, 45).accessibilityIdentifier("knob"); },
                        [count] { ++*count; }))
                .environment<MainQueueSchedulerKey>(main));
        host->find(byKind(ElementKind::geometryReader)).reportGeometry(barWidth, 52);
    }
    /// A drag by `by` points to the right, released there, without running the main queue.
    void slide(double by) {
        host->find(byIdentifier("slide_to_unlock_thumb")).drag({20, 20}, {20 + by, 22}, 4);
    }
    void runMainQueue() {
        // The order matters: the queue first runs the work left by the release, then the host
        // settles on the state that work has changed.
        main->advance();
        host->runUntilIdle();
    }
    ElementRef knob() { return host->find(byIdentifier("knob")); }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    Binding<bool> disabled = Binding<bool>::variable(false);
    // Starts at -1, a value outside the percent range, so that a 0 read later proves the control
    // has written its minimum.
    Binding<float> percentage = Binding<float>::variable(-1);
    std::shared_ptr<int> confirmations = std::make_shared<int>(0);
    std::unique_ptr<TestHost> host;
};

TEST_F(SlideToUnlockTest, AReleaseBeforeTheThresholdSnapsBackAndConfirmsNothing) {
    const struct {
        const char* what;
        double by;
        float whileDragged; // percent of the width
    } cases[] = {
        {"to the left", -80, 0},
        {"a little", 60, 20},
        {"just short: 5 + 229 + 45 + 5 = 284 of 300", 229, 229 * 100 / 300.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        show();
        slide(c.by);
        EXPECT_FLOAT_EQ(percentage.get(), c.whileDragged) << "the outcome waits for the main queue";
        // A drag to the left is held at 0: -80 gives an offset of 0, while 60 gives 60.
        EXPECT_EQ(knob().drawing().offsetX, std::max(0.0, c.by));
        runMainQueue();
        EXPECT_EQ(*confirmations, 0);
        EXPECT_EQ(percentage.get(), 0);
        EXPECT_EQ(knob().drawing().offsetX, 0);
        // The case to the left never moved the thumb from 0, so there is no way back to check.
        if (c.by > 0) {
            ASSERT_TRUE(knob().drawing().animation);
            EXPECT_EQ(*knob().drawing().animation, Animation::easeOut(0.4)) << "the way back is animated";
        }
    }
}

TEST_F(SlideToUnlockTest, AReleaseAtOrBeyondTheThresholdConfirmsOnceAndStays) {
    const struct {
        const char* what;
        double by;
        double offset;
    } cases[] = {
        {"exactly at 95 percent: 5 + 230 + 45 + 5 = 285 of 300", 230, 230},
        {"far beyond the bar: stops at 300 - 45 - 10", 900, 245},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *confirmations = 0;
        // The counter outlives the hosts, so it is cleared before each case; otherwise the second
        // case would count the first one's confirmation.
        show();
        slide(c.by);
        EXPECT_EQ(*confirmations, 0) << "the completion runs after the gesture, on the main queue";
        runMainQueue();
        EXPECT_EQ(*confirmations, 1);
        EXPECT_EQ(knob().drawing().offsetX, c.offset) << "a confirmed thumb stays where it was released";
        // The binding holds the bare offset over the width, without the thumb and margins that
        // count towards the threshold: 230 gives 76.67 percent and still confirms at a threshold
        // of 95.
        EXPECT_FLOAT_EQ(percentage.get(), static_cast<float>(c.offset * 100 / barWidth));
        EXPECT_FALSE(knob().drawing().animation) << "a dragged thumb follows the pointer at once";
        // A second run of the queue shows that no further completion was left waiting.
        runMainQueue();
        EXPECT_EQ(*confirmations, 1);
    }
}

TEST_F(SlideToUnlockTest, ADisabledControlIgnoresDrags) {
    show();
    disabled.set(true);
    // The changed flag has to be rendered before the drag, since the gesture is removed from the
    // tree by the new rendering.
    host->viewHost().render();
    EXPECT_THROW(slide(900), UiTestFailure) << "a disabled control carries no gesture";
    runMainQueue();
    EXPECT_EQ(*confirmations, 0);
    EXPECT_EQ(percentage.get(), 0);
    EXPECT_EQ(host->find(byIdentifier("slide_to_unlock_thumb")).drawing().offsetX, 0);
}

TEST_F(SlideToUnlockTest, ThePercentageStartsAtTheMinimumEachTimeTheControlShows) {
    // 12.5 is exact in binary floating point, so plain equality is enough.
    show(12.5f);
    EXPECT_EQ(percentage.get(), 12.5f) << "not 0, and not what the binding held";
    percentage.set(40);
    show(12.5f);
    EXPECT_EQ(percentage.get(), 12.5f);
}

TEST_F(SlideToUnlockTest, AnUnmeasuredBarDoesNotMove) {
    auto count = confirmations;
    host = std::make_unique<TestHost>(
        AnyView(SlideToUnlock(
                    disabled, percentage, 0, 95, 0.3, [] { return AnyView(Color::gray).frame(45, 45); },
                    [count] { ++*count; }))
            .environment<MainQueueSchedulerKey>(main));
    // On a measured bar this same drag confirms.
    slide(900);
    runMainQueue();
    EXPECT_EQ(*confirmations, 0);
    EXPECT_EQ(percentage.get(), 0) << "only the minimum written on appearing";
}

TEST(ConfirmSliderViewTest, ShowsItsCaptionOnA52PointBarAndConfirmsAtTheEnd) {
    app_test::ensureFontProvider();
    auto main = std::make_shared<TestScheduler>();
    int actions = 0;
    // The action captures `actions` by reference, which holds because `actions` is declared before
    // the host and so outlives it.
    TestHost host(AnyView(ConfirmSliderView([&] { ++actions; })).environment<MainQueueSchedulerKey>(main));
    host.find(byKind(ElementKind::geometryReader)).reportGeometry(343, 52);
    EXPECT_TRUE(host.exists(byText(L10n::authentication_transaction_confirm_slider_title())));
    const auto& bar = host.find(byIdentifier("confirm_slider")).element();
    ASSERT_TRUE(bar.frame);
    EXPECT_EQ(bar.frame->height, 52);
    EXPECT_EQ(bar.background, ColorAssets::standardAccent500());
    EXPECT_TRUE(host.exists(byKind(ElementKind::image))) << "the arrow of the thumb";

    auto thumb = host.find(byIdentifier("slide_to_unlock_thumb"));
    thumb.drag({20, 20}, {20 + 200, 20}); // (5 + 200 + 45 + 5) / 343 = 74 %
    main->advance();
    host.runUntilIdle();
    EXPECT_EQ(actions, 0);
    // The thumb has snapped back, so this starts from 0 again and stops at 343 - 45 - 10 = 288,
    // which makes (5 + 288 + 45 + 5) / 343 = 100 %.
    thumb.drag({20, 20}, {20 + 400, 20});
    main->advance();
    host.runUntilIdle();
    EXPECT_EQ(actions, 1);
}

} // namespace
} // namespace hvk
