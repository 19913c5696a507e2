/*
 * Draws the card list in both of its modes from one view model, which `body` obtains through
 * `cx.stateObject` and observes. `body` reads the loading flag, the display mode and the link
 * condition up front; `modeContent` then turns the mode into sections through `cardsSection` or
 * `emptyState`, and `deactivatedCardsLink` leads to this same view with a model in the other mode.
 * Around the list, `body` layers the appearance hook, refresh, toolbar, error page and loading
 * overlay. Row, retry and refresh callbacks reach the model through a weak pointer, so none of
 * them extends its life.
 */
#include "CardFeatures/CardsList/CardsListView.h"

#include "CardFeatures/CardsList/CardsListViewModel.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/PlatformBridges.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/EmptyStateView.h"
#include "VestrelCore/UI/ErrorModifiers.h"
#include "VestrelCore/UI/ErrorView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <string>
#include <utility>
#include <vector>

namespace hvk {

namespace {

using Model = CardsListViewModel;
using CardInfoList = Model::CardInfoList;

// Shared by the refresh gesture and the error page's retry button: both reload with `force` set,
// so neither settles for the local cache. Once the model is gone the call does nothing.
std::function<void()> loadingAgain(const std::weak_ptr<Model>& weak) {
    return [weak] {
        if (auto model = weak.lock())
            model->loadCards(true);
    };
}

/// The section of the cards whose `blocked` is `blocked`; none when there is no such card.
std::optional<AnyView> cardsSection(const CardInfoList& cards, bool blocked, const std::string& header,
                                    const std::weak_ptr<Model>& weak, const char* identifier) {
    // Rows are keyed by card id and keep the order of `cards`. For cards A (usable), B (blocked)
    // and C (usable), a call with `blocked` false yields A and C, and a call with true yields B,
    // so two calls split one list without losing or repeating a card.
    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& card : cards) {
        if (card->blocked() != blocked)
            continue;
        rows.emplace_back(card->id(), AnyView(CardListItem{card,
                                                           [weak] {
                                                               // This only marks the model; the reload itself waits
                                                               // for the next `screenWillAppear`.
                                                               if (auto model = weak.lock())
                                                                   model->cardUpdated();
                                                           }})
                                          .listRowBackground(ColorAssets::backgroundSurface())
                                          .accessibilityIdentifier("cards_list_row_" + card->id()));
    }
    // No section at all rather than an empty one, so a header never stands above zero rows.
    if (rows.empty())
        return std::nullopt;
    return Section({detail::forEach(std::move(rows))}, Text(header)).accessibilityIdentifier(identifier);
}

AnyView emptyState(const GeometryProxy& proxy) {
    // The message sits between two spacers in a frame of this ideal height: a height of 800 with a
    // bottom inset of 34 gives 800 - 34 - 140 = 626. In a very low space the difference turns
    // negative, and the frame below then gets 0.
    const auto height = proxy.size.height - proxy.safeAreaInsets.bottom - 140;
    auto state = VStack({.alignment = HAlign::center},
                        {Spacer(),
                         EmptyStateView{.image = "Illustrations/Actions/AddCards/120x120",
                                        .title = std::nullopt,
                                        .textView = Text(L10n::cards_overview_no_cards_label())
                                                        .font(Typography::bodyStrongM())
                                                        .foregroundColor(ColorAssets::typographyText()),
                                        .hasOverlay = false}
                             .body(),
                         Spacer()})
                     .accessibilityElement(AccessibilityChildBehavior::combine)
                     .frame(FrameSpec{.maxWidth = infinity, .idealHeight = height > 0 ? height : 0})
                     .accessibilityIdentifier("cards_list_empty");
    return Section({}, plainTextCase(std::move(state))).listRowBackground(ColorAssets::backgroundSurface());
}

// `blank` matches no branch and yields no sections, so the screen doesn't claim that there are no
// cards before the loads have answered.
std::vector<AnyView> modeContent(const Model::CardDisplayMode& mode, const std::weak_ptr<Model>& weak,
                                 const GeometryProxy& proxy) {
    std::vector<AnyView> sections;
    // Drops the nullopt that `cardsSection` returns for an empty group, so the calls below need no
    // check of their own.
    const auto add = [&sections](std::optional<AnyView> section) {
        if (section)
            sections.push_back(std::move(*section));
    };
    if (const auto* active = std::get_if<Model::CardDisplayMode::activeCards>(&mode.value)) {
        add(cardsSection(active->cards, false, L10n::cards_overview_active_label(), weak,
                         "cards_list_active"));
        add(cardsSection(active->cards, true, L10n::cards_overview_blocked_label(), weak,
                         "cards_list_blocked"));
    } else if (const auto* inactive = std::get_if<Model::CardDisplayMode::inactiveCards>(&mode.value)) {
        // Inactive cards are split by the same `blocked` flag, but here the blocked group leads
        // and the rest carry the inactive label.
        add(cardsSection(inactive->cards, true, L10n::cards_overview_blocked_label(), weak,
                         "cards_list_blocked"));
        add(cardsSection(inactive->cards, false, L10n::cards_overview_inactive_label(), weak,
                         "cards_list_inactive"));
    } else if (mode.is<Model::CardDisplayMode::noCards>()) {
        sections.push_back(emptyState(proxy));
    }
    return sections;
}

// The nested view makes its own model in the deactivated mode, where `showsInactiveCardsLink` is
// false; the link therefore can't appear again inside its own destination.
AnyView deactivatedCardsLink() {
    auto destination =
        themedListStyle(AnyView(CardsListView{[] { return std::make_shared<CardsListViewModel>(true); }}));
    return Section(
        {DestinationCell(assetImage("Icons/Card/Expired/Outlined-20"), ColorAssets::graphicsIconStandard(),
                         L10n::cards_overview_deactivated_cards_label(), std::nullopt, std::move(destination),
                         std::nullopt, Typography::bodyRegularM())
             .body()
             .listRowBackground(ColorAssets::backgroundSurface())
             .accessibilityIdentifier("cards_list_deactivated_link")});
}

AnyView cardsErrorView(const std::weak_ptr<Model>& weak) {
    return dynamicToolbar(ErrorView{
        .image = ErrorView::ErrorImage::fitToWidthImage("Illustrations/Exceptions/NoNetworkCards/375x180"),
        .title = L10n::general_cards_cant_be_loaded_title(),
        .content = Text(L10n::general_cards_cant_be_loaded_description()),
        .primaryButton = ButtonConfiguration{L10n::offline_error_retry_button_text(), loadingAgain(weak)},
        .secondaryButton = std::nullopt}
                              .body()
                              .accessibilityIdentifier("cards_list_error"));
}

} // namespace

