/*
 * Builds a list screen with an account's basic data and its conditions. The first section comes
 * from the account held by the view model. Below it stands either one error section or the
 * sections for interest rates and limits, each left out when it has nothing to show. The category
 * row leads to a picker that shares the selectedCategory binding, and a notification about a
 * changed category makes the screen draw itself again. Callbacks that run later hold copies or a
 * weak pointer, not a reference to the model.
 */
#include "VestrelAccounts/Details/AdditionalAccountDetailsView.h"

#include "VestrelAccounts/Details/AccountCategoryPickerView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Design/Asset.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/Models/Percent.h"
#include "VestrelCore/Session/LoginViewModifier.h"
#include "VestrelCore/UI/DetailCells.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/ErrorCell.h"
#include "VestrelCore/UI/LoadingView.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

AnyView additionalDetailsSurfaceRow(AnyView row) {
    return row.listRowBackground(ColorAssets::backgroundSurface());
}

// The value can carry a separate accessibility text, which callers use for long numbers that
// should be read out character by character.
AnyView additionalDetailsRow(std::string title, std::string value,
                             std::optional<std::string> valueAccessibility = std::nullopt,
                             std::optional<std::string> description = std::nullopt) {
    return additionalDetailsSurfaceRow(AnyView(VerticalDetailsCell{
        std::move(title), std::move(value), std::move(valueAccessibility), std::move(description)}
                                                   .body()));
}

// Separates the characters with spaces, so that "CH93" becomes "C H 9 3" and a screen reader does
// not take the digits for one large number.
std::string additionalDetailsSpelled(const std::string& text) {
    return insertingSeparator(text, 1, " ");
}

AnyView additionalDetailsCategoryRow(const AdditionalAccountDetailsViewModel& model,
                                     const Binding<std::optional<std::string>>& selectedCategory) {
    // Read from the binding each time the row is built, not from the account, so the row shows a
    // newly chosen category even though `model.account` still holds the one it was loaded with.
    const auto category = selectedCategory.get();
    auto label =
        HStack({.alignment = VAlign::center, .spacing = 2},
               {
                   Text(L10n::accounts_account_category_label()).font(Typography::bodyStrongM()).fixedSize(),
                   Spacer(),
                   Text(category.value_or(std::string()))
                       .multilineTextAlignment(TextAlignment::trailing)
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .accessibilityIdentifier("additional_details_category_value"),
               })
            .padding(Edges::vertical, 10)
            // The label is made anew for each category; the link keeps its identity, so an open
            // picker stays open when its choice is accepted.
            .id("category:" + category.value_or(std::string()));
    // Runs when the link is followed, after this function has returned, so it captures copies of
    // the id, binding, api and scheduler; a captured `model` reference could dangle by then. The
    // picker writes its choice through the same binding that this row reads.
    auto destination = [accountId = model.account.id(), selectedCategory, api = model.accountsApi(),
                        scheduler = model.scheduler()] {
        return drillDownContext(
            AnyView(AccountCategoryPickerView([accountId, selectedCategory, api, scheduler] {
                // The picker's view model is made inside a factory, so building the destination
                // view does not yet create it.
                return std::make_shared<AccountCategoryPickerViewModel>(accountId, selectedCategory, api,
                                                                        scheduler);
            })),
            DrillDownContext::details);
    };
    // The row stays visible when the category may not be changed; it just cannot be followed.
    return additionalDetailsSurfaceRow(NavigationLink(std::move(label), std::move(destination))
                                           .disabled(!model.account.permissions().categoryChangeable)
                                           .accessibilityIdentifier("additional_details_category_row"));
}

// Shows the IBAN if the account has one and falls back to the account number under its own label.
// The row is added only if the model's ibanDepotCellPresent is set.
AnyView additionalDetailsNumberRow(const AdditionalAccountDetailsViewModel& model) {
    const auto& account = model.account;
    std::optional<std::string> spoken;
    if (model.isCustodyRetirementAccount)
        spoken = additionalDetailsSpelled(account.accountNumber());
    else if (account.iban())
        spoken = additionalDetailsSpelled(*account.iban());
    if (account.iban())
        return additionalDetailsRow(L10n::generic_iban(), *account.iban(), spoken);
    return additionalDetailsRow(L10n::accounts_account_data_account_number_label(), account.accountNumber(),
                                spoken);
}

AnyView conditionsSectionHeader(const std::string& text) {
    return Text(text).foregroundColor(ColorAssets::typographyTextSecondary());
}

// Takes a weak pointer because the cell keeps the action: a strong one would let the view hold on
// to the model. If the model is gone when the action runs, lock() returns null and nothing
// happens.
AnyView conditionsErrorSection(const std::weak_ptr<AdditionalAccountDetailsViewModel>& weak) {
    ErrorCell cell{.image = assetImage(Asset::Icons::Indicators::Warning::filled30),
                   .imageBackground = ColorAssets::backgroundDefault(),
                   .imageView = std::nullopt,
                   .title = L10n::generic_data_loading_error_title(),
                   .description = L10n::generic_data_loading_error_message(),
                   .action = [weak] {
                       if (auto self = weak.lock())
                           self->retry();
                   }};
    return Section({additionalDetailsSurfaceRow(cell.body().padding(Edges::vertical, 8))})
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("additional_details_conditions_error");
}

