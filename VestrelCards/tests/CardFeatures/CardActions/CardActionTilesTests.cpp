/*
 * Puts the row of card actions in a test host and checks which tiles appear, which can be tapped
 * and what navigation a tap asks for. A card is built from action modes, wrapped by the fixture
 * together with a navigation model and a recording callback, and the host is then queried by tile
 * identifier. A tap shows up in the navigation model's state after the shared test scheduler has
 * been advanced and the host has run until idle, so the tests keep that order before they read the
 * state. A small observable holder lets one test swap the card while the row is on screen.
 */
#include "CardFeatures/CardActions/CardActionTiles.h"

#include "CardFeatures/CardViewsTestSupport.h"
#include "Support/CardJSON.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/TestScheduler.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// The order here is the order in which tiles() reports, so each expected list has to follow it:
// unblock, block, replace, order PIN.
const std::vector<std::string> allTiles{"card_action_unblock", "card_action_block", "card_action_replace",
                                        "card_action_order_pin"};

// Modes are plain words and get their JSON quotes here, so READ_ONLY becomes "READ_ONLY" with
// quotes. Values in `more` are raw JSON and must bring their own, as R"("INACTIVE")" does, while
// true needs none. An "actions" entry in `more` would be overwritten.
Card cardWith(std::map<std::string, std::string> modes, std::map<std::string, std::string> more = {}) {
    std::map<std::string, std::string> actions;
    for (const auto& [flag, mode] : modes)
        actions[flag] = "\"" + mode + "\"";
    more["actions"] = actionsJSON(actions);
    return decodedCard(std::move(more));
}

struct CardActionTiles : ::testing::Test {
    // Declared before `root`, whose initializer already uses it; members are initialized in the
    // order of their declaration.
    std::shared_ptr<TestScheduler> ui = std::make_shared<TestScheduler>();
    std::shared_ptr<NavigationModel> root = std::make_shared<NavigationModel>(ui);
    // Filled by the callback that row() hands to the view, as the id of the updated card and its
    // banner.
    std::vector<std::pair<std::string, CardActionBanner>> updates;

    void SetUp() override { useDesignFonts(); }

    // `root` is read when this is called, so a test that wants another navigation model must
    // replace it first. The callback holds the fixture's pointer and must not be called after the
    // fixture is gone.
    AnyView row(Card card) {
        return AnyView(CardActionsView{{std::move(card),
                                        [this](const Card& updated, CardActionBanner banner) {
                                            updates.emplace_back(updated.id, banner);
                                        }}})
            .environmentObject(root);
    }
    /// The tiles shown, left to right, with whether each can be tapped.
    static std::vector<std::pair<std::string, bool>> tiles(TestHost& host) {
        // A tile that is not on screen is left out instead of being listed as disabled. The walk
        // follows allTiles and not the layout, so the order on screen needs the separate check of
        // the button labels.
        std::vector<std::pair<std::string, bool>> shown;
        for (const auto& id : allTiles)
            if (auto tile = host.findIfAny(byIdentifier(id)))
                shown.emplace_back(id, tile->isEnabled());
        return shown;
    }
};

