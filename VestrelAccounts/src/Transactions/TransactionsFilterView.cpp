/*
 * Builds the screen where the user sets the time range, amount window and booking direction of a
 * transaction search. Controls write through two-way bindings into a shared
 * TransactionsFilterViewModel, whose reactions keep pills, mismatch flag and button state in step,
 * so the view stores no filter values itself. Rows come and go with the switches as the body is
 * built again from the model. The show and back buttons both end in showTransactions, which drops
 * an inverted amount window before it closes the screen; another way out reaches onDisappear,
 * which does just the dropping.
 */
#include "VestrelAccounts/Transactions/TransactionsFilterView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/AmountFilterItem.h"
#include "VestrelCore/UI/BackButton.h"
#include "VestrelCore/UI/CustomNavigationPicker.h"
#include "VestrelCore/UI/GeneralButton.h"
#include "VestrelCore/UI/KeyboardHandling.h"
#include "VestrelCore/UI/OptionalDatePicker.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "foundation/Calendar.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk {

namespace {

using FilterModel = TransactionsFilterViewModel;

// Getter and setter share ownership of the model, so a control that outlives this view value still
// writes to a live object. The setter assigns through the Published property and so runs the
// reaction the model bound to it: a new minimum refreshes its pill and the mismatch flag without a
// further call from the view.
template <class T> Binding<T> filterBinding(const std::shared_ptr<FilterModel>& model, Published<T> FilterModel::*member) {
    return Binding<T>([model, member] { return ((*model).*member).get(); },
                      [model, member](T value) { (*model).*member = std::move(value); });
}

// The server keeps no bookings before this day; earlier typed dates are held here.
Date earliestFilterDate() {
    // The calendar may yield no date for these components; Date::distantPast() then takes its
    // place, so the pickers still receive a lower limit.
    DateComponents day;
    day.year = 1900;
    day.month = 1;
    day.day = 1;
    day.hour = 0;
    day.minute = 0;
    day.second = 0;
    return sharedGregorianCalendar().date(day).value_or(Date::distantPast());
}

// An inverted amount window is never applied: whichever way the screen is left, it goes, as if
// the user had switched the amount window off. The other criteria stay.
void dropInvertedAmountWindow(FilterModel& model) {
    // The flag is worked out afresh before it is read, because the banner is bound to it two-way
    // and may have lowered it while the bounds are still inverted. With minimum 500 and maximum
    // 100 it becomes true, and switching the window off lets the model's reaction clear both
    // bounds and their pills. Equal bounds, or a single one, leave the window alone.
    model.validateAmountRange();
    if (model.shouldShowAmountRangeMismatchMessage.get())
        model.isAmountRangeEnabled = false;
}

AnyView filterRow(AnyView row) { return row.listRowBackground(ColorAssets::backgroundSurface()); }

AnyView filterSwitch(const std::string& label, Binding<bool> isOn, const std::string& identifier) {
    return filterRow(Toggle(label, std::move(isOn))
                         .toggleStyle(ToggleStyle::switch_)
                         .tint(ColorAssets::standardMain500())
                         .accessibilityIdentifier(identifier));
}

AnyView timeRangeSection(const std::shared_ptr<FilterModel>& model) {
    std::vector<AnyView> rows{filterSwitch(L10n::documents_filter_timerange(),
                                           filterBinding(model, &FilterModel::isTimeRangeEnabled),
                                           "transactions_filter_time_range_switch")};
    // With the switch off the pickers are left out altogether. Turning it on runs the model's
    // reaction, which fills in the default window when there is no start date, so the pickers
    // normally open with dates in them.
    if (model->isTimeRangeEnabled.get()) {
        const auto now = Date::now();
        // The two dates limit each other: the start may reach up to the chosen end, and the end
        // may go down to the chosen start. With an end of 10 March the start picker runs from the
        // earliest day to 10 March. A date not yet set falls back to now or to the earliest day.
        const auto& start = model->timeRangeStartDate.get();
        const auto& end = model->timeRangeEndDate.get();
        rows.push_back(filterRow(AnyView(OptionalDatePicker(filterBinding(model, &FilterModel::timeRangeStartDate),
                                                            L10n::documents_filter_timerange_start(),
                                                            L10n::documents_filter_timerange_start_not_set(),
                                                            earliestFilterDate(), end.value_or(now)))
                                     .accessibilityIdentifier("transactions_filter_start_date")));
        rows.push_back(filterRow(AnyView(OptionalDatePicker(filterBinding(model, &FilterModel::timeRangeEndDate),
                                                            L10n::documents_filter_timerange_end(),
                                                            L10n::documents_filter_timerange_end_not_set(),
                                                            start.value_or(earliestFilterDate()), now))
                                     .accessibilityIdentifier("transactions_filter_end_date")));
    }
    return Section(std::move(rows), Spacer(0));
}

std::function<void(bool)> unreadableAmount(const std::shared_ptr<FilterModel>& model,
                                           Published<bool> FilterModel::*flag) {
    // The callback holds the model weakly and does nothing once it is gone. It writes only when
    // the state differs from the stored flag, since an assignment runs the model's validation and
    // repeated reports of the same state would run it for nothing.
    return [weak = std::weak_ptr<FilterModel>(model), flag](bool now) {
        if (auto self = weak.lock(); self && ((*self).*flag).get() != now)
            (*self).*flag = now;
    };
}

AnyView amountRangeSection(const std::shared_ptr<FilterModel>& model) {
    std::vector<AnyView> rows{filterSwitch(L10n::generic_amount(),
                                           filterBinding(model, &FilterModel::isAmountRangeEnabled),
                                           "transactions_filter_amount_switch")};
    if (model->isAmountRangeEnabled.get()) {
        rows.push_back(filterRow(
            AnyView(AmountFilterItem{.amount = filterBinding(model, &FilterModel::amountRangeMinimum),
                                     .title = L10n::documents_filter_amount_min(),
                                     .onUnreadableText =
                                         unreadableAmount(model, &FilterModel::amountRangeMinimumUnreadable)})
                .accessibilityIdentifier("transactions_filter_amount_min")));
        // The maximum field is the content of the banner, so the warning appears around the field
        // it concerns. keepContentOnDismiss has to stay true: the banner is not presented while
        // the bounds are in order, and the field must remain usable then. The content closure
        // captures the shared pointer by value because it can run after this function has
        // returned.
        StatusBanner banner{
            .kind = status_banner::Warning{.autoDismiss = false},
            .title = L10n::documents_filter_amount_range_limit_missmatch_message_title(),
            .description = L10n::documents_filter_amount_range_limit_missmatch_message(),
            .bullets = {},
            .useSystemPadding = false,
            .horizontalPadding = 20,
            .verticalPadding = 5,
            .changeContentFont = false,
            .keepContentOnDismiss = true,
            .isPresented = filterBinding(model, &FilterModel::shouldShowAmountRangeMismatchMessage),
            .onDismiss = nullptr,
            .content =
                [model] {
                    return AnyView(AmountFilterItem{
                                       .amount = filterBinding(model, &FilterModel::amountRangeMaximum),
                                       .title = L10n::documents_filter_amount_max(),
                                       .onUnreadableText = unreadableAmount(
                                           model, &FilterModel::amountRangeMaximumUnreadable)})
                        .foregroundColor(ColorAssets::typographyText())
                        .accessibilityIdentifier("transactions_filter_amount_max");
                },
        };
        rows.push_back(filterRow(AnyView(std::move(banner)).accessibilityIdentifier("transactions_filter_amount_banner")));
    }
    return Section(std::move(rows));
}

AnyView transactionTypeSection(const std::shared_ptr<FilterModel>& model) {
    // This copy supplies the label shown for the current choice, while the picker writes a new
    // choice through the binding; the label follows when the body is built again.
    const auto selected = model->selectedTransactionType.get();
    return Section({filterRow(AnyView(CustomNavigationPicker<BookingTypeFilter>{
                                          .titleLabel = L10n::transactions_filter_transaction_type(),
                                          .selectedValue = localizedTitle(selected),
                                          .selection = filterBinding(model, &FilterModel::selectedTransactionType),
                                          .options = std::type_identity<BookingTypeFilter>{}})
                                  .accessibilityIdentifier("transactions_filter_transaction_type"))});
}

} // namespace

