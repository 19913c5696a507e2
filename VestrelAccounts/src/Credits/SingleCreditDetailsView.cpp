/*
 * Lays out the details of one credit as a list of up to three sections: product, interest
 * conditions and amortisation conditions. The view gets its model from a factory, observes it and
 * builds the sections from the model's current values, so a section shows up once its data or its
 * error has arrived. Loading starts when the list appears, and an overlay covers the list while
 * the model reports a running load. Absent values are passed on as empty optionals and dropped row
 * by row, while the model decides whether a whole section is hidden.
 */
#include "VestrelAccounts/Credits/SingleCreditDetailsView.h"

#include "Credits/CreditViewParts.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/HorizontalDetailsCell.h"
#include "VestrelCore/UI/LoadingView.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

// An absent value adds no row, which lets callers pass their optionals on without testing them. A
// value that is present but empty still gets a row.
void addRow(std::vector<AnyView>& rows, const std::string& title, const std::optional<std::string>& value) {
    if (value)
        rows.push_back(
            HorizontalDetailsCell{title, *value}.body().listRowBackground(ColorAssets::backgroundSurface()));
}

AnyView detailsSection(std::vector<AnyView> rows, const std::string& header, const Font& headerFont,
                       const char* identifier) {
    auto headerView = Text(header)
                          .font(headerFont)
                          .foregroundColor(ColorAssets::typographyTextSecondary())
                          .listRowBackground(ColorAssets::backgroundDefault());
    return Section(std::move(rows), std::move(headerView)).accessibilityIdentifier(identifier);
}

AnyView errorItem(const std::string& title) {
    return credit_views::errorRow("Illustrations/Assets/SingleCredit/48x48", title,
                                  ColorAssets::typographyTextSecondary())
        .padding(Edges::vertical, 5)
        .listRowBackground(ColorAssets::backgroundSurface());
}

// The switch has no default, so a compiler can warn when an enumerator is added and not handled.
// The return after it serves values outside the three cases.
std::optional<std::string> interestTypeLabel(InterestType type) {
    switch (type) {
    case InterestType::debit:
        return L10n::accounts_account_data_account_debit_interest_rate_label();
    case InterestType::credit:
        return L10n::accounts_account_data_account_credit_interest_rate_label();
    case InterestType::creditCommission:
        return L10n::accounts_account_data_account_credit_commission_label();
    }
    return std::nullopt;
}

// This section is not subject to any hiding rule. Its balance row appears for mortgages alone,
// because `trancheBalance` gives nothing for other credits.
AnyView productSection(const SingleCreditDetailsViewModel& model) {
    std::vector<AnyView> rows;
    addRow(rows, L10n::lm_details_product_name(), model.productName());
    addRow(rows, L10n::lm_details_balance(), model.trancheBalance());
    addRow(rows, L10n::generic_iban(), model.iban());
    addRow(rows, L10n::lm_details_account_number(), model.accountNumber());
    addRow(rows, L10n::lm_details_term_of_maturity(), model.termOfMaturity());
    return detailsSection(std::move(rows), L10n::lm_details_product_info_label(), Typography::bodyMediumXS(),
                          "credit_details_product");
}

// A rate without a type or a percentage cannot be labelled or shown, so it becomes an empty view
// and the remaining rates are still listed.
AnyView interestRateRow(const InterestRate& rate) {
    if (!rate.interestType || !rate.percentage)
        return EmptyView();
    const auto label = interestTypeLabel(*rate.interestType).value_or("");
    return VerticalDetailsCell{label + " " + rate.scaleLabel(),
                               Percent(*rate.percentage, 1).description() + " " + rate.frequency.value_or(""),
                               std::nullopt, std::nullopt}
        .body()
        .listRowBackground(ColorAssets::backgroundSurface());
}

