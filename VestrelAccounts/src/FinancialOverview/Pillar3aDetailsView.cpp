/*
 * Builds two list screens for pillar 3a savings: the details screen with the total, the year's
 * deposit limits and the account groups, and the information page reached from its deposit row.
 * Both bodies read the same shared AssetsViewModel from the environment and observe its retirement
 * limits provider, so the limits are optional on either screen. The details body collects its
 * sections as pairs of key and view, in display order, and the helpers above it each make a row or
 * append sections to that list. The model is handed on explicitly to the pushed page, which looks
 * it up again from its own environment.
 */
#include "VestrelAccounts/FinancialOverview/Pillar3aDetailsView.h"

#include "VestrelAccounts/FinancialOverview/AssetsOwnerSection.h"
#include "VestrelAccounts/FinancialOverview/AssetsOwnerSectionViewModel.h"
#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"
#include "VestrelAccounts/FinancialOverview/Pillar3aSection.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

namespace {

// The fixed negative colour and the caller's colour go in as the last two arguments. A caller that
// wants red for an amount without a minus sign, as the overpaid row does, has to pass red as the
// positive colour.
AnyView pillar3aBoldAmount(const Amount& amount, const Color& positive) {
    return AnyView(AmountView(amount.value, amount.currency, false, true, false, false,
                              ColorAssets::semanticNegative500(), positive));
}

// The spacer takes the free width between label and amount, so the amounts of several rows line up
// at the trailing edge.
AnyView pillar3aAmountRow(const std::string& label, AnyView amount, const char* identifier) {
    return HStack({.alignment = VAlign::center}, {Text(label), Spacer(), std::move(amount)})
        .accessibilityIdentifier(identifier);
}

// All distances derive from one spacing: with 8, label and amount get 2 above and below, and the
// gap between them is 4. The text column is combined into one accessibility element, so the label
// and the total are read together, apart from the image.
AnyView pillar3aTotalRow(const AssetsViewModel& model, double spacing) {
    std::vector<AnyView> column{Text(L10n::accounts_financial_overview_pillar3a_label())
                                    .font(Typography::bodyRegularL())
                                    .foregroundColor(ColorAssets::typographyText())
                                    .accessibilityLabel(L10n::accounts_financial_overview_pillar3a_label())
                                    .padding(Edges::vertical, spacing * 0.25)};
    // Without a total the label stands alone; no zero is put in its place, which would read as a
    // real balance.
    if (const auto total = model.pillar3aTotal())
        column.push_back(pillar3aBoldAmount(*total, ColorAssets::typographyText())
                             .font(Typography::bodyStrongM())
                             .foregroundColor(ColorAssets::typographyText())
                             .padding(Edges::vertical, spacing * 0.25));
    return HStack({.alignment = VAlign::top},
                  {VStack({.alignment = HAlign::leading, .spacing = spacing * 0.5}, std::move(column))
                       .font(Typography::bodyRegularL())
                       .accessibilityElement(AccessibilityChildBehavior::combine),
                   Spacer(), assetImage("Illustrations/Assets/AccountRetirement/48x48")})
        .accessibilityIdentifier("pillar3a_details_total");
}

/// Every row shows only with its own amounts; without limits only the year remains.
AnyView pillar3aDepositLimitBox(const std::optional<RetirementLimitsResponse>& limits) {
    // The year line goes in before the limits are looked at, so the column is not empty while they
    // are still unknown, and the link around this box keeps a label to tap.
    std::vector<AnyView> column{
        Text(L10n::accounts_financial_overview_pillar3a_deposit_label(pillar3aCurrentYear()))};
    if (limits) {
        if (limits->maximumAmount)
            column.push_back(
                pillar3aAmountRow(L10n::pillar3a_details_view_maximum_amount_label_text(),
                                  pillar3aBoldAmount(*limits->maximumAmount, ColorAssets::typographyText()),
                                  "pillar3a_details_maximum")
                    .padding(Edges::top, 5));
        if (limits->alreadyPaid)
            column.push_back(
                pillar3aAmountRow(L10n::pillar3a_details_view_already_paid_label_text(),
                                  pillar3aBoldAmount(*limits->alreadyPaid, ColorAssets::typographyText()),
                                  "pillar3a_details_already_paid"));
        // Label, amount and colour must all follow the overpaid state together. The amount comes
        // from displayedRemainingAmount(), not from the raw field, so the colour is chosen by
        // isOverpaid() and not by the sign of what is shown.
        if (const auto remaining = limits->displayedRemainingAmount())
            column.push_back(pillar3aAmountRow(
                limits->detailsRemainingLabel(),
                pillar3aBoldAmount(*remaining, limits->isOverpaid() ? ColorAssets::semanticNegative500()
                                                                    : ColorAssets::typographyText()),
                "pillar3a_details_remaining"));
        // The bar needs more than the rows above: both the paid and the maximum amount, and a
        // maximum above zero. With a maximum of 0 the maximum row still shows, but no bar follows
        // it.
        if (const auto progress = pillar3aDepositProgress(*limits))
            // The bar is named by the deposit line above it.
            column.push_back(ProgressView(*progress)
                                 .accessibilityLabel(L10n::accounts_financial_overview_pillar3a_deposit_label(
                                     pillar3aCurrentYear()))
                                 .accessibilityIdentifier("pillar3a_details_progress"));
    }
    return HStack({.alignment = VAlign::center},
                  {VStack({assetImage("Icons/TransactionList/Transactions/Outlined-20")
                               .foregroundColor(ColorAssets::graphicsIconStandard()),
                           Spacer()}),
                   VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(column))
                       .font(Typography::bodyRegularS())
                       .padding(Edges::leading, 5),
                   VStack({assetImage("Icons/Indicators/Information/Outlined-20")
                               .foregroundColor(ColorAssets::graphicsIconStandard()),
                           Spacer()})})
        .padding(Edges::vertical)
        .padding(Edges::trailing, 10)
        .foregroundColor(ColorAssets::typographyText()) // a link's label would take the accent
        .accessibilityIdentifier("pillar3a_details_deposit_limit");
}

