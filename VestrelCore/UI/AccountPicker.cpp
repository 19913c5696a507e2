/*
 * Shows each account as a purely visual row laid over a full-width button that takes the tap.
 * `body` reads the binding once per build, compares that choice and the disabled account by id
 * with each account, and gives every row a closure that writes the choice back. The row itself
 * keeps no state: its view model is made anew whenever its body is built.
 */
#include "VestrelCore/UI/AccountPicker.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Extensions/ThemedListModifiers.h"
#include "VestrelCore/Extensions/ViewModifiers.h"
#include "VestrelCore/L10n/L10n.h"
#include "VestrelCore/UI/OverviewAccountItem.h"
#include "ui/Views.h"

#include <string>
#include <utility>

namespace hvk {

namespace {

// Null matches nothing, not even another null, so with no account chosen or disabled no row is
// checked or dimmed.
bool sameAccount(const AccountPicker::Account& a, const AccountPicker::Account& b) {
    return a && b && a->id() == b->id();
}

struct AccountPickerRow {
    AccountPicker::Account account;
    bool isChosen = false;
    bool isDisabled = false;
    bool isSelectingDefaultDebitAccount = false;
    std::function<void()> choose;

    /// The tap target is the row's only control and shows nothing itself: the reader calls it by
    /// the account it chooses.
    std::string voiceLabel() const {
        if (!account)
            return {};
        std::string label;
        if (const auto name = account->displayCategory(); !name.empty())
            label = L10n::generic_account_name_voice(name);
        // The comma is added only after a name, so an account without one is read as its number
        // alone, with no leading pause.
        if (const auto number = account->numberVoiceOverText(); !number.empty())
            label += (label.empty() ? "" : ", ") + number;
        return label;
    }

    AnyView body() const {
        // A new row model each time the rows are built.
        auto model = std::make_shared<OverviewAccountItemViewModel>(
            account, OverviewAccountItemViewModel::AmountAlignment::bottom, isSelectingDefaultDebitAccount, isChosen,
            !isSelectingDefaultDebitAccount);
        // The opacity only dims; the button's `.disabled` is what blocks the tap. The checkmark is
        // added outside the dimmed view, so it keeps full strength on an account that is both
        // chosen and disabled.
        std::vector<AnyView> front{AnyView(OverviewAccountItem{model}).opacity(isDisabled ? 0.25 : 1)};
        if (isChosen) {
            front.push_back(Spacer());
            front.push_back(Image::system("checkmark").foregroundColor(ColorAssets::standardAccent500()));
        }
        return ZStack({.alignment = Alignment::center},
                      {
                          // The invisible tap target under the row.
                          Button(choose, AnyView(Color::clear))
                              .frame(FrameSpec{.maxWidth = infinity})
                              .disabled(isDisabled)
                              .accessibilityLabel(voiceLabel()),
                          // Taps go through to the target (the row has no control of its own).
                          HStack({.alignment = VAlign::center}, std::move(front)).allowsHitTesting(false),
                      })
            .listRowBackground(ColorAssets::backgroundSurface());
    }
};

} // namespace

AnyView AccountPicker::body(ViewContext& cx) const {
    auto& lastChoice = cx.state<Account>(currentlySelectedAccount);
    const auto chosen = selectedAccount.get();
    std::vector<AnyView> sections;
    for (const auto& group : groupedAccounts) {
        AnyView header;
        // The first account speaks for its whole group, so the groups must already be split by
        // owner. Otherwise `header` stays an empty view.
        if (!isSelectingDefaultDebitAccount && !group.empty() && group.front() &&
            !group.front()->accountOwnerName().empty())
            header = Text(group.front()->accountOwnerName());
        std::vector<AnyView> rows;
        for (const auto& account : group) {
            if (!account)
                continue;
            AccountPickerRow row{account, sameAccount(chosen, account), sameAccount(disabledAccount, account),
                                 isSelectingDefaultDebitAccount,
                                 [selected = selectedAccount, lastChoice, account] {
                                     // Everything is captured by value because the tap comes after
                                     // this loop and `body` have ended.
                                     selected.set(account);
                                     lastChoice.set(account);
                                 }};
            rows.push_back(AnyView(std::move(row)).id(account->id()));
        }
        auto section = Section(std::move(rows), header);
        // The section's identity is its first account's id; an empty group, or one that starts
        // with null, still gets a section but no id.
        sections.push_back(group.empty() || !group.front() ? section : section.id(group.front()->id()));
    }
    return backport(themedListStyle(List(std::move(sections))))
        .listBackgroundHidden()
        .background(ColorAssets::backgroundDefault(), Edges::all);
}

} // namespace hvk