// The first match decides the content: an error, then the mortgage figures, then the loaded rates.
// The error comes first so that a failed load is shown in place of figures.
std::optional<AnyView> interestSection(const SingleCreditDetailsViewModel& model) {
    if (model.hidesInterestConditions())
        return std::nullopt;
    std::vector<AnyView> rows;
    const auto& rates = model.interestRates.value();
    if (model.creditPositionDetailsError.value()) {
        rows.push_back(errorItem(L10n::lm_details_interest_conditions_error()));
    } else if (model.isMortgage()) {
        // The mortgage figures come from the tranche data the model was created with, not from the
        // loaded rates.
        addRow(rows, L10n::lm_details_annual_interest_rate(), model.mortgageAnnualInterestRate());
        addRow(rows, L10n::lm_details_due_date(), model.mortgageDueDate());
        const auto periodicity = model.mortgageInterestPeriodicity();
        addRow(rows, L10n::lm_details_interest_periodicity(),
               periodicity ? std::optional(capitalized(*periodicity)) : std::nullopt);
    } else if (rates && !rates->empty()) {
        rows.push_back(ForEach(
            *rates, [](const InterestRate& rate) { return rate.id.uuidString(); }, interestRateRow));
        // Due date and periodicity belong to the answer as a whole, not to a single rate, so they
        // follow once after all the rates.
        const auto& due = model.interestRateDueDate.value();
        addRow(rows, L10n::lm_details_due_date(), due ? std::optional(dayMonthYearText(*due)) : std::nullopt);
        const auto& periodicity = model.interestRatePeriodicity.value();
        addRow(rows, L10n::lm_details_interest_periodicity(),
               periodicity ? std::optional(capitalized(*periodicity)) : std::nullopt);
    }
    return detailsSection(std::move(rows), L10n::lm_details_interest_conditions_label(),
                          Typography::bodyMediumXS(), "credit_details_interest");
}

// Makes the rows of one condition. Each is left out when its value is missing, so two conditions
// in the same section may differ in length.
AnyView amortisationRows(const SingleCreditDetailsViewModel& model,
                         const CreditAmortisationCondition& condition) {
    std::vector<AnyView> rows;
    addRow(rows, L10n::lm_details_amortisation_type(), condition.redemptionType);
    addRow(rows, L10n::lm_details_amortisation_amount(),
           condition.amount ? std::optional(condition.amount->description()) : std::nullopt);
    // A current account credit shows no due date here, just as `termOfMaturity` gives none for it
    // in the product section.
    if (!model.isCurrentAccountCredit())
        addRow(rows, L10n::lm_details_due_date(),
               condition.maturity ? std::optional(dayMonthYearText(*condition.maturity)) : std::nullopt);
    addRow(rows, L10n::lm_details_amortisation_periodicity(),
           condition.frequency ? std::optional(capitalized(*condition.frequency)) : std::nullopt);
    const auto& debit = condition.debitAccount;
    // The condition carries just an account number, so the model looks up the matching IBAN among
    // the accounts it holds. With no debit account, no number or no match, the row is left out.
    addRow(rows, L10n::lm_details_debit_account(), model.iban(debit ? debit->accountNumber : std::nullopt));
    addRow(rows, L10n::lm_details_balance(),
           debit && debit->balance ? std::optional(debit->balance->description()) : std::nullopt);
    // The group turns the rows into the single view that the list expects for each condition.
    return Group(std::move(rows));
}

std::optional<AnyView> amortisationSection(const SingleCreditDetailsViewModel& model) {
    if (model.hidesAmortisationConditions())
        return std::nullopt;
    std::vector<AnyView> rows;
    const auto& conditions = model.amortisationConditions.value();
    // Past the hiding check there is either an error or at least one condition, so one of these
    // two branches applies and the section has content. An error hides conditions that were loaded
    // before.
    if (model.creditAmortisationConditionsError.value()) {
        rows.push_back(errorItem(L10n::lm_details_amortisation_conditions_error()));
    } else if (conditions && !conditions->empty()) {
        rows.push_back(ForEach(
            *conditions,
            [](const CreditAmortisationCondition& condition) { return condition.id.uuidString(); },
            [&model](const CreditAmortisationCondition& condition) {
                return amortisationRows(model, condition);
            }));
    }
    return detailsSection(std::move(rows), L10n::lm_details_amortisation_conditions_label(),
                          Typography::bodyRegularXS(), "credit_details_amortisation");
}

} // namespace

// The optional sections are computed anew on each build, so they come and go with the model's
// values while the product section keeps its place on top.
AnyView SingleCreditDetailsView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = cx.observedObject(viewModel);
    std::vector<AnyView> sections{productSection(model)};
    if (auto section = interestSection(model))
        sections.push_back(std::move(*section));
    if (auto section = amortisationSection(model))
        sections.push_back(std::move(*section));
    // The appear handler holds the model weakly, so the list's closure does not keep it alive. If
    // the model is gone, appearing does nothing. The handler runs `loadData` each time the list
    // appears, not just the first time.
    std::weak_ptr<SingleCreditDetailsViewModel> weak = viewModel;
    auto list = List(std::move(sections))
                    .background(ColorAssets::backgroundDefault(), Edges::all)
                    .onAppear([weak] {
                        if (auto self = weak.lock())
                            self->loadData();
                    })
                    .accessibilityIdentifier("credit_details_list");
    return loadingOverlay(list, {model.isLoading.value()}, 0)
        .navigationTitle(L10n::generic_details())
        .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
}

} // namespace hvk
