/*
 * Builds a list of links from transactions decoded out of literal JSON, each pushing the details
 * view over its own copy of the transaction. When the list appears, it registers a route with the
 * app core and sets the logged-in state if there is none. That route picks out a request by URL
 * and payment id, and answers it with a payment decoded from literal JSON. The ids in the two sets
 * of JSON have to agree, or the instant payment's details no longer reach this route.
 */
#include "TransactionDetailsGallery.h"

#include "VestrelAccounts/Transactions/Transaction.h"
#include "VestrelAccounts/Transactions/TransactionDetailsView.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/PresentationContexts.h"
#include "VestrelCore/Models/Payment.h"
#include "reactive/Reactive.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace hvk::gallery {

namespace {

// The key that ties the page together: the route compares requests with it, and the same text
// stands as paymentId in the payment JSON below and in the "Instant payment" transaction. Change
// all three together.
constexpr const char* instantPaymentId = "PAY-GALLERY-INSTANT";

/// Answers the payment details of the page's instant payment; every other payment goes on to
/// the app's payments module.
struct InstantPaymentGalleryRoute {
    // The one test behind both canHandle and response, so the two can't disagree on a request. The
    // result points into data and is valid only as long as data is; null means the request is not
    // for this route.
    static const std::pair<std::string, std::string>* instantIds(const URL& url, const std::any& data) {
        // Host and path are compared exactly and separately: host "payments" with path
        // "/paymentDetails" passes, while a trailing slash or another path ends here before data
        // is looked at.
        if (url.host() != "payments" || url.path() != "/paymentDetails")
            return nullptr;
        // The pointer form of any_cast gives null instead of throwing when data is empty or holds
        // another type. The type must match exactly: a pair of const char* would not be found.
        const auto* ids = std::any_cast<std::pair<std::string, std::string>>(&data);
        // Only the first id decides; the second is not compared, so a request with this payment id
        // is answered whatever its second id is.
        return ids && ids->first == instantPaymentId ? ids : nullptr;
    }
    // Checks the request again rather than relying on canHandle having been called, and gives
    // nullopt for one that is not its own.
    static std::optional<ModularResponse> response(const URL& url, const std::any& data) {
        if (!instantIds(url, data))
            return std::nullopt;
        // Decoded anew for each request. The orderId equals the originId of the "Instant payment"
        // transaction, and the debit account's id is repeated in debitAccountId, so keep these
        // pairs in step when editing.
        auto payment = JSONDecoder::shared().decode<Payment>(R"({"paymentId": "PAY-GALLERY-INSTANT",
            "orderId": "ORG-GALLERY-INSTANT", "debitAccountId": "VST-0835-000100471001",
            "paymentState": {"id": 5, "name": "EXECUTED"}, "paymentType": "DOMESTIC", "isCancelAllowed": false,
            "executionDate": "2026-12-16", "isInstantPayment": true, "isInstantPaymentAvailable": true,
            "beneficiaryAccount": "CH56 0483 5012 3456 7800 9",
            "beneficiaryAddress": {"name": "Luca Meier", "street": "Hofstettenstrasse", "streetNumber": "21",
                "zipCode": "3600", "city": "Thun", "country": "CH", "needsValidation": false},
            "debitAccount": {"id": "VST-0835-000100471001", "accountNumber": "100.471.001",
                "accountOwner": "Regula Brunner-Zwahlen", "accountDescription": "Privatkonto"},
            "individualReference": "Konzert Schadaupark"})");
        // Just delivers the one payment and finishes. It cannot fail by itself, so setFailureType
        // gives the publisher the Error type without adding a failure.
        return ModularResponse::makeData(Just(payment).setFailureType<Error>());
    }
    static bool canHandle(const URL& url, const std::any& data) { return instantIds(url, data) != nullptr; }
};

