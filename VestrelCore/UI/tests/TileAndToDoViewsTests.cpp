/*
 * Renders tile buttons and to-do rows in a test host, then checks the element tree, the taps and
 * the navigation requests. Helpers walk the whole tree, backgrounds and overlays included, so that
 * a test can pick an element by a property instead of by its place. A tile takes its label's
 * hyphenation and its corner radius from global state while it is being made, so the locale and
 * the themes must be set before that. Results that arrive later need the main queue or the test
 * scheduler to be run by hand before the tree is examined.
 */
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/ScreenConfigModels.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/RemoteImageLoading.h"
#include "VestrelCore/UI/TileButton.h"
#include "VestrelCore/UI/ToDoItemView.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/Drawing.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Data.h"
#include "foundation/Locale.h"
#include "hyphenation/Hyphenation.h"
#include "reactive/Sources.h"
#include "ui/Drawing.h"
#include "ui/LocaleKey.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace hvk {
namespace {

/// Every element of the tree (children, backgrounds and overlays), depth first.
void collectTileElements(const Element& element, std::vector<const Element*>& out) {
    // An element is added before its descendants, so the list runs from the outside in; children
    // come before backgrounds, and those before overlays. The pointers refer to elements of the
    // host's tree and own nothing, so they must not be used once that tree is gone.
    out.push_back(&element);
    for (const auto* list : {&element.children, &element.backgrounds, &element.overlays})
        for (const auto& child : *list)
            collectTileElements(child, out);
}

std::vector<const Element*> allTileElements(TestHost& host) {
    std::vector<const Element*> out;
    collectTileElements(host.tree(), out);
    return out;
}

// Takes the first match in depth-first order, so an outer element wins over one nested in it. The
// result is null when nothing matches and has to be checked before use.
const Element* firstTileElement(TestHost& host, const std::function<bool(const Element&)>& matches) {
    for (const auto* e : allTileElements(host))
        if (matches(*e))
            return e;
    return nullptr;
}

bool hasFrame(const Element& e, std::optional<double> width, std::optional<double> height) {
    // Both sizes must be equal to the arguments. An empty optional is not a wildcard: it does not
    // match a frame that has a size there.
    return e.frame && e.frame->width == width && e.frame->height == height;
}

std::string withoutSoftHyphens(std::string text) {
    // U+00AD takes two bytes in UTF-8, hence the erase length of 2. Searching again from the start
    // after each removal also catches soft hyphens that stand side by side.
    for (auto at = text.find("\u00AD"); at != std::string::npos; at = text.find("\u00AD"))
        text.erase(at, 2);
    return text;
}

// Replaces the global current locale for as long as the object lives. The destructor clears the
// override and does not bring back an earlier one, so nesting two of these would lose the outer
// locale. A tile has to be made inside the scope to be affected.
struct LocaleOverride {
    explicit LocaleOverride(const char* identifier) { Locale::setCurrent(Locale(identifier)); }
    ~LocaleOverride() { Locale::setCurrent(std::nullopt); }
};

class TileButtonTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useDesignFonts(); }
    void TearDown() override { AppCore::shared().themes = savedThemes; }
    // Initialised when the fixture object is built, before the test body can change the themes.
    // TearDown puts this value back even when an assertion has ended the test early, so a changed
    // theme does not reach the next test.
    std::shared_ptr<const StyleConfigModel> savedThemes = AppCore::shared().themes;
};

// Label and style come first here, unlike in the constructor, so a test names only what it varies.
// The constructor's fourth argument stays empty for all tiles made this way.
TileButton tile(
    std::optional<std::string> label, TileButtonStyle style = TileButtonStyle::regular,
    std::optional<AnyView> image = std::nullopt, std::optional<URL> iconUrl = std::nullopt,
    std::function<void()> action = [] {}) {
    return TileButton(std::move(image), std::move(iconUrl), std::move(label), std::nullopt,
                      ColorAssets::typographyText(), style, ColorAssets::backgroundSurface(),
                      Typography::bodyMediumS(), std::move(action));
}

