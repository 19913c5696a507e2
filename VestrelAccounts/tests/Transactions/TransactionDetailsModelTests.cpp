// The details of one transaction: its classification, the rows built from the transaction or
// from its payment, and the model that loads the payment or the stock-exchange order behind it
// through the payments and trading routes (served here by the test).
#include "Transactions/TransactionDetailsTestSupport.h"
#include "VestrelAccounts/Transactions/TransactionDetailsMapper.h"
#include "VestrelAccounts/Transactions/TransactionDetailsViewModel.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/MainQueue.h"
#include "dispatch/TestScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace details_testing;
using transactions_testing::at;
using transactions_testing::LocaleScope;
using transactions_testing::TimeZoneScope;
using RowType = TransactionDetailItem::TransactionDetailItemType;

// The part of a row that two separate mapper runs have in common. Whole rows cannot be compared,
// because each one gets a new id.
struct LabelAndValue {
    std::string label;
    std::optional<std::string> value;
    friend bool operator==(const LabelAndValue&, const LabelAndValue&) = default;
    // Lets a failed comparison print readable rows. A missing value prints as (none) and an empty
    // one as a pair of quotes, since the tests treat them as different.
    friend std::ostream& operator<<(std::ostream& out, const LabelAndValue& row) {
        return out << row.label << " = " << (row.value ? "\"" + *row.value + "\"" : "(none)");
    }
};

// Keeps the order of the rows but drops id and item type, so a test that cares about the type has
// to check it separately.
std::vector<LabelAndValue> labelsAndValues(const std::vector<TransactionDetailItem>& rows) {
    std::vector<LabelAndValue> out;
    for (const auto& row : rows)
        out.push_back({row.label, row.value});
    return out;
}

// The amount expected for the debit fixture, minus sign included; the credit test expects the same
// figure without it.
std::string minusAmount() {
    return Amount(*Decimal::parse("-187.35"), "CHF").description();
}

