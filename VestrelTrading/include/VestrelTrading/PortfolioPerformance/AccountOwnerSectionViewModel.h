#pragma once
// `AccountOwnerSectionViewModel`: one owner's accounts with a portfolio, the distinct portfolios
// they hold and the order in which the owner's group shows them. Nothing is loaded: the caller
// hands in what it already holds.
#include "VestrelCore/Models/AccountProtocol.h"
#include "VestrelCore/Models/Portfolio.h"
#include "reactive/Published.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

class AccountOwnerSectionViewModel final : public ObservableObject {
public:
    using Accounts = std::vector<std::shared_ptr<const AccountProtocol>>;

    AccountOwnerSectionViewModel(Accounts accountsFromPortfolios, bool sectionIsExpanded);

    /// The owner's accounts, in the caller's order.
    const Accounts accountsFromPortfolios;
    /// The accounts' portfolios, each value once, in the order of their first account.
    const std::vector<Portfolio> accountPortfolios;
    Published<bool> sectionIsExpanded;

    /// The portfolio shown first: the one with the lowest `numberSort`, walking from the first
    /// portfolio (a first one without `numberSort` stays first); none without portfolios.
    std::optional<Portfolio> mainPortfolio() const;
    /// `mainPortfolio` and then the others ordered by `numberSort`; those without one keep their
    /// places among the others.
    std::vector<Portfolio> portfolios() const;
    /// The first account's owner name; empty without accounts.
    std::string ownerName() const;
    /// The accounts whose portfolio has `portfolio`'s id, in order.
    Accounts accounts(const Portfolio& portfolio) const;
};

} // namespace hvk
