// The execution dates the wizard proposes and lets the user pick from the payment defaults: the
// bank's dates while the answer holds, and never a day gone by once it has expired (a cached
// answer read on a later day).
#include "VestrelPayments/Wizard/PaymentWizardViewModel.h"
#include "VestrelPayments/tests/Wizard/WizardTestBackEnd.h"
#include "foundation/Calendar.h"
#include "foundation/ISO8601DateFormatter.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hvk {
namespace {

using namespace wizardtest;

// The offline demo's answer: made on 17 December 2026, valid until 14:00 that day.
PaymentDefaultsResponse expiredDemoDefaults(bool transferWithin24Hours) {
    // The flag is spliced in as a bare JSON boolean, the other values stay fixed. Which date a
    // test meets depends on the kind: 18 December for a domestic payment, 17 December for an
    // account transfer, 4 January for a standing order.
    const std::string json =
        R"({"executionDates":{"preferredExecutionDate":"2026-12-18","preferredExecutionDateStandingOrder":"2027-01-04",)"
        R"("lastPossibleExecutionDate":"2027-12-17","nextPossibleExecutionDate":"2026-12-18",)"
        R"("nextPossibleExecutionDateAccountTransfer":"2026-12-17","validUntil":"2026-12-17T14:00:00Z",)"
        R"("validUntilAccountTransfer":"2026-12-17T22:00:00Z","minPossibleNextExecutionDateStandingOrder":"2026-12-21"},)"
        R"("permissions":{"accountTransferWithin24Hours":)" +
        std::string(transferWithin24Hours ? "true" : "false") + R"(},"defaultValues":{}})";
    return JSONDecoder::shared().decode<PaymentDefaultsResponse>(json);
}

// Takes the parsed date without a check, so the literal must be a full timestamp without
// fractional seconds, like 2026-12-29T09:30:00Z.
Date momentAt(const char* moment) { return *ISO8601DateFormatter().date(moment); }

// Cuts a moment down to the start of its day in the current calendar, so two moments of one day
// compare equal. Both sides of a comparison have to go through it.
std::string dayText(Date date) { return ISO8601DateFormatter().string(Calendar::current().startOfDay(date)); }

class PaymentWizardDates : public PaymentWizardSubmission {
protected:
    /// A wizard of `kind` on a device whose clock reads `device`, the demo's defaults loaded.
    std::shared_ptr<Model> openOn(PaymentType kind, Date device, bool transferWithin24Hours = false) {
        // In place before the wizard is made, so that the load which settle() lets finish finds
        // this answer.
        backEnd->defaults = expiredDemoDefaults(transferWithin24Hours);
        // One fixed clock serves both the wizard and its standing-order part; with two clocks they
        // could disagree on what today is. It holds the date by value because it outlives this
        // call.
        auto clock = [device] { return device; };
        auto withClock = services();
        withClock.now = clock;
        auto part = std::make_shared<StandingOrdersViewModel>(
            nullptr, StandingOrdersViewModel::Services{backEnd, ui, clock});
        auto model = std::make_shared<Model>(std::make_shared<RecipientFormViewModel>(kind), part, withClock);
        settle();
        return model;
    }
};

TEST_F(PaymentWizardDates, ExpiredDefaultsProposeNoDayGoneByAndFreshOnesGiveTheBanksDates) {
    // Later than both validity ends of the answer, while 10:00 on 17 December lies before the
    // earlier of them, 14:00.
    const auto dec29 = momentAt("2026-12-29T09:30:00Z");
    const auto dec17 = momentAt("2026-12-17T10:00:00Z");
    struct Case {
        const char* name;
        PaymentType kind;
        Date device;
        bool within24Hours;
        Date proposed;
        Date first;
    };
    // On 29 December the bank's 17 and 18 December are past, so today replaces them as proposal
    // and as first day. On 17 December the two kinds differ: the domestic payment gets the 18th,
    // the transfer its own 17th.
    const Case cases[]{
        {"a domestic payment on a day after the answer expired", PaymentType::domestic, dec29, false, dec29, dec29},
        {"a QR bill on a day after the answer expired", PaymentType::qrPaymentSlip, dec29, false, dec29, dec29},
        {"an account transfer on a day after the answer expired", PaymentType::accountTransfer, dec29, false, dec29,
         dec29},
        {"an account transfer within 24 hours: from now", PaymentType::accountTransfer, dec29, true, dec29, dec29},
        {"a domestic payment while the answer holds: the bank's dates", PaymentType::domestic, dec17, false,
         momentAt("2026-12-18T00:00:00Z"), momentAt("2026-12-18T00:00:00Z")},
        {"an account transfer while the answer holds: the bank's dates", PaymentType::accountTransfer, dec17, false,
         momentAt("2026-12-17T00:00:00Z"), momentAt("2026-12-17T00:00:00Z")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = openOn(c.kind, c.device, c.within24Hours);
        EXPECT_EQ(dayText(model->executionDate.get()), dayText(c.proposed));
        EXPECT_EQ(dayText(model->firstPossibleExecutionDate.get()), dayText(c.first)) << "the date input's first day";
        // Compares the full moments, not the days: a proposal a few hours before the first
        // possible moment fails here although both day texts match.
        EXPECT_GE(model->executionDate.get(), model->firstPossibleExecutionDate.get());
        // The bank's last day is kept even when the answer has expired.
        EXPECT_EQ(dayText(model->lastPossibleExecutionDate.get()), dayText(momentAt("2027-12-17T00:00:00Z")));
    }
}

TEST_F(PaymentWizardDates, AnExpiredAnswerSendsTodayNotItsPastProposal) {
    auto model = openOn(PaymentType::domestic, momentAt("2026-12-29T09:30:00Z"));
    // From here on the order gets what a domestic payment needs to be sent, so that the body can
    // be read for its date.
    model->recipientViewModel.get()->recipientAddressViewModel.get()->address =
        Address("Anna Muster", "Weg", "1", "3000", "Bern", "CH", false);
    model->recipientViewModel.get()->beneficiaryAccountViewModel.get()->accountNumber = "ch9300762011623852957";
    model->recipientViewModel.get()->bankClearingNumber = 762;
    model->fromAccount = paymentstest::PickerAccount::make("A");
    model->amountFormatter.get()->amount = Decimal::parse("25.50");
    model->amountFormatter.get()->applyFormatting(false);
    model->amountFormatter.get()->validateAmount();
    const auto sent = body(*model);
    // The date is sent as the start of today, not as the clock's 09:30.
    EXPECT_NE(sent.find(R"("executionDate":")" + dayText(momentAt("2026-12-29T09:30:00Z"))), std::string::npos) << sent;
    EXPECT_EQ(sent.find("2026-12-18"), std::string::npos) << sent;
}

// The two dates part ways on 29 December: the earliest start of 21 December is past and becomes
// today, the proposed 4 January still lies ahead and stays.
TEST_F(PaymentWizardDates, AStandingOrderStartsNoEarlierThanTodayAndKeepsALaterProposal) {
    auto model = openOn(PaymentType::domestic, momentAt("2026-12-29T09:30:00Z"));
    const auto& part = *model->standingOrdersViewModel.get();
    EXPECT_EQ(dayText(part.firstPossibleExecutionDate.get()), dayText(momentAt("2026-12-29T09:30:00Z")))
        << "the answer's earliest start, 21 December, has gone by";
    EXPECT_EQ(dayText(model->preferredExecutionDateStandingOrder.get()), dayText(momentAt("2027-01-04T00:00:00Z")));
    // Turning the switch on moves the execution date from today to the proposed start.
    model->isStandingOrder = true;
    settle();
    EXPECT_EQ(dayText(model->executionDate.get()), dayText(momentAt("2027-01-04T00:00:00Z")));
}

} // namespace
} // namespace hvk
