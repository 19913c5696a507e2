// The two small read-only views: the grid of next execution dates (nine shown whole, more cut to
// eight and an ellipsis) and the SEPA sub-checks (the execution-date row only when it applies,
// an unknown result counted as not fulfilled).
#include "VestrelCore/L10n/L10n.h"
#include "VestrelPayments/StandingOrders/FutureExecutionsView.h"
#include "VestrelPayments/StandingOrders/SEPACheckView.h"
#include "VestrelPayments/tests/PickerTestEnvironment.h"
#include "foundation/Calendar.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace hvk::futureexecutionstest {
namespace {

// Both tests build a view from plain values, render it in a TestHost and query the result by its
// visible text. PickerTestEnvironment is constructed first in each test, before a date, a
// localized text or a view is made. The helper here supplies consecutive days from 1 March 2027 at
// noon, so the count passed to it decides which grid is expected: days(3) gives 1, 2 and 3 March.
std::vector<Date> days(int count) {
    std::vector<Date> dates;
    for (int i = 1; i <= count; ++i)
        dates.push_back(*Calendar::current().date(DateComponents{.year = 2027, .month = 3, .day = i, .hour = 12}));
    return dates;
}

TEST(FutureExecutions, NineDatesShowWholeAndMoreEndInAnEllipsis) {
    paymentstest::PickerTestEnvironment environment;
    struct Case {
        int dates;
        bool showsNinth;
        bool ellipsis;
    };
    // Nine and ten lie on the two sides of the limit. Ten is the smallest list that is cut, so it
    // loses 9 March as well as 10 March; three dates must not gain an ellipsis.
    for (const auto& c : std::vector<Case>{{9, true, false}, {10, false, true}, {3, false, false}}) {
        TestHost host{AnyView(FutureExecutionsView(days(c.dates)))};
        EXPECT_TRUE(host.exists(byText(L10n::payment_wizard_execution_standing_order_next_execution_date_label())));
        EXPECT_TRUE(host.exists(byTextContaining("Mar 01, 2027"))) << c.dates;
        // Compared with the count because the three-date list ends before 8 March. For nine and
        // ten dates the eighth must be there, so cutting too early fails here.
        EXPECT_EQ(host.exists(byTextContaining("Mar 08, 2027")), c.dates >= 8) << c.dates;
        EXPECT_EQ(host.exists(byTextContaining("Mar 09, 2027")), c.showsNinth) << c.dates;
        EXPECT_EQ(host.exists(byText("...")), c.ellipsis) << c.dates;
    }
}

TEST(SepaCheck, TheExecutionDateRowShowsOnlyWhenItAppliesAndUnknownIsNotFulfilled) {
    paymentstest::PickerTestEnvironment environment;
    const auto& fulfilled = L10n::payment_sepa_check_subcheck_fulfilled();
    const auto& missed = L10n::payment_sepa_check_subcheck_not_fulfilled();
    {
        // Only the IBAN and currency results are given. Without the execution-date row four rows
        // remain: one fulfilled, and three missed, which are the false currency check and the
        // charge and instruction checks left at their defaults.
        TestHost host{AnyView(SEPACheckView{.ibanSubcheck = true, .currencySubcheck = false})};
        EXPECT_FALSE(host.exists(byText(L10n::payment_sepa_check_execution_date_subcheck())));
        EXPECT_EQ(host.findAll(byText(fulfilled)).size(), 1u);
        EXPECT_EQ(host.findAll(byText(missed)).size(), 3u);
        EXPECT_FALSE(host.find(byText(L10n::payment_sepa_check_message())).isShownInCapitals())
            << "the header message keeps its case";
        EXPECT_FALSE(host.find(byText(L10n::payment_sepa_check_iban_subcheck())).isShownInCapitals());
    }
    {
        // Allowing express payments brings in the fifth row. Its result is nullopt, so it is the
        // single missed row beside four fulfilled ones; were it left out of the count, the second
        // number would be 0.
        TestHost host{AnyView(SEPACheckView{.ibanSubcheck = true,
                                            .currencySubcheck = true,
                                            .expressPaymentsAllowed = true,
                                            .expressPaymentSubcheck = std::nullopt,
                                            .bankChargeSubcheck = true,
                                            .bankInstructionSubcheck = true})};
        EXPECT_TRUE(host.exists(byText(L10n::payment_sepa_check_execution_date_subcheck())));
        EXPECT_EQ(host.findAll(byText(fulfilled)).size(), 4u);
        EXPECT_EQ(host.findAll(byText(missed)).size(), 1u);
    }
}

} // namespace
} // namespace hvk::futureexecutionstest