TransactionsFilterView::TransactionsFilterView(std::shared_ptr<TransactionsFilterViewModel> viewModel,
                                               Binding<bool> filterViewActive)
    : viewModel(std::move(viewModel))
    , filterViewActive(std::move(filterViewActive)) {}

void TransactionsFilterView::showTransactions() const {
    // The window is dropped before either flag changes, so whatever reacts to the closing finds
    // filters without an inverted window. This is needed even though the show button is disabled
    // for such a window, because the back button runs the same method and is not disabled.
    dropInvertedAmountWindow(*viewModel);
    filterViewActive.set(false);
    // The model's flag is flipped rather than set, so its value differs after each call: false
    // becomes true, and the next call makes it false again. It is separate from the binding above,
    // which closes the screen.
    viewModel->filterViewActive = !viewModel->filterViewActive.get();
}

AnyView TransactionsFilterView::body(ViewContext& cx) const {
    // Reading the model through observedObject ties this body to its changes; the section builders
    // read the same object through the shared pointer.
    auto& model = cx.observedObject(viewModel);
    // The button actions keep a copy of the view instead of `this`, as they can run after this
    // view value is gone. The copy shares the same model and binding.
    const auto self = *this;
    const auto show = [self] { self.showTransactions(); };

    auto list = themedListStyle(List({timeRangeSection(viewModel), amountRangeSection(viewModel),
                                      transactionTypeSection(viewModel)}))
                    // The list's own background is hidden: the screen's shows around the rows.
                    .background(ColorAssets::backgroundDefault())
                    .animation(Animation::defaultAnimation(),
                               std::pair{model.isAmountRangeEnabled.get(), model.isTimeRangeEnabled.get()});
    // The list takes the height, as a list does; the spacer below only keeps the buttons down.
    list = VStack({.alignment = HAlign::center, .spacing = 0}, {list})
               .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::top});
    // The show button follows the model's flag, which is set for inverted bounds and for
    // unreadable amounts. Reset clears the filters but leaves filterViewActive alone, so the
    // screen stays open with its switches off.
    auto buttons =
        VStack({.alignment = HAlign::center, .spacing = 8},
               {
                   AnyView(GeneralButton::initWithTitle(ButtonScheme::primary, ButtonSize::medium(),
                                                        L10n::transactions_filter_show_transactions(), show))
                       .disabled(model.disableShowTransactionsButton.get())
                       .accessibilityIdentifier("transactions_filter_show"),
                   AnyView(GeneralButton::initWithTitle(ButtonScheme::secondary, ButtonSize::medium(),
                                                        L10n::documents_filter_reset(),
                                                        [model = viewModel] { model->resetFilters(); }))
                       .accessibilityIdentifier("transactions_filter_reset"),
               })
            .padding();

    // The system back button is hidden and replaced by one that runs `show`, so going back with it
    // keeps the chosen filters and finishes in the same way as the show button.
    auto screen = VStack({.alignment = HAlign::center, .spacing = 0}, {list, Spacer(), buttons})
                      .navigationTitle(L10n::transactions_filter_navigation_title())
                      .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                      .navigationBarBackButtonHidden(true)
                      .toolbar({ToolbarItemAt(ToolbarPlacement::leading,
                                              AnyView(BackButton{L10n::generic_back(), show})
                                                  .accessibilityIdentifier("transactions_filter_back"))})
                      // Any other way out (a system back) drops an inverted window too; it applies
                      // nothing else. Covered by its own direction list, the screen is not left.
                      .onDisappear([model = viewModel, active = filterViewActive] {
                          // After showTransactions the binding is already false, so this check
                          // passes and the window is examined a second time; that changes nothing,
                          // because an inverted one has been cleared by then.
                          if (!active.get())
                              dropInvertedAmountWindow(*model);
                      });
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    return resignKeyboardOnDragGesture(screen.padding(Edge::top, -10)).accessibilityIdentifier("transactions_filter_view");
}

} // namespace hvk
