/*
 * Builds the details screen of one time deposit: a summary card, then a contract section and an
 * accounts section in one themed list. The body makes a view model from the deposit and reads its
 * data through that model, which also supplies derived values such as the elapsed term. Small
 * helpers give rows, texts and amounts a shared look. Optional data shapes the layout: without an
 * end date the date line changes and the progress bar goes, and a missing next payment date,
 * counterparty or repayment account removes its row.
 */
#include "VestrelAccounts/TimeDeposits/TimeDepositDetailsView.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/CombinedAccessibility.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ListRows.h"
#include "ui/Geometry.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

// Sets no font, so the caller has to choose one; the summary card applies its large one to the
// result.
AnyView timeDepositAmountView(const Amount& amount) {
    return AnyView(AmountView(amount.value, amount.currency, false, true, false, false,
                              ColorAssets::semanticNegative500(), ColorAssets::typographyText()));
}

// The caller builds the value before isHidden is looked at, so the expression passed for a hidden
// row must still be valid when its data is absent.
AnyView timeDepositRow(std::string title, AnyView value, bool isHidden = false) {
    if (isHidden)
        return EmptyView(); // no row at all, not even its padding
    // The 4 points above and below go with the value: padding around the whole item would wrap
    // it and keep it from spanning the row.
    return AnyView(SimpleListItem(std::move(title), value.padding(Edges::vertical, 4), isHidden, std::nullopt,
                                  ColorAssets::backgroundSurface()));
}

AnyView timeDepositText(const std::string& text) {
    return Text(text).font(Typography::bodyMediumS());
}

// With an end date, the start and the until label are pushed to opposite ends by the spacer.
// Without one there is a single text, and a period of notice is appended to it: a start shown as S
// with a notice of "3 months" gives "S - (3 months)". A notice on a deposit that has an end date
// is not shown.
AnyView timeDepositDateLine(const TimeDeposit& deposit) {
    const auto start = dayMonthYearText(deposit.startDate);
    std::vector<AnyView> parts;
    if (deposit.endDate) {
        parts = {
            Text(start), Spacer(),
            Text(L10n::accounts_account_data_account_rate_until_label(dayMonthYearText(*deposit.endDate)))};
    } else {
        auto text = start;
        if (deposit.periodOfNotice)
            text += " - (" + *deposit.periodOfNotice + ")";
        parts = {Text(text)};
    }
    return HStack({.alignment = VAlign::center}, std::move(parts))
        .font(Typography::bodyRegularXS())
        .foregroundColor(ColorAssets::typographyTextSecondary())
        .accessibilityIdentifier("time_deposit_date_line");
}

// Takes a percentage, not a fraction. A progress of 25 in a width of 320 gives a tinted part 80
// wide; 130 is clamped to 1.0 and just fills the track.
AnyView timeDepositProgressBar(double progress) {
    // A linear bar of total 100: the track across the width, the tinted part up to the value.
    const double fraction = std::clamp(progress / 100.0, 0.0, 1.0);
    // The tinted part is a share of the real width, which only the proxy knows. The closure
    // captures fraction by value because it can run after this function has returned.
    return GeometryReader([fraction](const GeometryProxy& proxy) {
               const double width = proxy.size.width;
               return ZStack(
                   {.alignment = Alignment::leading},
                   {
                       AnyView(Capsule().fill(ColorAssets::backgroundElement())).frame(width, 4),
                       AnyView(Capsule().fill(ColorAssets::standardMain500())).frame(width * fraction, 4),
                   });
           })
        .frame(FrameSpec{.height = 4, .maxWidth = infinity})
        .transformElements([progress](Element& e) {
            // These attributes carry the progress as passed in, not the clamped fraction.
            // std::to_string writes six decimals, so 25 becomes "25.000000".
            e.setAttribute("progressTotal", "100");
            e.setAttribute("progressValue", std::to_string(progress));
        })
        .accessibilityIdentifier("time_deposit_term_progress");
}

} // namespace

