/*
 * Checks that a change of a watched value scrolls to a named element 200 ms later, provided the
 * scroll switch is on. The form observes both inputs, so setting either renders it again and
 * passes the new values to scrollToElement. The delay runs on a TestScheduler placed in the
 * environment as the main queue, so time moves only when a test advances it. A test first lets the
 * host see a change, then advances the time and counts the recorded scroll requests.
 */
#include "VestrelCore/UI/ScrollToElementModifier.h"
#include "VestrelCore/UI/tests/InputTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;

/// A form whose watched error and scroll switch the test sets; "iban" is the target field.
struct ScrollingForm {
    std::shared_ptr<fixtures::InputValue<std::optional<std::string>>> error;
    std::shared_ptr<fixtures::InputValue<bool>> shouldScroll;
    std::string target = "iban";
    std::optional<UnitPoint> anchor = UnitPoint::top;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(error);
        cx.observedObject(shouldScroll);
        auto form = ScrollView({
            Text("Amount").frame(FrameSpec{.height = 800}),
            Text("IBAN field").id("iban"),
        });
        return scrollToElement(form, target, error->value.get(), shouldScroll->value.get(), anchor);
    }
};

class ScrollToElementTest : public ::testing::Test {
protected:
    AnyView form(std::string target = "iban") {
        return AnyView(ScrollingForm{error, shouldScroll, std::move(target)}).environment<MainQueueSchedulerKey>(main);
    }
    // The host has to run before any time is advanced: the 200 ms are counted from the moment the
    // change is seen.
    void setError(TestHost& host, std::optional<std::string> value) {
        error->value = std::move(value);
        host.runUntilIdle();
    }
    // Time moves first, then the host works off whatever has come due; the other way round a due
    // scroll could be missed by the next check.
    void advance(TestHost& host, std::chrono::nanoseconds by) {
        main->advance(by);
        host.runUntilIdle();
    }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<fixtures::InputValue<std::optional<std::string>>> error =
        fixtures::makeInputValue<std::optional<std::string>>(std::nullopt);
    std::shared_ptr<fixtures::InputValue<bool>> shouldScroll = fixtures::makeInputValue(true);
};

TEST_F(ScrollToElementTest, AChangeScrollsAnimatedToTheElement200MillisecondsLater) {
    TestHost host(form());
    setError(host, "IBAN missing");
    advance(host, 199ms);
    EXPECT_TRUE(host.scrollRequests().empty()) << "not before 200 ms";
    advance(host, 1ms);
    ASSERT_EQ(host.scrollRequests().size(), 1u);
    const auto& request = host.scrollRequests().front();
    EXPECT_EQ(request.target, "iban");
    EXPECT_TRUE(request.animated);
    EXPECT_EQ(request.anchor, std::optional<UnitPoint>(UnitPoint::top));
    EXPECT_EQ(host.lastScrollTarget().text(), "IBAN field");
}

TEST_F(ScrollToElementTest, TheFirstValueAndAnEqualValueAreNoChange) {
    // Set before the host is built, so it is the value the form starts with and not a change.
    error->value = "already there";
    TestHost host(form());
    advance(host, 1s);
    EXPECT_TRUE(host.scrollRequests().empty()) << "the initial value";
    setError(host, "already there");
    advance(host, 1s);
    EXPECT_TRUE(host.scrollRequests().empty()) << "the same value again";
}

TEST_F(ScrollToElementTest, WithoutShouldScrollNoChangeScrollsButTheValueIsStillWatched) {
    shouldScroll->value = false;
    TestHost host(form());
    setError(host, "first");
    advance(host, 1s);
    EXPECT_TRUE(host.scrollRequests().empty());
    shouldScroll->value = true;
    // The switch gets a render of its own before the next change. The final count of one then
    // shows that neither turning it on nor the earlier "first" is made up for with a scroll.
    host.runUntilIdle();
    setError(host, "second");
    advance(host, 200ms);
    EXPECT_EQ(host.scrollRequests().size(), 1u) << "the change after the switch scrolls once";
}

TEST_F(ScrollToElementTest, TwoQuickChangesScrollTwiceEach200MillisecondsAfterItsChange) {
    // With "one" at 0 ms and "two" at 50 ms, the scrolls are due at 200 and 250 ms. The steps stop
    // at 200 (50 + 150), 249 and 250 ms, so the second scroll is pinned to the millisecond.
    TestHost host(form());
    setError(host, "one");
    advance(host, 50ms);
    setError(host, "two");
    advance(host, 150ms);
    EXPECT_EQ(host.scrollRequests().size(), 1u) << "the first change's scroll";
    advance(host, 49ms);
    EXPECT_EQ(host.scrollRequests().size(), 1u);
    advance(host, 1ms);
    EXPECT_EQ(host.scrollRequests().size(), 2u) << "the earlier one was not cancelled by the later";
}

TEST_F(ScrollToElementTest, AMissingElementMakesARequestThatAimsAtNothing) {
    TestHost host(form("nowhere"));
    setError(host, "changed");
    advance(host, 200ms);
    ASSERT_EQ(host.scrollRequests().size(), 1u);
    // elementId is a callable that looks the target up, so it is checked to be set before it is
    // called. The request is made even though the lookup finds nothing.
    ASSERT_TRUE(host.scrollRequests().front().elementId);
    EXPECT_FALSE(host.scrollRequests().front().elementId().has_value());
}

} // namespace
} // namespace hvk
