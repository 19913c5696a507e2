/*
 * Assembles the card details screen from a card loader, an accounts loader and a small model, all
 * held as state objects. A card reaches the loader's output from the route, from a load by id or
 * from a sub-screen's report. A later change of that output reloads the accounts, and their answer
 * sets the link of the transactions row. `body` turns the current output into keyed list parts,
 * then attaches the handlers that start these loads. Handlers that run later hold the loaders and
 * the model weakly and check that they still exist.
 */
#include "CardFeatures/CardDetails/CardDetailsView.h"

#include "CardFeatures/CardDetails/CardDetailsInfoRow.h"
#include "CardFeatures/CardDetails/CardDetailsViewSubscreens.h"
#include "CardFeatures/CardNumber/CardInfoView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Configuration/DefaultConfig.h"
#include "VestrelCore/Design/AssetImages.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/ElementStyle.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/Extensions/DateExtensions.h"
#include "VestrelCore/Extensions/ErrorBanners.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/ApplicationLinkView.h"
#include "VestrelCore/UI/CardItems.h"
#include "VestrelCore/UI/DestinationCell.h"
#include "VestrelCore/UI/DynamicToolbarModifier.h"
#include "VestrelCore/UI/LazyView.h"
#include "VestrelCore/UI/LoadingView.h"
#include "VestrelCore/UI/NetworkFallback.h"
#include "VestrelCore/UI/SectionExtensions.h"
#include "VestrelCore/UI/StatusBanner.h"
#include "ui/Geometry.h"
#include "ui/Views.h"

#include <utility>