TEST(TransactionDetailsType, ClassifiesByAreaWithTheBookingType) {
    struct Case {
        const char* area;
        const char* type;
        TransactionDetailsType expected;
    };
    using T = TransactionDetailsType;
    // Only PAYMENT and STOCKEXCHANGE have a case of their own; the other named areas share one. An
    // empty area or booking type gives none, even when the other half is there.
    const std::vector<Case> cases{
        {"PAYMENT", "DEBIT", T::payment{BookingType::debit}},
        {"PAYMENT", "CREDIT", T::payment{BookingType::credit}},
        {"STOCKEXCHANGE", "DEBIT", T::stockExchangeOrder{BookingType::debit}},
        {"STANDINGORDER", "CREDIT", T::other{BookingType::credit}},
        {"ACCOUNTCLOSURE", "DEBIT", T::other{BookingType::debit}},
        {"PLANDATA", "DEBIT", T::other{BookingType::debit}},
        {"TREVIMAX", "CREDIT", T::other{BookingType::credit}},
        {"OTHER", "DEBIT", T::other{BookingType::debit}},
        {"", "DEBIT", T::none{}},
        {"PAYMENT", "", T::none{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(T(detailsTransaction(c.area, c.type)), c.expected) << c.area << " " << c.type;
    // The first text has no payment part at all, the second has an area but no booking type; both
    // end as none.
    EXPECT_EQ(T(decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE"})")), T::none{});
    EXPECT_EQ(T(decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE", "transactionPayment":
        {"sanityValue": "DATA_COMPLETE", "transactionArea": "PAYMENT"}})")),
              T::none{});
    // Equal only with the same case and booking type.
    EXPECT_NE(T(T::payment{BookingType::debit}), T(T::other{BookingType::debit}));
    // The booking type is part of the value, so a debit and a credit payment must not compare
    // equal.
    EXPECT_NE(T(T::payment{BookingType::debit}), T(T::payment{BookingType::credit}));
}

// Members are initialised in the order of declaration, so locale and zone must stay above the two
// day texts, which are formatted while the fixture is being built.
class TransactionDetailsMapperTest : public ::testing::Test {
protected:
    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    TransactionDetailsMapper mapper;
    // Both instants are midnight UTC, which is still the previous day in a zone behind UTC; the
    // fixed zone keeps the expected day stable on every machine.
    const std::string bookingDay = dayMonthYearText(at("2026-12-15T00:00:00Z"));
    const std::string valueDay = dayMonthYearText(at("2026-12-16T00:00:00Z"));
};

TEST_F(TransactionDetailsMapperTest, BookingRowsLabelTheAddressByArea) {
    // The sender's address and the ultimate debtor are lists of lines in the transaction and
    // appear as one value, joined by line breaks.
    const std::vector<LabelAndValue> standingOrder{
        {L10n::generic_type(), "DEBIT"},
        {L10n::generic_amount(), minusAmount()},
        {L10n::accounts_transaction_detail_booking_date_label(), bookingDay},
        {L10n::accounts_transaction_detail_value_date_label(), valueDay},
        {L10n::accounts_transaction_detail_sender_address_label(), "Energie Thun AG\n3607 Thun"},
        {L10n::accounts_transaction_detail_ultimate_debtor_label(), "Regula Brunner-Zwahlen"},
        {L10n::accounts_transaction_detail_notification_label(), "Strom\nNovember"},
    };
    EXPECT_EQ(labelsAndValues(mapper.bookingDetails(detailsTransaction("STANDINGORDER", "DEBIT"))), standingOrder);

    auto other = standingOrder;
    other.insert(other.begin() + 1, {L10n::accounts_transaction_detail_description_label(), "Energie Thun AG"});
    // The inserted description pushes the address row from index 4 to 5. That row gets the debtor
    // label for OTHER, while its text stays the same.
    other[5].label = L10n::accounts_transaction_detail_debtor_label();
    EXPECT_EQ(labelsAndValues(mapper.bookingDetails(detailsTransaction("OTHER", "DEBIT"))), other);

    // Without an area the address is the sender's.
    EXPECT_EQ(mapper.bookingDetails(detailsTransaction("", "DEBIT"))[4].label,
              L10n::accounts_transaction_detail_sender_address_label());
    // The comparisons above leave out the item type, so it is checked here: booking rows are plain
    // labels throughout.
    for (const auto& row : mapper.bookingDetails(detailsTransaction("OTHER", "DEBIT")))
        EXPECT_EQ(row.transactionDetailItemType, RowType::label);
}

TEST_F(TransactionDetailsMapperTest, CreditBookingRowsHaveNoAddresses) {
    // Set against the debit rows of an OTHER transaction, the two address rows are gone and the
    // amount is positive. The description row is there although the area is STOCKEXCHANGE.
    const std::vector<LabelAndValue> expected{
        {L10n::generic_type(), "CREDIT"},
        {L10n::accounts_transaction_detail_description_label(), "Energie Thun AG"},
        {L10n::generic_amount(), Amount(*Decimal::parse("187.35"), "CHF").description()},
        {L10n::accounts_transaction_detail_booking_date_label(), bookingDay},
        {L10n::accounts_transaction_detail_value_date_label(), valueDay},
        {L10n::accounts_transaction_detail_notification_label(), "Strom\nNovember"},
    };
    EXPECT_EQ(labelsAndValues(mapper.creditBookingDetails(detailsTransaction("STOCKEXCHANGE", "CREDIT"))), expected);
}

TEST_F(TransactionDetailsMapperTest, MissingValuesKeepTheirRowsAndLinesDropEmptyOnes) {
    // One address list is empty and the other holds two empty lines. If empty lines were not
    // dropped before joining, the second would come out as a lone line break.
    const auto bare = decoded<Transaction>(R"({"sanityValue": "DATA_COMPLETE", "senderAddress": [],
        "ultimateDebtor": ["", ""]})");
    const auto rows = mapper.bookingDetails(bare);
    // An assertion and not an expectation, because the lines below index into the rows. Seven is
    // the count without a description row, as for STANDINGORDER.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_FALSE(rows[0].value); // no booking: no type
    EXPECT_TRUE(rows[1].value);  // a debit without amount is the zero the sign rule gives
    EXPECT_FALSE(rows[2].value);
    EXPECT_FALSE(rows[3].value);
    // The address lists are present but have no text, so their value is an empty string, unlike
    // the missing dates above, which have no value at all.
    EXPECT_EQ(rows[4].value, "");
    EXPECT_EQ(rows[5].value, "");
    EXPECT_FALSE(rows[6].value);
    // Every row a new identity.
    EXPECT_NE(rows[0].id, rows[1].id);
    // The same transaction mapped twice gives different ids, so an id must not be used to
    // recognise a row across two runs.
    EXPECT_NE(mapper.bookingDetails(bare)[0].id, rows[0].id);
}

