/*
 * Lists the cards of the registered cards client and opens the settings screen for the one that is
 * tapped. The model asks for the cards once, in its constructor, and publishes the list and a
 * status line that the page draws. The settings screen hands an updated card back through a
 * callback, which changes only the status line.
 */
#include "CardSettingsGallery.h"
#include "DemoCaption.h"

#include "CardFeatures/Settings/CardSettingsView.h"
#include "VestrelCards/Api/VeslApiCardsProtocol.h"
#include "VestrelCore/Design/ColorAssets.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "reactive/Published.h"
#include "ui/Views.h"
#include "json/CodingKeys.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::gallery {

namespace {

/// The demo bank's cards and what the settings handed back.
class CardSettingsGalleryModel : public ObservableObject {
public:
    CardSettingsGalleryModel() {
        auto api = Container::shared().optional<VeslApiCardsProtocol>();
        // Without a registered client the page still opens, with an empty list and this status.
        if (!api) {
            status = "No cards client";
            return;
        }
        // Both callbacks arrive through the main queue and could run after the model is destroyed,
        // so each checks this token before it touches the object.
        const auto alive = lifetime();
        loading_ = api->getCards("ALL", false)
                       .receiveOn(MainQueue::scheduler())
                       .sink(
                           [this, alive](const Completion<Error>& completion) {
                               // A successful completion changes nothing here, as the answer
                               // itself has already filled the list.
                               if (alive.lock() && completion.isFailure())
                                   status = "The cards could not be loaded";
                           },
                           [this, alive](const CardsResponse& answer) {
                               if (alive.lock())
                                   cards = answer.cards;
                           });
    }

    Published<std::vector<Card>> cards{this, {}};
    Published<std::string> status{this, "No card updated yet"};

    // Writes the contactless value in its JSON spelling. The list keeps the loaded card, so
    // opening the same row again starts from the loaded state and not from this update.
    void noteUpdate(const Card& card) {
        status = "Updated " + card.number + ": contactless " +
                 std::string(json::rawValue(card.actions.contactless));
    }

private:
    // Holds the subscription for as long as the model lives. As the last member it is destroyed
    // first, before the published fields that the callbacks write.
    AnyCancellable loading_;
};

} // namespace

AnyView CardSettingsGalleryPage::body(ViewContext& cx) const {
    auto model = cx.stateObject([] { return std::make_shared<CardSettingsGalleryModel>(); });
    auto& shown = cx.observedObject(model);
    // Handed to the settings callback, which may outlive the page; an update that arrives after
    // the model is gone is ignored.
    std::weak_ptr<CardSettingsGalleryModel> weak = model;
    std::vector<std::pair<std::string, AnyView>> rows;
    for (const auto& card : shown.cards.value()) {
        const auto label = VStack({.alignment = HAlign::leading, .spacing = 2},
                                  {Text(card.number).foregroundColor(ColorAssets::typographyText()),
                                   Text(card.ownerName + " · " + card.product.productName)
                                       .font(Font::footnote)
                                       .foregroundColor(ColorAssets::typographyTextSecondary())});
        // The card id is the row's identity, and the link keeps its own copy of the card, so it
        // does not depend on the list that is being walked.
        rows.emplace_back(card.id, NavigationLink(label, [card, weak] {
                                       return makeCardSettingsView(card, [weak](const Card& updated) {
                                           if (auto m = weak.lock())
                                               m->noteUpdate(updated);
                                       });
                                   }).accessibilityIdentifier("card_settings_gallery_" + card.id));
    }
    return NavigationStack(List({Section({caption(shown.status.value(), "card_settings_gallery_status")}),
                                 Section({detail::forEach(std::move(rows))}, Text("Cards"))})
                               .navigationTitle("Card settings"))
        .accessibilityIdentifier("card_settings_gallery");
}

} // namespace hvk::gallery
