#pragma once
// The one fake of the cards calls: each call is recorded by name with its arguments and answers
// at once with the value the test set (or fails with the error set for that call name). A call
// whose name is held waits until the test releases it, so a test can act while it runs; one whose
// name is awaited waits until the test answers or fails it through `pending<T>(name)`.
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Networking/tests/PendingCalls.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"
#include "json/CodingKeys.h"

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hvk::cardstest {

struct FakeCardsApi final : VeslApiCardsProtocol {
    struct Call {
        std::string name;
        std::vector<std::string> arguments;
        friend bool operator==(const Call&, const Call&) = default;
    };

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }

    CardsResponse cards;
    CardFaces faces{.baseUrl = *URL::parse("https://cards.example/faces/"), .cardFaces = {}};
    Card card;
    CardBlockStateReasonResponse reasons;
    CardReplacementInfoResponse replacementInfo;
    MultiAccountResponse multiAccounts;
    CardRegionsResponse regions;
    Region region;
    UnmaskedCardNumberResponse cardNumber;
    /// The bodies of the limit changes, in the order they were sent.
    mutable std::vector<CardLimitChangeBody> limitChanges;
    /// When set, limit changes answer only what the test sends into it.
    std::optional<PassthroughSubject<Card, Error>> pendingLimitChange;
    /// Calls by name that fail with the given error.
    std::map<std::string, Error> failures;
    /// Calls by name that answer only when released.
    std::set<std::string> held;
    /// Calls by name that wait for the answer or failure the test gives through `pending`.
    std::set<std::string> awaited;
    mutable std::vector<Call> calls;
    /// The bodies of the region changes, in the order sent.
    mutable std::vector<UpdateRegionBlockingStateRequestBody> regionBodies;

    /// The awaited calls of one name; `T` is the call's answer type.
    template <class T> testing::PendingCalls<T>& pending(const std::string& name) const {
        auto& slot = pendingCalls_[name];
        if (!slot.has_value())
            slot = std::make_shared<testing::PendingCalls<T>>();
        return *std::any_cast<std::shared_ptr<testing::PendingCalls<T>>&>(slot);
    }
    /// The bodies of the replacement orders, in order.
    mutable std::vector<ReplaceRequestBody> replaceBodies;

    AnyPublisher<CardsResponse, Error> getCards(std::string cardState, bool reload) const override {
        return answer("getCards", {cardState, flag(reload)}, cards);
    }
    AnyPublisher<CardFaces, Error> getCardFaces(bool reload) const override {
        return answer("getCardFaces", {flag(reload)}, faces);
    }
    AnyPublisher<Card, Error> getCard(std::string id) const override { return answer("getCard", {id}, card); }
    AnyPublisher<CardBlockStateReasonResponse, Error> getBlockReasons(std::string id,
                                                                      Card::Issuer issuer) const override {
        return answer("getBlockReasons", {id, segment(issuer)}, reasons);
    }
    AnyPublisher<Card, Error> submitBlock(std::string id, Card::Issuer issuer,
                                          std::optional<std::int64_t> code) const override {
        return answer("submitBlock", {id, segment(issuer), number(code)}, card);
    }
    AnyPublisher<CardBlockStateReasonResponse, Error> getUnblockReasons(std::string id,
                                                                        Card::Issuer issuer) const override {
        return answer("getUnblockReasons", {id, segment(issuer)}, reasons);
    }
    AnyPublisher<Card, Error> submitUnblock(std::string id, Card::Issuer issuer,
                                            std::optional<std::int64_t> code) const override {
        return answer("submitUnblock", {id, segment(issuer), number(code)}, card);
    }
    AnyPublisher<CardReplacementInfoResponse, Error> getReplacementInfo(std::string id,
                                                                        Card::Issuer issuer) const override {
        return answer("getReplacementInfo", {id, segment(issuer)}, replacementInfo);
    }
    AnyPublisher<Card, Error> submitReplacement(std::string id, Card::Issuer issuer,
                                                const ReplaceRequestBody& body) const override {
        replaceBodies.push_back(body);
        return answer("submitReplacement", {id, segment(issuer), std::to_string(body.replaceReasonCode)},
                      card);
    }
    AnyPublisher<Card, Error> changeCardLimits(const CardLimitChangeBody& body, std::string id,
                                               Card::Issuer issuer) const override {
        limitChanges.push_back(body);
        if (pendingLimitChange) {
            calls.push_back({"changeCardLimits", {id, segment(issuer), std::to_string(body.limits.size())}});
            return *pendingLimitChange;
        }
        return answer("changeCardLimits", {id, segment(issuer), std::to_string(body.limits.size())}, card);
    }
    AnyPublisher<Card, Error> activateContactless(std::string id, Card::Issuer issuer) const override {
        return answer("activateContactless", {id, segment(issuer)}, card);
    }
    AnyPublisher<Card, Error> deactivateContactless(std::string id, Card::Issuer issuer) const override {
        return answer("deactivateContactless", {id, segment(issuer)}, card);
    }
    AnyPublisher<Card, Error> orderPinLetter(std::string id, Card::Issuer issuer) const override {
        return answer("orderPinLetter", {id, segment(issuer)}, card);
    }
    AnyPublisher<MultiAccountResponse, Error> getMultiAccounts(std::string id,
                                                               Card::Issuer issuer) const override {
        return answer("getMultiAccounts", {id, segment(issuer)}, multiAccounts);
    }
    AnyPublisher<Void, Error> associateAccount(std::string id, Card::Issuer issuer,
                                               std::string accountId) const override {
        return answer("associateAccount", {id, segment(issuer), accountId}, Void{});
    }
    AnyPublisher<CardRegionsResponse, Error> getRegions(std::string id, Card::Issuer issuer) const override {
        return answer("getRegions", {id, segment(issuer)}, regions);
    }
    AnyPublisher<Region, Error>
    updateRegionBlockingState(std::string id, Card::Issuer issuer, std::string regionId,
                              const UpdateRegionBlockingStateRequestBody& body) const override {
        regionBodies.push_back(body);
        return answer("updateRegionBlockingState", {id, segment(issuer), regionId}, region);
    }
    AnyPublisher<UnmaskedCardNumberResponse, Error> unmaskCardNumber(std::string id,
                                                                     Card::Issuer issuer) const override {
        return answer("unmaskCardNumber", {id, segment(issuer)}, cardNumber);
    }

    /// Answers the oldest held call of `name` with what is set for it now; false when none waits.
    bool release(const std::string& name) {
        auto waiting = waiting_.find(name);
        if (waiting == waiting_.end() || waiting->second.empty())
            return false;
        auto answerNow = std::move(waiting->second.front());
        waiting->second.pop_front();
        answerNow();
        return true;
    }

    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.name);
        return names;
    }

private:
    static std::string flag(bool value) { return value ? "true" : "false"; }
    static std::string segment(Card::Issuer issuer) { return std::string(json::rawValue(issuer)); }
    static std::string number(std::optional<std::int64_t> code) {
        return code ? std::to_string(*code) : "none";
    }

    template <class T>
    AnyPublisher<T, Error> answer(std::string name, std::vector<std::string> arguments,
                                  const T& value) const {
        calls.push_back({name, std::move(arguments)});
        if (awaited.contains(name))
            return pending<T>(name).next();
        if (held.count(name)) {
            PassthroughSubject<T, Error> subject;
            waiting_[name].push_back([this, name, value, subject] {
                if (auto failure = failures.find(name); failure != failures.end()) {
                    subject.send(Completion<Error>::failure(failure->second));
                    return;
                }
                subject.send(value);
                subject.send(Completion<Error>::finished());
            });
            return subject;
        }
        if (auto failure = failures.find(name); failure != failures.end())
            return Fail<T>(failure->second);
        return Just(value).template setFailureType<Error>();
    }

    mutable std::map<std::string, std::deque<std::function<void()>>> waiting_;
    mutable std::map<std::string, std::any> pendingCalls_;
};

} // namespace hvk::cardstest