TEST_F(TransactionDetailsMapperTest, PaymentRowsTakeTypeAndAmountFromTheTransaction) {
    const auto transaction = detailsTransaction("PAYMENT", "DEBIT");
    // The payment has an amount of its own, 1 EUR, which must not appear: the expected rows show
    // the transaction's -187.35 CHF.
    const auto instant = detailsPayment("DOMESTIC", std::string(domesticMembers) +
                                                        R"(, "isInstantPayment": true, "amount": {"value": 1, "currency": "EUR"})");
    const auto rows = mapper.paymentDetails(instant, transaction);
    const std::vector<LabelAndValue> expected{
        {L10n::generic_type(), "DEBIT"},
        {L10n::generic_amount(), minusAmount()},
        {L10n::accounts_transaction_detail_execution_date_label(), dayMonthYearText(at("2026-12-14T00:00:00Z"))},
        {L10n::payment_wizard_instant_payment(), std::nullopt},
        {L10n::accounts_transaction_detail_individual_reference_label(), "Konzert"},
        {L10n::accounts_transaction_detail_beneficiary_address_label(), "Luca Meier\nSeestrasse 4\n3600 Thun\nCH"},
        {L10n::accounts_transaction_detail_beneficiary_account_label(), "CH93 0076 2011 6238 5295 7"},
        {L10n::accounts_transaction_detail_debit_account_owner_label(), "Regula Brunner-Zwahlen"},
        {L10n::accounts_transaction_detail_debit_account_description_label(), "Privatkonto"},
        {L10n::accounts_transaction_detail_debit_account_label(), "100.471.001"},
    };
    EXPECT_EQ(labelsAndValues(rows), expected);
    // The toggle sits at index 3, right after the execution date, and the other nine rows are
    // plain labels.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].transactionDetailItemType, i == 3 ? RowType::instantPaymentToggle : RowType::label) << i;
}

TEST_F(TransactionDetailsMapperTest, OnlyAnInstantDomesticPaymentGetsTheInstantRow) {
    const auto transaction = detailsTransaction("PAYMENT", "DEBIT");
    // The instant flag is false in the first text and absent in the second. Availability is true
    // in both, which alone must not add the row.
    for (const char* flags : {R"("isInstantPayment": false, "isInstantPaymentAvailable": true)",
                              R"("isInstantPaymentAvailable": true)"}) {
        const auto rows =
            mapper.paymentDetails(detailsPayment("DOMESTIC", std::string(domesticMembers) + ", " + flags), transaction);
        // Nine is the ten rows of an instant payment less the toggle.
        EXPECT_EQ(rows.size(), 9u) << flags;
        for (const auto& row : rows)
            EXPECT_EQ(row.transactionDetailItemType, RowType::label) << flags;
    }
}

