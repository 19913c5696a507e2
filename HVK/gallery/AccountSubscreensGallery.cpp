/*
 * Builds a list of links to account screens and feeds those screens fixed data, so their variants
 * can be opened without a server. For bookings and details, the page body gives a link an account
 * id, which travels through the link's closures into a view model together with the shared client.
 * The client compares the id and answers with data, nothing or a failure. Time deposits bypass the
 * client and receive a finished model. The chosen categories live in the page's state and reach
 * the details screens as bindings.
 */
#include "AccountSubscreensGallery.h"

#include "VestrelAccounts/Api/VeslApiAccountsProtocol.h"
#include "VestrelAccounts/Credits/CreditModels.h"
#include "VestrelAccounts/Custody/CustodyModels.h"
#include "VestrelAccounts/Details/AdditionalAccountDetailsView.h"
#include "VestrelAccounts/Details/ScheduledBookingView.h"
#include "VestrelAccounts/FinancialOverview/MultiBankingAccounts.h"
#include "VestrelAccounts/Models/Account.h"
#include "VestrelAccounts/Models/AccountCategory.h"
#include "VestrelAccounts/Models/AccountConditions.h"
#include "VestrelAccounts/Models/AccountsResponse.h"
#include "VestrelAccounts/Models/CombinedAssets.h"
#include "VestrelAccounts/Models/CustodyPerformance.h"
#include "VestrelAccounts/Models/PositionBooking.h"
#include "VestrelAccounts/Models/ScheduledBooking.h"
#include "VestrelAccounts/TimeDeposits/TimeDepositDetailsView.h"
#include "VestrelAccounts/Transactions/TransactionGroups.h"
#include "VestrelAccounts/Transactions/TransactionSearch.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "VestrelCore/Models/Portfolio.h"
#include "VestrelCore/Models/RetirementLimitsResponse.h"
#include "VestrelCore/Networking/APIError.h"
#include "dispatch/MainQueue.h"
#include "foundation/ISO8601DateFormatter.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

// A text the formatter cannot read gives a default Date and no error, so a typo in a literal shows
// only as an odd date on the screen. The literals below use 08:00 or 12:00 UTC, which is the same
// calendar day in Central Europe.
Date subscreensDay(const char* iso) {
    return ISO8601DateFormatter().date(iso).value_or(Date());
}

Error subscreensRefusal(std::string title) {
    // 422 is the HTTP status for a request that is understood but cannot be processed; the title
    // carries the sentence for the case. Wrapping the APIError in Error makes it fit the failure
    // type of the client's publishers.
    APIError error;
    error.status = 422;
    error.title = std::move(title);
    return Error(error);
}

// The offered categories and the lookup after a pick both read this one list, so an offered id can
// always be resolved. It is built on the first call and lives until the program ends, so the
// returned reference stays valid. The id "cat-locked" is repeated as a literal in
// updateAccountCategory; change both together.
const std::vector<AccountCategory>& subscreensCategories() {
    static const std::vector<AccountCategory> categories{{"cat-household", "Household"},
                                                         {"cat-holidays", "Holidays"},
                                                         {"cat-savings", "Savings goal"},
                                                         {"cat-locked", "Pension (refused)"}};
    return categories;
}

// Fills the long positional constructor so that callers vary only the id, the two IBANs, the type
// and the category. Several neighbouring arguments are nullopt or false, so one put in the wrong
// place may still compile. The category is the display text, such as "Household", and not an id
// such as "cat-household".
Account subscreensAccount(std::string id, std::optional<std::string> iban, std::optional<std::string> qrIban,
                          AccountType type, std::optional<std::string> category) {
    // Each account made here permits a category change, also the one that updateAccountCategory
    // returns, so the permission is not lost after a pick.
    Account::Permissions permissions;
    permissions.categoryChangeable = true;
    return Account(std::move(id), "5010-1234.567", std::move(iban), std::move(qrIban), type,
                   Account::Group{100, "Payments", 0, false}, "owner-1", "Anna Muster", std::nullopt,
                   std::nullopt, std::nullopt, permissions, std::move(category), false, std::nullopt,
                   std::nullopt, false, std::nullopt, std::nullopt);
}

