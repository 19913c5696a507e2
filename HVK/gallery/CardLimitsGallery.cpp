/*
 * Loads the cards through the cards data route and lists one link for each, leading to its limit
 * overview. Changes reported by an overview go into a map by card id that is laid over the loaded
 * list, so each link opens with the card's latest known state. The provider is created once the
 * login state and maximum limit are set, and it is reloaded when the list appears.
 */
#include "CardLimitsGallery.h"

#include "CardFeatures/LimitOverview/CardLimitOverviewView.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/Loading/Provider.h"
#include "ui/Views.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hvk::gallery {

namespace {

using CardsProvider = Provider<Void, CardList>;

} // namespace

AnyView CardLimitsGalleryPage::body(ViewContext& cx) const {
    auto provider = cx.stateObject([] {
        // The screens load for a logged-in user with the demo contract's maximum card limit, as
        // the login leaves them; logged in first, so the loader keeps its input.
        auto& core = AppCore::shared();
        if (!core.isLoggedIn())
            core.authenticationState = AuthState::loggedIn{true};
        // Filled in only when empty, so a limit that a login has already set is kept.
        if (core.cardMaxLimit.peek().empty())
            core.cardMaxLimit = std::string("20000");
        return std::make_shared<CardsProvider>(*URL::parse("//cards/data"));
    });
    auto& loaded = cx.observedObject(provider);
    // The cards as their last change left them.
    auto& changed = cx.state<std::map<std::string, Card>>({});

    std::vector<Card> cards;
    // Until the first load delivers, the list stays empty. Entries that are not CardInfo are left
    // out.
    if (const auto& list = loaded.output.get())
        for (const auto& entry : *list)
            if (auto info = std::dynamic_pointer_cast<const CardInfo>(entry))
                cards.push_back(info->card);

    std::vector<AnyView> links;
    for (auto card : cards) {
        // A reported change wins over the loaded card, also after a reload.
        if (auto found = changed->find(card.id); found != changed->end())
            card = found->second;
        const std::string title = card.product.productName + " " + card.number;
        links.push_back(NavigationLink(Text(title), [card, changed] {
                            return cardLimitOverviewView(card, [changed](const Card& updated) {
                                // The map is copied, changed and set as a whole, so the write goes
                                // through the state. A second change to the same card replaces the
                                // first.
                                auto cards = changed.get();
                                cards.insert_or_assign(updated.id, updated);
                                changed.set(std::move(cards));
                            });
                        }).accessibilityIdentifier("card_limits_" + card.id));
    }
    // The appearance action must not keep the provider alive, so it holds it weakly.
    std::weak_ptr<CardsProvider> weak = provider;
    return NavigationStack(List({Section("Demo cards", std::move(links))})
                               .navigationTitle("Card limits")
                               .accessibilityIdentifier("card_limits_gallery")
                               .onAppear([weak] {
                                   if (auto cards = weak.lock())
                                       cards->reload();
                               }));
}

} // namespace hvk::gallery