TEST_F(TransactionDetailsMapperTest, AnInternationalPaymentHasNoDebitAccountValues) {
    const auto international = detailsPayment("INTERNATIONAL", R"("beneficiaryAccount": "DE89370400440532013000",
        "beneficiaryAddress": {"name": "Ferienwohnung Lenzerheide GmbH", "location": "Berlin"},
        "bankAddress": ["Commerzbank"], "charges": "SPLIT", "expressPayment": false)");
    // The base rows start at the reference, without type, amount and execution date. Index 2 is
    // therefore the beneficiary account and 3 to 5 are the debit account's owner, description and
    // number.
    const auto rows = mapper.paymentBaseDetails(international);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[2].value, "DE89370400440532013000");
    // The three debit account rows stay in place without a value, so the layout is the same as for
    // a domestic payment.
    EXPECT_FALSE(rows[3].value);
    EXPECT_FALSE(rows[4].value);
    EXPECT_FALSE(rows[5].value);
    // A payment of a kind without a detail record has no base rows at all.
    EXPECT_TRUE(mapper.paymentBaseDetails(detailsPayment("IPI", "")).empty());
    // What remains are type, amount and execution date, the rows that come before the base rows.
    EXPECT_EQ(mapper.paymentDetails(detailsPayment("IPI", ""), detailsTransaction("PAYMENT", "DEBIT")).size(), 3u);
}

// Models built here do their loading on a scheduler that moves only when a test advances it, so
// the state before the request, during it and after its answer can be checked one by one.
class TransactionDetailsModel : public ::testing::Test {
protected:
    // Drains work that an earlier test may have left on the shared main queue, so that it cannot
    // run in the middle of this one.
    void SetUp() override { MainQueue::shared().runUntilIdle(); }

    std::shared_ptr<TransactionDetailsViewModel> make(Transaction transaction) {
        return std::make_shared<TransactionDetailsViewModel>(std::move(transaction), loads);
    }
    std::vector<std::string> labels(const TransactionDetailsViewModel& model) {
        std::vector<std::string> out;
        for (const auto& row : model.transactionDetails->details)
            out.push_back(row.label);
        return out;
    }

    LoggedInScope loggedIn;
    LocaleScope locale{"en_US"};
    TimeZoneScope zone{"UTC"};
    std::shared_ptr<TestScheduler> loads = std::make_shared<TestScheduler>();
    // The call log is reached through a static function, while the tests count requests from zero,
    // so it has to be empty when each test starts.
    ScopedRoutes<FakePaymentsRoutes> payments;
    TransactionDetailsMapper mapper;
};

TEST_F(TransactionDetailsModel, ADebitPaymentLoadsItsPaymentOnceAndShowsItsRows) {
    auto model = make(detailsTransaction("PAYMENT", "DEBIT", "PAY-7", "ORG-7"));
    // The flag is set as soon as the model exists, before the request goes out; the request itself
    // appears only after the scheduler advances.
    EXPECT_TRUE(model->loadingInProgress.value());
    EXPECT_TRUE(model->transactionDetails->details.empty());
    loads->advance();
    ASSERT_EQ(FakePaymentsRoutes::calls().size(), 1u);
    EXPECT_EQ(FakePaymentsRoutes::calls().inputs[0], PaymentIds("PAY-7", "ORG-7"));

    // While it runs, asking again starts nothing.
    model->loadDetails(false);
    // Advancing gives a wrongly started second request the chance to show up before the count is
    // taken.
    loads->advance();
    EXPECT_EQ(FakePaymentsRoutes::calls().size(), 1u);

    FakePaymentsRoutes::calls().last().answer(
        detailsPayment("DOMESTIC", std::string(domesticMembers) + R"(, "isInstantPayment": true)"));
    // The answer reaches the model through the scheduler as well, so the results can be checked
    // only after this step.
    loads->advance();
    EXPECT_FALSE(model->loadingInProgress.value());
    EXPECT_FALSE(model->providerError.value());
    const auto& rows = model->transactionDetails->details;
    // Nine rows of a domestic payment plus the instant toggle; the size is asserted because
    // indexes 2 and 3 are read next.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[2].label, L10n::accounts_transaction_detail_execution_date_label());
    EXPECT_EQ(rows[3].transactionDetailItemType, RowType::instantPaymentToggle);
    EXPECT_EQ(model->transactionDetails->type, TransactionDetailsType(TransactionDetailsType::payment{BookingType::debit}));
}