/// Answers from fixed data at once; the account "acc-failing" fails its conditions and its
/// scheduled bookings, "acc-empty" has no scheduled bookings, the category "cat-locked" is refused.
class SubscreensGalleryApi final : public VeslApiAccountsProtocol {
public:
    // No server stands behind this client, so a caller gets a null pointer and has to cope without
    // a configuration.
    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    AnyPublisher<ScheduledBookingsResponse, Error>
    getScheduledBookings(std::string accountId) const override {
        if (accountId == "acc-failing")
            return Fail<ScheduledBookingsResponse>(
                subscreensRefusal("Scheduled bookings are not available now."));
        ScheduledBookingsResponse answer;
        // Ids other than the two special ones, such as "acc-payment", get five bookings. They are
        // not in date order: 2 January, 25 January, 25 February, 15 January, and a last one with
        // neither description nor date. Grouping by month thus meets unsorted and undated input,
        // and amounts of both signs.
        if (accountId != "acc-empty")
            answer.scheduledBookings = {booking("Rent", "2026-01-02T08:00:00Z", "-1850"),
                                        booking("Health insurance", "2026-01-25T08:00:00Z", "-412.35"),
                                        booking("Salary", "2026-02-25T08:00:00Z", "6240"),
                                        booking("Standing order to savings, second half of the month",
                                                "2026-01-15T08:00:00Z", "-500"),
                                        booking(std::nullopt, std::nullopt, "-25")};
        // Just cannot fail, so its failure type has to be widened to Error before it matches the
        // protocol. No delay is added, unlike a real request.
        return Just(answer).setFailureType<Error>();
    }
    AnyPublisher<AccountCategoriesResponse, Error> getAccountCategories() const override {
        AccountCategoriesResponse answer;
        answer.categories = subscreensCategories();
        return Just(answer).setFailureType<Error>();
    }
    // Answers with a newly made account that shares only the id with the caller's one. It has no
    // IBANs and is of type account even for a custody account, so the id and the category are the
    // parts that reflect the request.
    AnyPublisher<Account, Error> updateAccountCategory(std::string accountId,
                                                       std::optional<std::string> categoryId) const override {
        // This check has to come before the lookup: "cat-locked" is in the list and would
        // otherwise resolve to "Pension (refused)" and succeed. A missing id compares unequal and
        // goes on.
        if (categoryId == "cat-locked")
            return Fail<Account>(subscreensRefusal("This category cannot be chosen for this account."));
        // Translates the id into its text: "cat-holidays" becomes "Holidays". An absent or unknown
        // id matches nothing and leaves the text empty, so the request still succeeds and the
        // returned account has no category.
        std::optional<std::string> text;
        for (const auto& category : subscreensCategories())
            if (category.id == categoryId)
                text = category.text;
        return Just(subscreensAccount(std::move(accountId), std::nullopt, std::nullopt, AccountType::account,
                                      text))
            .setFailureType<Error>();
    }
    AnyPublisher<AccountConditionsResponse, Error>
    getAccountConditions(std::string accountId) const override {
        if (accountId == "acc-failing")
            return Fail<AccountConditionsResponse>(subscreensRefusal("Conditions are not available now."));
        AccountConditionsResponse answer;
        answer.sanityValue = "DATA_COMPLETE";
        // One debit rate without a scale and two credit tiers that meet at 100000 CHF: 0.25 from 0
        // to 100000, and 0.1 from 100000 with no upper end. Keep the end of the first tier equal
        // to the start of the second, or the tiers leave a gap or overlap.
        InterestRate debit, credit, tier;
        debit.interestType = InterestType::debit;
        debit.percentage = Decimal::parse("9.5");
        debit.frequency = "p.a.";
        credit.interestType = InterestType::credit;
        credit.percentage = Decimal::parse("0.25");
        credit.frequency = "p.a.";
        credit.interestScale = InterestScale{Amount(Decimal(0), "CHF"), Amount(Decimal(100000), "CHF")};
        tier.interestType = InterestType::credit;
        tier.percentage = Decimal::parse("0.1");
        tier.frequency = "p.a.";
        tier.interestScale = InterestScale{Amount(Decimal(100000), "CHF"), std::nullopt};
        answer.interestRates = std::vector<InterestRate>{debit, credit, tier};
        // The two amounts differ, 50000 and 32500, so a screen that mixes them up is noticed. Noon
        // UTC still falls on 31 December in Europe and in the Americas.
        answer.limits = std::vector<Limit>{Limit{Amount(Decimal(50000), "CHF"), Amount(Decimal(32500), "CHF"),
                                                 subscreensDay("2026-12-31T12:00:00Z"), "per calendar year",
                                                 LimitType::withdrawalLimit, Decimal::parse("2")}};
        return Just(answer).setFailureType<Error>();
    }

