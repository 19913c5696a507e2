#pragma once
// `AccountListItem`: the account row of the core module: illustration, name, optionally the
// owner, the IBAN or account number and the balance, read by VoiceOver as one element. Callers
// choose the pieces and wrap the row in their own buttons or links.
//
//     AccountListItem(account, true, false, true, true, std::nullopt, std::nullopt,
//                     AccountListItem::AccountOwnerAlignment::vertical)
#include "VestrelCore/Models/AccountProtocol.h"
#include "ui/Style.h"
#include "ui/View.h"

#include <memory>
#include <optional>

namespace hvk {

struct AccountListItem {
    /// Where the owner name goes: a line of its own above the name, or after the name.
    enum class AccountOwnerAlignment { vertical, horizontal };

    std::shared_ptr<const AccountProtocol> account;
    /// Absent: the enclosing font.
    std::optional<Font> amountFont;
    /// Absent: font style `bodyMediumM`.
    std::optional<Font> categoryFont;
    AccountOwnerAlignment accountOwnerAlignment = AccountOwnerAlignment::vertical;
    bool isShowingOwner = false;
    /// True: the balance right under the name; false: at the bottom.
    bool isAmountProminent = false;
    bool isIbanPreferred = true;
    bool showAmount = true;

    AccountListItem(std::shared_ptr<const AccountProtocol> account, bool isShowingOwner, bool isAmountProminent,
                    bool isIbanPreferred, bool showAmount, std::optional<Font> amountFont,
                    std::optional<Font> categoryFont, AccountOwnerAlignment accountOwnerAlignment);

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