/// The main owner's pillar 3a cash accounts, one group per account id in the answer's order.
std::vector<std::vector<Account>> pillar3aGroups(const AssetsViewModel& model) {
    std::vector<std::vector<Account>> groups;
    const auto& answer = model.accountsResponse.value();
    // Before an answer has arrived there are no groups, which the caller can't tell from an answer
    // without matching accounts.
    if (!answer)
        return groups;
    for (const auto& account : answer->accountList()) {
        if (!model.isMainOwnerPillar3aAccount(account))
            continue;
        // Comparing with the first member is enough, since a group holds one id throughout.
        // Accounts with the ids A, B, A end up as {A, A} and {B}: the late A joins its group and
        // does not open a third.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<Account>& g) {
            return g.front().id() == account.id();
        });
        // A new group starts with its account already inside, so no group is ever empty; the
        // front() call in the search relies on that.
        if (group == groups.end())
            groups.push_back({account});
        else
            group->push_back(account);
    }
    return groups;
}

// The accounts must not be empty: all_of is true for an empty range, and front() would then have
// nothing to return. pillar3aAccountGroupSections skips empty lists before it calls this.
std::string pillar3aGroupTitle(const std::vector<Account>& accounts, std::size_t index) {
    // One account with an absent or empty description is enough to give the whole group the
    // numbered title.
    const bool described = std::all_of(accounts.begin(), accounts.end(), [](const Account& account) {
        const auto& description = account.thirdPartyProductDescription();
        return description && !description->empty();
    });
    // When the descriptions differ within a group, the first account's text stands for all of
    // them.
    if (described)
        return *accounts.front().thirdPartyProductDescription();
    // The index counts from 0 and the title from 1, so the group at index 0 is titled with 1.
    return L10n::pillar3a_details_view_third_party_product_description_section_title_text(
        static_cast<std::int64_t>(index + 1));
}

using KeyedSections = std::vector<std::pair<std::string, AnyView>>;

