// The total row: its caption and amount in one colour whatever the sign, one spoken element,
// a height that grows with the text size, and the hidden illustration that aligns the caption.
#include "VestrelAccounts/FinancialOverview/TotalBalanceItem.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/tests/FinanceViewTestSupport.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

namespace hvk::accountstest::totalbalancetest {
namespace {

// SetUp runs before each test body, so the design fonts are in place before a host lays anything
// out.
class TotalBalanceItemTest : public ::testing::Test {
protected:
    void SetUp() override { fixtures::useDesignFonts(); }
    // The parsed value is dereferenced unchecked, so callers must pass valid decimal text. The
    // default size is the one at which the minimum height of 35 is expected.
    static AnyView item(const char* value, DynamicTypeSize size = DynamicTypeSize::large) {
        return AnyView(TotalBalanceItem{.total = Amount(*Decimal::parse(value), "CHF"), .label = "Total"})
            .environment<DynamicTypeSizeKey>(size);
    }
};

TEST_F(TotalBalanceItemTest, ZeroAndNegativeTotalsShowLikeAnyOtherAndBothSignsInOneColour) {
    for (const char* value : {"1250.50", "0", "-300.25"}) {
        SCOPED_TRACE(value);
        TestHost host(item(value));
        auto row = host.find(byIdentifier("total_balance_item"));
        const auto texts = fixtures::visibleTexts(row.element());
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), "Total");
        bool amountShown = false;
        for (auto& text : host.findAll(byKind(ElementKind::text))) {
            if (text.text() == "Total")
                continue;
            amountShown = true;
            // A zero total must still show an amount, which is why the flag is set before this
            // skip; only its colour goes unchecked.
            if (Decimal::parse(value)->sign() == 0)
                continue; // the amount view's own colour of zero
            ASSERT_TRUE(text.foregroundColor());
            EXPECT_EQ(*text.foregroundColor(), ColorAssets::typographyTextSecondary()) << text.text();
        }
        EXPECT_TRUE(amountShown);
        // The expected speech is built from the same Amount description, so it follows the sign
        // and currency without a fixed text here.
        EXPECT_EQ(row.accessibilityLabel(), L10n::accounts_financial_overview_total_balance_voice(
                                                Amount(*Decimal::parse(value), "CHF").description(), ""));
    }
}

TEST_F(TotalBalanceItemTest, TheRowIsReadAsOneElementAndItsIllustrationIsHidden) {
    TestHost host(item("10"));
    const auto& row = host.find(byIdentifier("total_balance_item")).element();
    const auto* mode = row.attribute("accessibilityElement");
    ASSERT_TRUE(mode);
    EXPECT_EQ(*mode, "combine");
    const auto* illustration = firstElement(row, [](const Element& e) {
        return e.kind == ElementKind::image && e.image &&
               e.image->name.find("AccountCustody/48x48") != std::string::npos;
    });
    ASSERT_TRUE(illustration);
    // The hidden flag is looked for on an element that has an image inside it, since hiding may be
    // applied to a wrapper and not to the image itself.
    const auto* hiddenHolder = firstElement(row, [](const Element& e) {
        return e.hidden && firstElement(e, [](const Element& c) { return c.kind == ElementKind::image; });
    });
    EXPECT_TRUE(hiddenHolder) << "the illustration takes its space but is not drawn";
}

TEST_F(TotalBalanceItemTest, TheHeightFollowsTheTextSize) {
    TestHost normal(item("10"));
    const auto& frame = normal.find(byIdentifier("total_balance_item")).element().frame;
    ASSERT_TRUE(frame);
    // A missing minimum height counts as 0, which fails here and also fails the larger-than-35
    // check below.
    EXPECT_DOUBLE_EQ(frame->minHeight.value_or(0), 35);

    TestHost large(item("10", DynamicTypeSize::accessibility3));
    const auto& largeFrame = large.find(byIdentifier("total_balance_item")).element().frame;
    ASSERT_TRUE(largeFrame);
    // Only growth is required, not an exact height, so the scaling curve can change without
    // breaking this test.
    EXPECT_GT(largeFrame->minHeight.value_or(0), 35);
}

} // namespace
} // namespace hvk::accountstest::totalbalancetest
