/*
 * Builds the JSON and decoded objects for a position, its accounts and its security details, and
 * drives a position details view model whose services are subjects held by the test. A request
 * raises a counter or adds to a list and returns the current subject; nothing arrives until the
 * test sends an answer and then runs the scheduler. The usual order is to build the harness, let
 * it appear, answer or fail a subject, and settle. The login state is shared by the whole process
 * and lasts as long as the harness.
 */
#pragma once
// A position as the positions answer sends it, a custody account, and the position details view
// model over answers the test sends when it likes (counting the requests), on a test scheduler.
#include "Module/AccountsTestSupport.h"
#include "VestrelAccounts/Custody/PositionDetailsViewModel.h"
#include "dispatch/TestScheduler.h"
#include "reactive/Subjects.h"
#include "json/JSONDecoder.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::accountstest {

/// The JSON of a position; `security` and `extra` are spliced into it as members.
inline std::string positionJSON(const std::string& security = "", const std::string& extra = "") {
    // Both fragments follow an existing member, so a fragment that is not empty must start with a
    // comma. `security` lands inside the security object and `extra` after it, at the level of the
    // position. Repeating a member of the base text leaves it in the JSON twice.
    return R"({"id": "POS-1", "custodyId": "C-1", "investmentCurrencyId": "CHF", "stock": 25000,
              "scheduledStock": 0.0, "positionValue": {"value": {"value": 25462.5, "currency": "EUR"}},
              "tradingPlace": {"rate": 101.456, "tradingCurrency": "EUR",
                               "valorDataProviderUrl": "https://kurse.example/valor/55721903"},
              "security": {"id": "SEC-1", "domicileCurrency": "CHF", "isin": "CH0557219039",
                           "business": "Staatsanleihen", "defaultTradingCurrencyId": "CHF",
                           "description": "1.25 % Eidgenossenschaft", "numberOfTheSecurity": "55721903",
                           "ratingImageName": "r1", "shortDescription": "1.25% Eidg. 2031",
                           "kindOfTheAsset": "Obligation", "calculationType": "QUANTITY")" +
           security + "}" + extra + "}";
}

inline Position makePosition(const std::string& security = "", const std::string& extra = "") {
    return JSONDecoder::shared().decode<Position>(positionJSON(security, extra));
}

inline Account custodyAccount(const std::string& type = "CUSTODY_ACCOUNT", bool stockExchange = true) {
    auto json = accountJSON({.id = "C-1", .iban = std::nullopt, .type = type, .category = "Vermögensaufbau"});
    if (stockExchange) {
        // The text must match accountJSON() to the character, including the space. If it were not
        // found, replace() would get npos as its position and throw std::out_of_range.
        const std::string off = "\"stockExchange\": false";
        json.replace(json.find(off), off.size(), "\"stockExchange\": true");
    }
    return JSONDecoder::shared().decode<Account>(json);
}

inline std::shared_ptr<const AccountProtocol> cashAccount(bool stockExchange) {
    // The custody builder is reused with another type, so a cash account also has the id "C-1".
    // Tests can tell the two apart by type, not by id.
    auto account = custodyAccount("ACCOUNT", stockExchange);
    return std::make_shared<const Account>(std::move(account));
}

inline SecurityDetailsResponse securityDetails(const std::string& extra = "",
                                               const std::string& allowed = "[]") {
    // `allowed` is the text of a whole JSON array, and `extra` follows it directly and so needs a
    // leading comma.
    return JSONDecoder::shared().decode<SecurityDetailsResponse>(
        R"({"id": "SEC-1", "tradingAllowed": true, "isBibRelevant": false, "hasBibDocument": false,
            "allowedAccountTypes": )" +
        allowed + extra + "}");
}

/// The view model with every load answered by the test.
struct PositionModelHarness {
    using Model = PositionDetailsViewModel;
    std::shared_ptr<TestScheduler> scheduler = std::make_shared<TestScheduler>();
    // These subjects keep no value for a later subscriber. The request has to go out first,
    // usually through appear(), or the answer is lost.
    PassthroughSubject<Model::AccountList, Error> accounts;
    PassthroughSubject<SecurityDetailsResponse, Error> details;
    PassthroughSubject<ContractTermsAcceptanceResponse, Error> terms;
    int accountsRequests = 0;
    std::vector<std::string> detailsRequests;
    int termsRequests = 0;
    std::vector<std::pair<URL, std::any>> presented;
    std::shared_ptr<Model> model;

    explicit PositionModelHarness(Position position = makePosition(),
                                  std::optional<Account> custody = custodyAccount()) {
        processApi();
        AppCore::shared().authenticationState = AuthState::loggedIn{true};
        // The closures hold a pointer to this harness, so it must stay at its address for as long
        // as the model may call a service.
        Model::Services services{
            .accounts =
                [this] {
                    ++accountsRequests;
                    return accounts;
                },
            .securityDetails =
                [this](const std::string& id) {
                    detailsRequests.push_back(id);
                    return details;
                },
            .cryptoTermsAcceptance =
                [this] {
                    ++termsRequests;
                    return terms;
                },
            .presentFullScreen = [this](const URL& route,
                                        std::any data) { presented.emplace_back(route, std::move(data)); },
            .scheduler = scheduler};
        model = std::make_shared<Model>(std::move(position), std::move(custody), std::move(services));
    }
    ~PositionModelHarness() { AppCore::shared().authenticationState = AuthState::notAuthenticated{}; }

    void settle() {
        // One turn may not be enough, because a delivery can cause the next request: arriving
        // details, for example, can start the terms check.
        for (int i = 0; i < 3; ++i)
            scheduler->advance();
    }
    /// The screen's appearance: accounts (not forced) and the security details.
    void appear() {
        model->accountsProvider->reload(false);
        model->loadSecurityDetails();
        settle();
    }
    template <class T> static void answer(const PassthroughSubject<T, Error>& subject, const T& value) {
        // The value is followed by a completion, so a subject answers one request. A test that
        // needs another answer puts a new subject in the field first.
        subject.send(value);
        subject.send(Completion<Error>::finished());
    }
    template <class T> static void fail(const PassthroughSubject<T, Error>& subject, Error error) {
        subject.send(Completion<Error>::failure(std::move(error)));
    }
};

} // namespace hvk::accountstest
