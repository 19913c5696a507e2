/*
 * Builds the card number screen from `CardInfoViewModel`. `rows` turns the model into plain row
 * values; `body` puts them in a list, adds the countdown header or the warning, and ties screen
 * events to the model. Appearing starts the load, returning to the foreground checks the deadline,
 * and the model's `dismissView` closes the screen. Data comes back through the observed published
 * values, so the number, the seconds and the loading overlay follow the model without further
 * calls from here.
 */
#include "CardFeatures/CardNumber/CardInfoView.h"

#include "CardFeatures/CardNumber/CardInfoRow.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// A spacer on each side keeps the text in the middle of the header.
AnyView countdownHeader(std::int64_t seconds) {
    return HStack({.alignment = VAlign::center},
                  {Spacer(),
                   plainTextCase(Text(L10n::cards_unmasked_details_countdown_text(seconds))
                                     .multilineTextAlignment(TextAlignment::center))
                       .accessibilityIdentifier(CardInfoView::countdownIdentifier),
                   Spacer()});
}

AnyView unavailableBanner() {
    // The constant binding takes no writes, so the banner cannot dismiss itself: it goes when
    // `isCardNumberUnavailable` is false and `body` leaves its section out.
    StatusBanner banner{.kind = status_banner::Warning{false},
                        .title = L10n::cards_unmasked_details_number_not_available(),
                        .description = std::nullopt,
                        .bullets = {},
                        .useSystemPadding = true,
                        .horizontalPadding = 20,
                        .verticalPadding = 5,
                        .changeContentFont = true,
                        .keepContentOnDismiss = false,
                        .isPresented = Binding<bool>::constant(true),
                        .onDismiss = nullptr,
                        .content = nullptr};
    return AnyView(banner).accessibilityIdentifier(CardInfoView::unavailableIdentifier);
}

} // namespace

std::vector<CardInfoRow> CardInfoView::rows(const CardInfoViewModel& model) {
    const Card& card = model.cardInfo.card;
    std::vector<CardInfoRow> rows;
    // The fourth value is `isShareable`: false for the cardholder, true for the rows below. `look`
    // is left out and stays at the card information's default.
    rows.push_back({L10n::cards_details_title_cardholder(), card.ownerName,
                    L10n::generic_owner_voice(card.ownerName), false, holderIdentifier});
    // While the model has no number, as before the answer to an unmask request, the row is left
    // out instead of standing empty.
    if (const auto& number = model.cardNumber.value())
        // Spoken from the masked number of the card data, also while the plain one shows.
        rows.push_back({L10n::cards_details_card_number(), number->text(),
                        L10n::generic_card_number_ending_voice(CardListItem::spokenNumberEnding(card.number)),
                        true, numberIdentifier});
    // The short form of month and year is shown, the longer one is spoken.
    rows.push_back({L10n::cards_details_valid_until(), monthYearShortText(card.expiryDate),
                    monthYearText(card.expiryDate), true, expiryIdentifier});
    // A credit card gets no IBAN row even when it has an account; other cards need both an account
    // and an IBAN on it.
    const auto& account = model.cardInfo.associatedAccount;
    if (card.product.category != Card::Category::credit && account)
        if (auto iban = account->iban())
            rows.push_back(
                {L10n::generic_iban(), *iban, L10n::generic_iban_voice(*iban), true, ibanIdentifier});
    return rows;
}

AnyView CardInfoView::body(ViewContext& cx) const {
    auto model = cx.stateObject(viewModel);
    auto& vm = cx.observedObject(model);
    // The provider is an object of its own, so its loading flag needs an observation beside the
    // model's.
    auto& loader = cx.observedObject(vm.unmaskedCardNumberProvider);
    const auto dismiss = cx.dismiss();

    // Each row and section in a slot of its own: the number row that comes with the answer, and the
    // message of a number that cannot be shown above the rows, leave the identity of the rows after
    // them alone, so the row tapped at that moment still shares.
    std::vector<std::pair<std::string, AnyView>> rowViews;
    for (auto& row : rows(vm)) {
        // The key is copied before the row is moved into its view in the next statement; read
        // after that move, the identifier could be empty.
        auto key = row.identifier;
        rowViews.emplace_back(
            std::move(key),
            AnyView(std::move(row)).accessibilityElement(AccessibilityChildBehavior::combine));
    }
    std::vector<std::pair<std::string, AnyView>> sections;
    if (vm.isCardNumberUnavailable.value())
        sections.emplace_back("unavailable", Section({unavailableBanner()}));
    // The header is an empty view until a plain number shows, so a masked number has no countdown
    // above it.
    sections.emplace_back(
        "rows",
        Section({detail::forEach(std::move(rowViews))},
                vm.isHeaderVisibile.value() ? countdownHeader(vm.secondsUntilDismissal.value()) : AnyView()));

    AnyView screen = themedListStyle(List({detail::forEach(std::move(sections))}));
    screen = dynamicToolbar(screen)
                 .navigationTitle(L10n::cards_unmasked_details_toolbar_title())
                 .navigationBarTitleDisplayMode(TitleDisplayMode::inline_);
    screen = loadingOverlay(screen, {loader.isLoading.value()}, 0);
    const std::weak_ptr<CardInfoViewModel> weak = model;
    screen = screen
                 .onAppear([weak] {
                     // The weak reference keeps this handler from holding the model alive. The
                     // screen can appear more than once with the same model: `loadCardNumber` then
                     // runs again, but a deadline already set stays.
                     if (auto self = weak.lock())
                         self->loadCardNumber();
                 })
                 .onReceive(AnyPublisher<Void, Never>(vm.dismissView),
                            std::function<void(const Void&)>([dismiss](const Void&) { dismiss(); }));
    screen = onSceneWillEnterForeground(screen, [weak] {
        // Ticks may not arrive while the app is in the background, so the deadline is checked here
        // without waiting for the next one.
        if (auto self = weak.lock())
            self->checkDeadline();
    });
    return screen.accessibilityIdentifier(screenIdentifier);
}

} // namespace hvk