// Appends to the caller's list and leaves what is already there alone, so the groups come after
// whatever was added earlier. Without an answer nothing is appended.
void pillar3aAccountGroupSections(const AssetsViewModel& model, KeyedSections& sections) {
    const auto& answer = model.accountsResponse.value();
    if (!answer)
        return;
    const auto groups = pillar3aGroups(model);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // The rows, the title and the emptiness test all use this list, not the plain group, so
        // custody accounts in it also count when the title looks for descriptions.
        const auto accounts = model.accountsWithLinkedCustodyAccounts(groups[i]);
        // A skipped group still uses up its index. If the second of three drops out, the others
        // keep the keys group_0 and group_2, and a numbered title for the last one says 3.
        if (accounts.empty())
            continue;
        const auto title = pillar3aGroupTitle(accounts, i);
        // The view model gets the accounts of the whole answer, while the rows are limited to this
        // group by the first argument of groupRows. It is created anew each time the sections are
        // built, so it can't keep state from one build to the next.
        auto section = std::make_shared<AssetsOwnerSectionViewModel>(AssetsOwnerSectionViewModel::Inputs{
            .accounts = answer->accountList(),
            .contovistaAccounts = model.contovistaAccounts.value(),
            .contovistaAccountsHasError = model.contovistaAccountsHasError()});
        // Key, id and accessibility identifier share the same index and have to change together.
        // The index is a position in the answer, not an account id, so a group that moves up takes
        // over the key of the one before it.
        sections.emplace_back(
            "group_" + std::to_string(i),
            Section({AssetsOwnerSection::groupRows(accounts, section, true)
                         .listRowBackground(ColorAssets::backgroundSurface())},
                    AssetsOwnerSection::groupHeader(
                        title, L10n::accounts_financial_overview_account_group_voice(title)))
                .id("pillar3a_group_" + std::to_string(i))
                .accessibilityIdentifier("pillar3a_details_group_" + std::to_string(i)));
    }
}

// Dot, text and amount are aligned at the top, so the dot stays beside the first line when the
// text wraps.
AnyView pillar3aInfoBullet(const std::string& dot, const std::string& text, const Amount& maximum) {
    return HStack({.alignment = VAlign::top},
                  {Text(dot), Text(text),
                   AnyView(AmountView(maximum.value, maximum.currency, false, false, false, false,
                                      ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
                       .font(Typography::bodyRegularS())});
}

} // namespace

// The banner title takes its year when the view is constructed, whereas the deposit line asks for
// the year at each build. A view kept over New Year can therefore show the old year in one and the
// new year in the other.
Pillar3aDetailsView::Pillar3aDetailsView()
    : title(L10n::pillar3a_details_view_banner_title(pillar3aCurrentYear()))
    , description(L10n::pillar3a_details_view_banner_description()) {}

AnyView Pillar3aDetailsView::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<AssetsViewModel>();
    // The link's closures run after this body has returned, so they capture this shared pointer;
    // the plain reference above serves the current build.
    const std::shared_ptr<AssetsViewModel> shared = cx.environmentValues().object<AssetsViewModel>();
    auto& limitsProvider = cx.observedObject(model.retirementLimitsProvider);
    // Starts as presented, and the binding passed below lets the banner change it. The condition
    // for the section does not look at it, so the banner's slot depends on the limits alone.
    auto& bannerPresented = cx.state<bool>(true);
    const auto& limits = limitsProvider.output.value();

    // Each section in a slot of its own: the banner that comes with the limits' answer leaves the
    // identity of the rows below it alone, so a row tapped as it comes still takes the tap.
    KeyedSections content;
    // Shows the banner when the remaining amount is known and exactly zero. The raw field is
    // tested: 0 shows the banner, while 0.05 still to pay, an overpaid -200 or an unknown amount
    // does not.
    if (limits && limits->remainingAmount && limits->remainingAmount->value == Decimal(0))
        content.emplace_back("banner",
                             Section({AnyView(StatusBanner::initWithHtmlContent(
                                                  status_banner::Success{.autoDismiss = true}, title, {},
                                                  description, false, true, bannerPresented.binding(), 20, 5))
                                          .accessibilityIdentifier("pillar3a_details_banner")}));
    std::vector<AnyView> rows{
        pillar3aTotalRow(model, spacing)
            .listRowBackground(ColorAssets::backgroundSurface())
            .padding(Edges::vertical, 7),
        NavigationLink(pillar3aDepositLimitBox(limits),
                       [shared] {
                           // LazyView takes a closure, so the information page is described here
                           // without being constructed along with the row. The environment object
                           // is attached inside, because Pillar3aDetailsInfoView looks up
                           // AssetsViewModel by type.
                           return AnyView(LazyView([shared] {
                               return drillDownContext(
                                   AnyView(Pillar3aDetailsInfoView()).environmentObject(shared),
                                   DrillDownContext::details);
                           }));
                       })
            .listRowBackground(ColorAssets::backgroundSurface())
            .padding(Edges::trailing, -30)};
    // The check asks for the main URL while the view is requested under the pillar 3a one. If no
    // handler answers, the summary ends with the deposit row.
    if (AppCore::canHandle(DataURL::Zarn::main()))
        rows.push_back(AppCore::sharedView(DataURL::Zarn::pillar3a()));
    content.emplace_back("summary", Section(std::move(rows)));
    // Has to follow the summary's emplace_back, since the order in the list is the order on
    // screen.
    pillar3aAccountGroupSections(model, content);

    auto screen =
        VStack({.spacing = 0}, {backport(List({detail::forEach(std::move(content))})
                                             .background(ColorAssets::backgroundDefault(), Edges::all))
                                    .listBackgroundHidden()});
    screen = dynamicToolbar(screen)
                 .navigationTitle(L10n::accounts_financial_overview_category_pension())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    return screen.accessibilityIdentifier("pillar3a_details_screen");
}