TEST_F(TileButtonTest, TheTileIsAlwaysItsScaledHeightWhateverItsLabel) {
    const std::optional<std::string> labels[] = {std::nullopt, "Pay",
                                                 "A label of many words that needs more lines"};
    for (const auto& label : labels) {
        TestHost host(tile(label));
        // The outermost element with a minimum height is the one that fixes the tile's size.
        // Minimum and maximum are both 86, so neither a missing label nor a long one can change
        // the height.
        const auto* framed =
            firstTileElement(host, [](const Element& e) { return e.frame && e.frame->minHeight; });
        ASSERT_NE(framed, nullptr);
        EXPECT_EQ(framed->frame->minHeight, 86);
        EXPECT_EQ(framed->frame->maxHeight, 86);
        const auto text = host.find(byKind(ElementKind::text));
        // A tile without a label still has a text element, with empty text. Soft hyphens are
        // stripped first because the current locale may have added some to the label.
        EXPECT_EQ(withoutSoftHyphens(text.text()), label.value_or(""));
        EXPECT_EQ(text.element().lineLimit, 2);
        EXPECT_EQ(text.element().textAlignment, TextAlignment::center);
        // A word wider than the tile at a large text size shrinks the label instead of cutting it.
        ASSERT_NE(text.element().drawing, nullptr);
        EXPECT_EQ(text.element().drawing->minimumScaleFactor, TileButton::labelMinimumScale);
    }
    // Larger text makes a taller tile.
    TestHost large(AnyView(tile("Pay")).environment<DynamicTypeSizeKey>(DynamicTypeSize::xxxLarge));
    const auto* framed =
        firstTileElement(large, [](const Element& e) { return e.frame && e.frame->minHeight; });
    ASSERT_NE(framed, nullptr);
    EXPECT_GT(*framed->frame->minHeight, 86);
}

TEST_F(TileButtonTest, TheLabelIsStoredWithSoftHyphensWhereTheLocaleHasADictionary) {
    const std::string word = "Zahlungsauftragserfassung";
    {
        LocaleOverride locale("de_CH");
        // This call waits until the dictionary is read. Without it the tile could be made too
        // early and keep the plain label, as the next test shows.
        ASSERT_TRUE(isHyphenationAvailableForLocale(Locale("de_CH"))); // read it now
        const auto made = tile(word);
        ASSERT_TRUE(made.label);
        EXPECT_NE(made.label->find("\u00AD"), std::string::npos) << *made.label;
        EXPECT_EQ(withoutSoftHyphens(*made.label), word);
    }
    {
        LocaleOverride locale("ja_JP"); // no dictionary installed for it
        EXPECT_EQ(tile(word).label, word);
    }
    EXPECT_EQ(tile(std::nullopt).label, std::nullopt);
}

TEST_F(TileButtonTest, ATileMadeWhileTheDictionaryIsReadShowsItsLabelAtOnceAndHyphenatedOnceRead) {
    // Forget what was read; the small English dictionary keeps the test quick.
    setHyphenationDictionaryDirectory(std::nullopt);
    LocaleOverride locale("en_US");
    // Asks only whether the dictionary has been read already and does not start a wait, unlike the
    // availability check used above.
    ASSERT_FALSE(isHyphenationReadyForLocale(Locale("en_US")));
    const auto made = tile("hyphenation"); // does not wait for the dictionary
    EXPECT_EQ(made.label, "hyphenation");
    // The current locale is used when the tile is made, and the environment hands the same one to
    // the rendered view, so the two agree.
    TestHost host{AnyView(made).environment<LocaleKey>(Locale("en_US"))};
    EXPECT_TRUE(host.exists(byText("hyphenation")));
    const std::string expected = "hy\u00ADphen\u00ADation";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The dictionary is read in the background, so the label changes at an unknown moment. Each
    // pass sleeps briefly, runs what has reached the main queue and then lets the host update
    // itself; in the opposite order a change would show only one pass later. The deadline ends the
    // loop if the text never appears, and the check after it then fails.
    while (!host.exists(byText(expected)) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        MainQueue::shared().runUntilIdle();
        host.runUntilIdle();
    }
    EXPECT_TRUE(host.exists(byText(expected)));
}

