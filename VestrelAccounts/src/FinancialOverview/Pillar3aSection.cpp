/*
 * Draws the pillar 3a section of the financial overview and supplies the deposit progress and the
 * current year that the details screens use too. The section's body chooses one of three states in
 * a fixed order: loading, failed with a retry, or the summary row that links to the details. The
 * summary holds the total and, when the limits are complete enough, a box with the year's
 * deposits. Tapping retry writes the account id back to the limits provider, whose published
 * values this body reads.
 */
#include "VestrelAccounts/FinancialOverview/Pillar3aSection.h"

#include "VestrelAccounts/FinancialOverview/AssetsViewModel.h"
#include "VestrelAccounts/FinancialOverview/Pillar3aDetailsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/BindingHelpers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountView.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/LazyView.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "ui/Views.h"

#include <algorithm>

namespace hvk {

// Gives the paid share of the maximum as a fraction from 0 to 1, or nothing when no meaningful
// share exists. Paid 3500 of 7000 gives 0.5; 8000 of 7000 is held at 1; a negative paid amount
// gives 0. Callers leave the bar out on an empty result, so an unknown share is not drawn as an
// empty bar.
std::optional<double> pillar3aDepositProgress(const RetirementLimitsResponse& limits) {
    if (!limits.alreadyPaid || !limits.maximumAmount)
        return std::nullopt;
    const double total = limits.maximumAmount->value.doubleValue();
    // Written as a negation so that a NaN is turned away along with zero and negative totals; the
    // division below then has a positive divisor.
    if (!(total > 0))
        return std::nullopt;
    const double value = std::max(limits.alreadyPaid->value.doubleValue(), 0.0);
    return std::min(value / total, 1.0);
}

// Reads the clock at each call and keeps nothing, so texts built on either side of New Year carry
// different years.
std::string pillar3aCurrentYear() {
    const auto year = Calendar::current().component(CalendarComponent::year, Date::now());
    return std::to_string(year);
}

namespace {

// The visible title and the one read aloud travel together, because the failed and the loaded
// state both need the pair.
struct Pillar3aSectionTitle {
    std::string text;
    std::string voiceOver;
};

Pillar3aSectionTitle pillar3aSectionTitle(const AssetsViewModel& model) {
    // Owners are counted among the owner section accounts that are displayed, so the title can
    // change when the displayed accounts do.
    const auto owners =
        AssetsViewModel::groupedByOwner(model.ownerSectionAccounts(model.displayedAccounts())).size();
    const auto name = model.mainAccountOwnerName();
    // With one owner, or none, the same text is shown and read. From two owners on, the visible
    // and the spoken title come from different strings, though both carry the main owner's name.
    if (owners < 2)
        return {L10n::accounts_financial_overview_pillar3a_section_title(name),
                L10n::accounts_financial_overview_pillar3a_section_title(name)};
    return {L10n::accounts_financial_overview_pillar3a_summary_section_title(name),
            L10n::accounts_financial_overview_pillar3a_section_title_voice(name)};
}

// As with the amounts on the details screen, the caller's colour applies to an amount without a
// minus sign, so the overpaid case has to pass red itself.
AnyView pillar3aAmountView(const Amount& amount, const Color& positive) {
    return AnyView(AmountView(amount.value, amount.currency, false, true, false, false,
                              ColorAssets::semanticNegative500(), positive))
        .font(Typography::bodyMediumM());
}

AnyView pillar3aLoadingSection() {
    // The section has no rows: the spinner sits in the header argument, which keeps it off a row's
    // background.
    return Section({},
                   HStack({.alignment = VAlign::center},
                          {Spacer(),
                           VStack({.alignment = HAlign::center, .spacing = 5},
                                  {ProgressView(),
                                   Text(L10n::accounts_financial_overview_pillar3a_summary_loading_title())}),
                           Spacer()})
                       .accessibilityIdentifier("pillar3a_section_loading"));
}

// The retry closure is moved into the cell's action, so it must own or guard whatever it touches;
// it can run long after this function has returned.
AnyView pillar3aNotAvailableSection(const Pillar3aSectionTitle& title, std::function<void()> retry) {
    auto header =
        HStack(
            {.alignment = VAlign::center},
            {Text(title.text).font(Typography::bodyRegularS()).accessibilityLabel(title.voiceOver), Spacer()})
            .background(ColorAssets::backgroundDefault(), Edges::all);
    auto cell = ErrorCell{.image = assetImage("Icons/Assets/AccountRetirement/Outlined-30"),
                          .imageBackground = ColorAssets::backgroundDefault(),
                          .title = L10n::accounts_financial_overview_pillar3a_summary_not_available_title(),
                          .description =
                              L10n::accounts_financial_overview_pillar3a_summary_not_available_description(),
                          .action = std::move(retry)}
                    .body()
                    .padding(Edges::vertical)
                    .accessibilityIdentifier("pillar3a_section_not_available");
    return Section({cell}, header);
}

/// The year's deposits. Amounts never shrink or cut, so from the second-largest text size the app
/// allows on, where a paid and a remaining amount of five digits no longer fit side by side in the
/// card, each stands over its label on a line of its own instead of running out of the card.
struct Pillar3aDepositBox {
    // Held by value, so the box keeps its own copy of the limits, whatever happens to the
    // provider's output afterwards.
    RetirementLimitsResponse limits;

