/*
 * Hosts a LeftToSpendView card in a TestHost and checks its texts, its bar and what its taps do.
 * The fixture builds a provider on a manual scheduler, and its load closure counts the calls and
 * returns a publisher of a subject that no test here sends to, so a load that starts stays
 * running. The tests therefore write the provider's output and error directly, before the host is
 * built or while it is shown. Login state and locale are shared by the whole process, so they are
 * set before each test and put back after it.
 */
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Loading/tests/LoadingTestSupport.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/LeftToSpendView.h"
#include "VestrelCore/UI/tests/FinanceAppCore.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "dispatch/ImmediateScheduler.h"
#include "dispatch/TestScheduler.h"
#include "foundation/Locale.h"
#include "reactive/Subjects.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace hvk {
namespace {

using LeftToSpendProvider = LeftToSpendView::LeftToSpendProvider;

// Without perMonth the amounts stay unset, which is a different case from an amount of zero. The
// text must be a valid decimal, because the result of parse is dereferenced unchecked. Progress is
// passed on as given, including none, negative values and values above 100.
LeftToSpend leftToSpendModel(std::optional<const char*> perMonth, std::optional<std::int64_t> progress = 37) {
    LeftToSpend model;
    if (perMonth)
        model.leftToSpend = LeftToSpend::Amounts{Amount(*Decimal::parse(*perMonth), "CHF"), Amount(Decimal(12), "CHF")};
    model.progress = progress;
    model.totalIncome = Amount(Decimal(5200), "CHF");
    // The value is 20453 whole days of 86400 seconds, so it is midnight UTC at the start of that
    // day.
    model.endDate = Date::fromTimeIntervalSince1970(1767139200.0); // 31 Dec 2025
    return model;
}

class LeftToSpendViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::useDesignFonts();
        Locale::setCurrent(Locale("en_US"));
        // Providers drop their data while nobody is logged in.
        loadingtest::ensureServerConfig();
        // Kept for TearDown, because the shared AppCore outlives the test.
        previousAuthState = AppCore::shared().authenticationState.value();
        AppCore::shared().authenticationState = AuthState(AuthState::loggedIn{true});
        // Created after the login state is set, so that the provider starts with somebody logged
        // in. Its scheduler only moves when a test advances it.
        provider = std::make_shared<LeftToSpendProvider>(LeftToSpendProvider::Configuration{.scheduler = main},
                                                         [this](const Void&) {
                                                             ++loads;
                                                             // The subject never sends a value or completes in
                                                             // these tests, so isLoading stays true once a load
                                                             // has begun.
                                                             return AnyPublisher<LeftToSpend, Error>(answer);
                                                         });
        // Runs what the construction put on the scheduler, so that each test starts from a settled
        // provider.
        main->advance();
    }
    void TearDown() override {
        Locale::setCurrent(std::nullopt);
        AppCore::shared().authenticationState = previousAuthState;
        // Comes after the state is restored, so that work queued by the change runs here and not
        // in the next test.
        MainQueue::shared().runUntilIdle();
    }

    // The card gets the recording core as its environment object, which is how a test reads the
    // routes the card asked for. Output or error set before the call is there at the first render.
    AnyView card() {
        return AnyView(LeftToSpendView{provider}).environmentObject<AppCore>(core);
    }
    // Takes the expected text from AmountView itself, so the tests compare with the formatting the
    // app uses and don't spell out separators or currency placement.
    static std::string shown(const Amount& amount) {
        return AmountView(amount.value, amount.currency, false, false, false, false, {}, {}).shownAmount(2);
    }
    // The spaces are added even around an empty income, so incomeLine("") has two spaces between
    // the labels.
    static std::string incomeLine(const std::string& income) {
        return L10n::dashboard_account_slider_left_to_spend_item_total_from_label() + " " + income + " " +
               L10n::dashboard_account_slider_left_to_spend_item_total_income_label();
    }
    /// The ordinary bar's value, or none for the negative look.
    static std::optional<std::string> barValue(TestHost& host) {
        auto bar = host.findIfAny(byIdentifier("left_to_spend_progress"));
        if (!bar)
            return std::nullopt;
        // The attribute is a pointer and may be null, so none is also returned for a bar that
        // carries no value.
        auto* value = bar->element().attribute("progressValue");
        return value ? std::optional(*value) : std::nullopt;
    }

    AuthState previousAuthState = AuthState(AuthState::notAuthenticated{});
    std::shared_ptr<TestScheduler> main = std::make_shared<TestScheduler>();
    // Needs main, so it must stay declared after it: members are initialized in the order of their
    // declaration.
    std::shared_ptr<fixtures::RouteRecordingAppCore> core = std::make_shared<fixtures::RouteRecordingAppCore>(main);
    int loads = 0;
    // Declared before the provider, so it is destroyed after it.
    PassthroughSubject<LeftToSpend, Error> answer;
    std::shared_ptr<LeftToSpendProvider> provider;
};

// Output and error are both set before the first render. The error texts must then appear, and
// neither the income line nor the bar of the earlier output may remain.
TEST_F(LeftToSpendViewTest, AnErrorShowsTheErrorCellEvenOverAnEarlierOutput) {
    provider->output = std::optional(leftToSpendModel("250"));
    provider->error = std::optional(Error(std::runtime_error("offline")));
    TestHost host(card());
    EXPECT_TRUE(host.exists(byText(L10n::general_data_cant_be_loaded_screen_title())));
    EXPECT_TRUE(host.exists(byText(L10n::dashboard_left_to_spend_not_working_description())));
    EXPECT_FALSE(host.exists(byText(incomeLine(Amount(Decimal(5200), "CHF").description()))));
    EXPECT_FALSE(host.exists(byIdentifier("left_to_spend_progress")));
}