TEST_F(TileButtonTest, TheDashedTileIsOutlinedWithTheTileRadiusAndARegularOneIsFilled) {
    TestHost dashed(tile("Add", TileButtonStyle::dashed));
    // The dash attribute identifies the outline. A regular tile has no element with it, as checked
    // further down.
    const auto* outline =
        firstTileElement(dashed, [](const Element& e) { return e.attribute("strokeDash"); });
    ASSERT_NE(outline, nullptr);
    const std::pair<const char*, const char*> stroke[] = {{"strokeDash", "3"},
                                                          {"strokeDashPhase", "0"},
                                                          {"strokeLineCap", "butt"},
                                                          {"strokeLineJoin", "miter"},
                                                          {"strokeMiterLimit", "10"}};
    for (const auto& [key, value] : stroke)
        EXPECT_EQ(*outline->attribute(key), value) << key;
    ASSERT_TRUE(outline->drawing);
    EXPECT_EQ(outline->drawing->lineWidth, 1);
    EXPECT_EQ(outline->drawing->strokeColor, Color::named("separator"));
    // No element of a dashed tile may have a background colour, so whatever lies behind the tile
    // shows through.
    EXPECT_EQ(firstTileElement(dashed, [](const Element& e) { return e.background.has_value(); }), nullptr);

    TestHost regular(tile("Add"));
    EXPECT_EQ(firstTileElement(regular, [](const Element& e) { return e.attribute("strokeDash"); }), nullptr);
    EXPECT_NE(firstTileElement(regular,
                               [](const Element& e) {
                                   // The fill may be an element's own background colour or a
                                   // separate backing element, which in turn may carry the colour
                                   // as background or foreground. Accepting each of these ties the
                                   // test to the colour and not to how the view is nested.
                                   for (const auto& b : e.backgrounds)
                                       if (b.background == ColorAssets::backgroundSurface() ||
                                           b.foreground == ColorAssets::backgroundSurface())
                                           return true;
                                   return e.background == ColorAssets::backgroundSurface();
                               }),
              nullptr);
}

TEST_F(TileButtonTest, TheOutlineRadiusIsTheConfiguredTileRadiusReadOnceElseFour) {
    const auto radiusOf = [](const TileButton& made) {
        TestHost host(made);
        const auto* outline =
            firstTileElement(host, [](const Element& e) { return e.attribute("strokeDash"); });
        // The result -1 stands for a missing outline or shape. No expected radius is negative, so
        // such a tile fails the comparison instead of dereferencing null.
        return outline && outline->drawing && outline->drawing->shape
                   ? outline->drawing->shape->radii.topLeading
                   : -1.0;
    };
    AppCore::shared().themes = nullptr;
    EXPECT_EQ(radiusOf(tile("Add", TileButtonStyle::dashed)), 4);

    auto configured = std::make_shared<StyleConfigModel>();
    configured->tile.cornerRadius = 9;
    // Differs from the tile radius on purpose: a tile that read the card's value would give 21
    // instead of 9.
    configured->cardTile.cornerRadius = 21;
    AppCore::shared().themes = configured;
    const auto made = tile("Add", TileButtonStyle::dashed);
    EXPECT_EQ(radiusOf(made), 9);
    AppCore::shared().themes = nullptr;
    EXPECT_EQ(radiusOf(made), 9) << "a later change of the configuration does not reach an existing tile";
}

