#include "VestrelCore/App/tests/AppTestSupport.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/MainQueueScheduler.h"
#include "app/Haptics.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace hvk {
namespace {

using namespace std::chrono_literals;

class GeneralButtonPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_test::ensureFontProvider();
        HapticLog::clear();
    }
    void TearDown() override { HapticLog::clear(); }

    AnyView onMain(AnyView view) { return view.environment<MainQueueSchedulerKey>(main); }
    void advance(TestHost& host, std::chrono::nanoseconds by) {
        main->advance(by);
        host.runUntilIdle();
    }
    GeneralButton pay(ButtonSize size = ButtonSize::medium()) {
        return GeneralButton::initWithTitle(ButtonScheme::primary, std::move(size), "Pay", [this] { ++actions; });
    }
    ElementRef button(TestHost& host) { return host.find(byKind(ElementKind::button)); }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    int actions = 0;
};

TEST_F(GeneralButtonPressTest, APressFiresOneMediumImpactBeforeTheActionAndBlocksForOneSecond) {
    std::size_t impactsAtAction = 99;
    auto made = GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), "Pay", [&] {
        ++actions;
        impactsAtAction = HapticLog::impacts().size();
    });
    TestHost host(onMain(made));
    button(host).tap();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(impactsAtAction, 1u) << "the impact comes before the action";
    EXPECT_EQ(HapticLog::impacts(), std::vector<ImpactFeedbackStyle>{ImpactFeedbackStyle::medium});
    EXPECT_FALSE(button(host).isEnabled());

    advance(host, 300ms);
    EXPECT_FALSE(button(host).isEnabled()) << "a second tap 0.3 s later finds the button disabled";
    advance(host, 699ms);
    EXPECT_FALSE(button(host).isEnabled());
    advance(host, 1ms);
    ASSERT_TRUE(button(host).isEnabled()) << "one second after the press";
    button(host).tap();
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(HapticLog::impacts().size(), 2u);
}

TEST_F(GeneralButtonPressTest, ThePressHandlerItselfIgnoresPressesWhileFiring) {
    // A press that reaches the handler while the page still shows the button enabled (or a
    // VoiceOver activation) is ignored: no impact, no action.
    TestHost host(onMain(pay()));
    auto handler = button(host).element().handlers->tap;
    ASSERT_TRUE(handler);
    handler();
    host.runUntilIdle();
    handler();
    host.runUntilIdle();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(HapticLog::impacts().size(), 1u);
}

TEST_F(GeneralButtonPressTest, AScreenThatDisablesTheButtonKeepsItDisabledAfterTheFiringSecond) {
    struct Screen {
        GeneralButton made;
        AnyView body(ViewContext& cx) const {
            auto& locked = cx.state<bool>(false);
            auto inner = made;
            auto action = inner.action;
            inner.action = [locked, action] {
                action();
                locked.set(true);
            };
            return AnyView(inner).disabled(locked.get());
        }
    };
    TestHost host(onMain(AnyView(Screen{pay()})));
    button(host).tap();
    advance(host, 2s);
    EXPECT_FALSE(button(host).isEnabled());
    EXPECT_EQ(actions, 1);
}

TEST_F(GeneralButtonPressTest, TheFirstTapOnAScreenThatShowsAgainIsTaken) {
    // The action opens the other tab; the user comes straight back and taps again.
    struct Tabs {
        std::function<void()> counted;
        AnyView body(ViewContext& cx) const {
            auto& selected = cx.state<std::string>("pay");
            auto pay = GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(), "Pay",
                                                    [counted = counted, selected] {
                                                        counted();
                                                        selected.set("other");
                                                    });
            return TabView(selected.binding(), {
                                                   Tab{"pay", Text("Payments"), AnyView(pay)},
                                                   Tab{"other", Text("Other"), Button("Back", [selected] {
                                                           selected.set("pay");
                                                       })},
                                               });
        }
    };
    TestHost host(onMain(AnyView(Tabs{[this] { ++actions; }})));
    button(host).tap();
    ASSERT_EQ(actions, 1);
    host.find(byText("Back")).interactiveAncestor().tap();
    advance(host, 200ms);
    EXPECT_TRUE(button(host).isEnabled());
    button(host).tap();
    EXPECT_EQ(actions, 2);
}