    // Common answer of the overrides below, for which the page holds no data. The failure ends the
    // stream, so an unplanned call surfaces as an error and not as an endless wait or an empty
    // success. T occurs only in the return type and cannot be deduced, so callers have to name it.
    template <class T> static AnyPublisher<T, Error> unused() { return Fail<T>(Error(APIError::notFound())); }
    // The parameters from here on are unnamed because the answer does not depend on them. To give
    // one of these methods data, name the parameter that selects the answer and return a filled
    // response in place of unused.
    AnyPublisher<AccountsResponse, Error> getAccounts(bool) const override {
        return unused<AccountsResponse>();
    }
    AnyPublisher<Account, Error> getAccount(std::string) const override { return unused<Account>(); }
    AnyPublisher<ContovistaAccountsResponse, Error> getContovistaAccounts() const override {
        return unused<ContovistaAccountsResponse>();
    }
    AnyPublisher<CustodyAccountDetailsResponse, Error> getCustodyAccountDetails(std::string,
                                                                                Stock) const override {
        return unused<CustodyAccountDetailsResponse>();
    }
    AnyPublisher<AccountPositionsResponse, Error> getCustodyAccountPositions(std::string,
                                                                             Stock) const override {
        return unused<AccountPositionsResponse>();
    }
    AnyPublisher<PositionBookingsResponse, Error> getPositionBookings(std::string,
                                                                      std::string) const override {
        return unused<PositionBookingsResponse>();
    }
    AnyPublisher<CustodyAccountPerformanceResponse, Error>
    getCustodyAccountPerformance(const AccountPerformanceRequestParameters&) const override {
        return unused<CustodyAccountPerformanceResponse>();
    }
    AnyPublisher<PerformanceResponse, Error>
    getPositionPerformance(const PositionPerformanceRequestParameters&) const override {
        return unused<PerformanceResponse>();
    }
    AnyPublisher<RetirementLimitsResponse, Error> getRetirementLimits(std::string) const override {
        return unused<RetirementLimitsResponse>();
    }
    AnyPublisher<PositionsCount, Error> getPositionsCount(std::string, std::string,
                                                          std::string) const override {
        return unused<PositionsCount>();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getCustodyAccountAssetTrends(std::string, AssetTrendsRequest::Duration) const override {
        return unused<AssetTrendsResponse>();
    }
    AnyPublisher<AssetTrendsResponse, Error>
    getPositionAssetTrends(const PositionAssetTrendsRequestParameters&) const override {
        return unused<AssetTrendsResponse>();
    }
    AnyPublisher<TransactionGroupsResponse, Error>
    getTransactions(const TransactionsParameters&) const override {
        return unused<TransactionGroupsResponse>();
    }
    AnyPublisher<CurrencyEligibleAccountsResponse, Error>
    getCurrencyEligibleAccounts(std::string) const override {
        return unused<CurrencyEligibleAccountsResponse>();
    }
    AnyPublisher<AccountTransactionsSearchResponse, Error>
    searchTransactions(std::string, const AccountTransactionsSearchRequest&) const override {
        return unused<AccountTransactionsSearchResponse>();
    }
    AnyPublisher<IndexStateResponseBody, Error> getTransactionsSearchIndexState(std::string) const override {
        return unused<IndexStateResponseBody>();
    }
    AnyPublisher<Void, Error> rebuildTransactionsSearchIndex(std::string) const override {
        return unused<Void>();
    }
    AnyPublisher<MultiBankingAccountsResponse, Error> getMultiBankingAccounts() const override {
        return unused<MultiBankingAccountsResponse>();
    }
    AnyPublisher<SingleCreditsResponse, Error> getSingleCredits(std::string) const override {
        return unused<SingleCreditsResponse>();
    }
    AnyPublisher<CreditPositionDetailResponse, Error>
    getCreditPositionDetail(const CreditPositionDetailParameters&) const override {
        return unused<CreditPositionDetailResponse>();
    }
    AnyPublisher<CreditAmortisationConditionsResponse, Error>
    getCreditAmortisationConditions(const CreditAmortisationConditionsParameters&) const override {
        return unused<CreditAmortisationConditionsResponse>();
    }
    AnyPublisher<CombinedAssetsResponse, Error> getCombinedAssets(std::vector<URLQueryItem>,
                                                                  bool) const override {
        return unused<CombinedAssetsResponse>();
    }
    AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
    getMortgagePositionsWithTranches(std::string, std::string) const override {
        return unused<MortgagePositionsWithTranchesResponse>();
    }

private:
    // Makes one booking in CHF. A missing description is passed on as missing, and a missing date
    // is given as nullopt; a null pointer inside the optional would count as a date and be handed
    // to the formatter.
    static ScheduledBooking booking(std::optional<std::string> description, std::optional<const char*> date,
                                    const char* amount) {
        ScheduledBooking made;
        made.sanityValue = "DATA_COMPLETE";
        made.description = std::move(description);
        // Without a date the field keeps its initial value. Calling subscreensDay with a dummy
        // text would store its fallback Date instead, and the booking would look dated.
        if (date)
            made.valueDate = subscreensDay(*date);
        // The sign in the text is kept, so "-412.35" becomes -412.35 CHF. A text that does not
        // parse turns into 0 without an error.
        made.bookingAmount = Amount(Decimal::parse(amount).value_or(Decimal(0)), "CHF");
        return made;
    }
};

// All links share one client. It is const and has no fields, so nothing carries over from one
// screen to the next; a picked category is remembered by the page's state and not here.
std::shared_ptr<const VeslApiAccountsProtocol> subscreensApi() {
    static const auto api = std::make_shared<const SubscreensGalleryApi>();
    return api;
}

// The flag switches several fields that have to agree. True gives an end date of 1 October 2026,
// the money market type and the fixed-term title; false gives a notice period of 3 months, the
// medium-term note type and its title. No deposit made here has both an end date and a notice
// period.
TimeDeposit subscreensDeposit(bool withEndDate) {
    TimeDeposit made;
    made.id = "td-1";
    made.accountId = "acc-td";
    made.accountOwnerName = "Anna Muster";
    made.acquisitionAccountNo = "5010-1234.567";
    made.interestAccountNo = "5010-1234.567";
    // Ends in 568 where the other two account numbers end in 567, so the repayment account can be
    // told apart on the screen.
    made.repaymentAccountNo = "5010-1234.568";
    made.startDate = subscreensDay("2025-10-01T08:00:00Z");
    if (withEndDate)
        made.endDate = subscreensDay("2026-10-01T08:00:00Z");
    else
        made.periodOfNotice = "3 months";
    made.contractNo = "FG-2025-000481";
    made.period = "12M";
    made.type = withEndDate ? TiemDepositType::moneyMarket : TiemDepositType::mediumTermNote;
    made.counterParty = CounterParty{"CH", "Vestrel Bank AG"};
    // The parse result is read without a check, which holds only while the literal is a valid
    // number; the same goes for the accrued interest below. The booking helper falls back to 0
    // instead.
    made.interest = Interest{"at maturity", subscreensDay("2026-10-01T08:00:00Z"), *Decimal::parse("1.35")};
    made.state = "ACTIVE";
    made.transactionType =
        TransactionType{withEndDate ? "Fixed-term deposit 12 months" : "Medium-term note", std::nullopt};
    made.amount = Amount(Decimal(250000), "CHF");
    made.amountContractCurrency = Amount(Decimal(250000), "CHF");
    // Negative and with a single decimal, so the details view has a sign and a short fraction to
    // format.
    made.accruedInterest = Amount(*Decimal::parse("-12.4"), "CHF");
    return made;
}

// Takes a function and not a finished view, so making the link builds nothing of the target screen
// here.
AnyView subscreensLink(std::string title, std::string identifier, std::function<AnyView()> destination) {
    return NavigationLink(Text(std::move(title)), std::move(destination))
        .accessibilityIdentifier(std::move(identifier));
}

// The outer closure makes the view and the inner one its view model. Both copy the account id,
// because the parameter is gone once this function has returned. The id alone decides which of the
// client's answers the screen shows.
AnyView scheduledBookingsLink(std::string title, std::string identifier, std::string accountId) {
    return subscreensLink(std::move(title), std::move(identifier), [accountId] {
        return AnyView(ScheduledBookingView([accountId] {
            return std::make_shared<ScheduledBookingViewModel>(accountId, subscreensApi(),
                                                               MainQueue::scheduler());
        }));
    });
}

// The custody flag is not derived from the account, so the caller has to keep it in step with the
// account type, as the page does by passing true with custodyAccount. The binding goes to the view
// and not to the model, which ties the selection to the page's state.
AnyView additionalDetailsLink(std::string title, std::string identifier, Account account, bool custody,
                              Binding<std::optional<std::string>> category) {
    return subscreensLink(std::move(title), std::move(identifier), [account, custody, category] {
        return AnyView(AdditionalAccountDetailsView(
            [account, custody] {
                return std::make_shared<AdditionalAccountDetailsViewModel>(
                    account, true, custody, subscreensApi(), MainQueue::scheduler());
            },
            category));
    });
}

} // namespace

