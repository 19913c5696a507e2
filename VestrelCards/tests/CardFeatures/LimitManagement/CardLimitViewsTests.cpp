/*
 * Checks how a card limit is written, shown in a row and chosen with a slider. The plain functions
 * run through tables of decimals given as strings, while the views are put into a TestHost and
 * read back as texts and elements. A slide passes through the slider's binding into a published
 * value whose change redraws the screen, so the slider test compares the stored value and the
 * text. The texts follow the current locale, so tests that compare grouped digits set a
 * LocaleOverride before they build anything.
 */
#include "CardFeatures/LimitManagement/CardLimitRow.h"
#include "CardFeatures/LimitManagement/CardLimitSlider.h"

#include "CardFeatures/CardViewsTestSupport.h"
#include "VestrelCore/L10n/L10n.h"
#include "reactive/Published.h"
#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace hvk {
namespace {

using cardstest::LocaleOverride;

// Only the tests that draw views use this fixture, which makes the fonts available before a host
// is built. Tests of plain values use TEST and need none.
class CardLimitViews : public ::testing::Test {
protected:
    void SetUp() override { cardstest::useDesignFonts(); }
};

// Takes the amount as text so that cents stay exact. The parse result is dereferenced unchecked,
// so the text must be a valid decimal.
Amount chf(const char* value) {
    return Amount(*Decimal::parse(value), "CHF");
}

TEST(CardLimitValueText, CutsDecimalsTowardZeroWithTheLocalesGroupingAndNoSign) {
    struct Case {
        const char* locale;
        const char* value;
        const char* expected;
    };
    // Cutting goes toward zero: 1999.99 gives 1,999 and not 2,000, and -5.7 gives -5 where
    // rounding down would give -6. The minus stays; the sign left out is the currency's. The last
    // value is 2^53 + 1, which as a double would become 9007199254740992.
    const std::vector<Case> cases = {
        {"en_US", "1999.99", "1,999"},
        {"en_US", "25000", "25,000"},
        {"de_CH", "1999.99", "1\u2019999"},
        {"en_US", "-5.7", "-5"},
        {"en_US", "0", "0"},
        {"en_US", "9007199254740993", "9,007,199,254,740,993"}, // every digit, none a double would lose
    };
    for (const auto& c : cases) {
        // Lives for one round only, so each case starts after the previous locale has been taken
        // back.
        LocaleOverride locale(c.locale);
        EXPECT_EQ(cardLimitValueText(*Decimal::parse(c.value), "CHF"), c.expected)
            << c.locale << " " << c.value;
    }
}

TEST_F(CardLimitViews, OnlyAnEditableEnabledRowTakesTapsAndShowsTheIndicator) {
    LocaleOverride locale("en_US");
    struct Case {
        bool editable, enabled;
        bool indicator, tappable;
    };
    // All four combinations: the indicator depends on editable alone, a tap needs both. An
    // editable row that is disabled therefore keeps its indicator but does not react.
    for (const auto c : {Case{false, true, false, false}, Case{false, false, false, false},
                         Case{true, false, true, false}, Case{true, true, true, true}}) {
        // Declared before the host because the row's action refers to it and must not outlive it.
        int taps = 0;
        TestHost host(
            List({CardLimitRow{"Daily limit", c.editable, c.enabled, chf("2000"), false, [&] { ++taps; }}}));
        SCOPED_TRACE(std::string("editable ") + (c.editable ? "yes" : "no") + ", enabled " +
                     (c.enabled ? "yes" : "no"));
        auto link = host.findIfAny(byKind(ElementKind::navigationLink));
        EXPECT_EQ(link.has_value(), c.indicator);
        // The indicator is the list's: drawn beside a row whose content is a navigation link.
        const auto html = renderHtml(host.tree());
        // The pattern allows further classes on the row but nothing between the row's opening tag
        // and the link's button, so the link has to be the row's direct content. A link nested
        // deeper would not match.
        EXPECT_EQ(std::regex_search(html, std::regex(R"(class="list-row[^"]*"[^>]*><button class="button navigation-link)")),
                  c.indicator)
            << html;
        EXPECT_FALSE(host.findIfAny(byKind(ElementKind::image)).has_value()) << "no second indicator of its own";
        auto title = host.find(byText("Daily limit"));
        if (c.tappable) {
            title.tap();
            EXPECT_EQ(taps, 1);
            EXPECT_TRUE(host.presented().empty()) << "the row navigates nowhere";
        } else {
            // The host refuses to tap something that cannot react, and the counter confirms that
            // the action was not run either.
            EXPECT_THROW(title.tap(), UiTestFailure);
            EXPECT_EQ(taps, 0);
            // Of the cases that take no tap, only the editable but disabled one has a link to look
            // at.
            if (link)
                EXPECT_FALSE(link->isEnabled()) << "shown dimmed";
        }
    }
}

TEST_F(CardLimitViews, RowShowsTheTemporaryNoteAndTheAmountWithoutDecimals) {
    LocaleOverride locale("en_US");
    // Read after the locale is set, so the note is looked up under the same locale as the row.
    const auto note = L10n::cards_limit_management_temporary_limit_label();
    {
        // The row is not editable and never tapped, so it can do without an action.
        TestHost host(CardLimitRow{"Monthly limit", false, true, chf("1999.99"), true, nullptr});
        EXPECT_TRUE(host.findIfAny(byText(note)).has_value());
        auto amount = host.find(byTextContaining("1,999"));
        EXPECT_EQ(amount.text().find(".99"), std::string::npos) << amount.text();
        EXPECT_EQ(amount.text().find("2,000"), std::string::npos) << "never rounded up: " << amount.text();
    }
    {
        TestHost host(CardLimitRow{"Monthly limit", false, true, chf("5000"), false, nullptr});
        EXPECT_FALSE(host.findIfAny(byText(note)).has_value());
    }
}

// Stands in for the object that owns the limit. The published value is tied to this object, so
// assigning to it notifies whoever observes the object.
class Limit final : public ObservableObject {
public:
    Published<Decimal> value{this, Decimal(0)};
};

struct SliderScreen {
    std::shared_ptr<Limit> limit;
    // Bounds and label values are separate: the bounds limit the thumb, the labels are only
    // written below it and may differ from them.
    Decimal minValue, maxValue, minLabel, maxLabel, step;
    AnyView body(ViewContext& cx) const {
        // Makes the body run again when the limit changes. Without it the value line would keep
        // the old number after a slide.
        cx.observedObject(limit);
        // Both functions hold their own reference to the limit, so the binding stays usable after
        // this body has returned.
        auto binding = Binding<Decimal>([l = limit] { return l->value.get(); },
                                        [l = limit](Decimal v) { l->value = v; });
        return AnyView(CardLimitSlider{binding, minValue, maxValue, minLabel, maxLabel, step, "CHF"});
    }
};

TEST_F(CardLimitViews, SliderShowsTheValueAndTheLabelValuesAndMovesInStepsFromTheLowerBound) {
    LocaleOverride locale("en_US");
    auto limit = std::make_shared<Limit>();
    limit->value = 1250; // between steps
    // The upper bound is off the steps on purpose: from 100 in steps of 100, 48 steps reach 4900
    // and 49 would reach 5000, past 4950.
    TestHost host(SliderScreen{limit, 100, 4950, 100, *Decimal::parse("4999.99"), 100});
    EXPECT_TRUE(host.findIfAny(byText("1,250")).has_value()) << host.dump();
    EXPECT_TRUE(
        host.findIfAny(byText(L10n::cards_limit_management_change_limit_slider_min_label("100", "CHF")))
            .has_value());
    EXPECT_TRUE(
        host.findIfAny(byText(L10n::cards_limit_management_change_limit_slider_max_label("4,999", "CHF")))
            .has_value())
        << "the label value, cut, not the bound: " << host.dump();
    auto slider = host.find(byKind(ElementKind::slider));
    EXPECT_TRUE(slider.isEnabled());
    EXPECT_EQ(slider.value(), "1250");
    EXPECT_EQ(*slider.element().attribute("min"), "100");
    EXPECT_EQ(*slider.element().attribute("max"), "4950");

    // 1330 is 12.3 steps above 100, so 12 steps are taken and the limit becomes 100 + 1200 = 1300.
    // The old value of 1250 plays no part.
    slider.slide(1330);
    EXPECT_EQ(limit->value.get(), 1300) << "the first move lands on a step";
    EXPECT_TRUE(host.findIfAny(byText("1,300")).has_value()) << "the value line follows";
    slider.slide(4990);
    EXPECT_EQ(limit->value.get(), 4900) << "never past the upper bound, on a whole step";

    limit->value = 2000; // the creator's own change redraws the value line too
    // A change made from outside the host needs this run before the text is read; after slide()
    // the new text is there at once.
    host.runUntilIdle();
    EXPECT_TRUE(host.findIfAny(byText("2,000")).has_value());
}

TEST(CardLimitSliderValue, CountsWholeStepsFromTheLowerBoundInDecimals) {
    // The thumb only says how many steps; the limit is the lower bound plus that many steps,
    // exactly, even where a double could not hold it.
    struct Case {
        double position;
        const char* lower;
        const char* upper;
        const char* step;
        std::optional<const char*> expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The nearest whole step counts: the fourth case lies 2999 above its lower bound, which is 3
    // steps of 1000 and ends in 3993. The upper bound wins over rounding: 4990 is nearest to 49
    // steps, but 5000 exceeds 4950, so 48 remain. For 1e300 one more step would give 1e40 + 100,
    // past the bound. A position that is no number, equal bounds or a step of zero give no value.
    const std::vector<Case> cases = {
        {1330, "100", "4950", "100", "1300"},
        {4990, "100", "4950", "100", "4900"}, // never past the upper bound
        {-50, "100", "4950", "100", "100"},
        {9007199254743992.0, "9007199254740993", "9007199254750993", "1000", "9007199254743993"},
        {0.3, "0.1", "1", "0.1", "0.3"},
        {0.1 + 0.2, "0", "1", "0.1", "0.3"},
        {1e300, "100", "1e40", "1000", "9999999999999999999999999999999999999100"}, // the last whole step
        {nan, "100", "4950", "100", std::nullopt},
        {3000, "3000", "3000", "500", std::nullopt}, // nothing to choose
        {3000, "100", "4950", "0", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto chosen = cardLimitSliderValue(c.position, *Decimal::parse(c.lower),
                                                 *Decimal::parse(c.upper), *Decimal::parse(c.step));
        SCOPED_TRACE(std::string(c.lower) + " to " + c.upper + " step " + c.step);
        // Ends the test on a mismatch, because the lines below dereference both sides.
        ASSERT_EQ(chosen.has_value(), c.expected.has_value()) << c.position;
        if (chosen) {
            EXPECT_EQ(*chosen, *Decimal::parse(*c.expected)) << chosen->description();
            // Equal decimals can be written differently, such as 1300 and 1300.0, so the text is
            // compared as well as the value.
            EXPECT_EQ(chosen->description(), *c.expected) << "sent as it is shown";
        }
    }
}

TEST_F(CardLimitViews, SliderWithNothingToChooseIsDisabledOneStepBelowTheUpperBoundAndStillShowsEverything) {
    LocaleOverride locale("en_US");
    // Equal bounds, and (no creator does so for consistent data) a lower bound above the upper one.
    for (const int minValue : {3000, 3500}) {
        SCOPED_TRACE(minValue);
        auto limit = std::make_shared<Limit>();
        limit->value = 3000;
        // The labels stay at 3000 in both rounds, so the lower label reads 3,000 even when the
        // lower bound is 3500.
        TestHost host(SliderScreen{limit, minValue, 3000, 3000, 3000, 500});
        auto slider = host.find(byKind(ElementKind::slider));
        EXPECT_FALSE(slider.isEnabled());
        // The shown range is taken from the upper bound: 3000 - 500 = 2500, whichever lower bound
        // was given. That leaves the slider a range that is not empty, with the value at its upper
        // end.
        EXPECT_EQ(*slider.element().attribute("min"), "2500");
        EXPECT_EQ(*slider.element().attribute("max"), "3000");
        // A disabled slider refuses the move, even to a position inside the range it shows, and
        // the limit keeps its value.
        EXPECT_THROW(slider.slide(2500), UiTestFailure);
        EXPECT_EQ(limit->value.get(), 3000);
        EXPECT_TRUE(host.findIfAny(byText("3,000")).has_value());
        EXPECT_TRUE(
            host.findIfAny(byText(L10n::cards_limit_management_change_limit_slider_min_label("3,000", "CHF")))
                .has_value());
        EXPECT_TRUE(
            host.findIfAny(byText(L10n::cards_limit_management_change_limit_slider_max_label("3,000", "CHF")))
                .has_value());
    }
}

} // namespace
} // namespace hvk