AnyView Pillar3aDetailsInfoView::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<AssetsViewModel>();
    auto& limitsProvider = cx.observedObject(model.retirementLimitsProvider);
    const auto& limits = limitsProvider.output.value();

    // These two paragraphs don't depend on the limits, so the page has content before or without
    // an answer.
    std::vector<AnyView> column{
        Text(L10n::pillar3a_details_information_view_first_abstract_label_text()),
        Text(L10n::pillar3a_details_information_view_second_abstract_label_text(pillar3aCurrentYear()))
            .font(Typography::bodyStrongS())};
    // With no known maximum neither bullet variant is added, as both print the amount and the
    // choice between them rests on it.
    if (limits && limits->maximumAmount) {
        const Amount& maximum = *limits->maximumAmount;
        // The comparison is strict, so a maximum equal to the limit takes the second branch. If
        // the limit were 10000, a maximum of 7000 would give one bullet, and 10000 would give the
        // other bullet with the 20 percent line below it. The limit is held as a double and
        // converted first, so that two Decimals are compared.
        if (maximum.value < Decimal::fromDouble(upperLimitOfMaximumAmount))
            column.push_back(
                VStack({.alignment = HAlign::leading},
                       {pillar3aInfoBullet(
                            dotSign, L10n::pillar3a_details_information_view_max_amount_greater_label_text(),
                            maximum)
                            .padding(Edges::leading, leadingSpacing)})
                    .accessibilityIdentifier("pillar3a_info_employed"));
        else
            column.push_back(
                VStack(
                    {.alignment = HAlign::leading},
                    {pillar3aInfoBullet(
                         dotSign, L10n::pillar3a_details_information_view_max_amount_less_than_label_text(),
                         maximum)
                         .padding(Edges::leading, leadingSpacing),
                     Text(L10n::pillar3a_details_information_view_maximal_20percent_label_text())
                         .padding(Edges::leading, leadingSpacing)})
                    .accessibilityIdentifier("pillar3a_info_self_employed"));
    }
    auto list =
        List({Section({VStack({.alignment = HAlign::leading, .spacing = verticalSpacing}, std::move(column))
                           .listRowBackground(ColorAssets::backgroundSurface())
                           .padding(Edges::vertical, verticalSpacing)})})
            .background(ColorAssets::backgroundDefault(), Edges::all);
    // No negative top padding to take back a grouped list's top inset: this list has none, and
    // moving it up would lay it over the navigation bar and its back button.
    auto screen = themedListStyle(backport(list).listBackgroundHidden().font(Typography::bodyRegularS()))
                      .navigationTitle(L10n::generic_information())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    return screen.accessibilityIdentifier("pillar3a_info_screen");
}

} // namespace hvk
