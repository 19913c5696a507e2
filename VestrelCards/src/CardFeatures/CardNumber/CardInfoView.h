#pragma once
// `CardInfoView`: the card's full details after the owner asked for them on the card details
// screen: cardholder, card number, expiry and, for cards other than credit cards, the IBAN of the
// account. An unmasked number comes with a countdown above the rows; at its end the screen closes
// itself. The number the back-end gave but the device could not decipher shows masked, with a
// message.
#include "CardFeatures/CardNumber/CardInfoViewModel.h"
#include "ui/StateObjectFactory.h"
#include "ui/View.h"

#include <vector>

namespace hvk {

struct CardInfoRow;

struct CardInfoView {
    StateObjectFactory<CardInfoViewModel> viewModel;

    bool operator==(const CardInfoView&) const = default;
    AnyView body(ViewContext& cx) const;

    /// The rows as the model stands, top to bottom.
    static std::vector<CardInfoRow> rows(const CardInfoViewModel& model);

    static constexpr const char* screenIdentifier = "card_info_screen";
    static constexpr const char* countdownIdentifier = "card_info_countdown";
    static constexpr const char* unavailableIdentifier = "card_info_number_unavailable";
    static constexpr const char* holderIdentifier = "card_info_holder";
    static constexpr const char* numberIdentifier = "card_info_number";
    static constexpr const char* expiryIdentifier = "card_info_expiry";
    static constexpr const char* ibanIdentifier = "card_info_iban";
};

} // namespace hvk
