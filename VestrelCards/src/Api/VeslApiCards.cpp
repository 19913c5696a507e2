/*
 * Answers the card calls either over the network or, for the demo, from bundled answer files. On
 * the network side a method hands a CardsRequests builder to a send helper, which builds the
 * request at once and turns a throw into a failing publisher. On the demo side a file is decoded
 * after a delay and the user's earlier actions are laid over it. Those actions live in a
 * DemoChanges that clients and pending answers share: submits write to it and later gets read it,
 * so a card blocked in one call is still blocked in the next list.
 */
#include "VestrelCards/Api/VeslApiCards.h"

#include "VestrelCards/Api/CardsRequests.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/RequestBuilding.h"
#include "dispatch/MainQueue.h"
#include "reactive/Sources.h"
#include "json/JSONDecoder.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace hvk {

namespace {

/// The demo's own item of `items` with `id`, changed by `change`; the answer file's `fallback`
/// for an id the demo does not hold.
template <class T, class Change>
T demoItemOr(const T& fallback, const std::vector<T>& items, std::string T::*idMember, const std::string& id,
             Change change) {
    // The id is read through a member pointer because item types name it differently, as Region
    // does with regionId. If an id occurs twice, the first item wins.
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.*idMember == id; });
    if (found == items.end())
        return fallback;
    // The change works on a copy, so the decoded list stays as it was. It runs only for an item
    // that was found, which matters when it has side effects, such as storing the region in
    // updateRegionBlockingState.
    T item = *found;
    change(item);
    return item;
}

// Built now, not on subscription: the request carries the session state of the call.
template <class Build>
std::optional<URLRequest> builtRequest(const VeslApi& api, Build build, Error& failure) {
    // A throw from the builder, for example for an empty id, must not escape from the API method.
    // It ends up in failure, so the subscriber receives it like any other error.
    try {
        return build(api.serverConfig()->integrationLayerApiVersion2Base());
    } catch (...) {
        // The exception is rethrown as an Error just to be copied out here. Should the call return
        // without throwing, failure keeps the value the caller preset.
        try {
            detail::rethrowAsError(std::current_exception());
        } catch (const Error& error) {
            failure = error;
        }
    }
    return std::nullopt;
}

template <class T, class Build> AnyPublisher<T, Error> sendCardsRequest(const VeslApi& api, Build build) {
    // Preset so that there is an error to publish however builtRequest comes to return nullopt.
    Error failure = Error(APIError::general());
    // The builder runs before this function returns, which is why the lambdas below may capture
    // their method's parameters by reference. Moving this step to subscription would leave those
    // references dangling.
    auto request = builtRequest(api, build, failure);
    if (!request)
        return Fail<T>(failure);
    return decodedPublisher<T>(*request, api.session());
}

// Follows the same steps as sendCardsRequest, but for calls that answer with success or failure
// and no value to decode.
template <class Build> AnyPublisher<Void, Error> sendCardsVoidRequest(const VeslApi& api, Build build) {
    Error failure = Error(APIError::general());
    auto request = builtRequest(api, build, failure);
    if (!request)
        return Fail<Void>(failure);
    return voidPublisher(*request, api.session());
}

} // namespace

// Starts from a copy of the given client, whose configuration and session the calls below then
// use.
VeslApiCards::VeslApiCards(const VeslApi& api)
    : VeslApi(api) {}

AnyPublisher<CardsResponse, Error> VeslApiCards::getCards(std::string cardState, bool reload) const {
    return sendCardsRequest<CardsResponse>(
        *this, [&](const URL& base) { return CardsRequests::cards(base, cardState, reload); });
}

AnyPublisher<CardFaces, Error> VeslApiCards::getCardFaces(bool reload) const {
    return sendCardsRequest<CardFaces>(
        *this, [&](const URL& base) { return CardsRequests::cardFaces(base, reload); });
}

AnyPublisher<Card, Error> VeslApiCards::getCard(std::string id) const {
    return sendCardsRequest<Card>(*this, [&](const URL& base) { return CardsRequests::card(base, id); });
}

