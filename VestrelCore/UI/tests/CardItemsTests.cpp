#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/tests/FinanceAppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/TestScheduler.h"
#include "ui/Geometry.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace hvk {
namespace {

struct ListCard final : CardProtocol {
    std::string cardId = "c-1", product = "Debit card", owner = "Anna Muster", masked = "**** **** **** 1234";
    bool isBlocked = false;
    std::optional<CardsState> cardState = CardsState::active;
    std::string visual = "PaymentCards/CardVisuals/visa";
    std::optional<std::string> logo = "PaymentCards/SchemeLogos/visa_text_light_outline_none";

    bool canUnblock() const override { return false; }
    bool canReplace() const override { return false; }
    bool canOrderPin() const override { return false; }
    std::optional<CardsState> state() const override { return cardState; }
    std::string id() const override { return cardId; }
    std::string productName() const override { return product; }
    std::string number() const override { return masked; }
    std::string ownerName() const override { return owner; }
    std::string accountId() const override { return "A-1"; }
    bool isCreditCard() const override { return false; }
    bool blocked() const override { return isBlocked; }
    std::string cardVisualImageName() const override { return visual; }
    std::optional<std::string> schemeLogoImageName() const override { return logo; }
};

class CardItemsTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useDesignFonts(); }

    AnyView row(std::shared_ptr<const CardProtocol> card) {
        return NavigationStack(AnyView(CardListItem{std::move(card), [this] { ++updates; }}))
            .environmentObject<AppCore>(core);
    }
    static std::vector<std::string> imageNames(TestHost& host) {
        std::vector<std::string> names;
        for (auto& image : host.findAll(byKind(ElementKind::image)))
            if (image.element().image)
                names.push_back(image.element().image->name);
        return names;
    }

    /// Images inside an element hidden from VoiceOver.
    static std::size_t silentImageCount(const Element& element, bool silent) {
        silent = silent || element.accessibilityHidden;
        std::size_t count = element.kind == ElementKind::image && silent ? 1 : 0;
        for (const auto& child : element.children)
            count += silentImageCount(child, silent);
        for (const auto& overlay : element.overlays)
            count += silentImageCount(overlay, silent);
        return count;
    }

    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    std::shared_ptr<fixtures::RouteRecordingAppCore> core = std::make_shared<fixtures::RouteRecordingAppCore>(main);
    int updates = 0;
};

TEST_F(CardItemsTest, ThePictureFollowsBlockedThenInactiveThenTheCardVisual) {
    struct Row {
        const char* name;
        bool blocked;
        std::optional<CardsState> state;
        std::optional<std::string> logo;
        std::vector<std::string> images;
    };
    const std::string visual = "PaymentCards/CardVisuals/visa";
    const std::string logo = "PaymentCards/SchemeLogos/visa_text_light_outline_none";
    const Row rows[] = {
        {"blocked", true, CardsState::active, logo, {"PaymentCards/CardThumbnails/Blocked/42x26"}},
        {"blocked and inactive", true, CardsState::inactive, logo, {"PaymentCards/CardThumbnails/Blocked/42x26"}},
        {"inactive", false, CardsState::inactive, logo, {"PaymentCards/CardThumbnails/Deactivated/42x26"}},
        {"active with logo", false, CardsState::active, logo, {visual, logo}},
        {"no state", false, std::nullopt, logo, {visual, logo}},
        {"state all, no logo", false, CardsState::all, std::nullopt, {visual}},
    };
    for (const auto& r : rows) {
        auto card = std::make_shared<ListCard>();
        card->isBlocked = r.blocked;
        card->cardState = r.state;
        card->logo = r.logo;
        TestHost host(row(card));
        EXPECT_EQ(imageNames(host), r.images) << r.name;
        EXPECT_EQ(silentImageCount(host.tree(), false), r.images.size()) << r.name << ": the picture is silent";
    }
}

TEST_F(CardItemsTest, TheRowReadsProductOwnerAndTheLastThreeCharactersOfTheNumber) {
    struct Row {
        const char* number;
        const char* spoken;
    };
    for (const Row& r : {Row{"**** **** **** 1234", "234"}, Row{"12", "12"}, Row{"", ""}, Row{"•••• 9876", "876"}}) {
        auto card = std::make_shared<ListCard>();
        card->masked = r.number;
        TestHost host(row(card));
        const auto* texts = fixtures::combinedElement(host.tree());
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->accessibilityLabel, "Debit card, " + L10n::generic_owner_voice("Anna Muster") + ", " +
                                                 L10n::generic_card_number_ending_voice(r.spoken))
            << r.number;
    }
}

TEST_F(CardItemsTest, TappingPushesTheDetailsOfTheCardWithTheCardAsData) {
    auto card = std::make_shared<ListCard>();
    card->cardId = "a&b c";
    TestHost host(row(card));
    host.find(byText("Debit card")).interactiveAncestor().tap();
    ASSERT_FALSE(core->requests.empty());
    // An id with reserved characters is escaped, so it stays one query value.
    EXPECT_EQ(core->requests.back().route, "//cards/detail?id=a%26b%20c");
    auto passed = std::any_cast<std::shared_ptr<const CardProtocol>>(core->requests.back().data);
    EXPECT_EQ(passed.get(), card.get());
    EXPECT_TRUE(host.exists(byText("screen //cards/detail?id=a%26b%20c")));
}

TEST_F(CardItemsTest, OnlyEachChangeOfTheDetailsPreferenceToTrueCallsOnUpdate) {
    auto changed = std::make_shared<std::optional<bool>>();
    auto drill = std::make_shared<std::optional<DrillDownContext>>();
    struct Writer {
        std::shared_ptr<std::optional<bool>> changed;
        std::shared_ptr<std::optional<DrillDownContext>> drill;
        AnyView screen;
        AnyView body(ViewContext& cx) const {
            *drill = cx.environment<DrillDownContextKey>();
            auto& value = cx.state<bool>(false);
            auto view = VStack({screen, Button("flip", [value] { value.set(!value.get()); })});
            return view.preference<CardUpdatePreferenceKey>(value.get());
        }
    };
    core->decorate = [changed, drill](AnyView screen) { return AnyView(Writer{changed, drill, screen}); };
    TestHost host(row(std::make_shared<ListCard>()));
    host.find(byText("Debit card")).interactiveAncestor().tap();
    EXPECT_EQ(*drill, DrillDownContext::details);
    EXPECT_EQ(updates, 0);
    const int expected[] = {1, 1, 2, 2};
    for (int step : expected) {
        host.find(byText("flip")).tap(); // true, false, true, false
        EXPECT_EQ(updates, step);
    }
}

} // namespace
} // namespace hvk