// Lets each entry of the table below be written as JSON and go through the decoder, so fields left
// out of the text are left out for the details view too.
Transaction galleryTransaction(const std::string& json) {
    return JSONDecoder::shared().decode<Transaction>(json);
}

// One row of the page: title is the link's text, identifier its accessibility identifier, and
// transaction what the details view is opened with.
struct GalleryTransaction {
    std::string title;
    std::string identifier;
    Transaction transaction;
};

// The entries differ in which fields they carry as well as in their values. The card payment and
// the stock-exchange booking have no paymentId or paymentType; the payment without ids lacks both
// originId and paymentId but keeps its paymentType. In the stock-exchange entry the numbers agree:
// 20 shares at 104.26 make the amount of 2085.20, and the value date lies two days after the
// booking date.
const std::vector<GalleryTransaction>& galleryTransactions() {
    // A function-local static: the JSON is decoded on the first call, and later calls return the
    // same vector, so the reference stays valid for later passes through body.
    static const std::vector<GalleryTransaction> transactions{
        {"Card payment", "transaction_details_card", galleryTransaction(R"({"sanityValue": "DATA_COMPLETE",
            "amount": {"value": 211.45, "currency": "CHF"}, "description": "Debitkarte Einkauf Dorfladen Hilterfingen",
            "id": "TX-100471001-0031", "originId": "ORG-000031",
            "senderAddress": ["Dorfladen Hilterfingen", "Staatsstrasse 20", "3652 Hilterfingen"],
            "notification": ["Karte 5413 **** **** 4021", "16.12.2026 17:42"],
            "transactionPayment": {"sanityValue": "DATA_COMPLETE", "transactionArea": "OTHER"},
            "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingDate": "2026-12-16T00:00:00Z",
                "bookingId": "BOOK-20261216-0031", "type": "DEBIT", "valueDate": "2026-12-16"}})")},
        {"Debit payment", "transaction_details_payment", galleryTransaction(R"({"sanityValue": "DATA_COMPLETE",
            "amount": {"value": 187.35, "currency": "CHF"}, "description": "Energie Thun AG, Strom",
            "id": "TX-100471001-0044", "originId": "ORG-000044",
            "transactionPayment": {"sanityValue": "DATA_COMPLETE", "paymentId": "PAY-000044",
                "paymentType": "ORANGE_PAYMENT_SLIP", "transactionArea": "PAYMENT"},
            "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingDate": "2026-12-14T00:00:00Z",
                "bookingId": "BOOK-20261214-0044", "type": "DEBIT", "valueDate": "2026-12-14"}})")},
        {"Debit payment without payment ids", "transaction_details_payment_without_ids",
         galleryTransaction(R"({"sanityValue": "DATA_COMPLETE",
            "amount": {"value": 50.00, "currency": "CHF"}, "description": "Geschenk Samichlaus Patenkind",
            "id": "TX-100471001-0041",
            "senderAddress": ["Regula Brunner-Zwahlen", "", "Seestrasse 118", "3652 Hilterfingen"],
            "ultimateDebtor": ["Beat Brunner"],
            "notification": ["Für Mia, vom Samichlaus"],
            "transactionPayment": {"sanityValue": "DATA_COMPLETE", "paymentType": "DOMESTIC",
                "transactionArea": "PAYMENT"},
            "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingDate": "2026-12-06T00:00:00Z",
                "bookingId": "BOOK-20261206-0041", "type": "DEBIT", "valueDate": "2026-12-06"}})")},
        {"Transfer", "transaction_details_transfer", galleryTransaction(R"({"sanityValue": "DATA_COMPLETE",
            "amount": {"value": 500.00, "currency": "CHF"}, "description": "Übertrag auf Sparkonto",
            "id": "TX-100471001-0034", "originId": "ORG-000034",
            "senderAddress": ["Regula Brunner-Zwahlen", "Seestrasse 118", "3652 Hilterfingen"],
            "notification": ["Dauerauftrag Sparen"],
            "transactionPayment": {"sanityValue": "DATA_COMPLETE", "paymentId": "PAY-000034",
                "paymentType": "ACCOUNT_TRANSFER", "transactionArea": "STANDINGORDER"},
            "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingDate": "2026-12-15T06:00:00Z",
                "bookingId": "BOOK-20261215-0034", "type": "DEBIT", "valueDate": "2026-12-15"}})")},
        {"Stock-exchange booking", "transaction_details_stock_exchange",
         galleryTransaction(R"({"sanityValue": "DATA_COMPLETE",
            "amount": {"value": 2085.20, "currency": "CHF"}, "description": "Kauf 20 Alpenglanz Holding N",
            "id": "TX-100471001-0038", "originId": "ORG-000038", "price": 104.26,
            "senderAddress": ["Vestrel Bank AG", "Wertschriften", "3600 Thun"],
            "notification": ["20 Alpenglanz Holding N zu CHF 104.26", "Courtage und Abgaben inbegriffen"],
            "transactionPayment": {"sanityValue": "DATA_COMPLETE", "transactionArea": "STOCKEXCHANGE"},
            "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingDate": "2026-11-04T00:00:00Z",
                "bookingId": "BOOK-20261104-0038", "type": "DEBIT", "valueDate": "2026-11-06"}})")},
        {"Instant payment", "transaction_details_instant", galleryTransaction(R"({"sanityValue": "DATA_COMPLETE",
            "amount": {"value": 40.00, "currency": "CHF"}, "description": "Mobile Zahlung an Luca Meier",
            "id": "TX-100471001-0045", "originId": "ORG-GALLERY-INSTANT",
            "transactionPayment": {"sanityValue": "DATA_COMPLETE", "paymentId": "PAY-GALLERY-INSTANT",
                "paymentType": "DOMESTIC", "transactionArea": "PAYMENT"},
            "transactionBooking": {"sanityValue": "DATA_COMPLETE", "bookingDate": "2026-12-16T00:00:00Z",
                "bookingId": "BOOK-20261216-0045", "type": "DEBIT", "valueDate": "2026-12-16"}})")},
    };
    return transactions;
}