TEST_F(CardActionTiles, ShowAndEnableTilesByTheirFlagsAlone) {
    using Tiles = std::vector<std::pair<std::string, bool>>;
    // `modes` are the action flags and `more` the other card fields as raw JSON; an empty
    // `expected` means a row without tiles.
    struct Case {
        std::map<std::string, std::string> modes, more;
        Tiles expected;
    };
    // Names all four flags, so that no case depends on how a flag left out of the JSON is treated.
    const std::map<std::string, std::string> none{{"unblock", "INVISIBLE"},
                                                  {"block", "INVISIBLE"},
                                                  {"replace", "INVISIBLE"},
                                                  {"orderPin", "INVISIBLE"}};
    // Works on a copy of `none`: with({{"unblock", "READ_ONLY"}}) gives four flags of which three
    // stay INVISIBLE, and the shared base is the same for the next case.
    auto with = [&](std::map<std::string, std::string> changed) {
        auto modes = none;
        for (auto& [k, v] : changed)
            modes[k] = v;
        return modes;
    };
    // The last two cases add a state that could be expected to matter: a card that is inactive and
    // blocked still shows the block tile, disabled by READ_ONLY, and a card in processing keeps
    // unblock enabled. The outcome follows the flags.
    const std::vector<Case> cases = {
        {none, {}, {}},
        {with({{"unblock", "READ_ONLY"}}), {}, {{"card_action_unblock", false}}},
        {with({{"block", "CHANGEABLE"}, {"unblock", "CHANGEABLE"}}),
         {},
         {{"card_action_unblock", true}, {"card_action_block", true}}},
        {with({{"orderPin", "CHANGEABLE"}, {"replace", "CHANGEABLE"}}),
         {},
         {{"card_action_replace", true}, {"card_action_order_pin", true}}},
        {with({{"block", "READ_ONLY"}, {"replace", "CHANGEABLE"}}),
         {{"state", R"("INACTIVE")"}, {"blocked", "true"}},
         {{"card_action_block", false}, {"card_action_replace", true}}},
        {with({{"unblock", "CHANGEABLE"}}),
         {{"state", R"("PROCESSING_ACTIVE")"}},
         {{"card_action_unblock", true}}},
    };
    // Each case gets its own host, so no tile of an earlier card can be found by mistake; the dump
    // shows the tree on a mismatch.
    for (const auto& c : cases) {
        TestHost host(row(cardWith(c.modes, c.more)));
        EXPECT_EQ(tiles(host), c.expected) << host.dump();
    }
    // In display order, with the texts of their actions.
    TestHost host(row(cardWith({{"unblock", "CHANGEABLE"},
                                {"block", "CHANGEABLE"},
                                {"replace", "READ_ONLY"},
                                {"orderPin", "CHANGEABLE"}})));
    std::vector<std::string> labels;
    for (const auto& button : host.findAll(byKind(ElementKind::button))) {
        auto text = button.element().allText();
        // U+00AD takes two bytes in UTF-8, hence the erase of 2. The search starts again after
        // each removal until none is left, as the L10n titles compared below are matched as whole
        // strings.
        for (auto at = text.find("\u00ad"); at != std::string::npos; at = text.find("\u00ad"))
            text.erase(at, 2); // the tile's hyphenation points
        labels.push_back(text);
    }
    EXPECT_EQ(labels.size(), 4u);
    const std::vector<std::string> titles{L10n::cards_blocking_unblock_card_title(),
                                          L10n::cards_blocking_block_card_title(),
                                          L10n::cards_replace_title(), L10n::cards_pin_order_title()};
    // Comparing the whole vectors checks the order as well as the texts.
    EXPECT_EQ(labels, titles);
}

TEST_F(CardActionTiles, ATapPresentsTheActionFullScreenWithTheCardAndTheCallback) {
    struct Case {
        const char* tile;
        const char* route;
    };
    for (const auto c :
         {Case{"card_action_unblock", "//cards/unblocking"}, Case{"card_action_block", "//cards/blocking"},
          Case{"card_action_replace", "//cards/replacement"},
          Case{"card_action_order_pin", "//cards/pinOrder"}}) {
        SCOPED_TRACE(c.tile);
        // A new model for each tile, because a state left by the previous tap would satisfy the
        // check below even if this tap did nothing. It has to be in place before row() reads
        // `root`.
        root = std::make_shared<NavigationModel>(ui);
        updates.clear();
        TestHost host(row(cardWith({{"unblock", "CHANGEABLE"},
                                    {"block", "CHANGEABLE"},
                                    {"replace", "CHANGEABLE"},
                                    {"orderPin", "CHANGEABLE"}})));
        host.find(byIdentifier(c.tile)).tap();
        ui->advance();
        host.runUntilIdle();
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(root->state.value().has_value());
        const auto& state = *root->state.value();
        EXPECT_EQ(state.url.absoluteString(), c.route);
        EXPECT_EQ(state.type, NavigationModel::NavigationType::fullScreen);
        // The pointer form of any_cast gives null for another type instead of throwing, which lets
        // the assertion explain the failure.
        const auto* pair = std::any_cast<CardActionPair>(&state.data);
        ASSERT_NE(pair, nullptr) << "the route data is the card action pair";
        EXPECT_EQ(pair->card.id, "C-1");
        ASSERT_TRUE(pair->onCardUpdate);
        // The id is changed on a copy, so the recorded entry shows that the callback passes on the
        // card it is given and not the one the row was built with.
        auto blocked = pair->card;
        blocked.id = "C-1-after";
        pair->onCardUpdate(blocked, CardActionBanner::blockCard);
        ASSERT_EQ(updates.size(), 1u) << "the creator's callback, unchanged";
        EXPECT_EQ(updates[0], std::make_pair(std::string("C-1-after"), CardActionBanner::blockCard));
    }
}

