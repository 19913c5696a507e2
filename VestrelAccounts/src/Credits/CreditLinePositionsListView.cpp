/*
 * Shows the positions of one credit line as a list. On construction the view model regroups the
 * server's positions so that a mortgage credit takes one row, and then draws a float and a fix
 * list from the result. The view's body chooses between these forms: two expandable sections with
 * totals if both limit types occur, otherwise the plain groups. Whether a section is expanded is
 * kept in the model, and the view reads and changes it through weak bindings.
 */
#include "VestrelAccounts/Credits/CreditLinePositionsListView.h"

#include "VestrelAccounts/Credits/SingleCreditOverviewView.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ExpandableSection.h"
#include "ui/Views.h"

#include <algorithm>
#include <set>
#include <utility>

namespace hvk {

namespace {

using Positions = std::vector<CreditLinesCreditPosition>;

// A position without the flag counts as no mortgage.
bool isMortgage(const CreditLinesCreditPosition& position) {
    return position.mortgage.value_or(false);
}

// A total gets a row for two or more positions, or for a single mortgage, whose one row may stand
// for several positions of its credit after setGroupedCreditLinePositions. The check for an empty
// list is needed because all_of is true when there is nothing to test.
bool showTotal(const Positions& positions) {
    if (positions.size() > 1)
        return true;
    return !positions.empty() && std::all_of(positions.begin(), positions.end(), isMortgage);
}

// A missing total or balance becomes empty text, so the total row then shows its title alone.
std::string balanceText(const CreditLineGroupedPosition& group) {
    if (group.total && group.total->balance)
        return group.total->balance->description();
    return "";
}

// Only the first position is asked, so the answer speaks for the whole group only if its positions
// share one limit type.
std::optional<CreditLimitType> firstLimitType(const CreditLineGroupedPosition& group) {
    if (!group.positions || group.positions->empty())
        return std::nullopt;
    return group.positions->front().limitType;
}

} // namespace

CreditLinePositionsListViewModel::CreditLinePositionsListViewModel(
    CreditLine creditLine, std::string accountOwnerId, std::optional<std::vector<Account>> accounts,
    CreditsLoading loading)
    : creditLine(this, std::move(creditLine))
    , accountOwnerId(this, std::move(accountOwnerId))
    , accounts(this, std::move(accounts))
    , loading(std::move(loading)) {
    // The order counts: setLimitCreditLines fills the two lists whose emptiness
    // setShowLimitCreditLines reads. setLimitsTotals needs only creditLine.
    setLimitCreditLines();
    setShowLimitCreditLines();
    setLimitsTotals();
}

void CreditLinePositionsListViewModel::setGroupedCreditLinePositions() {
    std::vector<Positions> groups;
    const auto& serverGroups = creditLine.value().groupedPositions;
    // A credit line without server groups yields one empty group, while a server group without a
    // position list is skipped.
    if (!serverGroups)
        groups.emplace_back();
    else
        for (const auto& group : *serverGroups)
            if (group.positions)
                groups.push_back(*group.positions);
    groupedCreditLinePositions = groups;

    // A mortgage shows all its positions in the overview of one of them, so each mortgage credit
    // appears once: by its first position, in a group of its own at the front. Mortgage
    // positions without a credit id cannot be told apart and each stays.
    Positions mortgages;
    std::set<std::string> mortgageCredits;
    // insert reports whether the id was new, so only the first position of a credit gets through.
    // Mortgage positions with the credit ids A, A, B and none leave three rows: the first A, B,
    // and the one without an id.
    for (const auto& group : groups)
        for (const auto& position : group)
            if (isMortgage(position) &&
                (!position.creditId || mortgageCredits.insert(*position.creditId).second))
                mortgages.push_back(position);
    // The mortgages are removed from their old groups only now that they have been copied; without
    // this step they would appear twice.
    for (auto& group : groups)
        std::erase_if(group, isMortgage);
    if (!mortgages.empty())
        groups.insert(groups.begin(), std::move(mortgages));
    groupedCreditLinePositions = std::move(groups);
}

// Works on the regrouped positions, not the server's, which is why the regrouping runs first: a
// mortgage credit with an id is counted once here too, and mortgages lead each list. A position
// with neither limit type goes into neither list.
void CreditLinePositionsListViewModel::setLimitCreditLines() {
    setGroupedCreditLinePositions();
    Positions floats, fixes;
    for (const auto& group : groupedCreditLinePositions.value())
        for (const auto& position : group) {
            if (position.limitType == CreditLimitType::float_)
                floats.push_back(position);
            else if (position.limitType == CreditLimitType::fix)
                fixes.push_back(position);
        }
    floatLimitCreditLines = std::move(floats);
    fixLimitCreditLines = std::move(fixes);
}

// The first two flags say whether a list has entries. The showHide flags hold whether a section is
// expanded and change later through the bindings from flag(). A section with entries starts
// expanded, and calling this again would reopen one that the user has collapsed.
void CreditLinePositionsListViewModel::setShowLimitCreditLines() {
    showFloatLimitCreditLines = !floatLimitCreditLines.value().empty();
    showFixLimitCreditLines = !fixLimitCreditLines.value().empty();
    showHideFloatLimitCreditLines = showFloatLimitCreditLines.value();
    showHideFixLimitCreditLines = showFixLimitCreditLines.value();
}

// Reads the server's groups because the regrouped positions no longer carry totals. The limit type
// of the first group decides which total it supplies, and the last group supplies the other: with
// a float group of total A first and a fix group of total B last, float gets A and fix gets B; in
// reverse order the roles swap. A single group is both first and last.
void CreditLinePositionsListViewModel::setLimitsTotals() {
    // The server's group totals: nothing is added up here.
    const auto& groups = creditLine.value().groupedPositions;
    std::string first, last;
    std::optional<CreditLimitType> firstType;
    if (groups && !groups->empty()) {
        first = balanceText(groups->front());
        last = balanceText(groups->back());
        firstType = firstLimitType(groups->front());
    }
    floatLimitsTotal = firstType == CreditLimitType::float_ ? first : last;
    fixLimitsTotal = firstType == CreditLimitType::fix ? first : last;
}

// Decides the layout in body: two titled sections if both lists have entries, plain groups
// otherwise.
bool CreditLinePositionsListViewModel::showFloatAndFixLimitCreditLines() const {
    return !floatLimitCreditLines.value().empty() && !fixLimitCreditLines.value().empty();
}

bool CreditLinePositionsListViewModel::showFloatLimitsTotal() const {
    return showTotal(floatLimitCreditLines.value());
}

bool CreditLinePositionsListViewModel::showFixLimitsTotal() const {
    return showTotal(fixLimitCreditLines.value());
}

namespace {

// The row receives a factory, not a finished view model. The factory captures copies of the
// position, owner, accounts and loading, so it does not need the list's model to exist when it
// runs.
AnyView positionRow(const CreditLinePositionsListViewModel& model,
                    const CreditLinesCreditPosition& position) {
    return AnyView(SingleCreditOverviewView{[position, owner = model.accountOwnerId.value(),
                                             accounts = model.accounts.value(), loading = model.loading] {
                                                return std::make_shared<SingleCreditOverviewViewModel>(
                                                    position, owner, accounts, loading);
                                            },
                                            false});
}

AnyView positionRows(const CreditLinePositionsListViewModel& model, const Positions& positions) {
    return ForEach(
        positions, [](const CreditLinesCreditPosition& position) { return position.id.value_or(""); },
        [&](const CreditLinesCreditPosition& position) { return positionRow(model, position); });
}

// The content closure holds the model and the positions by reference, so both must still exist
// whenever it runs. Pass a list that the model owns, not a temporary.
AnyView limitSection(const CreditLinePositionsListViewModel& model, const std::string& title,
                     Binding<bool> isExpanded, const Positions& positions, const char* identifier) {
    auto header = Text(title)
                      .font(Typography::bodyStrongM())
                      .foregroundColor(ColorAssets::typographyText())
                      .accessibilityElement(AccessibilityChildBehavior::contain)
                      .listRowBackground(ColorAssets::backgroundDefault())
                      .padding(Edges::top, 12);
    return AnyView(ExpandableSection(std::move(header), AnyView(),
                                     ExpandableSection::Indication::showHideLabel, std::move(isExpanded),
                                     [&model, &positions] { return positionRows(model, positions); }))
        .accessibilityIdentifier(identifier);
}

AnyView totalRow(const std::string& title, const std::string& total, const char* identifier) {
    return HStack({.alignment = VAlign::center},
                  {Text(title)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary()),
                   Spacer(),
                   Text(total)
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .fixedSize()})
        .accessibilityIdentifier(identifier);
}

// Links a section header with one flag of the model in both directions; the member pointer lets
// one function serve both flags. The model is held weakly, so a binding does not keep it alive:
// once it is gone, reading gives false and writing does nothing.
Binding<bool> flag(const std::weak_ptr<CreditLinePositionsListViewModel>& weak,
                   Published<bool> CreditLinePositionsListViewModel::*member) {
    return Binding<bool>(
        [weak, member] {
            auto self = weak.lock();
            return self && ((*self).*member).value();
        },
        [weak, member](bool value) {
            if (auto self = weak.lock())
                (*self).*member = value;
        });
}

} // namespace

