/*
 * Shows the transaction filter over a list model with offline data, and reports in text how often
 * the filter was closed and what it now holds. The page's own model owns the list model, which in
 * turn holds the filter's model, and counts changes of the filter's close signal. The body
 * observes all three, so a change in one of them renders the pills and the text again. One binding
 * on the list model both opens the filter screen and is handed to it.
 */
#include "TransactionFilterGallery.h"

#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"
#include "VestrelAccounts/Transactions/TransactionFilterPillsView.h"
#include "VestrelAccounts/Transactions/TransactionsFilterView.h"
#include "VestrelAccounts/Transactions/TransactionsListViewModel.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/L10n/L10n.h"
#include "dispatch/MainQueue.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk::gallery {

namespace {

// What the list would search with after the last close of the filter screen.
std::string filterGalleryApplied(const TransactionsFilterViewModel& filter, int closes) {
    // Before the first close the filter's contents are not shown, even if it has some.
    if (closes == 0)
        return "Not applied yet";
    // Only the count is passed in; the ranges and the type are read from the filter at each call.
    // After two closes with just an upper amount set, the text starts "Applied 2x. Amount: any to
    // ".
    std::string text = "Applied " + std::to_string(closes) + "x. Amount: ";
    // Two levels of absence: no range at all gives "none", while a range with one open end gives
    // "any" for that end. The dates below follow the same pattern.
    if (const auto amount = filter.amountRange()) {
        text += amount->greaterThan ? std::to_string(*amount->greaterThan) : std::string("any");
        text += " to ";
        text += amount->lessThan ? std::to_string(*amount->lessThan) : std::string("any");
    } else {
        text += "none";
    }
    text += ". Dates: ";
    if (const auto dates = filter.timeRange()) {
        text += dates->from ? shortDateText(*dates->from) : std::string("any");
        text += " to ";
        text += dates->to ? shortDateText(*dates->to) : std::string("any");
    } else {
        text += "none";
    }
    text += ". Type: " + localizedTitle(filter.selectedTransactionType.get()) + ".";
    return text;
}

/// Counts the closes of the filter screen (the flips of the filter's close signal).
class FilterGalleryModel final : public ObservableObject {
public:
    // The list model is made first, because the subscription in the constructor's body reaches the
    // filter through it.
    FilterGalleryModel()
        : list(std::make_shared<TransactionsListViewModel>(
              "CH9300762011623852957", TransactionsStatus::PROCESSED, std::nullopt,
              std::make_shared<VeslOfflineMocksAccounts>(nullptr), MainQueue::scheduler())) {
        // Copied into the sink below, which is mutable and changes its own copy; this local stays
        // true.
        bool first = true;
        list->filterViewModel->filterViewActive.publisher()
            .sink([this, first](const bool&) mutable {
                // The first value delivered is skipped as the signal's starting value, not a
                // close. A start value followed by two flips leaves closes at 0, then 1, then 2.
                // The value itself is ignored, since either direction counts.
                if (std::exchange(first, false))
                    return;
                closes = closes.get() + 1;
            })
            .store(cancellables_);
    }

    // The pointer is const, so closures that captured it keep referring to the model the page
    // shows.
    const std::shared_ptr<TransactionsListViewModel> list;
    Published<int> closes{this, 0};

private:
    // Declared last and so destroyed first: the sink holds a plain this and must not outlive
    // closes.
    CancellableSet cancellables_;
};

// Built from the index alone, so no filter setting changes these rows.
AnyView filterGalleryPlaceholderRow(int index) {
    return HStack({.alignment = VAlign::center},
                  {
                      VStack({.alignment = HAlign::leading, .spacing = 5},
                             {Text("Transaction " + std::to_string(index)).font(Typography::bodyMediumM()),
                              Text("Placeholder row").foregroundColor(ColorAssets::typographyTextSecondary())}),
                      Spacer(),
                      Text("0.00"),
                  })
        .listRowBackground(ColorAssets::backgroundSurface());
}

} // namespace

AnyView TransactionFilterGalleryPage::body(ViewContext& cx) const {
    // Kept as state across calls of body; a model made anew each time would lose the count and the
    // chosen filter.
    auto model = cx.stateObject([] { return std::make_shared<FilterGalleryModel>(); });
    cx.observedObject(model);
    const auto& list = model->list;
    // Observed separately, as a change inside a nested object is not a change of the object that
    // holds it.
    cx.observedObject(list);
    cx.observedObject(list->filterViewModel);
    // The closures capture list by value: although list is a reference here, each gets its own
    // shared_ptr and keeps the model alive.
    const auto showFilter = Binding<bool>([list] { return list->showFilterView.get(); },
                                          [list](bool value) { list->showFilterView = value; });

    std::vector<AnyView> rows;
    for (int i = 1; i <= 4; ++i)
        rows.push_back(filterGalleryPlaceholderRow(i));

    // The pills view is built without arguments; the list model is put in the environment further
    // down for the views inside.
    auto content =
        VStack({.alignment = HAlign::leading, .spacing = 8},
               {
                   Button([list] { list->showFilterView = true; },
                          HStack({.alignment = VAlign::center},
                                 {Text(L10n::documents_filter_title()).font(Typography::bodyRegularM()), Spacer(),
                                  Image::system("chevron.right")}))
                       .padding(Edges::horizontal)
                       .accessibilityIdentifier("filter_gallery_open"),
                   ScrollView({HStack({.alignment = VAlign::center, .spacing = 8},
                                      {AnyView(SelectedTransactionFilterPillsView{})})
                                   .padding(Edges::horizontal)},
                              Axis::horizontal, false)
                       // As wide as the screen, the pills from its leading edge; more scroll sideways.
                       .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                       .accessibilityIdentifier("filter_gallery_pills"),
                   Text(filterGalleryApplied(*list->filterViewModel, model->closes.get()))
                       .font(Typography::bodyRegularS())
                       .foregroundColor(ColorAssets::typographyTextSecondary())
                       .padding(Edges::horizontal)
                       .accessibilityIdentifier("filter_gallery_applied"),
                   List({Section(std::move(rows), Text("Placeholder list"))}),
               })
            .padding(Edge::top, 8)
            .background(ColorAssets::backgroundDefault(), Edges::all)
            .navigationTitle("Transaction filter")
            .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
            .navigationDestination(showFilter,
                                   [filter = list->filterViewModel, showFilter] {
                                       // Gets the same binding that pushed it, so writing false
                                       // there takes the screen away again.
                                       return AnyView(TransactionsFilterView(filter, showFilter));
                                   })
            .environmentObject(list)
            .accessibilityIdentifier("transaction_filter_gallery")
            // The list model's loaders answer a logged-in user only.
            .onAppear([] {
                auto& core = AppCore::shared();
                if (!core.isLoggedIn())
                    core.authenticationState = AuthState::loggedIn{true};
            });
    // The stack must enclose content, since the navigation destination and title set on content
    // need one around them.
    return NavigationStack(content);
}

} // namespace hvk::gallery