    AnyView body(ViewContext& cx) const {
        // Both optionals are dereferenced without a test. The box must therefore be made through
        // pillar3aDepositBox, which looks at the amounts first.
        const Amount& paid = *limits.alreadyPaid;
        const Amount remaining = *limits.displayedRemainingAmount();
        const bool overpaid = limits.isOverpaid();
        const auto& remainingLabel = limits.overviewRemainingLabel();
        std::vector<AnyView> column{
            Text(L10n::accounts_financial_overview_pillar3a_deposit_label(pillar3aCurrentYear()))
                .font(Typography::bodyMediumM())};
        // The bar can still be absent here: a maximum of 0 passes the test in pillar3aDepositBox
        // but yields no progress.
        if (const auto progress = pillar3aDepositProgress(limits))
            // The bar is named by the deposit line above it.
            column.push_back(ProgressView(*progress)
                                 .accessibilityLabel(L10n::accounts_financial_overview_pillar3a_deposit_label(
                                     pillar3aCurrentYear()))
                                 .accessibilityIdentifier("pillar3a_section_progress"));
        // VoiceOver reads what the screen shows: the overpaid label with the overpaid magnitude.
        auto paidAmount = pillar3aAmountView(paid, ColorAssets::typographyText())
                              .accessibilityLabel("    " + L10n::accounts_financial_overview_pillar3a_paid_in_label() +
                                                  "," + paid.description());
        // An overpaid amount carries no minus sign, so the red is passed as its positive colour;
        // otherwise it would look like money still to be paid in.
        auto remainingAmount = pillar3aAmountView(remaining, overpaid ? ColorAssets::semanticNegative500()
                                                                      : ColorAssets::typographyText())
                                   .accessibilityLabel("    " + remainingLabel + "," + remaining.description())
                                   .accessibilityIdentifier("pillar3a_section_remaining");
        // The labels are not read: the amounts carry them.
        const auto labels = [](AnyView text) {
            return text.padding(Edges::top, 1)
                .foregroundColor(ColorAssets::typographyTextSecondary())
                .accessibilityElement(AccessibilityChildBehavior::ignore)
                .accessibilityHidden(true);
        };
        const auto paidLabel = [] { return Text(L10n::accounts_financial_overview_pillar3a_paid_in_label()); };
        // The smaller of the two sizes is the one the text is drawn at. With the user's setting at
        // xxLarge and the app's limit at xLarge the result is xLarge, and the amounts stay side by
        // side.
        const auto textSize =
            std::min(cx.environment<DynamicTypeSizeKey>(), cx.environment<DynamicTypeSizeLimitKey>());
        // The two amounts are moved into the column, so each branch may use them once and nothing
        // after the branches may touch them.
        if (textSize >= DynamicTypeSize::xxLarge) {
            column.push_back(std::move(paidAmount));
            column.push_back(labels(paidLabel()));
            // The extra space above separates the second pair from the first, so that each label
            // is read with the amount directly over it.
            column.push_back(std::move(remainingAmount).padding(Edges::top, 8));
            column.push_back(labels(Text(remainingLabel)));
        } else {
            column.push_back(
                HStack({.alignment = VAlign::center}, {std::move(paidAmount), Spacer(), std::move(remainingAmount)}));
            column.push_back(labels(HStack({.alignment = VAlign::center}, {paidLabel(), Spacer(), Text(remainingLabel)})));
        }
        // The bar takes all the width there is, as it does on the phone, and the box with it.
        return VStack({.alignment = HAlign::leading}, std::move(column))
            .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
            .padding(Edges::top, 10)
            .accessibilityIdentifier("pillar3a_section_deposit_box");
    }
};

/// Shown only when paid, maximum and remaining are all known.
AnyView pillar3aDepositBox(const RetirementLimitsResponse& limits) {
    // One unknown amount removes the whole box, including the amounts that are known. The details
    // screen differs here: it decides row by row.
    if (!limits.alreadyPaid || !limits.maximumAmount || !limits.remainingAmount)
        return EmptyView();
    return AnyView(Pillar3aDepositBox{limits});
}

// The total and the accounts label come from the model and not from the limits, so the row is
// still useful when no limits are there.
AnyView pillar3aSummaryRow(const AssetsViewModel& model,
                           const std::optional<RetirementLimitsResponse>& limits) {
    std::vector<AnyView> totalLine{
        Text(L10n::accounts_financial_overview_pillar3a_label()).font(Typography::bodyMediumM()), Spacer()};
    if (const auto total = model.pillar3aTotal())
        totalLine.push_back(pillar3aAmountView(*total, ColorAssets::typographyText()));
    // The spacer under the image pushes it to the top, beside the first line, however tall the
    // text column grows.
    return HStack({.alignment = VAlign::top},
                  {VStack({assetImage("Illustrations/Assets/AccountRetirement/48x48"), Spacer()}),
                   VStack({.alignment = HAlign::leading},
                          {HStack({.alignment = VAlign::center}, std::move(totalLine)),
                           Text(model.pillar3aAccountsLabel())
                               .foregroundColor(ColorAssets::typographyTextSecondary()),
                           limits ? pillar3aDepositBox(*limits) : EmptyView()})})
        .padding(Edges::vertical)
        .foregroundColor(ColorAssets::typographyText()); // a link's label would take the accent
}

} // namespace

AnyView Pillar3aSection::body(ViewContext& cx) const {
    auto& model = cx.environmentObject<AssetsViewModel>();
    const std::shared_ptr<AssetsViewModel> shared = cx.environmentValues().object<AssetsViewModel>();
    auto& limits = cx.observedObject(model.retirementLimitsProvider);

    // Loading is tested before the error, so a retry shows the spinner even if the earlier error
    // is still set.
    if (model.retirementLimitsAreLoading.value())
        return pillar3aLoadingSection();
    const auto title = pillar3aSectionTitle(model);
    if (limits.error.value()) {
        // The error cell's action holds the model weakly, so a cell that is still around does not
        // keep the model alive.
        std::weak_ptr<AssetsViewModel> weak = shared;
        return pillar3aNotAvailableSection(title, [weak] {
            auto self = weak.lock();
            // Checked when the button is tapped, not when the cell is built: the model may be gone
            // by then, or its pillar 3a accounts may have changed.
            if (!self || !self->hasPillar3aAccounts())
                return;
            // Assigning the input is the whole retry. It is assigned even when the id is the same
            // as before, so the provider must not be changed to ignore an equal value.
            self->retirementLimitsProvider->input = self->pillar3aAccountId();
        });
    }

    auto header =
        HStack({.alignment = VAlign::center}, {Text(uppercasedText(title.text))
                                                   .font(Typography::bodyRegularS())
                                                   .foregroundColor(ColorAssets::typographyTextSecondary())
                                                   .accessibilityLabel(title.voiceOver),
                                               Spacer()})
            .padding(Edges::top, paddingSectionTop * 0.5)
            .listRowBackground(ColorAssets::backgroundDefault());
    // Here the closures hold the model strongly, unlike the retry above, because the details
    // screen can't be built without it.
    std::vector<AnyView> rows{
        NavigationLink(pillar3aSummaryRow(model, limits.output.value()),
                       [shared] {
                           return AnyView(LazyView([shared] {
                               return drillDownContext(
                                   AnyView(Pillar3aDetailsView()).environmentObject(shared),
                                   DrillDownContext::details);
                           }));
                       })
            .listRowBackground(ColorAssets::backgroundSurface())
            .accessibilityIdentifier("pillar3a_section_row")};
    // Same test and same shared view as on the details screen; a change to one probably belongs in
    // the other as well.
    if (AppCore::canHandle(DataURL::Zarn::main()))
        rows.push_back(AppCore::sharedView(DataURL::Zarn::pillar3a()).padding(Edges::leading, 12));
    return Section(std::move(rows), header).accessibilityIdentifier("pillar3a_section");
}

} // namespace hvk
