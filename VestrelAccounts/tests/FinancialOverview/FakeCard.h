/*
 * Builds payment cards from a few plain fields, which the CardProtocol getters then report, partly
 * combined: the block flag, for one, feeds blocked(), canUnblock() and state() alike. The card()
 * helper fills in id, account and block and returns a shared pointer to const, so a test that
 * needs another flag has to fill a FakeCard itself before sharing it.
 */
#pragma once
// A payment card of a given account for the overview's tests.
#include "VestrelCore/Models/CardProtocol.h"

#include <memory>
#include <optional>
#include <string>

namespace hvk::accountstest {

struct FakeCard final : CardProtocol {
    std::string cardId;
    std::string account;
    bool credit = false;
    bool isBlocked = false;
    /// A blocked card offers its unblocking unless this is off.
    bool actionable = true;
    // Makes state() inactive without a block, so blocked() and canUnblock() stay false.
    bool inactive = false;

    std::string id() const override { return cardId; }
    std::string productName() const override { return credit ? "Credit card" : "Debit card"; }
    std::string accountId() const override { return account; }
    std::string number() const override { return "**** " + cardId; }
    std::string ownerName() const override { return "Anna Muster"; }
    bool isCreditCard() const override { return credit; }
    bool blocked() const override { return isBlocked; }
    std::string cardVisualImageName() const override { return "fallback"; }
    std::optional<std::string> schemeLogoImageName() const override { return std::nullopt; }
    // Needs both flags: a blocked card with actionable off gives false, and so does an unblocked
    // card whatever actionable says.
    bool canUnblock() const override { return isBlocked && actionable; }
    bool canReplace() const override { return false; }
    bool canOrderPin() const override { return false; }
    std::optional<CardsState> state() const override {
        return isBlocked || inactive ? CardsState::inactive : CardsState::active;
    }
};

inline std::shared_ptr<const CardProtocol> card(std::string id, std::string account, bool blocked = false) {
    auto made = std::make_shared<FakeCard>();
    made->cardId = std::move(id);
    made->account = std::move(account);
    made->isBlocked = blocked;
    return made;
}

} // namespace hvk::accountstest