// Rates that have not been loaded and an empty list are treated alike: no section at all, so the
// header does not stand over nothing.
std::optional<AnyView> interestRatesSection(const AdditionalAccountDetailsViewModel& model) {
    const auto& rates = model.interestRates.value();
    if (!rates || rates->empty())
        return std::nullopt;
    std::vector<AnyView> rows;
    rows.push_back(ForEach(
        *rates, [](const InterestRate& rate) { return rate.id.uuidString(); },
        [](const InterestRate& rate) -> AnyView {
            // The closure must return a view for each rate, so a rate without a details row yields
            // an empty view instead of being skipped.
            auto row = rate.detailsRow();
            if (!row)
                return EmptyView();
            return additionalDetailsRow(row->first, row->second);
        }));
    return Section(std::move(rows),
                   conditionsSectionHeader(L10n::accounts_account_data_account_conditions_title()))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("additional_details_interest_rates");
}

// Follows the same rule as interestRatesSection: no list or an empty one gives no section. Each
// limit adds three rows.
std::optional<AnyView> limitsSection(const AdditionalAccountDetailsViewModel& model) {
    const auto& limits = model.limits.value();
    if (!limits || limits->empty())
        return std::nullopt;
    std::vector<AnyView> rows;
    // The frequency serves as the row identity, so it has to be distinct for each limit in the
    // list; a missing one counts as an empty string.
    rows.push_back(ForEach(
        *limits, [](const Limit& limit) { return limit.frequency.value_or(std::string()); },
        [](const Limit& limit) {
            // Without a commission the text is empty but its row stays, so each limit has the same
            // three rows in the same order.
            const auto commission = limit.terminationCommission
                                        ? Percent(*limit.terminationCommission, 1).description()
                                        : std::string();
            // The group bundles the three rows because the closure returns a single view per
            // limit.
            return Group({
                additionalDetailsRow(L10n::accounts_account_data_account_withdrawal_limit_label(),
                                     withdrawalLimitText(limit)),
                additionalDetailsRow(L10n::accounts_account_data_account_cancellation_commission_label(),
                                     commission),
                additionalDetailsRow(L10n::accounts_account_data_account_still_available_label(),
                                     availableText(limit)),
            });
        }));
    return Section(std::move(rows),
                   conditionsSectionHeader(L10n::accounts_account_data_account_withdrawal_conditions_title()))
        .listRowBackground(ColorAssets::backgroundSurface())
        .accessibilityIdentifier("additional_details_limits");
}

} // namespace

// Assembles the sections first and then wraps the list in modifiers. Everything shown is read from
// the model, the provider and the binding during this call, so a change becomes visible only when
// the body runs again.
AnyView AdditionalAccountDetailsView::body(ViewContext& cx) const {
    (void)cx.environmentObjectToActOn<NavigationModel>();
    // The model is obtained through the context's state instead of by calling makeViewModel
    // directly, so that repeated runs of the body work with one model and do not start afresh.
    auto viewModel = cx.stateObject(makeViewModel);
    auto& model = *viewModel;
    // Observed in its own right because hasError, read further down, belongs to the provider and
    // not to the model.
    const auto& provider = cx.observedObject(model.accountConditionsProvider);
    const std::weak_ptr<AdditionalAccountDetailsViewModel> weak = viewModel;
    const auto& account = model.account;

    std::vector<AnyView> rows;
    rows.push_back(additionalDetailsCategoryRow(model, selectedCategory));
    if (model.ibanDepotCellPresent)
        rows.push_back(additionalDetailsNumberRow(model));
    rows.push_back(
        additionalDetailsRow(L10n::accounts_account_data_account_owner_label(), account.accountOwnerName()));
    // The QR IBAN is an extra row beside the number row, with a description that the other rows do
    // not have.
    if (account.qrIban())
        rows.push_back(additionalDetailsRow(L10n::accounts_account_data_account_qriban_label(),
                                            *account.qrIban(), additionalDetailsSpelled(*account.qrIban()),
                                            L10n::accounts_account_data_account_qriban_description_label()));

    std::vector<AnyView> sections{
        Section(std::move(rows)).listRowBackground(ColorAssets::backgroundSurface())};
    // An error replaces both condition sections, even if rates or limits are present in the model.
    // The first section stays, since it is built from the account and does not depend on the
    // conditions request.
    if (provider.hasError.value()) {
        sections.push_back(conditionsErrorSection(weak));
    } else {
        if (auto section = interestRatesSection(model))
            sections.push_back(std::move(*section));
        if (auto section = limitsSection(model))
            sections.push_back(std::move(*section));
    }

    const auto& title = model.isCustodyRetirementAccount
                            ? L10n::accounts_custody_account_data_title()
                            : L10n::accounts_account_details_account_details_label();
    auto screen = List(std::move(sections))
                      .foregroundColor(ColorAssets::typographyText())
                      .navigationTitle(title)
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                      .accessibilityIdentifier("additional_details_list");
    // Each call wraps the result of the one before, so the loading overlay also covers what the
    // login and toolbar modifiers add.
    screen = loginRequired(screen);
    screen = dynamicToolbar(screen);
    screen = loadingOverlay(screen, {model.isLoading.value()}, 0);
    // The binding's owner may not tell this screen of a change: an accepted category is announced.
    auto categoryChanges = cx.state<int>(0);
    // The count itself is not displayed; setting it changes the view's state, which makes the body
    // run again and read selectedCategory afresh. Counting up gives a new value each time, 0, 1,
    // 2, so a second change is noticed as well as the first.
    screen =
        screen.onReceive(accountCategoryUpdatedPublisher(),
                         std::function<void(const Notification&)>(
                             [categoryChanges, accountId = account.id()](const Notification& notification) {
                                 // A notification without an account id gives an empty optional,
                                 // which never equals accountId, so it is ignored like one for
                                 // another account.
                                 if (updatedAccountId(notification) == accountId)
                                     categoryChanges.set(categoryChanges.get() + 1);
                             }));
    return backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
}

} // namespace hvk