// May be called any number of times; the route is registered on the first call only, for the life
// of the process.
void registerInstantPaymentRouteOnce() {
    // The lambda runs as the static's initialiser, which the language runs once even with several
    // threads calling. The value itself is not used, hence the cast to void below.
    static const bool registered = [] {
        AppCore::shared().register_<InstantPaymentGalleryRoute>();
        return true;
    }();
    (void)registered;
}

} // namespace

// Makes the links anew on each call, from the shared table of transactions. Each link's closure
// captures a copy of its transaction, so it doesn't depend on the loop variable.
AnyView TransactionDetailsGalleryPage::body(ViewContext&) const {
    std::vector<AnyView> links;
    for (const auto& entry : galleryTransactions())
        links.push_back(NavigationLink(Text(entry.title),
                                       [transaction = entry.transaction] {
                                           // Pushed as the transactions list pushes it.
                                           return drillDownContext(AnyView(TransactionDetailsView(transaction)),
                                                                   DrillDownContext::details);
                                       })
                            .accessibilityIdentifier(entry.identifier));
    return NavigationStack(
        List({Section("Demo transactions", std::move(links))})
            .navigationTitle("Transaction details")
            .accessibilityIdentifier("transaction_details_gallery")
            // The page's screens load for a logged-in user; its login screens are not part of it.
            .onAppear([] {
                // Done when the list appears, so the route is there before a link on it is
                // followed to the instant payment's details.
                registerInstantPaymentRouteOnce();
                auto& core = AppCore::shared();
                // An existing login is left as it is; the state is written only when nobody is
                // logged in.
                if (!core.isLoggedIn())
                    core.authenticationState = AuthState::loggedIn{true};
            }));
}

} // namespace hvk::gallery