AnyPublisher<CardBlockStateReasonResponse, Error> VeslApiCards::getBlockReasons(std::string id,
                                                                                Card::Issuer issuer) const {
    return sendCardsRequest<CardBlockStateReasonResponse>(
        *this, [&](const URL& base) { return CardsRequests::blockReasons(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::submitBlock(std::string id, Card::Issuer issuer,
                                                    std::optional<std::int64_t> blockingCode) const {
    // The answer is decoded as a whole Card, so the subscriber gets the card's new state without a
    // second request.
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::block(base, id, issuer, blockingCode); });
}

AnyPublisher<CardBlockStateReasonResponse, Error> VeslApiCards::getUnblockReasons(std::string id,
                                                                                  Card::Issuer issuer) const {
    return sendCardsRequest<CardBlockStateReasonResponse>(
        *this, [&](const URL& base) { return CardsRequests::unblockReasons(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::submitUnblock(std::string id, Card::Issuer issuer,
                                                      std::optional<std::int64_t> unblockingCode) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::unblock(base, id, issuer, unblockingCode); });
}

AnyPublisher<CardReplacementInfoResponse, Error> VeslApiCards::getReplacementInfo(std::string id,
                                                                                  Card::Issuer issuer) const {
    return sendCardsRequest<CardReplacementInfoResponse>(
        *this, [&](const URL& base) { return CardsRequests::replacementInfo(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::submitReplacement(std::string id, Card::Issuer issuer,
                                                          const ReplaceRequestBody& body) const {
    // body is a reference captured by reference; it has to live just until this call returns,
    // since the request is complete by then.
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::replacement(base, id, issuer, body); });
}

AnyPublisher<Card, Error> VeslApiCards::changeCardLimits(const CardLimitChangeBody& body, std::string id,
                                                         Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::limits(base, body, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::activateContactless(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::activateContactless(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::deactivateContactless(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::deactivateContactless(base, id, issuer); });
}

AnyPublisher<Card, Error> VeslApiCards::orderPinLetter(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<Card>(
        *this, [&](const URL& base) { return CardsRequests::pinLetter(base, id, issuer); });
}

AnyPublisher<MultiAccountResponse, Error> VeslApiCards::getMultiAccounts(std::string id,
                                                                         Card::Issuer issuer) const {
    return sendCardsRequest<MultiAccountResponse>(
        *this, [&](const URL& base) { return CardsRequests::multiAccounts(base, id, issuer); });
}

AnyPublisher<Void, Error> VeslApiCards::associateAccount(std::string id, Card::Issuer issuer,
                                                         std::string accountId) const {
    // Nothing in the answer tells whether the account is now linked; a caller that needs to know
    // has to fetch the accounts again.
    return sendCardsVoidRequest(
        *this, [&](const URL& base) { return CardsRequests::associateAccount(base, id, issuer, accountId); });
}

AnyPublisher<CardRegionsResponse, Error> VeslApiCards::getRegions(std::string id, Card::Issuer issuer) const {
    return sendCardsRequest<CardRegionsResponse>(
        *this, [&](const URL& base) { return CardsRequests::regions(base, id, issuer); });
}

AnyPublisher<Region, Error>
VeslApiCards::updateRegionBlockingState(std::string id, Card::Issuer issuer, std::string regionId,
                                        const UpdateRegionBlockingStateRequestBody& body) const {
    return sendCardsRequest<Region>(*this, [&](const URL& base) {
        return CardsRequests::updateRegion(base, id, issuer, regionId, body);
    });
}

AnyPublisher<UnmaskedCardNumberResponse, Error> VeslApiCards::unmaskCardNumber(std::string id,
                                                                               Card::Issuer issuer) const {
    return sendCardsRequest<UnmaskedCardNumberResponse>(
        *this, [&](const URL& base) { return CardsRequests::unmaskCardNumber(base, id, issuer); });
}

// What the user has changed in the demo. It is held by shared_ptr, and the answer closures hold it
// too, so it stays alive when a client goes away while an answer is pending. The maps are read and
// written under the mutex.
struct VeslOfflineMocksCards::DemoChanges {
    // Not recursive: keptDemoCard holds it while its change runs, so a change passed there must
    // not lock it again.
    std::mutex mutex;
    /// Per card, the card as the user's last action left it (contactless, limits, blocking).
    std::map<std::string, Card> cards;
    /// Per card, the accounts whose link the user switched (an odd number of times).
    std::map<std::string, std::set<std::string>> switchedAccounts;
    /// Per card, the regions as the user last saved them.
    std::map<std::string, std::map<std::string, Region>> regions;
};

namespace {

/// The demo's card `id` as the user's actions left it; none for a card the demo does not hold.
/// The caller holds the lock.
std::optional<Card> currentDemoCard(const VeslOfflineMocksCards::DemoChanges& changes,
                                    const CardsResponse& list, const std::string& id) {
    // A kept card wins over the file's, so actions add up: a card that had contactless switched
    // off and is then blocked shows both.
    if (auto kept = changes.cards.find(id); kept != changes.cards.end())
        return kept->second;
    const auto found =
        std::find_if(list.cards.begin(), list.cards.end(), [&](const Card& card) { return card.id == id; });
    if (found == list.cards.end())
        return std::nullopt;
    return *found;
}

/// The demo's card `id` changed by `change` and kept for later answers; the answer file's
/// `fallback` for a card the demo does not hold.
template <class Change>
Card keptDemoCard(VeslOfflineMocksCards::DemoChanges& changes, const Card& fallback,
                  const CardsResponse& list, const std::string& id, Change change) {
    // One lock covers reading, changing and storing. With separate locks, two actions on the same
    // card could start from the same state, and the later store would drop the earlier change.
    std::lock_guard lock(changes.mutex);
    auto card = currentDemoCard(changes, list, id);
    // Nothing is stored for an unknown id, so later answers for it come from the files as well.
    if (!card)
        return fallback;
    change(*card);
    // The whole card is stored, not the difference, and from now on it replaces the file's card in
    // getCards and getCard.
    changes.cards[id] = *card;
    return *card;
}

/// The text of the reason `code` in the reasons file `file`; none when it offers no such reason.
std::optional<std::string> demoReasonText(const Bundle& bundle, const char* file,
                                          std::optional<std::int64_t> code) {
    // A missing code, a missing file, a file that does not decode and a code that is not listed
    // all end in nullopt. The card is then blocked without a reason text.
    if (!code)
        return std::nullopt;
    // Read directly and without a delay of its own, because submitBlock calls this once its answer
    // has arrived and while the lock is held.
    const auto text = detail::mockFileContents(bundle, file);
    if (!text)
        return std::nullopt;
    // The text is an addition to the blocked card, so a decoding failure is swallowed here and
    // does not fail the block itself.
    try {
        for (const auto& reason : JSONDecoder::shared().decode<CardBlockStateReasonResponse>(*text).reasons)
            if (reason.code == *code)
                return reason.description;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// One card's enciphered number in the demo's list of them.
struct DemoCardNumber {
    std::string id;
    std::string cardNumber;

    static constexpr auto codingKeys = json::keys(json::key("id", &DemoCardNumber::id),
                                                  json::key("cardNumber", &DemoCardNumber::cardNumber));
};

// The root object of the number file: a list under "cardNumbers" that unmaskCardNumber searches by
// card id.
struct DemoCardNumbers {
    std::vector<DemoCardNumber> cardNumbers;

    static constexpr auto codingKeys = json::keys(json::key("cardNumbers", &DemoCardNumbers::cardNumbers));
};

} // namespace

// Uses the module's own bundle and no scheduler; a null scheduler makes the methods fall back to
// the main queue.
VeslOfflineMocksCards::VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig)
    : VeslOfflineMocksCards(std::move(serverConfig), cardsBundle(), nullptr) {
    // The container makes a client for every load: the demo's changes outlive each of them.
    static const auto shared = std::make_shared<DemoChanges>();
    // Replaces the DemoChanges that the delegated constructor has just made with the one shared
    // across the process. Without this line each new client would start again from the untouched
    // files.
    changes_ = shared;
}

// A client made this way has a DemoChanges to itself, so its actions do not show up in other
// clients.
VeslOfflineMocksCards::VeslOfflineMocksCards(std::shared_ptr<ServerConfig> serverConfig, Bundle bundle,
                                             SchedulerPtr scheduler)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle))
    , scheduler_(std::move(scheduler))
    , changes_(std::make_shared<DemoChanges>()) {}

template <class T> AnyPublisher<T, Error> VeslOfflineMocksCards::answer(const char* file) const {
    return delayedMockPublisher<T>(bundle_, file, answerDelay,
                                   scheduler_ ? scheduler_ : MainQueue::scheduler());
}

template <class T, class List>
AnyPublisher<std::tuple<T, List>, Error> VeslOfflineMocksCards::answerWithList(const char* file,
                                                                               const char* listFile) const {
    // The list is read first and the answer after it, so the call takes one delay like every other
    // answer, not two read at their own pace.
    return mockPublisher<List>(bundle_, listFile)
        .flatMap([bundle = bundle_, scheduler = scheduler_ ? scheduler_ : MainQueue::scheduler(),
                  file](const List& list) {
            // The closures hold copies of the bundle and scheduler instead of this, so the client
            // may be gone before the answer arrives. file stays a bare pointer, which works
            // because the callers pass string literals; a temporary string's pointer would dangle.
            return delayedMockPublisher<T>(bundle, file, answerDelay, scheduler).map([list](const T& value) {
                // The list is captured by value, since the reference the outer callback received
                // does not last through the delay. The answer comes first in the tuple and the
                // list second, the order the callers unpack.
                return std::tuple<T, List>(value, list);
            });
        });
}

AnyPublisher<CardsResponse, Error> VeslOfflineMocksCards::getCards(std::string, bool) const {
    // The changes are applied when the delayed answer arrives, not when the call is made, so an
    // action that completes in between is already included.
    return answer<CardsResponse>("cards_response").map([changes = changes_](CardsResponse response) {
        std::lock_guard lock(changes->mutex);
        // Cards are replaced in place, so their order and number remain those of the file.
        for (auto& card : response.cards)
            if (auto changed = changes->cards.find(card.id); changed != changes->cards.end())
                card = changed->second;
        return response;
    });
}

AnyPublisher<CardFaces, Error> VeslOfflineMocksCards::getCardFaces(bool) const {
    return answer<CardFaces>("card_faces_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::getCard(std::string id) const {
    // The demo card itself as the user left it; a card the demo does not hold gets the file's.
    return answerWithList<Card, CardsResponse>("card_details_response", "cards_response")
        .map([changes = changes_, id = std::move(id)](const std::tuple<Card, CardsResponse>& answers) {
            const auto& [fallback, list] = answers;
            // currentDemoCard does not lock by itself. The lock is held until the card has been
            // copied out of the map.
            std::lock_guard lock(changes->mutex);
            return currentDemoCard(*changes, list, id).value_or(fallback);
        });
}

AnyPublisher<CardBlockStateReasonResponse, Error> VeslOfflineMocksCards::getBlockReasons(std::string,
                                                                                         Card::Issuer) const {
    // The card and issuer are ignored: the reasons are the same for each card. submitBlock looks
    // its text up in this same file, so a code chosen from this answer can be found again.
    return answer<CardBlockStateReasonResponse>("card_block_reasons_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::submitBlock(std::string id, Card::Issuer,
                                                             std::optional<std::int64_t> blockingCode) const {
    // The demo card itself, blocked, and so in every later answer; a card the demo does not hold
    // gets the file's.
    return answerWithList<Card, CardsResponse>("card_block_response", "cards_response")
        .map([changes = changes_, bundle = bundle_, id = std::move(id),
              blockingCode](const std::tuple<Card, CardsResponse>& answers) {
            const auto& [fallback, list] = answers;
            return keptDemoCard(*changes, fallback, list, id, [&](Card& card) {
                // The flag, the reason and the two actions change together, so that the card never
                // offers a block while blocked. An unknown code overwrites an earlier reason with
                // none.
                card.blocked = true;
                card.blockReason = demoReasonText(bundle, "card_block_reasons_response", blockingCode);
                card.actions.block = Card::Action::invisible;
                card.actions.unblock = Card::Action::changeable;
            });
        });
}

AnyPublisher<CardBlockStateReasonResponse, Error>
VeslOfflineMocksCards::getUnblockReasons(std::string, Card::Issuer) const {
    return answer<CardBlockStateReasonResponse>("card_unblock_reasons_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::submitUnblock(std::string id, Card::Issuer,
                                                               std::optional<std::int64_t>) const {
    // The demo card itself, unblocked, and so in every later answer; a card the demo does not
    // hold gets the file's.
    return answerWithList<Card, CardsResponse>("card_unblock_response", "cards_response")
        .map([changes = changes_, id = std::move(id)](const std::tuple<Card, CardsResponse>& answers) {
            const auto& [fallback, list] = answers;
            return keptDemoCard(*changes, fallback, list, id, [](Card& card) {
                card.blocked = false;
                // Cleared along with the flag; otherwise the unblocked card would still carry the
                // text that submitBlock put there.
                card.blockReason.reset();
                card.actions.block = Card::Action::changeable;
                card.actions.unblock = Card::Action::invisible;
            });
        });
}

AnyPublisher<CardReplacementInfoResponse, Error>
VeslOfflineMocksCards::getReplacementInfo(std::string, Card::Issuer) const {
    return answer<CardReplacementInfoResponse>("card_replace_info_response");
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::submitReplacement(std::string id, Card::Issuer,
                                                                   const ReplaceRequestBody&) const {
    // The demo card itself, blocked with its replacement on the way, and so in every later answer:
    // an active card is blocked and replaced in one. A card the demo does not hold gets the file's.
    return answerWithList<Card, CardsResponse>("card_replace_response", "cards_response")
        .map([changes = changes_, id = std::move(id)](const std::tuple<Card, CardsResponse>& answers) {
            const auto& [fallback, list] = answers;
            return keptDemoCard(*changes, fallback, list, id, [](Card& card) {
                // In contrast to submitBlock, the unblock action is withdrawn too, and so is a
                // further replacement. blockReason keeps whatever it held before.
                card.blocked = true;
                card.processing = true;
                card.actions.block = Card::Action::invisible;
                card.actions.unblock = Card::Action::invisible;
                card.actions.replace = Card::Action::invisible;
            });
        });
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::changeCardLimits(const CardLimitChangeBody& body,
                                                                  std::string id, Card::Issuer) const {
    // The demo card itself with the limits sent; a card the demo does not hold gets the file's.
    return answerWithList<Card, CardsResponse>("card_limit_change_response", "cards_response")
        .map([changes = changes_, entries = body.limits,
              id = std::move(id)](const std::tuple<Card, CardsResponse>& answers) {
            // The entries were copied out of body when the call was made, because body is a
            // reference that may no longer exist once the delayed answer gets here.
            const auto& [fallback, list] = answers;
            return keptDemoCard(*changes, fallback, list, id, [&entries](Card& card) {
                if (!card.limit)
                    card.limit = Card::Limit{};
                // Debit limits are preferred, then bank limits; a card with neither gets empty
                // debit limits. In each case limits refers into the card itself, so the
                // assignments below change what is kept.
                auto& limits = card.limit->debit
                                   ? *card.limit->debit
                                   : (card.limit->bank ? *card.limit->bank : card.limit->debit.emplace());
                // Entries carry a value but no currency here, so it is taken from the monthly
                // limit, else the daily one, else CHF: with EUR monthly and CHF daily, new amounts
                // are in EUR. It is copied before the loop because the loop may overwrite the
                // amount it came from.
                const std::string currency = limits.monthly ? limits.monthly->currency
                                                            : (limits.daily ? limits.daily->currency : "CHF");
                // Entries are applied in order, so the last one wins if a type occurs twice.
                // Limits that no entry names stay as they were.
                for (const auto& entry : entries) {
                    const Amount amount(entry.value, currency);
                    auto temporary = [&](std::optional<Card::TemporaryLimit>& slot) {
                        // A temporary limit needs a value other than zero and both dates; anything
                        // less empties the slot. So 500 with both dates sets it, while 0 with the
                        // same dates removes it.
                        if (entry.value.isZero() || !entry.from || !entry.to)
                            slot.reset();
                        else
                            slot = Card::TemporaryLimit{*entry.from, *entry.to, amount};
                    };
                    switch (entry.type) {
                    case CardLimitType::daily:
                        // Zero is stored as an ordinary amount here: the daily limit becomes 0 and
                        // is not removed, as a temporary one would be.
                        limits.daily = amount;
                        break;
                    case CardLimitType::monthly:
                        limits.monthly = amount;
                        break;
                    case CardLimitType::dailyTemporary:
                        temporary(limits.dailyTemporary);
                        break;
                    case CardLimitType::monthlyTemporary:
                        temporary(limits.monthlyTemporary);
                        break;
                    // An entry of another type is skipped without failing the rest.
                    default:
                        break;
                    }
                }
            });
        });
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::switchContactless(std::string id, const char* file,
                                                                   bool activate) const {
    // The demo card itself with the switch changed; a card the demo does not hold gets the file's.
    return answerWithList<Card, CardsResponse>(file, "cards_response")
        .map([changes = changes_, id = std::move(id),
              activate](const std::tuple<Card, CardsResponse>& answers) {
            const auto& [fallback, list] = answers;
            return keptDemoCard(*changes, fallback, list, id, [&](Card& card) {
                // The option names the step that is still open, not the present state: activating
                // leaves the card deactivatable, and deactivating leaves it activatable.
                card.actions.contactless =
                    activate ? Card::ContactlessOption::deactivatable : Card::ContactlessOption::activatable;
            });
        });
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::activateContactless(std::string id, Card::Issuer) const {
    return switchContactless(std::move(id), "card_activate_contactless_response", true);
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::deactivateContactless(std::string id, Card::Issuer) const {
    return switchContactless(std::move(id), "card_deactivate_contactless_response", false);
}

AnyPublisher<Card, Error> VeslOfflineMocksCards::orderPinLetter(std::string, Card::Issuer) const {
    // The file's card is the answer whatever the id, and the order leaves no trace in DemoChanges.
    return answer<Card>("card_pin_letter_response");
}

AnyPublisher<MultiAccountResponse, Error> VeslOfflineMocksCards::getMultiAccounts(std::string id,
                                                                                  Card::Issuer) const {
    return answer<MultiAccountResponse>("multi_account_response")
        .map([changes = changes_, id = std::move(id)](MultiAccountResponse response) {
            std::lock_guard lock(changes->mutex);
            // operator[] adds an empty set for a card without switches, so even this lookup writes
            // to the map and needs the lock.
            const auto& switched = changes->switchedAccounts[id];
            // Being in the set means the opposite of what the file says: an account linked in the
            // file and switched once is shown as unlinked. The main account keeps the file's value
            // even if its id is in the set.
            for (auto& entry : response.data)
                if (!entry.mainAccount && switched.contains(entry.account.id))
                    entry.associatedWithCard = !entry.associatedWithCard;
            return response;
        });
}

AnyPublisher<Void, Error> VeslOfflineMocksCards::associateAccount(std::string id, Card::Issuer,
                                                                  std::string accountId) const {
    {
        // The request names no direction: like the bank, the demo links an unlinked account and
        // unlinks a linked one.
        std::lock_guard lock(changes_->mutex);
        // erase returns how many ids it removed, so it doubles as the test for membership: the
        // first call inserts the account, the second removes it, and the third inserts it again.
        auto& switched = changes_->switchedAccounts[id];
        if (!switched.erase(accountId))
            switched.insert(accountId);
    }
    // The switch was recorded when the method was called, whereas the card actions are recorded
    // when their answer comes through. The inner scope has already released the lock.
    return delayedVoidResponse(answerDelay, scheduler_ ? scheduler_ : MainQueue::scheduler());
}

AnyPublisher<CardRegionsResponse, Error> VeslOfflineMocksCards::getRegions(std::string id,
                                                                           Card::Issuer) const {
    return answer<CardRegionsResponse>("card_regions_response")
        .map([changes = changes_, id = std::move(id)](CardRegionsResponse response) {
            std::lock_guard lock(changes->mutex);
            // As with the accounts, the lookup adds an empty entry for a card without saved
            // regions, so it has to happen under the lock.
            const auto& saved = changes->regions[id];
            for (auto& region : response.regions)
                if (auto changed = saved.find(region.regionId); changed != saved.end())
                    region = changed->second;
            return response;
        });
}

AnyPublisher<Region, Error>
VeslOfflineMocksCards::updateRegionBlockingState(std::string id, Card::Issuer, std::string regionId,
                                                 const UpdateRegionBlockingStateRequestBody& body) const {
    // The demo region itself in the state asked for; a region the demo does not hold gets the file's.
    return answerWithList<Region, CardRegionsResponse>("card_update_regions_response",
                                                       "card_regions_response")
        .map([changes = changes_, id = std::move(id), regionId = std::move(regionId),
              body](const std::tuple<Region, CardRegionsResponse>& answers) {
            const auto& [fallback, list] = answers;
            // Starting from the file's region and not from the saved one loses nothing, because
            // the two fields a save can change are both set again here.
            return demoItemOr(fallback, list.regions, &Region::regionId, regionId, [&](Region& region) {
                region.blockingState = body.blockingState;
                region.timeRange = body.timeRange;
                // The lock is needed for the store alone, since the region is a local copy. A
                // region the demo does not hold never gets here and so is not kept.
                std::lock_guard lock(changes->mutex);
                changes->regions[id][regionId] = region;
            });
        });
}

AnyPublisher<UnmaskedCardNumberResponse, Error> VeslOfflineMocksCards::unmaskCardNumber(std::string id,
                                                                                        Card::Issuer) const {
    // The demo card's own number; a card the demo does not hold gets the file's.
    return answerWithList<UnmaskedCardNumberResponse, DemoCardNumbers>("unmasked_card_number_response",
                                                                       "unmasked_card_numbers")
        .map([id = std::move(id)](const std::tuple<UnmaskedCardNumberResponse, DemoCardNumbers>& answers) {
            // No lock is taken, since the numbers come straight from the file and no user action
            // changes them.
            const auto& [fallback, numbers] = answers;
            // The first entry with the card's id is used, and its number is passed on exactly as
            // the file holds it.
            for (const auto& number : numbers.cardNumbers)
                if (number.id == id)
                    return UnmaskedCardNumberResponse{number.cardNumber};
            return fallback;
        });
}

const Bundle& VeslOfflineMocksCards::cardsBundle() {
    // Looked up on first use and then kept for the rest of the process, so the returned reference
    // stays valid.
    static const Bundle bundle = [] {
        auto found = Bundle::main().bundle("VestrelSDK_VestrelCards.bundle");
        // Without its bundle the demo has no answers at all, so this stops at once. fatalError
        // must not return, because the next line dereferences found.
        if (!found)
            fatalError("unable to find bundle named VestrelSDK_VestrelCards");
        return *found;
    }();
    return bundle;
}

} // namespace hvk