TEST_F(TransactionDetailsModel, ADebitPaymentWithoutIdsFallsBackToItsBookingRows) {
    struct Case {
        std::optional<std::string> paymentId, originId;
    };
    // The request needs both ids, so each one is left out in turn and then both. The call log runs
    // on through the loop, and zero in every round means that none of the models asked.
    for (const auto& c : std::vector<Case>{{std::nullopt, "ORG-1"}, {"PAY-1", std::nullopt}, {std::nullopt, std::nullopt}}) {
        const auto transaction = detailsTransaction("PAYMENT", "DEBIT", c.paymentId, c.originId);
        auto model = make(transaction);
        loads->advance();
        EXPECT_EQ(FakePaymentsRoutes::calls().size(), 0u);
        EXPECT_FALSE(model->loadingInProgress.value());
        EXPECT_EQ(labelsAndValues(model->transactionDetails->details),
                  labelsAndValues(mapper.bookingDetails(transaction)));
    }
}

TEST_F(TransactionDetailsModel, TransactionsOfOtherKindsShowTheirRowsAtOnce) {
    struct Case {
        const char* area;
        const char* type;
        bool withAddresses;
    };
    // A credit normally gets the rows without addresses, but a credit payment keeps them. The two
    // STOCKEXCHANGE cases show their rows directly because this fixture registers payments routes
    // and no trading routes.
    for (const auto& c : std::vector<Case>{{"PAYMENT", "CREDIT", true},
                                           {"OTHER", "DEBIT", true},
                                           {"OTHER", "CREDIT", false},
                                           {"STANDINGORDER", "DEBIT", true},
                                           {"STOCKEXCHANGE", "CREDIT", false},
                                           {"STOCKEXCHANGE", "DEBIT", true}}) {
        const auto transaction = detailsTransaction(c.area, c.type);
        auto model = make(transaction);
        // Checked before the scheduler moves, so the rows must have been set while the model was
        // being made.
        EXPECT_FALSE(model->loadingInProgress.value()) << c.area << c.type;
        const auto expected = c.withAddresses ? mapper.bookingDetails(transaction) : mapper.creditBookingDetails(transaction);
        EXPECT_EQ(labelsAndValues(model->transactionDetails->details), labelsAndValues(expected)) << c.area << c.type;
    }
    // One step for all six models: a request that any of them had scheduled would be sent now and
    // counted below.
    loads->advance();
    EXPECT_EQ(FakePaymentsRoutes::calls().size(), 0u);
    // Not enough data: no rows, no request.
    auto none = make(detailsTransaction("", "DEBIT"));
    loads->advance();
    EXPECT_TRUE(none->transactionDetails->details.empty());
    EXPECT_FALSE(none->loadingInProgress.value());
    EXPECT_EQ(FakePaymentsRoutes::calls().size(), 0u);
}

TEST_F(TransactionDetailsModel, AFailedPaymentLoadReportsItsErrorAndTheRetryLoadsAgain) {
    auto model = make(detailsTransaction("PAYMENT", "DEBIT"));
    loads->advance();
    APIError refusal;
    refusal.status = 500;
    FakePaymentsRoutes::calls().last().fail(Error(refusal));
    loads->advance();
    ASSERT_TRUE(model->providerError.value());
    // The error arrives with its type intact, so a screen can still tell an APIError from other
    // failures.
    EXPECT_TRUE(model->providerError.value()->is<APIError>());
    EXPECT_FALSE(model->loadingInProgress.value());
    EXPECT_TRUE(model->transactionDetails->details.empty()); // no fallback after a failure

    // Clearing the error also ends the loading flag, so it has to happen before loadDetails; the
    // other way round it would switch off the flag that the new load has just set.
    model->providerError = std::nullopt;
    model->loadDetails(false);
    EXPECT_TRUE(model->loadingInProgress.value());
    loads->advance();
    // The log holds the failed request and the retry, so last() below means the retry.
    ASSERT_EQ(FakePaymentsRoutes::calls().size(), 2u);
    FakePaymentsRoutes::calls().last().answer(detailsPayment("DOMESTIC", domesticMembers));
    loads->advance();
    EXPECT_FALSE(model->providerError.value());
    // The provider keeps an error of its own, and a successful retry has to clear that one too.
    EXPECT_FALSE(model->paymentDetailsProvider->error.value());
    EXPECT_EQ(model->transactionDetails->details.size(), 9u);
}