TEST_F(GeneralButtonPressTest, AFreshButtonTakesItsFirstTapAtOnce) {
    // Nothing of a button fired elsewhere, or of time since start, holds back a new one.
    TestHost first(onMain(pay()));
    button(first).tap();
    TestHost second(onMain(pay()));
    EXPECT_TRUE(button(second).isEnabled());
    button(second).tap();
    EXPECT_EQ(actions, 2);
}

TEST_F(GeneralButtonPressTest, TheIconShowsOnlyForAMediumSizeWithAnImage) {
    ImageSource plus;
    plus.kind = ImageSource::Kind::system;
    plus.name = "plus";
    struct Case {
        const char* name;
        ButtonSize size;
        bool icon;
    };
    const Case cases[] = {
        {"medium with image", ButtonSize::medium(plus), true},
        {"medium without image", ButtonSize::medium(), false},
        {"small", ButtonSize::small(), false},
    };
    for (const auto& c : cases) {
        TestHost host(onMain(GeneralButton::initWithTitle(ButtonScheme::secondary, c.size, "Pay", [] {})));
        auto images = host.findAll(byKind(ElementKind::image));
        ASSERT_EQ(images.size(), c.icon ? 1u : 0u) << c.name;
        auto row = host.find(byKind(ElementKind::hstack));
        EXPECT_EQ(row.element().children.size(), c.icon ? 2u : 1u) << c.name << ": no empty space before the title";
        if (c.icon) {
            const auto& icon = images[0].element();
            ASSERT_TRUE(icon.frame);
            EXPECT_EQ(icon.frame->width, 22);
            EXPECT_EQ(icon.frame->height, 22);
        }
        std::optional<GeneralButton::Icon> received;
        TestHost built(onMain(GeneralButton::initWithIconLabel(ButtonScheme::primary, c.size, [] {},
                                                               [&](const GeneralButton::Icon& icon) {
                                                                   received = icon;
                                                                   return Text("label");
                                                               })));
        ASSERT_TRUE(received) << c.name;
        EXPECT_EQ(received->has_value(), c.icon) << c.name;
    }
}

TEST_F(GeneralButtonPressTest, ATitleIsShownAsWrittenInTheSizesFont) {
    const std::string key = "generic_cancel";
    ASSERT_NE(L10n::generic_cancel(), key);
    TestHost host(onMain(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::small(), key, [] {})));
    auto title = host.find(byText(key));
    EXPECT_FALSE(host.exists(byText(L10n::generic_cancel())));
    ASSERT_TRUE(title.font());
    EXPECT_EQ(*title.font(), Typography::bodyMediumXS());
}

TEST_F(GeneralButtonPressTest, ALabelViewTakesThePlaceOfTheTitle) {
    TestHost host(onMain(GeneralButton::initWithLabelView(ButtonScheme::destructive, ButtonSize::medium(),
                                                          Text("Delete card"), [this] { ++actions; })));
    host.find(byText("Delete card")).interactiveAncestor().tap();
    EXPECT_EQ(actions, 1);
}

TEST_F(GeneralButtonPressTest, TextSizesAboveTheSecondAccessibilitySizeRenderAtIt) {
    for (auto size : {DynamicTypeSize::large, DynamicTypeSize::accessibility2, DynamicTypeSize::accessibility5}) {
        DynamicTypeSize seen = DynamicTypeSize::xSmall;
        auto probe = GeneralButton::initWithIconLabel(ButtonScheme::primary, ButtonSize::medium(), [] {},
                                                      [](const GeneralButton::Icon&) {
                                                          return AnyView(Text("probe"));
                                                      });
        struct Probe {
            DynamicTypeSize* seen;
            AnyView body(ViewContext& cx) const {
                *seen = cx.environment<DynamicTypeSizeKey>();
                return Text("size");
            }
        };
        probe.label = [&seen] { return AnyView(Probe{&seen}); };
        TestHost host(onMain(AnyView(probe)).environment<DynamicTypeSizeKey>(size));
        EXPECT_EQ(seen, std::min(size, DynamicTypeSize::accessibility2)) << static_cast<int>(size);
    }
}

} // namespace
} // namespace hvk
