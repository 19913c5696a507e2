/*
 * Shows the app's own card list over a generated set of cards, so its cost can be measured at a
 * chosen size. Opening the page reads the row count from the address, registers an offline client
 * with that many cards and makes sure a user counts as logged in. The client has to be registered
 * before the body asks for the card list, which is why this happens while the address is answered.
 */
#include "CardsBenchGallery.h"

#include "GalleryHelpers.h"

#include "VestrelCards/Api/VeslApiCards.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Configuration/ServerConfig.h"
#include "di/Container.h"
#include "foundation/URL.h"
#include "reactive/Sources.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace hvk::gallery {

namespace {

/// `rows` active debit cards of the demo's two owners on three demo accounts; every tenth blocked.
CardsResponse benchCards(int rows) {
    static constexpr const char* accounts[] = {"VST-0835-000100471001", "VST-0835-000100472201",
                                               "VST-0835-000100471002"};
    CardsResponse answer;
    answer.cards.reserve(static_cast<std::size_t>(rows));
    // All values follow from the index, so equal counts give equal cards. Index 9 gives
    // CARD-B000010 with a number ending in 0009, the first account (9 % 3 is 0), the second owner
    // and a blocked card.
    for (int i = 0; i < rows; ++i) {
        char id[16];
        char number[32];
        std::snprintf(id, sizeof id, "CARD-B%06d", i + 1);
        // Four digits are shown, so the numbers repeat after 10000 cards while the ids stay
        // distinct.
        std::snprintf(number, sizeof number, "5413 **** **** %04d", i % 10000);
        const std::string json =
            std::string(R"({"id": ")") + id + R"(", "accountId": ")" + accounts[i % 3] +
            R"(", "actions": {"block": "CHANGEABLE", "unblock": "CHANGEABLE", "replace": "CHANGEABLE",
               "orderPin": "CHANGEABLE", "options": "READ_ONLY", "transactions": "CHANGEABLE",
               "cardLimit": "CHANGEABLE", "contactless": "DEACTIVATABLE", "geoBlocking": "CHANGEABLE",
               "multiAccount": "CHANGEABLE", "unmasking": "ENABLED"},
             "blocked": )" +
            (i % 10 == 9 ? "true" : "false") + R"(, "expiryDate": "2029-06-30", "number": ")" + number +
            R"(", "ownerName": ")" + (i % 2 == 0 ? "Regula Brunner-Zwahlen" : "Beat Brunner") +
            R"(", "processing": false, "product": {"category": "DEBIT", "id": 101, "issuer": "SIX",
               "productName": "Debit Mastercard", "scheme": "MASTERCARD", "specialisation": "STANDARD"},
             "sanityValue": "DATA_COMPLETE", "state": "ACTIVE"})";
        // Goes through the JSON decoder, so the cards are made by the same decoding as other Card
        // JSON.
        answer.cards.push_back(JSONDecoder::shared().decode<Card>(json));
    }
    return answer;
}

/// The demo's offline client with the bench's cards, answered at once.
class CardsBenchApi final : public VeslOfflineMocksCards {
public:
    // The virtual base is initialised here because the most derived class has to do it. Both bases
    // get an empty configuration pointer.
    explicit CardsBenchApi(int rows)
        : VeslOfflineMocks(std::shared_ptr<ServerConfig>())
        , VeslOfflineMocksCards(std::shared_ptr<ServerConfig>())
        , cards_(benchCards(rows)) {}

    // Ignores its arguments and delivers the prepared cards on subscription, so no network time
    // enters the measurement.
    AnyPublisher<CardsResponse, Error> getCards(std::string, bool) const override {
        return Just(cards_).setFailureType<Error>();
    }

private:
    CardsResponse cards_;
};

// Keeps one client for each row count for the life of the process, so opening the page again with
// the same count does not decode the cards again. A new count first inserts an empty pointer,
// which is then filled.
std::shared_ptr<CardsBenchApi> benchApi(int rows) {
    static std::map<int, std::shared_ptr<CardsBenchApi>> made;
    auto& api = made[rows];
    if (!api)
        api = std::make_shared<CardsBenchApi>(rows);
    return api;
}

} // namespace

AnyView CardsBenchGalleryPage::body(ViewContext&) const {
    // The list as the module answers "//cards", in a navigation stack as under its tab.
    return NavigationStack(AppCore::shared().view(*URL::parse("//cards")));
}

// Gives no page for another path or when no row count can be taken from the address, and changes
// nothing in the app in either case.
std::optional<CardsBenchGalleryPage> cardsBenchPage(const URL& url) {
    if (url.path() != "/cards-bench")
        return std::nullopt;
    const auto rows = benchRowCount(url, CardsBenchGalleryPage::defaultRows, CardsBenchGalleryPage::maxRows);
    if (!rows)
        return std::nullopt;
    const auto api = benchApi(*rows);
    // The registration stays in place after the page is closed.
    Container::shared().register_<VeslApiCardsProtocol>([api] { return api; });
    // The list loads for a logged-in user only; the login screens are not part of this page.
    auto& core = AppCore::shared();
    if (!core.isLoggedIn())
        core.authenticationState = AuthState::loggedIn{true};
    // The body does not read this count; the list gets its size from the client registered above.
    return CardsBenchGalleryPage{.rows = *rows};
}

} // namespace hvk::gallery