// The scheduler is never advanced here, so no answer can have ended the flag. The assignment does
// it alone, even when it assigns no error.
TEST_F(TransactionDetailsModel, EveryErrorAssignmentEndsTheLoadingFlag) {
    auto model = make(detailsTransaction("PAYMENT", "DEBIT"));
    ASSERT_TRUE(model->loadingInProgress.value());
    model->providerError = std::nullopt;
    EXPECT_FALSE(model->loadingInProgress.value());
}

TEST_F(TransactionDetailsModel, NothingKeepsTheModelAliveAndALateAnswerFindsItGone) {
    auto model = make(detailsTransaction("PAYMENT", "DEBIT"));
    loads->advance();
    ASSERT_EQ(FakePaymentsRoutes::calls().size(), 1u);
    // Weak pointers are taken while the model lives and after its request was sent. If the
    // scheduler or the waiting call held a strong reference, they would not expire on reset.
    const std::weak_ptr<TransactionDetailsViewModel> weakModel = model;
    const std::weak_ptr<TransactionDetailsViewModel::PaymentDetailsProvider> weakProvider =
        model->paymentDetailsProvider;
    model.reset();
    EXPECT_TRUE(weakModel.expired());
    EXPECT_TRUE(weakProvider.expired());
    // The running load's answer reaches no one (the sanitizers watch for a use of the gone model).
    FakePaymentsRoutes::calls().last().answer(detailsPayment("DOMESTIC", domesticMembers));
    loads->advance();
    // Nothing may stay scheduled for a model that is gone.
    EXPECT_EQ(loads->pendingCount(), 0u);
}

// Adds trading routes to the payments routes of the base fixture; tests that need trading to be
// missing use the base fixture directly.
class TransactionDetailsTrading : public TransactionDetailsModel {
protected:
    ScopedRoutes<FakeTradingRoutes> trading;
};

TEST_F(TransactionDetailsTrading, AStockExchangeBookingPublishesTheFirstOrderOfItsOriginId) {
    // The order is looked up by the origin id alone, so the payment id can be left out.
    auto model = make(detailsTransaction("STOCKEXCHANGE", "DEBIT", std::nullopt, "ORD-2"));
    EXPECT_TRUE(model->loadingInProgress.value());
    loads->advance();
    ASSERT_EQ(FakeTradingRoutes::calls().size(), 1u);
    // A second call while the lookup runs sends nothing new.
    model->loadDetails(false);
    loads->advance();
    EXPECT_EQ(FakeTradingRoutes::calls().size(), 1u);

    FakeTradingRoutes::calls().last().answer(
        StockExchangeOrdersResponse{{order("ORD-1"), order("ORD-2", "first"), order("ORD-2", "second")}});
    loads->advance();
    ASSERT_TRUE(model->stockExchangeOrder.value());
    // ORD-1 comes first but does not match, and two orders share ORD-2. Getting "first" shows that
    // the id is compared and that the earlier match wins.
    EXPECT_EQ(model->stockExchangeOrder.value()->securityName, "first");
    EXPECT_FALSE(model->loadingInProgress.value());
    // Once the order is found it stands for the details, and no booking rows are built.
    EXPECT_TRUE(model->transactionDetails->details.empty());
}

