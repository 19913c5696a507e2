#include "VestrelCore/App/CallCenter.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/FontProvider.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/GeneralErrorView.h"
#include "di/Container.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk {
namespace {

class GeneralErrorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Container::shared().optional<FontProvider>())
            registerFontProvider(Container::shared());
        CallCenter::setURLOpener([this](const URL& url) { opened.push_back(url.absoluteString()); });
    }
    void TearDown() override { CallCenter::setURLOpener(nullptr); }

    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> level = std::make_shared<NavigationModel>(scheduler);
    std::vector<std::string> opened;
};

TEST_F(GeneralErrorViewTest, ShowsTitleAndHotlineAndDialsWithoutSpaces) {
    TestHost host(modalContext(NavigationStack(AnyView(GeneralErrorView{})), ModalContext::root)
                      .environmentObject(level));
    EXPECT_TRUE(host.exists(byText(L10n::general_error_title())));
    EXPECT_FALSE(host.exists(byText(L10n::generic_cancel())));
    host.find(byText(L10n::generic_call_hotline())).interactiveAncestor().tap();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("tel://", 0), 0u);
    EXPECT_EQ(opened[0].find(' '), std::string::npos);
}

TEST_F(GeneralErrorViewTest, InAPresentationTheCancelItemDismissesTheLevel) {
    auto presented = std::make_shared<NavigationModel>(level);
    level->state = NavigationModel::State{
        NavigationModel::NavigationType::sheet, *URL::parse("//nowhere"), {}, presented};
    TestHost host(
        NavigationStack(AnyView(GeneralErrorView{})).environmentObject(presented)); // modal by default
    host.find(byText(L10n::generic_cancel())).interactiveAncestor().tap();
    scheduler->advance();
    EXPECT_FALSE(level->isPresenting.value());
}

TEST(CallCenterTest, TelephoneURLs) {
    struct Case {
        const char* number;
        std::optional<std::string> url;
    };
    // Only spaces go; a text that still makes a URL is dialled as it is, an empty one included.
    const Case cases[] = {
        {"+41 58 123 45 67", "tel://+41581234567"},
        {"0800 22 33", "tel://08002233"},
        {"", "tel://"},
        {"58\t12", std::nullopt},
        {"41 <58>", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto url = CallCenter::telephoneURL(c.number);
        EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.url) << c.number;
    }
}

TEST(ErrorViewTest, EmptyTextAndTitleLeaveNoElements) {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
    struct Case {
        std::optional<std::string> title, text;
        std::size_t texts;
    };
    const Case cases[] = {{"T", "Body", 2}, {"T", "", 1}, {"", "Body", 1}, {std::nullopt, std::nullopt, 0}};
    for (const auto& c : cases) {
        auto page = ErrorView::initWithText(ErrorView::ErrorImage{ErrorView::ErrorImage::original{"x"}},
                                            c.title, c.text);
        TestHost host{AnyView(page)};
        EXPECT_EQ(host.findAll(byKind(ElementKind::text)).size(), c.texts);
        EXPECT_TRUE(host.findAll(byKind(ElementKind::button)).empty());
    }
}

TEST(ErrorViewTest, TheLayoutKeepsItsSpacersAndMarginWithoutButtons) {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
    struct Case {
        ErrorView::ErrorImage image;
        bool resizable;
    };
    const Case cases[] = {{ErrorView::ErrorImage::originalImage("Illustrations/Auth/Warning/120x120"), false},
                          {ErrorView::ErrorImage::fitToWidthImage("Illustrations/Exceptions/NoNetworkGeneric/375x180"), true}};
    for (const auto& c : cases) {
        TestHost host{AnyView(ErrorView::initWithText(c.image, "Title", "Body"))};
        auto page = host.find(byIdentifier("error_view")).element();
        EXPECT_EQ(page.padding.bottom, 48);
        EXPECT_EQ(page.background, ColorAssets::backgroundSurface());
        EXPECT_EQ(host.findAll(byKind(ElementKind::spacer)).size(), 2u);
        EXPECT_TRUE(host.findAll(byKind(ElementKind::button)).empty());
        auto image = host.find(byKind(ElementKind::image)).element();
        EXPECT_EQ(image.attribute("resizable") != nullptr, c.resizable);
        // The image sits in a full-width frame of its own, so an original one is never stretched.
        EXPECT_EQ(image.frame.has_value() && image.frame->maxWidth.has_value(), false);
    }
}

TEST(ErrorViewTest, ButtonsRunTheirConfiguredActions) {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
    std::vector<std::string> pressed;
    auto page = ErrorView::initWithText(ErrorView::ErrorImage::originalImage("x"), "T", std::nullopt,
                                        ButtonConfiguration{"Upper", [&] { pressed.push_back("upper"); }},
                                        ButtonConfiguration{"Lower", [&] { pressed.push_back("lower"); }});
    TestHost host{AnyView(page)};
    host.find(byText("Lower")).interactiveAncestor().tap();
    host.find(byText("Upper")).interactiveAncestor().tap();
    EXPECT_EQ(pressed, (std::vector<std::string>{"lower", "upper"}));
}

} // namespace
} // namespace hvk
