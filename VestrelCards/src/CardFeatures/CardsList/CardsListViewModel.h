#pragma once
// `CardsListViewModel`: the customer's cards, their faces and accounts, loaded in parallel and
// joined into the active and the inactive cards. The main list shows the active cards, the
// deactivated-cards list (`inactiveCardsDisplayMode`) the inactive ones. Once a row reported a
// changed card, every later appearance loads again past the local cache.
#include "VestrelCards/Models/Card.h"
#include "VestrelCards/Models/CardFaces.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/Loading/Provider.h"
#include "foundation/Error.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hvk {

class CardsListViewModel final : public ObservableObject {
public:
    using CardInfoList = std::vector<std::shared_ptr<const CardInfo>>;

    /// What the list shows.
    struct CardDisplayMode {
        /// The main list with at least one active card.
        struct activeCards {
            CardInfoList cards;
        };
        /// The deactivated-cards list with at least one inactive card.
        struct inactiveCards {
            CardInfoList cards;
        };
        /// Loaded, but nothing to show in this mode.
        struct noCards {};
        /// Nothing loaded yet.
        struct blank {};
        std::variant<activeCards, inactiveCards, noCards, blank> value = blank{};

        template <class Case> bool is() const { return std::holds_alternative<Case>(value); }
        /// The cards of `activeCards` or `inactiveCards`; none otherwise.
        const CardInfoList* cards() const;
    };

    struct DisplayableCards {
        CardInfoList active;
        CardInfoList inactive;
    };

    /// (card state, reload past the local cache)
    using CardsProvider = Provider<std::pair<std::string, bool>, CardsResponse>;
    using CardFacesProvider = Provider<bool, CardFaces>;
    using AccountsProvider = Provider<Void, CardsAccountList>;

    /// Starts no load. Loads deliver on `scheduler` (the main queue when none is given).
    explicit CardsListViewModel(bool inactiveCardsDisplayMode, SchedulerPtr scheduler = nullptr);
    ~CardsListViewModel() override;

    Published<bool> isLoading{this, false};
    /// The first error of the cards, faces and accounts loads, in this order.
    Published<std::optional<Error>> error{this, std::nullopt};
    Published<CardDisplayMode> currentDisplayMode{this, CardDisplayMode{}};
    /// Set by a row whose card changed below the list; never set back.
    bool cardActionPerformed = false;
    /// The main list with any card at all; never the deactivated-cards list.
    bool showsInactiveCardsLink() const;
    const bool inactiveCardsDisplayMode;
    std::optional<CardsResponse> cards;
    std::optional<CardFaces> cardFaces;
    std::optional<CardsAccountList> accounts;
    /// None until all three loads have answered once.
    std::optional<DisplayableCards> displayableCards;
    Published<std::shared_ptr<CardsProvider>> cardsProvider;
    Published<std::shared_ptr<CardFacesProvider>> cardFacesProvider;
    Published<std::shared_ptr<AccountsProvider>> accountsProvider;
    CancellableSet cancellables;

    /// All cards and faces (`force`: past the local cache), and the accounts unless they load.
    void loadCards(bool force);
    /// What the screen does each time it is about to appear.
    void screenWillAppear();
    /// A row's card changed below the list.
    void cardUpdated() { cardActionPerformed = true; }

private:
    SchedulerPtr scheduler_;
    void bindErrors();
    void bindLoading();
    void bindData();
    void updateDisplayableCards();
};

} // namespace hvk
