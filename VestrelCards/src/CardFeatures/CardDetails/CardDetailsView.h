#pragma once
// `CardDetailsView`: the main screen of one payment card, as one grouped list: banners (the last
// load's error, the card being processed, the success of a card action), the card's picture, its
// key data, and then either the link into the external card management or the action tiles and
// the rows to the card number, the limits, the card's transactions and its settings. It loads the
// card by id when none came with the route, follows the changes its sub-screens report, and tells
// the list it came from that the card changed (`CardUpdatePreferenceKey`). It needs a
// `NavigationModel` in the environment.
#include "CardFeatures/CardActions/CardActionPair.h"
#include "CardFeatures/CardDetails/CardDetailsProvider.h"
#include "CardFeatures/CardDetails/CardDetailsViewModel.h"
#include "CardFeatures/CardNumber/CardInfoViewModel.h"
#include "VestrelCards/Models/CardInfo.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Models/ContovistaAccountsResponse.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CardDetailsView {
    using ContovistaAccountsProvider = Provider<Void, std::vector<ContovistaAccount>>;

    /// The route's loaders and model; the defaults are the app's.
    StateObjectFactory<CardDetailsProvider> provider;
    StateObjectFactory<ContovistaAccountsProvider> contovistaAccountsProvider;
    StateObjectFactory<CardDetailsViewModel> viewModel;
    bool isPendingOrdersBannerPresented = true;
    std::optional<std::string> actionLink;
    std::optional<CardActionBanner> cardActionBanner;
    std::string id;
    std::optional<CardInfo> cardInfo;
    /// What the card information screen is made with; empty: the app's services.
    CardInfoViewModel::Services cardInfoServices;

    /// The screen as the cards module builds it for a route: `cardInfo` when one came as data.
    static CardDetailsView forRoute(std::string id, std::optional<CardInfo> cardInfo);

    AnyView body(ViewContext& cx) const;

    /// The finance manager's route of the card's transactions: the action of the first account
    /// whose card id is the last four characters of `number` (all of a shorter one), when it is an
    /// internal route.
    static std::optional<std::string> transactionsLink(const std::vector<ContovistaAccount>& accounts,
                                                       const std::string& number);

    static constexpr const char* screenIdentifier = "card_details_screen";
    static constexpr const char* errorBannerIdentifier = "card_details_error_banner";
    static constexpr const char* processingBannerIdentifier = "card_details_processing_banner";
    static constexpr const char* actionBannerIdentifier = "card_details_action_banner";
    static constexpr const char* keyDataIdentifier = "card_details_key_data";
    static constexpr const char* holderIdentifier = "card_details_holder";
    static constexpr const char* ibanIdentifier = "card_details_iban";
    static constexpr const char* expiryIdentifier = "card_details_expiry";
    static constexpr const char* numberIdentifier = "card_details_number";
    static constexpr const char* externalManagementIdentifier = "card_details_external_management";
    static constexpr const char* cardNumberRowIdentifier = "card_details_card_number_row";
    static constexpr const char* limitsRowIdentifier = "card_details_limits_row";
    static constexpr const char* transactionsRowIdentifier = "card_details_transactions_row";
    static constexpr const char* settingsRowIdentifier = "card_details_settings_row";
    static constexpr const char* settingsFooterIdentifier = "card_details_settings_footer";
};

} // namespace hvk
