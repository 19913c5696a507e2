#pragma once
// `SearchRecipientView`: the first screen of a new payment. One field searches the customer's
// earlier recipients (or starts a new one from the typed account or name), a button beside it
// opens the QR-bill scanner; every row opens the recipient form.
#include "VestrelCore/Models/PaymentType.h"
#include "VestrelPayments/Models/Bodies/Recipients.h"
#include "foundation/URL.h"
#include "ui/View.h"

#include <optional>
#include <string>

namespace hvk {

struct SearchRecipientView {
    static constexpr double sideButtonSize = 30;

    /// One row: an earlier recipient, or a new recipient of one kind with the typed text.
    struct RecipientItem {
        std::optional<std::string> image;
        std::optional<std::string> name;
        std::string accountNumber;
        URL link;
        std::optional<Recipient> recipient;
        std::optional<PaymentType> paymentType;
        bool showAccountNumber = true;
        static constexpr double iconSize = 26;

        static RecipientItem fromRecipient(const Recipient& recipient);
        static RecipientItem newRecipient(std::string image, std::string name, const std::string& accountText,
                                          PaymentType paymentType);

        AnyView body(ViewContext& cx) const;
    };

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
