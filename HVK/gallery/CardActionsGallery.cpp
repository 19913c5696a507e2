/*
 * Keeps one demo card in a model and sends each action through the app's navigation as a presented
 * sheet. A button packs the current card and a callback into the route data and presents a gallery
 * address; the response function below turns that address into the cards module's own route and
 * hands the data on. When the action succeeds, the callback writes the updated card and a report
 * into the model, and the list shows both.
 */
#include "CardActionsGallery.h"

#include "CardFeatures/CardActions/CardActionPair.h"
#include "CardFeatures/CardActions/CardActionRoutes.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Networking/URLQueryHelpers.h"
#include "reactive/Published.h"
#include "ui/Views.h"
#include "json/JSONDecoder.h"

#include <memory>
#include <string>
#include <utility>

namespace hvk::gallery {

namespace {

// Starts active and not blocked, with the four actions of this page changeable. The text has to
// keep the shape that Card decodes from, because the model decodes it when it is created.
const char* const demoCardJSON = R"({"id": "CARD-4021", "accountId": "VST-0835-000100471001",
  "actions": {"block": "CHANGEABLE", "unblock": "CHANGEABLE", "replace": "CHANGEABLE", "orderPin": "CHANGEABLE",
    "options": "READ_ONLY", "transactions": "CHANGEABLE", "cardLimit": "READ_ONLY", "contactless": "READ_ONLY",
    "geoBlocking": "READ_ONLY", "multiAccount": "CHANGEABLE", "unmasking": "ENABLED"},
  "blocked": false, "expiryDate": "2028-09-30", "number": "5413 **** **** 4021",
  "ownerName": "Regula Brunner-Zwahlen", "processing": false,
  "product": {"category": "DEBIT", "id": 101, "issuer": "SIX", "productName": "Debit Mastercard",
    "specialisation": "STANDARD", "scheme": "MASTERCARD"},
  "sanityValue": "DATA_COMPLETE", "state": "ACTIVE"})";

// Gives the banner a readable name for the report line.
const char* bannerName(CardActionBanner banner) {
    switch (banner) {
    case CardActionBanner::blockCard:
        return "blockCard";
    case CardActionBanner::unblockCard:
        return "unblockCard";
    case CardActionBanner::orderPin:
        return "orderPin";
    case CardActionBanner::replaceCard:
        return "replaceCard";
    }
    // Reached only by a value outside the listed cases; the switch has no default, so compilers
    // can warn when a new banner is not handled.
    return "";
}

/// The demo card as the last action left it, and what that action reported.
class CardActionsDemo : public ObservableObject {
public:
    // Decoded anew for each model, so a new model starts from the unblocked card whatever was done
    // before.
    Published<Card> card{this, JSONDecoder::shared().decode<Card>(demoCardJSON)};
    Published<std::string> lastReport{this, "No action yet"};
};

} // namespace

AnyView CardActionsGalleryPage::body(ViewContext& cx) const {
    auto& navigation = cx.environmentObjectToActOn<NavigationModel>();
    auto demo = cx.stateObject([] { return std::make_shared<CardActionsDemo>(); });
    auto& model = cx.observedObject(demo);
    // The callback travels with the presented screen and may outlive this page. A weak pointer
    // keeps it from holding the model alive, and a late report is then dropped.
    const std::weak_ptr<CardActionsDemo> weak = demo;
    // Makes the tap action for one route. The name is kept as a plain pointer, so callers must
    // pass string literals or other text that outlives the button.
    auto open = [&navigation, weak](const char* action) {
        return [navigation = &navigation, weak, action] {
            auto self = weak.lock();
            if (!self)
                return;
            // The card is read at the tap and not when the list is built, so an action starts from
            // what the one before it left: after a block, the unblock screen receives the blocked
            // card.
            CardActionPair pair{self->card.peek(), [weak](const Card& updated, CardActionBanner banner) {
                                    if (auto demo = weak.lock()) {
                                        // A successful block, for example, reports "blockCard:
                                        // CARD-4021 (blocked)".
                                        demo->card = updated;
                                        demo->lastReport =
                                            std::string(bannerName(banner)) + ": " + updated.id +
                                            (updated.blocked ? " (blocked)" : " (not blocked)");
                                    }
                                }};
            // The pair is moved into the type-erased route data, so whoever takes it out must ask
            // for exactly CardActionPair.
            navigation->present(*URL::parse(std::string("//gallery/card-actions/open?action=") + action),
                                std::any(std::move(pair)), NavigationModel::NavigationType::sheet);
        };
    };
    const auto& card = model.card.get();
    // All four buttons are shown whatever the card's state, so an action can also be opened on a
    // card that is already in the state it leads to.
    return List({
                    Section(
                        "Demo card",
                        {
                            Text(card.product.productName + " " + card.number)
                                .accessibilityIdentifier("card_actions_demo_card"),
                            Text(card.blocked ? "Blocked" : "Active")
                                .accessibilityIdentifier("card_actions_demo_state"),
                            Text(model.lastReport.get()).accessibilityIdentifier("card_actions_last_report"),
                        }),
                    Section("Actions",
                            {
                                Button(open("blocking"), Text("Block card"))
                                    .accessibilityIdentifier("card_actions_block"),
                                Button(open("unblocking"), Text("Unblock card"))
                                    .accessibilityIdentifier("card_actions_unblock"),
                                Button(open("pinOrder"), Text("Order PIN letter"))
                                    .accessibilityIdentifier("card_actions_pin"),
                                Button(open("replacement"), Text("Replace card"))
                                    .accessibilityIdentifier("card_actions_replace"),
                            }),
                })
        .navigationTitle("Card actions");
}

// Gives no answer for a foreign path, for a missing action and for an action that the cards module
// does not answer.
std::optional<ModularResponse> cardActionsGalleryResponse(const URL& url, const std::any& data) {
    const auto path = url.path();
    if (path == "/card-actions")
        return ModularResponse::makeView(CardActionsGalleryPage{});
    if (path != "/card-actions/open")
        return std::nullopt;
    // The query value becomes the path of the real route: "?action=pinOrder" leads to
    // "//cards/pinOrder", with the route data passed on as it came.
    const auto query = queryParameters(url);
    const auto action = query.find("action");
    if (action == query.end())
        return std::nullopt;
    // The cards module's own answer for the action route.
    auto answer = cardActionResponse(*URL::parse("//cards/" + action->second), data);
    if (!answer)
        return std::nullopt;
    return answer;
}

} // namespace hvk::gallery