AnyView CreditLinePositionsListView::body(ViewContext& cx) const {
    auto viewModel = cx.stateObject(makeViewModel);
    const auto& model = cx.observedObject(viewModel);
    const std::weak_ptr<CreditLinePositionsListViewModel> weak = viewModel;
    std::vector<AnyView> content;
    const bool twoSections = model.showFloatAndFixLimitCreditLines();
    if (twoSections) {
        content.push_back(
            limitSection(model, L10n::lm_credit_line_float_limit_header_title(),
                         flag(weak, &CreditLinePositionsListViewModel::showHideFloatLimitCreditLines),
                         model.floatLimitCreditLines.value(), "credit_line_float_section"));
        // The total belongs to its open section: collapsing the section hides the total along with
        // the rows.
        if (model.showFloatLimitsTotal() && model.showHideFloatLimitCreditLines.value())
            content.push_back(Section({totalRow(L10n::lm_credit_line_float_limits_total_title(),
                                                model.floatLimitsTotal.value(), "credit_line_float_total")}));
        content.push_back(
            limitSection(model, L10n::lm_credit_line_fix_limit_header_title(),
                         flag(weak, &CreditLinePositionsListViewModel::showHideFixLimitCreditLines),
                         model.fixLimitCreditLines.value(), "credit_line_fix_section"));
        if (model.showFixLimitsTotal() && model.showHideFixLimitCreditLines.value())
            content.push_back(Section({totalRow(L10n::lm_credit_line_fix_limits_total_title(),
                                                model.fixLimitsTotal.value(), "credit_line_fix_total")}));
    } else {
        std::vector<std::pair<std::string, AnyView>> groups;
        std::size_t index = 0;
        for (const auto& group : model.groupedCreditLinePositions.value()) {
            // A group is known by what it holds; the index keeps two alike apart.
            std::string key = std::to_string(index++);
            // Positions p1 and p2 in the first group give the key "0|p1|p2"; a missing id adds
            // only the bar.
            for (const auto& position : group)
                key += "|" + position.id.value_or("");
            groups.emplace_back(std::move(key), positionRows(model, group));
        }
        content.push_back(detail::forEach(std::move(groups)));
    }
    auto list = List(std::move(content));
    // The extra spacing applies only to the plain groups, which have no section headers to set
    // them apart.
    if (!twoSections)
        list = list.listRowSpacing(16);
    list = themedListStyle(hideListSeparators(list.navigationTitle(L10n::lm_financial_overview_credit_line())
                                                  .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)));
    return backport(list.background(ColorAssets::backgroundDefault(), Edges::all)
                        .accessibilityIdentifier("credit_line_positions"))
        .listBackgroundHidden();
}

} // namespace hvk