TEST_F(LeftToSpendViewTest, BeforeTheFirstOutputThePlaceholderFiguresShowUnderTheLoadingLookWithAFullBar) {
    // No output has been set, so the card has only its placeholder figures to show.
    TestHost host(card());
    auto amount = host.find(byText(shown(Amount(Decimal(9999), "CHF"))));
    auto income = host.find(byText(incomeLine(Amount(Decimal(9999), "CHF").description())));
    EXPECT_EQ(barValue(host), "100.000000");
    for (const auto* mode : {"shimmer"}) {
        const auto* placeholders = fixtures::combinedElement(host.tree());
        ASSERT_NE(placeholders, nullptr);
        int shimmering = 0;
        // A std::function, because the lambda calls itself to walk the tree. It counts the
        // elements that carry the attribute, the root included.
        std::function<void(const Element&)> count = [&](const Element& e) {
            if (e.attribute(mode))
                ++shimmering;
            for (const auto& child : e.children)
                count(child);
        };
        count(host.tree());
        EXPECT_EQ(shimmering, 2) << "title line and amount block, not the bar";
    }
    // Output arrives: the ordinary look.
    provider->output = std::optional(leftToSpendModel("250"));
    // Lets the shown card render again with the new output; the checks below look at the same
    // host.
    host.runUntilIdle();
    EXPECT_TRUE(host.exists(byText(shown(Amount(Decimal(250), "CHF")))));
    EXPECT_EQ(barValue(host), "37.000000");
    EXPECT_EQ(host.tree().allText().find("9999"), std::string::npos);
}

TEST_F(LeftToSpendViewTest, TheBarFollowsTheAmountLeftAndTheProgress) {
    struct Row {
        std::optional<const char*> perMonth;
        std::optional<std::int64_t> progress;
        std::optional<std::string> value; // none: the negative look
    };
    // An amount below zero gives the negative look whatever the progress is. An amount of zero
    // gives a bar of 1 even with progress 37, and with 250 left a progress of 0, none or -5 is
    // raised to 1 too. Progress 37 is shown as it is, 140 is not cut to 100, and a missing amount
    // fills the bar to 100.
    const Row rows[] = {
        {"-0.01", 37, std::nullopt},   {"0", 37, "1.000000"},      {"250", 0, "1.000000"},
        {"250", std::nullopt, "1.000000"}, {"250", -5, "1.000000"}, {"250", 37, "37.000000"},
        {"250", 140, "140.000000"},    {std::nullopt, 37, "100.000000"},
    };
    for (const auto& row : rows) {
        provider->output = std::optional(leftToSpendModel(row.perMonth, row.progress));
        TestHost host(card());
        // The -99 only stands for a missing progress in the failure message.
        EXPECT_EQ(barValue(host), row.value) << row.perMonth.value_or("none") << " " << row.progress.value_or(-99);
        // The negative look: a dot in the negative colour before the track.
        bool negativeDot = false;
        for (auto& shape : host.findAll(byKind(ElementKind::shape))) {
            const auto& drawing = shape.drawing();
            negativeDot = negativeDot || (drawing.shape && drawing.shape->kind == Shape::Kind::circle && drawing.fill &&
                                          drawing.fill->color == ColorAssets::semanticNegative500());
        }
        // Ties the two looks together: a row without a bar value must show the dot, and a row with
        // one must not.
        EXPECT_EQ(negativeDot, !row.value);
    }
}

TEST_F(LeftToSpendViewTest, WithoutAmountsTheCardHasNoAmountAndAnEmptyTitle) {
    auto model = leftToSpendModel(std::nullopt);
    model.totalIncome = std::nullopt;
    provider->output = std::optional(model);
    TestHost host(card());
    std::vector<std::string> texts = fixtures::visibleTexts(host.tree());
    // Comparing the whole list also proves that no other text is visible. The first entry is the
    // empty title, the second the income line without a figure.
    EXPECT_EQ(texts, (std::vector<std::string>{"", incomeLine("")}));
}

TEST_F(LeftToSpendViewTest, OnlyTheAmountBlockOpensTheDetailWhichReloadsOnDismissUnlessALoadRuns) {
    provider->output = std::optional(leftToSpendModel("250"));
    TestHost host(card());
    // Neither the title line nor the bar has anything to tap on it or around it.
    EXPECT_THROW(host.find(byText(leftToSpendModel("250").sliderItemTitle())).tap(Point{}), UiTestFailure);
    EXPECT_THROW(host.find(byIdentifier("left_to_spend_progress")).tap(Point{}), UiTestFailure);
    EXPECT_TRUE(host.presented().empty());

    host.find(byText(shown(Amount(Decimal(250), "CHF")))).tap(Point{});
    ASSERT_EQ(host.presented().size(), 1u);
    ASSERT_FALSE(core->requests.empty());
    // The request is read from the recording core: the detail is asked for by its route alone,
    // without data.
    EXPECT_EQ(core->requests.back().route, LeftToSpendView::detailRoute);
    EXPECT_FALSE(core->requests.back().data.has_value());

    host.dismissTop();
    // The reload goes through the scheduler, so it only shows after time has moved.
    main->advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(host.presented().empty());
    // The count of 1 also proves that neither building the provider nor showing the card started a
    // load.
    EXPECT_EQ(loads, 1) << "leaving the detail reloads";
    EXPECT_TRUE(provider->isLoading.value());

    // The first load is still waiting for its answer, so this second round of opening and leaving
    // must keep the count at 1.
    host.find(byText(shown(Amount(Decimal(250), "CHF")))).tap(Point{});
    host.dismissTop();
    main->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(loads, 1) << "no second load while one runs";
}

} // namespace
} // namespace hvk
