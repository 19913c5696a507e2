/*
 * Runs the cards, faces and accounts loads and turns their answers into what the list shows. The
 * constructor wires the three providers to sinks for errors, loading and data, all on one
 * scheduler. `screenWillAppear`, a refresh or a retry calls `loadCards`; the answers pass through
 * `bindData` into `updateDisplayableCards`, which publishes a display mode once all three are
 * present. Each sink checks a lifetime token before it touches the object.
 */
#include "CardFeatures/CardsList/CardsListViewModel.h"

#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/Extensions/PublisherHelpers.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"

#include <tuple>

namespace hvk {

namespace {

SchedulerPtr orMain(const SchedulerPtr& scheduler) {
    return scheduler ? scheduler : MainQueue::scheduler();
}

// With `retries` at 0 a further attempt has to come from the screen: its retry button, a refresh
// or the next appearance.
template <class P> typename P::Configuration configuration(const SchedulerPtr& scheduler) {
    return typename P::Configuration{
        .delay = {}, .debounce = {}, .timeout = defaultTimeout(), .retries = 0, .scheduler = scheduler};
}

// Called inside the load closures, so the container is asked at each load rather than when the
// model is built.
std::shared_ptr<VeslApiCardsProtocol> cardsClient() {
    return Container::shared().resolve<VeslApiCardsProtocol>();
}

// Processing states count with their settled counterpart here and in `isInactive`, so such a card
// stays in a list instead of being dropped by `updateDisplayableCards`.
bool isActive(Card::State state) {
    return state == Card::State::active || state == Card::State::processingActive;
}

bool isInactive(Card::State state) {
    return state == Card::State::inactive || state == Card::State::processingInactive;
}

} // namespace

const CardsListViewModel::CardInfoList* CardsListViewModel::CardDisplayMode::cards() const {
    if (const auto* active = std::get_if<activeCards>(&value))
        return &active->cards;
    if (const auto* inactive = std::get_if<inactiveCards>(&value))
        return &inactive->cards;
    return nullptr;
}

// The providers take the `scheduler` parameter through `orMain`, not `scheduler_`: members are
// initialised in declaration order, and `scheduler_` comes last. The sinks are bound in the body,
// when everything they use exists.
CardsListViewModel::CardsListViewModel(bool inactiveCardsDisplayMode, SchedulerPtr scheduler)
    : inactiveCardsDisplayMode(inactiveCardsDisplayMode)
    , cardsProvider(this, std::make_shared<CardsProvider>(configuration<CardsProvider>(orMain(scheduler)),
                                                          [](const std::pair<std::string, bool>& input) {
                                                              return cardsClient()->getCards(input.first,
                                                                                             input.second);
                                                          }))
    , cardFacesProvider(this, std::make_shared<CardFacesProvider>(
                                  configuration<CardFacesProvider>(orMain(scheduler)),
                                  [](const bool& reload) { return cardsClient()->getCardFaces(reload); }))
    // The route-bound accounts load, on this screen's scheduler.
    , accountsProvider(
          this, std::make_shared<AccountsProvider>(configuration<AccountsProvider>(orMain(scheduler)),
                                                   [](const Void&) {
                                                       return loading::routePublisher<CardsAccountList>(
                                                           DataURL::Accounts::data(), std::any());
                                                   }))
    , scheduler_(orMain(scheduler)) {
    bindErrors();
    bindLoading();
    bindData();
}

// Subscriptions are dropped before any member goes, since the sinks write to members through a raw
// `this`.
CardsListViewModel::~CardsListViewModel() {
    cancellables.clear();
}

// Active cards count as well as inactive ones. With 0 active and 2 inactive cards the main list
// shows both the empty message and the link; before the three answers are first joined there is no
// link.
bool CardsListViewModel::showsInactiveCardsLink() const {
    return !inactiveCardsDisplayMode && displayableCards &&
           !(displayableCards->active.empty() && displayableCards->inactive.empty());
}

// Setting an input is what asks a provider to load. `ALL` leaves the split by state to
// `updateDisplayableCards`, which needs both groups from one answer.
void CardsListViewModel::loadCards(bool force) {
    cardFacesProvider.peek()->input = force;
    cardsProvider.peek()->input = std::pair<std::string, bool>("ALL", force);
    accountsProvider.peek()->reload(false);
}

// On the first appearance nothing is joined yet, so it loads with `force` false. Coming back with
// cards and no error loads nothing; a stored error makes it load again. After `cardUpdated` both
// branches pass true, because cached data could still hold the card as it was.
void CardsListViewModel::screenWillAppear() {
    if (!displayableCards || error.peek())
        loadCards(cardActionPerformed);
    else if (cardActionPerformed)
        loadCards(true);
}

void CardsListViewModel::bindErrors() {
    const auto alive = lifetime();
    cardsProvider.peek()
        ->error.publisher()
        .combineLatest(cardFacesProvider.peek()->error.publisher(),
                       accountsProvider.peek()->error.publisher())
        .receiveOn(scheduler_)
        .map([](const std::tuple<std::optional<Error>, std::optional<Error>, std::optional<Error>>& errors) {
            // With no cards error but both a faces and an accounts error, the faces error wins;
            // when all three are empty, the empty result clears `error`.
            const auto& [cards, faces, accounts] = errors;
            return cards ? cards : faces ? faces : accounts;
        })
        .sink([this, alive](const std::optional<Error>& first) {
            if (alive.lock())
                error = first;
        })
        .store(cancellables);
}

void CardsListViewModel::bindLoading() {
    const auto alive = lifetime();
    anyTrue(combineLatestAll<bool, Never>({cardsProvider.peek()->isLoading.publisher(),
                                           cardFacesProvider.peek()->isLoading.publisher(),
                                           accountsProvider.peek()->isLoading.publisher()}))
        .receiveOn(scheduler_)
        .sink([this, alive](const bool& loading) {
            if (alive.lock())
                isLoading = loading;
        })
        .store(cancellables);
}

void CardsListViewModel::bindData() {
    const auto alive = lifetime();
    cardsProvider.peek()
        ->output.publisher()
        .combineLatest(cardFacesProvider.peek()->output.publisher(),
                       accountsProvider.peek()->output.publisher())
        .receiveOn(scheduler_)
        .sink([this, alive](const std::tuple<std::optional<CardsResponse>, std::optional<CardFaces>,
                                             std::optional<CardsAccountList>>& outputs) {
            if (!alive.lock())
                return;
            cards = std::get<0>(outputs);
            cardFaces = std::get<1>(outputs);
            accounts = std::get<2>(outputs);
            updateDisplayableCards();
        })
        .store(cancellables);
}

void CardsListViewModel::updateDisplayableCards() {
    // An incomplete set leaves the former mode in place, which is `blank` at first.
    if (!cards || !cardFaces || !accounts)
        return;
    DisplayableCards sorted;
    for (const auto& card : cards->cards) {
        // A card in any other state gets a null list and is left out of both groups.
        auto* list = isActive(card.state)     ? &sorted.active
                     : isInactive(card.state) ? &sorted.inactive
                                              : nullptr;
        if (list)
            list->push_back(std::make_shared<const CardInfo>(card, *cardFaces, *accounts));
    }
    // `displayableCards` isn't published, so it is stored before `currentDisplayMode`, whose
    // change redraws the screen; the other way round, a redraw could work out the link from the
    // old lists.
    displayableCards = sorted;
    if (inactiveCardsDisplayMode)
        currentDisplayMode = sorted.inactive.empty()
                                 ? CardDisplayMode{CardDisplayMode::noCards{}}
                                 : CardDisplayMode{CardDisplayMode::inactiveCards{sorted.inactive}};
    else
        currentDisplayMode = sorted.active.empty()
                                 ? CardDisplayMode{CardDisplayMode::noCards{}}
                                 : CardDisplayMode{CardDisplayMode::activeCards{sorted.active}};
}

} // namespace hvk