TEST_F(TileButtonTest, ADisabledSubtreeDimsTheTileAndSwallowsTaps) {
    for (bool enabled : {true, false}) {
        // Declared before the host because the action holds a reference to it and must not outlive
        // it.
        int taps = 0;
        TestHost host(AnyView(tile("Pay", TileButtonStyle::regular, std::nullopt, std::nullopt, [&] {
                          ++taps;
                      })).disabled(!enabled));
        // Any opacity other than 1 counts as dimming, so the enabled tile must have no such
        // element in its whole tree.
        const auto* dimmed = firstTileElement(host, [](const Element& e) { return e.opacity != 1; });
        if (enabled)
            EXPECT_EQ(dimmed, nullptr);
        else {
            ASSERT_NE(dimmed, nullptr);
            EXPECT_DOUBLE_EQ(dimmed->opacity, 0.4);
        }
        EXPECT_EQ(host.find(byKind(ElementKind::button)).isEnabled(), enabled);
        if (enabled)
            host.find(byText("Pay")).tap();
        else
            EXPECT_ANY_THROW(host.find(byText("Pay")).tap()) << "the host finds nothing that takes the tap";
        EXPECT_EQ(taps, enabled ? 1 : 0) << enabled;
    }
}

TEST_F(TileButtonTest, TheIconComesFromTheAddressElseFromTheLocalImageElseLeavesItsSpace) {
    struct Case {
        const char* name;
        bool hasImage;
        bool hasUrl;
        bool fetchSucceeds;
        std::size_t images;
    };
    const Case cases[] = {
        {"neither", false, false, false, 0},
        {"local only", true, false, false, 1},
        {"remote loaded", false, true, true, 1},
        {"remote failed, local fallback", true, true, false, 1},
        {"remote failed, nothing: an empty 30 by 35 space", false, true, false, 0},
    };
    // One transparent pixel.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0');
    for (const auto& c : cases) {
        // Stands in for the network: the fetch either delivers the bytes or fails with an error,
        // both as soon as it is subscribed to. No queue has to be run, and the render call below
        // is enough to show the outcome.
        const RemoteImageFetch fetch = [&](const URL&) -> AnyPublisher<Data, Error> {
            if (c.fetchSucceeds)
                return Just(dataFromString(png)).setFailureType<Error>();
            return Fail<Data>(Error("offline"));
        };
        auto view = AnyView(tile("Pay", TileButtonStyle::regular,
                                 c.hasImage ? std::optional(AnyView(Image::system("qrcode"))) : std::nullopt,
                                 c.hasUrl ? URL::parse("https://icons.bank.example/pay.png") : std::nullopt))
                        .environment<RemoteImageFetchKey>(fetch);
        TestHost host(view);
        host.viewHost().render();
        EXPECT_EQ(host.findAll(byKind(ElementKind::image)).size(), c.images) << c.name;
        // The 30 by 35 frame depends on the address alone. It is there whether the fetch succeeds,
        // falls back to the local image or leaves nothing to show, so a failed load does not shift
        // the label. A purely local image gets no such frame.
        const auto* iconFrame = firstTileElement(host, [](const Element& e) { return hasFrame(e, 30, 35); });
        EXPECT_EQ(iconFrame != nullptr, c.hasUrl) << c.name;
        // The local image is tinted with the standard icon colour both when it is the only source
        // and when it replaces a failed download.
        if (c.hasImage && !c.fetchSucceeds)
            EXPECT_EQ(host.find(byKind(ElementKind::image)).foregroundColor(),
                      ColorAssets::graphicsIconStandard())
                << c.name;
    }
}

class ToDoItemViewTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useDesignFonts(); }
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    // Must stay below the scheduler: members are initialised in the order of their declaration,
    // and the model is built from it.
    std::shared_ptr<NavigationModel> navigation = std::make_shared<NavigationModel>(main);

    // Title, icon and action address are fixed, so the rows differ only in their description. The
    // address is dereferenced without a check and therefore has to be one that parses.
    static ToDoItem todo(std::optional<std::string> description) {
        return ToDoItem{.icon = "Icons/Docs/Scanner/Outlined-30",
                        .title = "Confirm your address",
                        .description = std::move(description),
                        .action = *URL::parse("//profile/address")};
    }
    // Gives the view the fixture's own navigation model, so a test can read from it what a tap has
    // asked for.
    AnyView row(ToDoItemView view) { return AnyView(std::move(view)).environmentObject(navigation); }
};

