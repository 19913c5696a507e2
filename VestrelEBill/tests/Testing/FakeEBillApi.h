/*
 * Stands in for the e-bill client: each request is written to `calls` and then handed to a
 * function member that supplies the answer. A test replaces such a member before the call it wants
 * to steer, and afterwards compares the log or counts entries by prefix. The helper templates
 * build the publishers for these answers and also serve the other fakes and tests.
 */
#pragma once
// The one fake of the e-bill client for this module's tests: every call answers through a
// replaceable function (by default at once, with a registered customer's answers) and is noted in
// `calls` ("id", "id reload", "status E-7", "portal", "counters E-7", "register",
// "active true A-1", "lookup <identification> E-7", "subscribe <billerId> E-7", "deregister E-7").
#include "VestrelCore/Networking/APIError.h"
#include "VestrelEBill/Api/EBillAnswers.h"
#include "VestrelEBill/Api/VeslApiEBillProtocol.h"
#include "reactive/Sources.h"
#include "reactive/Subjects.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hvk::testing_ebill {

// `Just` cannot fail, so its failure type is changed to `Error` to fit the client's signatures.
// The `template` keyword is needed because the publisher's type depends on T.
template <class T> AnyPublisher<T, Error> answerNow(T value) {
    return Just(std::move(value)).template setFailureType<Error>();
}
/// Fails at once with an `APIError` of the HTTP status.
template <class T> AnyPublisher<T, Error> failNow(std::int64_t status) {
    APIError error;
    error.status = status;
    return Fail<T>(Error(error));
}
// The bare error, for a test that sends the failure through a subject at a moment of its own
// choosing, where failNow would fail on subscription.
inline Error apiError(std::int64_t status) {
    APIError error;
    error.status = status;
    return Error(error);
}

struct FakeEBillApi : VeslApiEBillProtocol {
    // Mutable because the protocol's methods are const and still have to note their calls.
    mutable std::vector<std::string> calls;

    // The members from here on must always hold a function: calling an empty std::function throws
    // std::bad_function_call.
    std::function<AnyPublisher<EBillIdResponse, Error>(bool reload)> ebillId = [](bool) {
        return answerNow(EBillIdResponse{"E-7"});
    };
    std::function<AnyPublisher<RegistrationStatusResponse, Error>(const std::string&)> registrationStatus =
        [](const std::string&) { return answerNow(RegistrationStatusResponse{true}); };
    std::function<AnyPublisher<PortalUrlParametersResponse, Error>()> portal = [] {
        return answerNow(PortalUrlParametersResponse{"https://portal.example/start",
                                                     "AAQAAB+x/y=", "https://sso.example/acs"});
    };
    std::function<AnyPublisher<EBillCounterResponse, Error>(const std::string&)> counters =
        [](const std::string&) {
            // The order is overdue, read, unread: nothing overdue, 2 read and 1 unread, which
            // makes 3 open e-bills.
            return answerNow(EBillCounterResponse{0, 2, 1});
        };
    std::function<AnyPublisher<Void, Error>()> registration = [] { return answerNow(Void{}); };
    std::function<AnyPublisher<Void, Error>(bool, const std::string&)> accountActive =
        [](bool, const std::string&) { return answerNow(Void{}); };
    std::function<AnyPublisher<SubscriptionData, Error>(const GetSubscriptionDataRequestBody&,
                                                        const std::string&)>
        subscriptionData = [](const GetSubscriptionDataRequestBody& body, const std::string& id) {
            // Returns the identification and the e-bill id it was asked with, so a test can follow
            // both from the request into the result.
            return answerNow(SubscriptionData{body.identification, "B-1", id, std::nullopt});
        };
    std::function<AnyPublisher<BillerDataResponse, Error>(const SubscribeToBillerRequestBody&,
                                                          const std::string&)>
        subscribe = [](const SubscribeToBillerRequestBody&, const std::string&) {
            return answerNow(BillerDataResponse{true, std::nullopt});
        };
    std::function<AnyPublisher<Void, Error>(const std::string&)> deregistration = [](const std::string&) {
        return answerNow(Void{});
    };

    std::shared_ptr<ServerConfig> serverConfig() const override { return nullptr; }
    AnyPublisher<EBillIdResponse, Error> getEBillId(bool reload) const override {
        // Noted before the answer is made, here and in the other calls, so a request that fails or
        // stays unanswered is in the log as well.
        calls.push_back(reload ? "id reload" : "id");
        return ebillId(reload);
    }
    AnyPublisher<RegistrationStatusResponse, Error> getRegistrationStatus(std::string id) const override {
        calls.push_back("status " + id);
        return registrationStatus(id);
    }
    AnyPublisher<PortalUrlParametersResponse, Error> getPortalUrlParameters() const override {
        calls.push_back("portal");
        return portal();
    }
    AnyPublisher<EBillCounterResponse, Error> getEBillCounters(std::string id) const override {
        calls.push_back("counters " + id);
        return counters(id);
    }
    AnyPublisher<Void, Error> postRegistration() const override {
        calls.push_back("register");
        return registration();
    }
    AnyPublisher<Void, Error> setAccountEBillActive(bool active, std::string accountId) const override {
        // Starts from a std::string because two character literals cannot be joined with +. The
        // result reads, for example, "active false A-2".
        calls.push_back(std::string("active ") + (active ? "true " : "false ") + accountId);
        return accountActive(active, accountId);
    }
    AnyPublisher<SubscriptionData, Error> getSubscriptionData(GetSubscriptionDataRequestBody body,
                                                              std::string id) const override {
        calls.push_back("lookup " + body.identification + " " + id);
        return subscriptionData(body, id);
    }
    AnyPublisher<BillerDataResponse, Error> subscribeToBiller(SubscribeToBillerRequestBody body,
                                                              std::string id) const override {
        calls.push_back("subscribe " + body.billerId + " " + id);
        return subscribe(body, id);
    }
    AnyPublisher<Void, Error> deregisterEBill(std::string id) const override {
        calls.push_back("deregister " + id);
        return deregistration(id);
    }

    /// How often a call starting with `prefix` was made.
    std::size_t count(const std::string& prefix) const {
        // rfind with position 0 compares at the start of the text only. For the calls "id",
        // "status E-7", "id reload", "status E-7", the prefix "id" gives 2, since the reload
        // counts too, and "status" gives 2. An empty prefix counts every call.
        std::size_t n = 0;
        for (const auto& call : calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

} // namespace hvk::testing_ebill