AnyView AccountSubscreensGalleryPage::body(ViewContext& cx) const {
    // The start values match the accounts made below: "Household" for the payment account and none
    // for the custody account. Two separate states keep a pick on one screen from changing the
    // other.
    auto category = cx.state<std::optional<std::string>>(std::optional<std::string>("Household"));
    auto custodyCategory = cx.state<std::optional<std::string>>(std::nullopt);
    return NavigationStack(
        List({
                 Section("Scheduled bookings",
                         {
                             scheduledBookingsLink("By month", "subscreens_scheduled", "acc-payment"),
                             scheduledBookingsLink("None", "subscreens_scheduled_empty", "acc-empty"),
                             scheduledBookingsLink("Failed", "subscreens_scheduled_failed", "acc-failing"),
                         }),
                 Section("Additional details",
                         {
                             additionalDetailsLink("Payment account", "subscreens_details_payment",
                                                   subscreensAccount("acc-payment", "CH9300762011623852957",
                                                                     "CH4431999123000889012",
                                                                     AccountType::account, "Household"),
                                                   false, category.binding()),
                             additionalDetailsLink(
                                 "Custody account, conditions failed", "subscreens_details_custody",
                                 subscreensAccount("acc-failing", std::nullopt, std::nullopt,
                                                   AccountType::custodyAccount, std::nullopt),
                                 true, custodyCategory.binding()),
                         }),
                 Section("Time deposits",
                         {
                             subscreensLink(
                                 "Money market", "subscreens_deposit",
                                 [] { return AnyView(TimeDepositDetailsView(subscreensDeposit(true))); }),
                             subscreensLink(
                                 "Medium-term note, no end date", "subscreens_deposit_open",
                                 [] { return AnyView(TimeDepositDetailsView(subscreensDeposit(false))); }),
                         }),
             })
            .navigationTitle("Account sub-screens")
            .accessibilityIdentifier("account_subscreens_gallery")
            // The login screens are not part of this page: its screens load for a logged-in user.
            .onAppear([] {
                // Only a logged-out core is changed, so an existing login keeps its own state. The
                // core is shared by the app, and this page does not restore the former state when
                // it goes away.
                auto& core = AppCore::shared();
                if (!core.isLoggedIn())
                    core.authenticationState = AuthState::loggedIn{true};
            }));
}

} // namespace hvk::gallery
