/*
 * Checks what constructing a `CoreAppDelegate` resolves from its container, and the looks it
 * computes for tab bars and controls. The construction test uses a container of its own whose
 * factories write to a log, so the order of the resolutions can be read from it. The looks come
 * from static functions that take a font provider, so those tests need neither a delegate nor a
 * container.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/CoreAppDelegate.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/TextSizes.h"
#include "dispatch/TestScheduler.h"
#include "ui/DynamicType.h"
#include "reactive/Sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

// Gives no configuration and publishers without values. That suffices here, since the delegate is
// constructed and never started.
struct SilentDevices final : VeslApiDevicesProtocol {
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<DevicesResponse, Error> getRegisteredDevices(std::optional<std::string>) const override {
        return Empty<DevicesResponse, Error>();
    }
    AnyPublisher<Void, Error> registerDevice(DeviceRegisterRequestBody::Device) const override {
        return Empty<Void, Error>();
    }
    AnyPublisher<DeviceDeregisterResponse, Error> deregisterDevice(std::string) const override {
        return Empty<DeviceDeregisterResponse, Error>();
    }
};

TEST(CoreAppDelegateConstruction, ItsFirstResolutionRunsTheRegistrationOnceThenTheFontsAndNoAppCore) {
    std::vector<std::string> log;
    Container container;
    // The hook writes its entry when the container runs it, and each factory writes one when it
    // makes an object, not when it is registered. The log therefore shows resolutions and not mere
    // registrations.
    container.setRegistrationHook([&log](Container& c) {
        log.push_back("registration");
        c.register_<VeslApiDevicesProtocol>([&log] {
            log.push_back("devices");
            return std::make_shared<SilentDevices>();
        });
        c.register_<FontProvider>([&log] {
            log.push_back("fonts");
            return std::make_shared<DefaultFontProvider>();
        });
    });
    // Never advanced, so work that the notification objects may put on it does not run during the
    // test.
    auto main = std::make_shared<TestScheduler>();
    bool askedForAppCore = false;
    auto application = std::make_shared<NotificationApplication>(main);
    CoreAppDelegate::Platform platform{std::make_shared<UNUserNotificationCenter>(main, main, application),
                                       application,
                                       nullptr,
                                       PushDeviceContext::live(),
                                       &container,
                                       [&askedForAppCore]() -> AppCore& {
                                           // The delegate gets a function instead of the core
                                           // itself, so the test can notice a call that would
                                           // bring the shared core into being too early.
                                           askedForAppCore = true;
                                           return AppCore::shared();
                                       }};
    auto delegate = std::make_shared<CoreAppDelegate>(platform);
    EXPECT_EQ(log, (std::vector<std::string>{"registration", "devices", "fonts"}));
    EXPECT_TRUE(delegate->api.get());
    EXPECT_TRUE(delegate->font.get());
    EXPECT_FALSE(askedForAppCore) << "the delegate is made before AppCore exists";
    // The log has three entries so far. This resolution runs the font factory again and adds the
    // fourth; a second run of the registration would have added another.
    container.resolve<FontProvider>();
    EXPECT_EQ(log.size(), 4u) << "the registration ran once";
}

TEST(CoreAppDelegateLooks, TabTitlesKeepTheMediumCaptionSizeAndTwoColours) {
    // The expected size is computed once at medium and does not depend on the provider under test,
    // which the loop builds at the smallest, the medium and the largest text size.
    const double captionAtMedium = preferredPointSize(UIFontTextStyle::caption1, DynamicTypeSize::medium);
    for (auto size : {DynamicTypeSize::xSmall, DynamicTypeSize::medium, DynamicTypeSize::accessibility5}) {
        SCOPED_TRACE(name(size));
        DefaultFontProvider fonts(size);
        const auto looks = CoreAppDelegate::tabBarLooks(fonts);
        EXPECT_EQ(looks.standard, looks.scrollEdge) << "the same look under scrolled content";
        const auto& look = looks.standard;
        EXPECT_EQ(look.background, ColorAssets::componentsTabBarFill());
        for (const auto* item : {&look.selected, &look.normal}) {
            // An assertion and not an expectation, because the lines below dereference the font.
            ASSERT_TRUE(item->font);
            EXPECT_DOUBLE_EQ(item->font->size, captionAtMedium);
            EXPECT_FALSE(item->font->relative) << "does not follow the text size";
            // Only the size is fixed; family and weight still come from the provider.
            EXPECT_EQ(item->font->family, fonts.bodyMediumXXS().family);
            EXPECT_EQ(item->font->weight, fonts.bodyMediumXXS().weight);
        }
        EXPECT_EQ(look.selected.title, ColorAssets::componentsTabBarActive());
        EXPECT_EQ(look.selected.icon, ColorAssets::componentsTabBarActive());
        EXPECT_EQ(look.normal.title, ColorAssets::componentsTabBarOn());
        EXPECT_EQ(look.normal.icon, ColorAssets::componentsTabBarOn());
        // The checks above would also pass if both colour assets held the same value, and the
        // selected tab could then not be told from the others.
        EXPECT_NE(look.selected.title, look.normal.title);
    }
}

TEST(CoreAppDelegateLooks, SwitchesPageControlsAndSegments) {
    DefaultFontProvider fonts;
    const auto looks = CoreAppDelegate::controlLooks(fonts);
    EXPECT_EQ(looks.switchOnTint, ColorAssets::standardMain500());
    EXPECT_EQ(looks.pageIndicatorCurrent, ColorAssets::standardMain500());
    EXPECT_EQ(looks.pageIndicator, ColorAssets::graphicsIconNeutral());
    // Both states of a segment share font and text colour, so neither of the two marks the
    // selection.
    for (const auto* segment : {&looks.segmentNormal, &looks.segmentSelected}) {
        EXPECT_EQ(segment->font, fonts.bodyMediumM());
        EXPECT_EQ(segment->color, ColorAssets::typographyText());
    }
}

} // namespace
} // namespace hvk