namespace hvk {

namespace {

using Provided = CardDetailsProvider;
using Accounts = CardDetailsView::ContovistaAccountsProvider;

struct ActionBannerTexts {
    std::optional<std::string> title;
    std::optional<std::string> content;
};

// Without a banner both texts are empty. Unblocking gives a title alone, the other three actions a
// title and a content text.
ActionBannerTexts actionBannerTexts(const std::optional<CardActionBanner>& banner) {
    if (!banner)
        return {};
    switch (*banner) {
    case CardActionBanner::blockCard:
        return {L10n::cards_blocking_block_successful_message(), L10n::cards_blocking_unblock_info()};
    case CardActionBanner::unblockCard:
        return {L10n::cards_blocking_unblock_successful_message(), std::nullopt};
    case CardActionBanner::orderPin:
        return {L10n::cards_details_new_pin_requested_title(),
                L10n::cards_details_new_pin_requested_message()};
    case CardActionBanner::replaceCard:
        return {L10n::cards_replace_successful_replacement_text(),
                L10n::cards_replace_successful_replacement_description()};
    }
    // Reached by a value that none of the cases names; the banner then has no texts.
    return {};
}

// Appends the banners in a fixed order: error, processing, action. `body` calls this only with a
// card to show, so the error row appears above a card that is still there, for example after a
// failed reload.
void banners(const Provided& provider, const Card& card, const State<bool>& pendingPresented,
             const State<std::optional<CardActionBanner>>& actionBanner,
             std::vector<std::pair<std::string, AnyView>>& rows) {
    if (const auto& error = provider.error.value())
        rows.emplace_back("error_banner", statusBannerView(*error).zIndex(1).accessibilityIdentifier(
                                              CardDetailsView::errorBannerIdentifier));
    // An unset processing flag counts as not processing. While the replacement banner is set this
    // notice stays out, so the two do not stand together right after a card was replaced.
    if (card.processing.value_or(false) && actionBanner.get() != CardActionBanner::replaceCard)
        rows.emplace_back("processing_banner",
                          AnyView(StatusBanner::initWithHtmlContent(
                                      status_banner::Information{.dismissible = true, .autoDismiss = false},
                                      L10n::cards_details_card_being_processed(), {}, std::nullopt, false,
                                      true, pendingPresented.binding(), 20, 5))
                              .zIndex(1)
                              .accessibilityIdentifier(CardDetailsView::processingBannerIdentifier));
    const auto texts = actionBannerTexts(actionBanner.get());
    // This row is added even when no action has succeeded: the texts are then empty, and the
    // binding made from `actionBanner` governs whether the banner shows. The row itself does not
    // come and go with the state.
    rows.emplace_back("action_banner",
                      AnyView(StatusBanner::initWithHtmlContent(status_banner::Success{.autoDismiss = true},
                                                                texts.title, {}, texts.content, false, true,
                                                                isPresent(actionBanner.binding()), 20, 5))
                          .zIndex(1)
                          .accessibilityIdentifier(CardDetailsView::actionBannerIdentifier));
}

// Each row carries a spoken text beside the visible one where the two differ, such as the number's
// ending instead of the masked number.
AnyView keyDataSection(const CardInfo& info) {
    const Card& card = info.card;
    std::vector<AnyView> rows;
    rows.push_back(CardDetailsInfoRow{L10n::cards_details_title_cardholder(), card.ownerName,
                                      L10n::generic_owner_voice(card.ownerName), false,
                                      CardDetailsView::holderIdentifier});
    // The IBAN needs three things: a product that is not a credit card, a known associated
    // account, and an IBAN on that account. If one is missing the row is left out instead of shown
    // empty. It is the one shareable row of the section.
    if (card.product.category != Card::Category::credit && info.associatedAccount)
        if (auto iban = info.associatedAccount->iban())
            rows.push_back(CardDetailsInfoRow{L10n::generic_iban(), *iban, L10n::generic_iban_voice(*iban),
                                              true, CardDetailsView::ibanIdentifier});
    rows.push_back(CardDetailsInfoRow{L10n::cards_details_valid_until(), monthYearShortText(card.expiryDate),
                                      monthYearText(card.expiryDate), false,
                                      CardDetailsView::expiryIdentifier});
    rows.push_back(CardDetailsInfoRow{
        L10n::cards_details_card_number(), card.number,
        L10n::generic_card_number_ending_voice(CardListItem::spokenNumberEnding(card.number)), false,
        CardDetailsView::numberIdentifier});
    return Section(std::move(rows))
        .accessibilityElement(AccessibilityChildBehavior::combine)
        .accessibilityIdentifier(CardDetailsView::keyDataIdentifier);
}

// Gives none when there is no cards configuration, or when the configuration has no entry for
// external management.
std::optional<AnyView> externalManagementSection() {
    const auto config = DefaultConfig::shared().cardsConfig();
    if (!config || !config->externalCardManagement)
        return std::nullopt;
    return Section({AnyView(ApplicationLinkView(config->externalCardManagement->applicationLink,
                                                L10n::cards_details_card_management_title(),
                                                "Icons/Admin/Settings/Outlined-20"))
                        .accessibilityIdentifier(CardDetailsView::externalManagementIdentifier)});
}

// `LazyView` puts off building the destination until it is needed, so drawing the list does not
// build the screens behind its rows. The destination closure therefore has to own what it uses,
// which is why the callers capture by value.
AnyView destinationRow(const char* icon, const std::string& label, std::function<AnyView()> destination,
                       bool disabled, const char* identifier) {
    auto cell = AnyView(DestinationCell(assetImage(icon), ColorAssets::graphicsIconStandard(), label,
                                        std::nullopt, AnyView(LazyView(std::move(destination))), std::nullopt,
                                        Typography::bodyRegularM()));
    return cell.disabled(disabled).accessibilityIdentifier(identifier);
}

/// The link target when it is one of the app's own routes ("//host/..."); the finance manager's
/// answer could otherwise push any address of the web.
std::optional<URL> internalRoute(const std::string& link) {
    if (link.rfind("//", 0) != 0)
        return std::nullopt;
    auto url = URL::parse(link);
    // The parsed link must also have no scheme and a host that is not empty: "///detail" passes
    // the prefix test but names no host, so it is refused here.
    if (!url || url->scheme() || !url->host() || url->host()->empty())
        return std::nullopt;
    return url;
}

// None without a cards configuration. It is read when the model of the card information screen is
// made, not when this screen is drawn.
std::optional<std::int64_t> visibilityDuration() {
    const auto config = DefaultConfig::shared().cardsConfig();
    if (!config)
        return std::nullopt;
    return config->unmaskedCardDetailsVisibilityDurationSeconds;
}

} // namespace

// The factories stay empty, so `body` falls back to its default loaders and model. When a card is
// given, it is installed directly and `id` starts no load.
CardDetailsView CardDetailsView::forRoute(std::string id, std::optional<CardInfo> cardInfo) {
    CardDetailsView view;
    view.id = std::move(id);
    view.cardInfo = std::move(cardInfo);
    return view;
}

// The first matching account wins, so the order of the accounts matters when two carry the same
// card id. The action is returned as it is; `body` puts it through `internalRoute` before making a
// row of it.
std::optional<std::string> CardDetailsView::transactionsLink(const std::vector<ContovistaAccount>& accounts,
                                                             const std::string& number) {
    // Counted in characters: a masked number's bullets take several bytes each.
    const auto all = characters(number);
    std::string ending;
    // The number "•••• 1234" has nine characters, so the loop starts at index 5 and collects
    // "1234". With four characters or fewer it starts at the beginning: "12" gives "12", and an
    // empty number gives an empty ending.
    for (auto it = all.size() > 4 ? all.end() - 4 : all.begin(); it != all.end(); ++it)
        ending += *it;
    for (const auto& account : accounts)
        if (account.cardId && *account.cardId == ending)
            return account.action;
    return std::nullopt;
}

AnyView CardDetailsView::body(ViewContext& cx) const {
    cx.environmentObjectToActOn<NavigationModel>();
    const auto navigation = cx.environmentValues().object<NavigationModel>();
    // A card that came with the route is in the loader from the start, so the screen's first
    // drawing shows it (set once it appeared, it took a second drawing of the whole screen).
    auto providerObject = cx.stateObject([make = provider, handed = cardInfo] {
        // A handed card fills only a loader that has neither a card nor an error, so a loader
        // supplied with a result of its own keeps it.
        auto made = make ? make() : std::make_shared<Provided>();
        if (handed && !made->output->has_value() && !made->error->has_value())
            made->output = std::optional<CardInfo>(*handed);
        return made;
    });
    auto accountsObject = cx.stateObject(
        contovistaAccountsProvider ? contovistaAccountsProvider : StateObjectFactory<Accounts>([] {
            return std::make_shared<Accounts>(DataURL::Accounts::contovistaData());
        }));
    auto modelObject = cx.stateObject(viewModel ? viewModel : StateObjectFactory<CardDetailsViewModel>([] {
        return std::make_shared<CardDetailsViewModel>();
    }));
    auto& loader = cx.observedObject(providerObject);
    // Of the accounts only their answer counts (it sets the transactions link): their loading
    // does not draw the screen again.
    accountsObject->output.markRead();
    auto& model = cx.observedObject(modelObject);
    // The members supply the initial values of these three states; dismissals, links and action
    // results are written to the states, not to the view.
    auto& pendingPresented = cx.state<bool>(isPendingOrdersBannerPresented);
    auto& link = cx.state<std::optional<std::string>>(actionLink);
    auto& actionBanner = cx.state<std::optional<CardActionBanner>>(cardActionBanner);

    // Weak, because the closures below are passed to views and sub-screens: a strong copy there
    // could keep a loader alive after this screen is gone.
    const std::weak_ptr<Provided> weakProvider = providerObject;
    const std::weak_ptr<Accounts> weakAccounts = accountsObject;
    const std::weak_ptr<CardDetailsViewModel> weakModel = modelObject;
    // A copy of the state handle, because `actionBanner` is a reference and the closure that sets
    // the banner runs after this call has returned. `linkState` below is copied for the same
    // reason.
    const State<std::optional<CardActionBanner>> bannerState = actionBanner;

    // A sub-screen's changed card replaces the one shown (face and account stay) and is reported.
    // An answer about another card never takes this card's place: the screen loads its own again.
    auto onCardUpdate = [weakProvider](const Card& card) {
        auto self = weakProvider.lock();
        if (!self)
            return;
        if (const auto& shown = self->output.value()) {
            if (shown->card.id != card.id) {
                // Setting the input starts a load by id. The id is that of the card shown, not the
                // one reported, so the screen stays with its own card.
                self->input = std::optional<std::string>(shown->card.id);
            } else {
                // The whole info is copied and assigned back, since the published value is
                // read-only here and observers hear of a change through the assignment to
                // `output`.
                CardInfo updated = *shown;
                updated.card = card;
                self->output = std::optional<CardInfo>(std::move(updated));
            }
        }
        // Reported whenever the loader still exists, even if no card is shown or the report was
        // about another card: something changed, and the list the user came from has to know.
        self->cardUpdated = true;
    };
    // Used by the action tiles, which name the banner for their success. Limits and settings get
    // `onCardUpdate` alone, so their changes update the card without a banner.
    auto onCardAction = [onCardUpdate, bannerState](const Card& card, CardActionBanner banner) {
        onCardUpdate(card);
        bannerState.set(banner);
    };

    // Each part and row in a slot of its own: a banner that comes with a late answer, or the
    // transactions row that comes once the accounts are known, leaves the identity of the rows
    // after it alone, so a row tapped at that moment still opens.
    std::vector<std::pair<std::string, AnyView>> content;
    // Without a card the list stays empty, error banner included; a failed first load is then left
    // to the `networkFallback` around the screen.
    const auto& shown = loader.output.value();
    if (shown) {
        const CardInfo& info = *shown;
        const Card& card = info.card;
        banners(loader, card, pendingPresented, actionBanner, content);
        content.emplace_back(
            "card_image",
            Section({}, plainTextCase(elementStyle(card_details::cardImage(info), StyleType::cardTile,
                                                   cx.environment<ColorSchemeKey>()))));
        content.emplace_back("key_data", keyDataSection(info));
        // The branch depends on the card alone. An externally managed card gets no tiles and no
        // destination rows, even when the configuration yields no link section.
        if (card.hasExternalCardManagement()) {
            if (auto section = externalManagementSection())
                content.emplace_back("external_management", *section);
        } else {
            content.emplace_back("action_tiles",
                                 Section({}, plainTextCase(card_details::actionTiles(card, onCardAction))));

            // The string in each pair is the row's identity in `forEach`: it must be unique within
            // its list and stay the same from one drawing to the next.
            std::vector<std::pair<std::string, AnyView>> rows;
            const bool unmaskingEnabled = card.actions.unmasking == Card::UnmaskingOption::enabled;
            // The row asks the model instead of pushing: the push follows the model's decision.
            Binding<bool> cardInfoLink(
                [weakModel] {
                    auto self = weakModel.lock();
                    return self && self->isCardInfoLinkActive.value();
                },
                [weakModel, unmaskingEnabled](bool active) {
                    auto self = weakModel.lock();
                    if (!self)
                        return;
                    // A tap arrives as true and only asks the model; the link stays closed until
                    // `openCardInfo` sets the flag. Going back arrives as false and clears the
                    // flag at once, so that the next tap can open the link again.
                    if (active)
                        self->openCardInfo(unmaskingEnabled);
                    else
                        self->isCardInfoLinkActive = false;
                });
            // Copied out of the member, since the destination can be built after this view value
            // is gone.
            const auto services = cardInfoServices;
            auto cardInfoDestination = [info, weakModel, services]() -> AnyView {
                auto self = weakModel.lock();
                // Read when the destination is built, thus after the model's decision, and not
                // when the row is drawn. If the model is gone the state is `undefined`.
                const auto state = self ? self->panState.value() : CardPANState::undefined;
                return CardInfoView{[info, state, services] {
                    return std::make_shared<CardInfoViewModel>(info, state, visibilityDuration(), services);
                }};
            };
            // The flag is read inside the binding's getter, so it is marked as read here: its
            // change then draws the screen again, and the link can open.
            model.isCardInfoLinkActive.markRead();
            rows.emplace_back(
                "card_number",
                NavigationLink(cardInfoLink, cardInfoDestination,
                               HStack({.alignment = VAlign::center},
                                      {assetImage("Icons/Card/Generic/Outlined-20")
                                           .foregroundColor(ColorAssets::graphicsIconStandard()),
                                       Text(L10n::cards_details_unmask_button_title())
                                           .font(Typography::bodyRegularM())
                                           .foregroundColor(ColorAssets::typographyText())}))
                    .accessibilityIdentifier(cardNumberRowIdentifier));

            rows.emplace_back(
                "limits",
                destinationRow(
                    "Icons/Card/Limit/Outlined-20", L10n::cards_limit_management_screen_title(),
                    [info, onCardUpdate] { return card_details::limitOverview(info, onCardUpdate); }, false,
                    limitsRowIdentifier));

            // The row needs a link from the accounts, an action that is not invisible, and a link
            // that is an internal route. An action that is visible but not changeable keeps the
            // row and disables it.
            if (link.get() && card.actions.transactions != Card::Action::invisible)
                if (auto route = internalRoute(*link.get()))
                    rows.emplace_back(
                        "transactions",
                        destinationRow(
                            "Icons/TransactionList/Transactions/Outlined-20", L10n::generic_transactions(),
                            [route = *route] {
                                return AppCore::sharedView(route).navigationBarBackButtonHidden();
                            },
                            card.actions.transactions != Card::Action::changeable,
                            transactionsRowIdentifier));

            // Cards of other issuers have neither the settings row nor its footer. For this issuer
            // the row stays when the settings are unavailable, but it is disabled and the footer
            // gives the reason.
            const bool six = card.product.issuer == Card::Issuer::six;
            if (six)
                rows.emplace_back(
                    "settings",
                    destinationRow(
                        "Icons/Admin/Settings/Outlined-20", L10n::generic_settings(),
                        [card, onCardUpdate] { return card_details::cardSettings(card, onCardUpdate); },
                        card.settingsUnavailable(), settingsRowIdentifier));

            AnyView footer;
            if (six && card.settingsUnavailable())
                footer = Text(L10n::cards_details_settings_not_available())
                             .accessibilityIdentifier(settingsFooterIdentifier);
            content.emplace_back("destinations",
                                 Section({detail::forEach(std::move(rows))}, AnyView(), footer)
                                     .listRowBackground(ColorAssets::backgroundSurface()));
        }
    }

    AnyView screen = themedListStyle(List({detail::forEach(std::move(content))}));
    screen = dynamicToolbar(screen.navigationTitle(shown ? shown->card.product.productName : std::string())
                                .navigationBarTitleDisplayMode(TitleDisplayMode::inline_));
    screen = backport(screen.background(ColorAssets::backgroundDefault(), Edges::all)).listBackgroundHidden();
    if (navigation)
        screen = screen.environmentObject(navigation);
    // Only the card loader's loading covers the screen; the accounts load without an overlay.
    screen = loadingOverlay(screen, {loader.isLoading.value()}, 0);

    // Copied because the handler runs after this call and must not reach back into the view.
    const auto id = this->id;
    const auto handedCard = cardInfo;
    screen = screen.onAppear([weakProvider, weakAccounts, id, handedCard] {
        auto self = weakProvider.lock();
        if (!self)
            return;
        // A card without an error needs no further load. This matters when the screen appears
        // again, for instance on the way back from a sub-screen: installing the handed card once
        // more would undo the change that was just reported.
        if (self->output->has_value() && !self->error->has_value()) {
            // The card it was made with: its accounts load once it is on the screen.
            if (auto accounts = weakAccounts.lock())
                accounts->loadIfNeeded();
            return;
        }
        // Reached when there is no card yet or the last load failed. The handed card is preferred,
        // as it needs no request; otherwise setting the input to the id starts the load.
        if (handedCard)
            self->output = std::optional<CardInfo>(*handedCard);
        else
            self->input = std::optional<std::string>(id);
    });
    // A card loaded or changed later reloads them. (Not the one it was made with: a load set off
    // while the screen is built would draw it again at once.)
    screen = screen.onReceive(loader.output.publisher().dropFirst(),
                              std::function<void(const std::optional<CardInfo>&)>(
                                  [weakAccounts](const std::optional<CardInfo>& card) {
                                      // `dropFirst` has already skipped the value present at
                                      // subscription, so this is a later change. An output that
                                      // was emptied leaves the accounts and the link as they are.
                                      if (!card)
                                          return;
                                      if (auto accounts = weakAccounts.lock())
                                          accounts->reload(false);
                                  }));
    const State<std::optional<std::string>> linkState = link;
    // No `dropFirst` here, unlike above: accounts that are already known when the screen
    // subscribes must set the link too.
    screen = screen.onReceive(
        accountsObject->output.publisher(),
        std::function<void(const std::optional<std::vector<ContovistaAccount>>&)>(
            [weakProvider, linkState](const std::optional<std::vector<ContovistaAccount>>& accounts) {
                // No answer yet is different from an answer without a match: the first keeps the
                // present link, the second clears it and the transactions row goes.
                if (!accounts)
                    return;
                auto self = weakProvider.lock();
                // Matched against the card shown now, which may have another number than when the
                // accounts were requested, for example after a replacement. Without a loader or a
                // card the number is empty.
                const std::string number =
                    self && self->output->has_value() ? self->output.peek()->card.number : std::string();
                // Set only when it changes: each setting draws the screen again.
                if (auto found = transactionsLink(*accounts, number); found != linkState.get())
                    linkState.set(std::move(found));
            }));
    // Reads and writes the loader's own error, the same field the error banner reads. When the
    // fallback sets it to none, the banner row disappears as well.
    Binding<std::optional<Error>> error(
        [weakProvider]() -> std::optional<Error> {
            auto self = weakProvider.lock();
            return self ? self->error.value() : std::nullopt;
        },
        [weakProvider](std::optional<Error> value) {
            if (auto self = weakProvider.lock())
                self->error = std::move(value);
        });
    screen = networkFallback(screen, error, false, true, true, nullptr, nullptr);
    // The preference carries the report up the view tree to the list. The identifier is applied
    // last, outside the fallback, so it marks the screen in the error state too.
    return screen.preference<CardUpdatePreferenceKey>(loader.cardUpdated.value())
        .accessibilityIdentifier(screenIdentifier);
}

} // namespace hvk
