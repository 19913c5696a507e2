/*
 * Works out, from one owner's accounts, which portfolios to show, in what order, and which
 * accounts belong to each. The distinct portfolios are collected once at construction; the main
 * one, the display order and the accounts per portfolio are derived on each call.
 */
#include "VestrelTrading/PortfolioPerformance/AccountOwnerSectionViewModel.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace {

// Keeps portfolios in the order they first appear and skips accounts without one. Accounts in
// portfolios A, B, A give A, B. The account pointers must not be null.
std::vector<Portfolio> distinctOwnerPortfolios(const AccountOwnerSectionViewModel::Accounts& accounts) {
    std::vector<Portfolio> portfolios;
    for (const auto& account : accounts) {
        auto portfolio = account->portfolio();
        if (portfolio && std::find(portfolios.begin(), portfolios.end(), *portfolio) == portfolios.end())
            portfolios.push_back(std::move(*portfolio));
    }
    return portfolios;
}

} // namespace

// The portfolios are collected through this->, because the parameter of the same name has already
// been moved from. This needs accountsFromPortfolios to be declared before accountPortfolios, as
// members are initialised in declaration order.
AccountOwnerSectionViewModel::AccountOwnerSectionViewModel(Accounts accountsFromPortfolios,
                                                           bool sectionIsExpanded)
    : accountsFromPortfolios(std::move(accountsFromPortfolios))
    , accountPortfolios(distinctOwnerPortfolios(this->accountsFromPortfolios))
    , sectionIsExpanded(this, sectionIsExpanded) {}

// Picks the lowest numberSort, and the earlier portfolio on a tie. Sort numbers 3, 1, 2 give the
// one with 1. If the first portfolio has no number, no comparison succeeds and it stays the
// choice.
std::optional<Portfolio> AccountOwnerSectionViewModel::mainPortfolio() const {
    if (accountPortfolios.empty())
        return std::nullopt;
    const Portfolio* choice = &accountPortfolios.front();
    for (const auto& candidate : accountPortfolios)
        if (choice->numberSort && candidate.numberSort && *candidate.numberSort < *choice->numberSort)
            choice = &candidate;
    return *choice;
}

// Puts the main portfolio first and the others after it. With sort numbers 1, 5, none, 2 the main
// one is 1 and the others are 5, none, 2; places 0 and 2 are refilled with 2 and 5, giving 1, 2,
// none, 5.
std::vector<Portfolio> AccountOwnerSectionViewModel::portfolios() const {
    const auto main = mainPortfolio();
    std::vector<Portfolio> others;
    for (const auto& portfolio : accountPortfolios)
        if (!main || portfolio != *main)
            others.push_back(portfolio);
    // "Lower numberSort first" orders only the portfolios that have one; it says nothing of the
    // others, and sorting by it as a whole is no strict weak ordering. So the portfolios with a
    // numberSort are sorted (stably) among the places they hold, and the others keep theirs.
    std::vector<std::size_t> places;
    std::vector<Portfolio> sortable;
    for (std::size_t i = 0; i < others.size(); ++i)
        if (others[i].numberSort) {
            places.push_back(i);
            sortable.push_back(others[i]);
        }
    std::stable_sort(sortable.begin(), sortable.end(),
                     [](const Portfolio& a, const Portfolio& b) { return *a.numberSort < *b.numberSort; });
    for (std::size_t i = 0; i < places.size(); ++i)
        others[places[i]] = std::move(sortable[i]);

    std::vector<Portfolio> result;
    if (main)
        result.push_back(*main);
    result.insert(result.end(), std::make_move_iterator(others.begin()),
                  std::make_move_iterator(others.end()));
    return result;
}

// The first account speaks for the whole group, so the accounts passed in are expected to share
// one owner. No accounts give an empty name.
std::string AccountOwnerSectionViewModel::ownerName() const {
    return accountsFromPortfolios.empty() ? std::string()
                                          : accountsFromPortfolios.front()->accountOwnerName();
}

// Matches by portfolio id and keeps the accounts' order; an account without a portfolio is in no
// result.
AccountOwnerSectionViewModel::Accounts
AccountOwnerSectionViewModel::accounts(const Portfolio& portfolio) const {
    Accounts result;
    for (const auto& account : accountsFromPortfolios)
        if (const auto own = account->portfolio(); own && own->id == portfolio.id)
            result.push_back(account);
    return result;
}

} // namespace hvk