// The published card is tied to this object, so assigning to `card` reaches the views that observe
// it.
class ShownCard final : public ObservableObject {
public:
    explicit ShownCard(Card card)
        : card{this, std::move(card)} {}
    Published<Card> card;
};

/// The row of the card a screen shows at the moment, as the details show it.
struct ChangingCardRow {
    std::shared_ptr<ShownCard> shown;
    // Reads the card through the context's observed object, which is what makes the row draw again
    // when the card is assigned. There is no update callback, as the test using it looks at
    // navigation alone.
    AnyView body(ViewContext& cx) const {
        return AnyView(CardActionsView{{cx.observedObject(shown).card.value(), nullptr}});
    }
};

// A blocked card comes back unblocked while the row shows: unblock and replacement go, blocking
// comes. The tiles that stay keep their identities, so a tap on its way opens the action tapped.
TEST_F(CardActionTiles, ATileTappedAsTheCardComesBackChangedStillOpensItsAction) {
    auto shown = std::make_shared<ShownCard>(cardWith({{"unblock", "CHANGEABLE"},
                                                       {"block", "INVISIBLE"},
                                                       {"replace", "CHANGEABLE"},
                                                       {"orderPin", "CHANGEABLE"}}));
    TestHost host(AnyView(ChangingCardRow{shown}).environmentObject(root));
    // Kept from before the change and tapped after it, like a finger already on its way down.
    const auto pin = host.find(byIdentifier("card_action_order_pin")).interactiveAncestor();
    const auto before = pin.id();

    shown->card = cardWith({{"unblock", "INVISIBLE"},
                            {"block", "CHANGEABLE"},
                            {"replace", "INVISIBLE"},
                            {"orderPin", "CHANGEABLE"}});
    host.runUntilIdle();
    ASSERT_EQ(tiles(host), (std::vector<std::pair<std::string, bool>>{{"card_action_block", true},
                                                                       {"card_action_order_pin", true}}));
    // The tile moved from third of three (unblock, replace, order PIN) to second of two (block,
    // order PIN). An identity taken from the position would differ here.
    EXPECT_EQ(host.find(byIdentifier("card_action_order_pin")).interactiveAncestor().id(), before);
    // Taps the old handle on purpose; looking the tile up again would not test the late tap.
    pin.tap();
    ui->advance();
    host.runUntilIdle();
    ASSERT_TRUE(root->state.value().has_value());
    EXPECT_EQ(root->state.value()->url.absoluteString(), "//cards/pinOrder");
}

TEST_F(CardActionTiles, AReadOnlyTileOpensNothingAndTheRowNeedsNoNavigationUntilTapped) {
    TestHost host(row(cardWith({{"unblock", "READ_ONLY"},
                                {"block", "INVISIBLE"},
                                {"replace", "INVISIBLE"},
                                {"orderPin", "INVISIBLE"}})));
    // The host refuses to tap a disabled element by throwing. The scheduler and the host still run
    // afterwards, so that a navigation queued in spite of this would be seen.
    EXPECT_THROW(host.find(byIdentifier("card_action_unblock")).tap(), UiTestFailure);
    ui->advance();
    host.runUntilIdle();
    EXPECT_FALSE(root->state.value().has_value());

    // Shown without a navigation level: built, not tapped.
    TestHost bare(CardActionsView{{cardWith({{"block", "CHANGEABLE"}}), nullptr}});
    // No navigation model is in this host's environment, so building the row must not ask for one.
    // The existing tile shows that it was really drawn.
    EXPECT_TRUE(bare.exists(byIdentifier("card_action_block")));
}

} // namespace
} // namespace hvk