TEST_F(ToDoItemViewTest, TheRowShowsTheDescriptionOnlyWhenPresentAndADividerUnlessLast) {
    struct Case {
        std::optional<std::string> description;
        bool isLast;
    };
    const Case cases[] = {
        {std::nullopt, false}, {"Since you moved, we need it", false}, {std::nullopt, true}};
    for (const auto& c : cases) {
        // The row has no action here (nullptr), as only its appearance is examined.
        TestHost host(row(ToDoItemView(todo(c.description), c.isLast, nullptr)));
        EXPECT_EQ(host.find(byText("Confirm your address")).font(), Typography::bodyMediumM());
        EXPECT_EQ(host.find(byText("Confirm your address")).element().lineLimit, 2);
        EXPECT_EQ(host.exists(byText("Since you moved, we need it")), c.description.has_value());
        if (c.description)
            EXPECT_EQ(host.find(byText(*c.description)).element().lineLimit, 3);
        EXPECT_EQ(host.exists(byKind(ElementKind::divider)), !c.isLast);
    }
}

TEST_F(ToDoItemViewTest, ATapAsksForTheRouteFullScreenAndRunsTheActionBeforeItComesUp) {
    // Starts as true so that the check below passes only if the action really ran and found no
    // navigation state yet.
    bool presentedWhenActionRan = true;
    int actions = 0;
    TestHost host(row(ToDoItemView(todo(std::nullopt), false, [&] {
        ++actions;
        presentedWhenActionRan = navigation->state.value().has_value();
    })));
    host.find(byText("Confirm your address")).tap();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(presentedWhenActionRan);
    // Runs the work waiting on the test scheduler that the navigation model was built with. The
    // state is read only after this step.
    main->advance();
    const auto& state = navigation->state.value();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->type, NavigationModel::NavigationType::fullScreen);
    EXPECT_EQ(state->url.absoluteString(), "//profile/address");
    EXPECT_FALSE(state->data.has_value());
}

TEST_F(ToDoItemViewTest, SpacingZeroAddsNoBarsSquareCornersAndNoBottomPadding) {
    const auto item = ToDoItemView(todo(std::nullopt), true, nullptr);
    for (double spacing : {0.0, 12.0}) {
        TestHost host(row(item).modifier(CellSpacingModifier{spacing}));
        std::size_t bars = 0;
        // Counts frames whose height equals the spacing. With 12 there must be two bars; with 0
        // even a bar of zero height would be counted, so the modifier must add none at all.
        for (const auto* e : allTileElements(host))
            bars += e->frame && e->frame->height == spacing ? 1 : 0;
        EXPECT_EQ(bars, spacing > 0 ? 2u : 0u) << spacing;

        TestHost cell(AnyView(item.toDoCellStyle(spacing, 10)).environmentObject(navigation));
        // The clipped element is recognised by its corner style, which it carries for both
        // spacings. The radius of 10 passed in applies only when there is spacing; with 0 the
        // corners are square.
        const auto* clipped =
            firstTileElement(cell, [](const Element& e) { return e.attribute("cornerStyle"); });
        ASSERT_NE(clipped, nullptr);
        EXPECT_EQ(clipped->extras().cornerRadius, spacing > 0 ? 10 : 0) << spacing;
        const auto* padded = firstTileElement(cell, [](const Element& e) { return e.padding.bottom != 0; });
        if (spacing > 0) {
            ASSERT_NE(padded, nullptr);
            EXPECT_EQ(padded->padding.bottom, spacing);
        }
    }
}

} // namespace
} // namespace hvk