AnyView CardsListView::body(ViewContext& cx) const {
    // An unset factory falls back to a model for the main list.
    const auto shared = cx.stateObject(
        [make = viewModel] { return make ? make() : std::make_shared<CardsListViewModel>(false); });
    auto& model = cx.observedObject(shared);
    std::weak_ptr<Model> weak = shared;
    const bool deactivated = model.inactiveCardsDisplayMode;
    const bool loading = model.isLoading.value();

    // Read here, so that this screen is drawn again when they change.
    auto mode = model.currentDisplayMode.value();
    const bool showsLink = model.showsInactiveCardsLink();
    // The mode and the link flag are captured by value, so the closure draws the state read in
    // this pass; the proxy is needed just for the height in `emptyState`.
    auto list = GeometryReader([mode = std::move(mode), showsLink, weak](const GeometryProxy& proxy) {
        auto sections = modeContent(mode, weak, proxy);
        if (showsLink)
            sections.push_back(deactivatedCardsLink());
        return List(std::move(sections)).accessibilityIdentifier("cards_list_rows");
    });
    auto screen = ZStack({.alignment = Alignment::center}, {AnyView(Color::clear), std::move(list)})
                      .background(ColorAssets::backgroundDefault(), Edges::all)
                      .accessibilityIdentifier(deactivated ? "cards_list_deactivated" : "cards_list");
    screen = backport(screen).listBackgroundHidden();
    // The first load starts here, not in the model's constructor; `screenWillAppear` decides
    // whether a later appearance needs another.
    screen = onUIKitWillAppear(screen, [weak] {
        if (auto m = weak.lock())
            m->screenWillAppear();
    });
    screen = refreshableOnSupportedOS(screen, loadingAgain(weak));
    screen = dynamicToolbar(screen);
    // Whatever the modifier writes through the setter lands in the model. That also affects the
    // next `screenWillAppear`, which loads again when an error is still stored.
    screen = multiPurposeErrorWithCustomView(
        screen,
        Binding<std::optional<Error>>(
            [shared] { return shared->error.value(); },
            [shared](std::optional<Error> error) { shared->error = std::move(error); }),
        true, ErrorModifierAction{ErrorModifierAction::defaultClose{}}, false,
        ErrorModifierAction{ErrorModifierAction::defaultBack{}}, cardsErrorView(weak));
    screen = loadingOverlay(screen, {loading}, 0);
    screen = screen.accessibilityLabel(loading ? L10n::generic_loading_voice() : std::string());
    screen = deactivated ? screen.navigationTitle(L10n::cards_overview_deactivated_cards_label())
                               .navigationBarTitleDisplayMode(TitleDisplayMode::inline_)
                         : screen.navigationTitle(L10n::generic_cards())
                               .navigationBarTitleDisplayMode(TitleDisplayMode::large);
    return screen;
}

} // namespace hvk