TEST_F(TransactionDetailsTrading, WithoutItsOrderTheBookingRowsAreShown) {
    const auto transaction = detailsTransaction("STOCKEXCHANGE", "DEBIT", std::nullopt, "ORD-9");
    auto model = make(transaction);
    loads->advance();
    // A valid answer that lacks ORD-9 is not an error: the model falls back to the booking rows.
    FakeTradingRoutes::calls().last().answer(StockExchangeOrdersResponse{{order("ORD-1")}});
    loads->advance();
    EXPECT_FALSE(model->stockExchangeOrder.value());
    EXPECT_FALSE(model->loadingInProgress.value());
    EXPECT_EQ(labelsAndValues(model->transactionDetails->details), labelsAndValues(mapper.bookingDetails(transaction)));
    // The fallback must not ask again, so the count stays at the one lookup.
    EXPECT_EQ(FakeTradingRoutes::calls().size(), 1u);
}

TEST_F(TransactionDetailsTrading, WithoutOriginIdNoOrdersAreAskedFor) {
    // A credit, so the fallback has to be the rows without addresses, where the debit tests expect
    // the ones with them.
    const auto transaction = detailsTransaction("STOCKEXCHANGE", "CREDIT", std::nullopt, std::nullopt);
    auto model = make(transaction);
    loads->advance();
    EXPECT_EQ(FakeTradingRoutes::calls().size(), 0u);
    EXPECT_FALSE(model->loadingInProgress.value());
    EXPECT_EQ(labelsAndValues(model->transactionDetails->details),
              labelsAndValues(mapper.creditBookingDetails(transaction)));
}

TEST_F(TransactionDetailsTrading, AFailedLookupReportsItsErrorWithoutRows) {
    auto model = make(detailsTransaction("STOCKEXCHANGE", "DEBIT", std::nullopt, "ORD-2"));
    loads->advance();
    FakeTradingRoutes::calls().last().fail(Error(APIError::general()));
    loads->advance();
    // A real failure is reported by the model and by its provider, and the rows stay empty, so a
    // failed lookup is not mistaken for an order that does not exist.
    EXPECT_TRUE(model->providerError.value());
    EXPECT_TRUE(model->tradingOrdersProvider->error.value());
    EXPECT_FALSE(model->loadingInProgress.value());
    EXPECT_TRUE(model->transactionDetails->details.empty());
}

TEST_F(TransactionDetailsTrading, OrdersNoModuleServesShowTheBookingRowsAndNoError) {
    // The trading feature is there, its orders are not (a build without them): nothing to retry.
    const auto transaction = detailsTransaction("STOCKEXCHANGE", "DEBIT", std::nullopt, "ORD-2");
    auto model = make(transaction);
    loads->advance();
    // This error type is the one that changes the outcome: a general APIError in the same place
    // leaves an error and no rows.
    FakeTradingRoutes::calls().last().fail(Error(RouteNotServedError{"//trading/stockExchangeOrdersData"}));
    loads->advance();
    EXPECT_FALSE(model->providerError.value());
    EXPECT_FALSE(model->loadingInProgress.value());
    EXPECT_EQ(labelsAndValues(model->transactionDetails->details),
              labelsAndValues(mapper.bookingDetails(transaction)));
    // The fallback after an unserved route sends no second lookup either.
    EXPECT_EQ(FakeTradingRoutes::calls().size(), 1u);
}

TEST_F(TransactionDetailsModel, WithoutATradingModuleAStockExchangeBookingShowsItsRows) {
    // Guards the premise: if trading routes were still registered from another test, the model
    // could take the lookup path and this test would prove nothing about a missing module.
    ASSERT_FALSE(AppCore::canHandle(*URL::parse("//trading")));
    const auto transaction = detailsTransaction("STOCKEXCHANGE", "DEBIT", std::nullopt, "ORD-2");
    auto model = make(transaction);
    loads->advance();
    EXPECT_FALSE(model->loadingInProgress.value());
    EXPECT_FALSE(model->providerError.value());
    EXPECT_EQ(labelsAndValues(model->transactionDetails->details), labelsAndValues(mapper.bookingDetails(transaction)));
}

} // namespace
} // namespace hvk
