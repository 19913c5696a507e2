/*
 * Converts between an account and its search phrase: accountDescriptionPhrase joins number,
 * category and owner into one text, accountNumber takes the first word back out of such a phrase,
 * and pillName builds a short label from the IBAN or, failing that, the number.
 */
#include "VestrelDocuments/Search/AccountSearchAggregation.h"

#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Models/AccountProtocol.h"


namespace hvk {

std::optional<std::string> accountNumber(const DocumentsSearchResponse::SearchAggregation& aggregation) {
    if (aggregation.aggregationName != DocumentSearchAggregationName::accountDescription)
        return std::nullopt;
    const auto& phrase = aggregation.phrase;
    // Leading blanks are skipped: "  123 Giro" gives start 2, end 5 and so "123". A phrase that is
    // empty or all blanks gives nullopt.
    const auto start = phrase.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    const auto end = phrase.find(' ', start);
    return phrase.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string AccountSearchAggregation::pillName() const {
    std::string shortName;
    if (iban) {
        // Counted in characters, not bytes: a text from the back-end is never cut inside one.
        const auto compact = removingWhitespaceAndNewlines(*iban);
        const auto all = characters(compact);
        // The size test keeps end() - 5 from stepping before the start of a shorter text.
        for (auto at = all.size() > 5 ? all.end() - 5 : all.begin(); at != all.end(); ++at)
            shortName += *at;
    } else if (characterCount(accountNumber) <= 4) {
        shortName = accountNumber;
    } else {
        shortName = suffixIgnoringDots(accountNumber, 5);
    }
    // The blank goes in before a name is known to follow, so a label with neither category nor
    // group ends in it.
    shortName += ' ';
    if (categoryName)
        shortName += *categoryName;
    else if (groupName)
        shortName += *groupName;
    return shortName;
}

std::string accountDescriptionPhrase(const AccountProtocol& account) {
    return account.accountNumber() + " " + account.displayCategory() + " (" + account.accountOwnerName() +
           ")";
}

} // namespace hvk