// The time comes in as a parameter, so the card depends on the clock only through its caller.
AnyView timeDepositSummaryCard(const TimeDepositsDetailsViewModel& model, Date now) {
    const auto& deposit = model.timeDeposit;
    std::optional<std::string> product;
    if (deposit.transactionType)
        product = deposit.transactionType->description;

    std::vector<AnyView> productAndAmount;
    // An absent or empty product adds no text at all, so the amount stands alone without a blank
    // line above it.
    if (product && !product->empty())
        productAndAmount.push_back(Text(*product)
                                       .font(Typography::bodyRegularXS())
                                       .foregroundColor(ColorAssets::typographyText())
                                       .accessibilityIdentifier("time_deposit_product"));
    productAndAmount.push_back(timeDepositAmountView(deposit.amount)
                                   .font(Typography::bodyStrongL())
                                   .foregroundColor(ColorAssets::typographyText()));

    auto topLine =
        HStack({.alignment = VAlign::center},
               {
                   VStack({.alignment = HAlign::leading, .spacing = 0}, std::move(productAndAmount)),
                   Spacer(),
                   assetImage(Asset::Illustrations::Assets::AccountCustody::size48x48),
               });

    std::vector<AnyView> termLines{timeDepositDateLine(deposit)};
    // termProgress returns a value for every deposit that has an end date, so the bar is left out
    // just for open-ended ones and the rate then follows the date line directly.
    if (deposit.endDate)
        if (auto progress = model.termProgress(now))
            termLines.push_back(timeDepositProgressBar(*progress));
    termLines.push_back(
        Text(L10n::accounts_time_deposit_interest_rate(Percent(deposit.interest.rate, 2).description()))
            .font(Typography::bodyRegularXS())
            .foregroundColor(ColorAssets::typographyTextSecondary()));

    auto card = VStack({.alignment = HAlign::leading, .spacing = 8},
                       {
                           std::move(topLine),
                           VStack({.alignment = HAlign::leading, .spacing = 8}, std::move(termLines)),
                       })
                    .font(Typography::bodyRegularS());
    return accessibilityCombiningLabels(card).accessibilityIdentifier("time_deposit_summary");
}

// Reads the clock once per run, so the progress bar shows the elapsed term as of this rendering.
// The list is built first and the wrappers are then applied from the inside out.
AnyView TimeDepositDetailsView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<AppCore>();
    (void)cx.environmentObjectToActOn<NavigationModel>();
    // The factory owns a copy of the deposit, so it does not depend on this view object still
    // being alive when it is called.
    auto viewModel = cx.stateObject(
        [deposit = timeDeposit] { return std::make_shared<TimeDepositsDetailsViewModel>(deposit); });
    const auto& model = *viewModel;
    // Everything below reads the model's deposit instead of the view's own member, so plain fields
    // and the texts computed by the model describe the same deposit.
    const auto& deposit = model.timeDeposit;

    auto summary = Section(
        {timeDepositSummaryCard(model, Date::now()).listRowBackground(ColorAssets::backgroundSurface())});

    // This cannot go through timeDepositAmountView: the second of the four flags is false here and
    // true there.
    auto accruedInterest =
        AnyView(AmountView(deposit.accruedInterest.value, deposit.accruedInterest.currency, false, false,
                           false, false, ColorAssets::semanticNegative500(), ColorAssets::typographyText()))
            .font(Typography::bodyMediumS());
    // The conditional that uses this date is needed although the row is hidden without it:
    // arguments are evaluated before timeDepositRow runs, and dereferencing an empty optional is
    // undefined behavior. The counterparty row needs no such check, since counterPartyText returns
    // an empty text when there is no party.
    const auto& nextPayment = deposit.interest.nextPaymentDate;
    auto contract = Section(
        {
            timeDepositRow(L10n::accounts_time_deposit_contract_number(),
                           timeDepositText(deposit.contractNo)),
            timeDepositRow(L10n::accounts_time_deposit_term(), timeDepositText(model.termText())),
            timeDepositRow(
                L10n::accounts_time_deposit_frequency(),
                timeDepositText(deposit.interest.frequency).multilineTextAlignment(TextAlignment::trailing)),
            timeDepositRow(L10n::accounts_time_deposit_accured_interest(), accruedInterest),
            timeDepositRow(L10n::accounts_time_deposit_next_payment_date_label(),
                           timeDepositText(nextPayment ? dayMonthYearText(*nextPayment) : std::string()),
                           !nextPayment),
            timeDepositRow(L10n::accounts_time_deposit_counter_party(),
                           timeDepositText(model.counterPartyText()), !deposit.counterParty),
        },
        Text(L10n::accounts_time_deposit_contract_section()));

    // An absent account hides the row, while an empty one keeps the title with no text beside it.
    // Testing for presence first keeps the dereference valid in both cases.
    const auto& repayment = deposit.repaymentAccountNo;
    auto accounts = Section(
        {
            timeDepositRow(L10n::accounts_time_deposit_acquisition_account(),
                           timeDepositText(deposit.acquisitionAccountNo)),
            timeDepositRow(L10n::accounts_time_deposit_repayment_account(),
                           repayment && !repayment->empty() ? timeDepositText(*repayment) : EmptyView(),
                           !repayment),
            timeDepositRow(L10n::accounts_time_deposit_interest_account(),
                           timeDepositText(deposit.interestAccountNo)),
        },
        Text(L10n::accounts_time_deposit_accounts_section()));

    auto screen = List({std::move(summary), std::move(contract), std::move(accounts)})
                      .background(ColorAssets::backgroundDefault(), Edges::all)
                      .accessibilityIdentifier("time_deposit_details_list");
    screen = themedListStyle(screen);
    screen = loginRequired(screen);
    // Only a medium term note gets its own title; any other deposit type is shown as money market.
    screen = screen
                 .navigationTitle(deposit.type == TiemDepositType::mediumTermNote
                                      ? L10n::accounts_time_deposit_medium_term_note()
                                      : L10n::accounts_time_deposit_money_market())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    return dynamicToolbar(screen);
}

} // namespace hvk
