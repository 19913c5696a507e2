/*
 * Serves the accounts API from answer files in a resource bundle instead of a back-end. A method
 * names its file through answerFile, answer() loads it from bundle(), and where one file holds the
 * data of several accounts or positions, a map or flatMap step narrows it to what was asked for.
 * Transactions go through offlineTransactionGroups and offlineSearchAnswer, which both rely on
 * isOfflineTransactionOf to read the owner out of a transaction id. The search index keeps state
 * between calls: after a rebuild, the next state query for that account reports "not ready" once.
 */
#include "VestrelAccounts/Api/VeslOfflineMocksAccounts.h"

#include "OfflineAssetTrends.h"

#include "VestrelAccounts/Api/AccountsAnswers.h"
#include "VestrelCore/Configuration/FatalError.h"
#include "VestrelCore/Extensions/SearchFilter.h"
#include "VestrelCore/Extensions/StringUtilities.h"
#include "VestrelCore/Extensions/Utf8Scalars.h"
#include "VestrelCore/Networking/APIError.h"
#include "di/Container.h"
#include "reactive/Sources.h"

#include <algorithm>
#include <limits>

namespace hvk {

namespace {

// The accounts answers fail a missing file with 404 also under a test run.
const Environment noEnvironment = [](const std::string&) -> std::optional<std::string> {
    return std::nullopt;
};

/// The letter without its accent, for the Latin letters of the bank's languages; 0 for others.
const char* offlineBaseLetters(char32_t c) {
    // Only lower-case letters are listed, so the caller has to lower-case first: U+00C9 would fall
    // through to the default. The result is a string and not a character because some letters
    // become two, as U+00DF becomes "ss".
    switch (c) {
    case U'\u00e0': case U'\u00e1': case U'\u00e2': case U'\u00e3': case U'\u00e4': case U'\u00e5':
    case U'\u0101': case U'\u0103': case U'\u0105':
        return "a";
    case U'\u00e6':
        return "ae";
    case U'\u00e7': case U'\u0107': case U'\u010d':
        return "c";
    case U'\u00e8': case U'\u00e9': case U'\u00ea': case U'\u00eb': case U'\u0113': case U'\u0117':
    case U'\u0119': case U'\u011b':
        return "e";
    case U'\u00ec': case U'\u00ed': case U'\u00ee': case U'\u00ef': case U'\u012b': case U'\u012f':
    case U'\u0131':
        return "i";
    case U'\u00f1': case U'\u0144': case U'\u0148':
        return "n";
    case U'\u00f2': case U'\u00f3': case U'\u00f4': case U'\u00f5': case U'\u00f6': case U'\u00f8':
    case U'\u014d': case U'\u0151':
        return "o";
    case U'\u0153':
        return "oe";
    case U'\u00f9': case U'\u00fa': case U'\u00fb': case U'\u00fc': case U'\u016b': case U'\u016f':
    case U'\u0171':
        return "u";
    case U'\u00fd': case U'\u00ff':
        return "y";
    case U'\u00df':
        return "ss";
    case U'\u0161': case U'\u015b':
        return "s";
    case U'\u017e': case U'\u017a': case U'\u017c':
        return "z";
    case U'\u0142':
        return "l";
    default:
        // A null result tells offlineFolded to keep the scalar as it is, so plain letters, digits
        // and other scripts pass through unchanged.
        return nullptr;
    }
}

/// Lower case without accents (combining marks dropped), so that "MULLER" finds "Müller". Text
/// that is not UTF-8 is only lower-cased byte by byte.
std::string offlineFolded(std::string_view text) {
    const std::string lower = lowercasedText(text);
    // Reading scalars needs well-formed UTF-8, so this check has to come before the loop.
    if (!isValidUtf8(lower))
        return lower;
    std::string out;
    out.reserve(lower.size());
    for (std::size_t i = 0; i < lower.size();) {
        const auto scalar = utf8::scalarAt(lower, i);
        // The index moves on before the check for combining marks, because the continue below
        // would otherwise read the same mark forever.
        i += scalar.length;
        // A letter followed by a mark folds like its composed form: "u" plus U+0308 gives "u",
        // just as U+00FC does through the table. Both spellings of a name therefore match each
        // other.
        if (scalar.value >= 0x0300 && scalar.value <= 0x036F)
            continue;
        if (const char* base = offlineBaseLetters(scalar.value))
            out += base;
        else
            utf8::append(out, scalar.value);
    }
    return out;
}

/// The words of a search term, folded; white space (also Unicode's) separates them.
std::vector<std::string> offlineSearchWords(std::string_view term) {
    std::vector<std::string> words;
    std::string word;
    // The term gets the same folding as the descriptions it is compared with; otherwise "Zürich"
    // in a term would not be found in the folded "zurich".
    const std::string folded = offlineFolded(term);
    const bool utf8Text = isValidUtf8(folded);
    for (std::size_t i = 0; i < folded.size();) {
        std::size_t length = 1;
        bool space = false;
        if (utf8Text) {
            const auto scalar = utf8::scalarAt(folded, i);
            length = scalar.length;
            // One scalar is cut out and trimmed; if nothing remains, it was white space. The cut
            // follows scalar boundaries because a space that takes several bytes cannot be
            // recognised from one of them.
            space = trimmingWhitespaceAndNewlines(folded.substr(i, length)).empty();
        } else {
            space = folded[i] == ' ' || folded[i] == '\t' || folded[i] == '\n' || folded[i] == '\r';
        }
        if (space) {
            // Leading spaces and runs of spaces yield no empty words. An empty word would be found
            // in any text and so filter nothing.
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from string has unspecified content, so it is cleared before the next word
            // is built in it.
            word.clear();
        } else {
            word.append(folded, i, length);
        }
        i += length;
    }
    // The last word has no separator after it. A term that is empty or only white space ends here
    // with no words, which offlineSearchAnswer takes as no text filter.
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// Tests the size of the amount, whatever its sign, and all bounds that are set must hold. The
// bounds themselves are inside: with greaterThan 50 and lessThan 100, amounts of -50 and 100 both
// pass. A window without a bound accepts even a hit without an amount; once a bound is set, a
// missing amount fails.
bool offlineAmountInWindow(const std::optional<Amount>& amount,
                           const std::optional<AccountTransactionsSearchRequest::AmountRange>& window) {
    if (!window || (!window->greaterThan && !window->lessThan && !window->equal))
        return true;
    if (!amount)
        return false;
    const Decimal size = amount->value.abs();
    if (window->greaterThan && size < Decimal(*window->greaterThan))
        return false;
    if (window->lessThan && size > Decimal(*window->lessThan))
        return false;
    // The decimals are cut off before the comparison, so an equal of 12 finds 12.00 and -12.95 but
    // not 13.00.
    return !window->equal || size.rounded(0, RoundingMode::down) == Decimal(*window->equal);
}

// The date that a filter or sort goes by: the value date if asked for, the booking date in all
// other cases, including no field. The result refers into the hit, so the hit has to outlive it.
const std::optional<Date>& offlineDateOf(const AccountTransactionsSearchResult& hit,
                                         std::optional<AccountTransactionsSearchDateField> field) {
    return field == AccountTransactionsSearchDateField::valueDate ? hit.valueDate : hit.bookingDate;
}

// Both ends belong to the window: from day 5 to day 9 includes the 5th and the 9th. As with
// amounts, a hit without a date passes only while neither end is set.
bool offlineDateInWindow(const std::optional<Date>& date,
                         const std::optional<AccountTransactionsSearchRequest::SearchTimeRange>& window) {
    if (!window || (!window->from && !window->to))
        return true;
    if (!date)
        return false;
    return (!window->from || *date >= *window->from) && (!window->to || *date <= *window->to);
}

// A hit without a booking type is unequal to both credit and debit, so it passes only if there is
// no filter or the filter is all.
bool offlineBookingTypeMatches(const std::optional<BookingType>& type, std::optional<BookingTypeFilter> filter) {
    if (!filter || *filter == BookingTypeFilter::all)
        return true;
    return type == (*filter == BookingTypeFilter::credit ? BookingType::credit : BookingType::debit);
}

} // namespace

// Reads kind and owner from an id of the form kind-number-rest. In "TX-1234-7" the dashes are at 2
// and 7, which gives the kind "TX" and the number "1234": a transaction that is not pending, of an
// account whose id ends in 1234. The cuts are at the first and the last dash, so the number may
// contain dashes itself. A missing id, or one of another form, belongs to no account.
bool isOfflineTransactionOf(const std::optional<std::string>& transactionId, std::string_view accountId,
                            TransactionsStatus status) {
    if (!transactionId)
        return false;
    const std::string_view id = *transactionId;
    const auto first = id.find('-');
    const auto last = id.rfind('-');
    // An empty number must be turned down, since any account id ends with the empty string:
    // "TX--7" has its dashes at 2 and 3 and stops here. The npos test is needed as well, because
    // first + 1 would then wrap to 0.
    if (first == std::string_view::npos || last <= first + 1)
        return false;
    const auto kind = id.substr(0, first);
    const auto number = id.substr(first + 1, last - first - 1);
    return kind == (status == TransactionsStatus::PENDING ? "PT" : "TX") && accountId.ends_with(number);
}

// Lists the account's months, highest timeGroupId first, under two budgets: groupsWithDetails
// counts months and limit counts transactions across all months. With 2 and 5, and months of 4, 3
// and 2 matching transactions, the first shows all 4, the second shows 1 and sets hasMore, and the
// third is listed without transactions, also with hasMore set.
TransactionGroupsResponse offlineTransactionGroups(const TransactionGroupsResponse& file,
                                                   const TransactionsParameters& parameters) {
    std::vector<const TimeGroupTransaction*> months;
    for (const auto& group : file.transactionGroups)
        months.push_back(&group);
    // The sort moves pointers into the file's groups and leaves the file untouched. Being stable,
    // it keeps months with equal timeGroupId in file order.
    std::ranges::stable_sort(months, [](const auto* a, const auto* b) { return a->timeGroupId > b->timeGroupId; });

    TransactionGroupsResponse answer;
    // Negative parameters count as 0, which still lists the months but without transactions.
    std::int64_t withDetails = std::max<std::int64_t>(parameters.groupsWithDetails, 0);
    std::int64_t left = std::max<std::int64_t>(parameters.limit, 0);
    for (const auto* month : months) {
        std::vector<Transaction> mine;
        if (month->transactions)
            for (const auto& transaction : *month->transactions)
                if (isOfflineTransactionOf(transaction.id, parameters.accountId, parameters.status))
                    mine.push_back(transaction);
        // A month in which the account has nothing is skipped here, before it can use up one of
        // the months with details.
        if (mine.empty())
            continue;
        TimeGroupTransaction group = *month;
        // The copied list can hold transactions of other accounts, so it is dropped and replaced
        // only by the filtered one. The month's remaining fields stay as the file has them.
        group.transactions.reset();
        group.hasMore = true;
        if (withDetails > 0 && left > 0) {
            const auto shown = static_cast<std::size_t>(std::min<std::int64_t>(left, std::ssize(mine)));
            left -= static_cast<std::int64_t>(shown);
            // Has to be worked out before mine is cut down to the shown entries and moved away.
            group.hasMore = shown < mine.size();
            mine.resize(shown);
            group.transactions = std::move(mine);
        }
        if (withDetails > 0)
            --withDetails;
        answer.transactionGroups.push_back(std::move(group));
    }
    return answer;
}

// Filters, then sorts, then pages: totalMatches counts all hits, while transactions holds only the
// requested slice. Every word of the term must occur in the description, in any order and also
// inside longer words, so "mull zur" finds "Zürich, Müller".
AccountTransactionsSearchResponse offlineSearchAnswer(const AccountTransactionsSearchResponse& file,
                                                      std::string_view accountId,
                                                      const AccountTransactionsSearchRequest& request) {
    const auto words = offlineSearchWords(request.searchTerm.value_or(""));
    std::vector<const AccountTransactionsSearchResult*> matches;
    for (const auto& hit : file.transactions) {
        if (!isOfflineTransactionOf(hit.id, accountId, TransactionsStatus::PROCESSED) ||
            !offlineAmountInWindow(hit.amount, request.amountRange) ||
            !offlineDateInWindow(offlineDateOf(hit, request.dateField), request.timeRange) ||
            !offlineBookingTypeMatches(hit.bookingType, request.bookingType))
            continue;
        if (!words.empty()) {
            // Without a description there is nothing to search, so such a hit can only match a
            // request without words.
            if (!hit.description)
                continue;
            const std::string text = offlineFolded(*hit.description);
            if (!std::ranges::all_of(words, [&](const auto& word) { return text.find(word) != std::string::npos; }))
                continue;
        }
        matches.push_back(&hit);
    }
    const bool ascending = request.sortOrder == SortOrder::ascending;
    std::ranges::stable_sort(matches, [&](const auto* a, const auto* b) {
        const auto& left = offlineDateOf(*a, request.sortField);
        const auto& right = offlineDateOf(*b, request.sortField);
        // Hits without a date go last in both directions. Two of them count as equal, which keeps
        // the comparison consistent, as the sort requires, and leaves them in file order.
        if (!left || !right)
            return left.has_value() && !right.has_value();
        return ascending ? *left < *right : *left > *right;
    });

    AccountTransactionsSearchResponse answer;
    answer.totalMatches = std::ssize(matches);
    // Offset and limit are cut to what exists, so the loop cannot run past the end: of 10 matches,
    // offset 8 with limit 5 gives 2 hits, and offset 20 gives none. The offset is clamped first
    // because the upper bound of the count would otherwise go below 0.
    const auto offset = std::clamp<std::int64_t>(request.offset, 0, answer.totalMatches);
    const auto count = std::clamp<std::int64_t>(request.limit, 0, answer.totalMatches - offset);
    for (std::int64_t i = offset; i < offset + count; ++i)
        answer.transactions.push_back(*matches[static_cast<std::size_t>(i)]);
    return answer;
}

// Marks the account so that the next isReady call for it returns false. A second rebuild before
// that call adds nothing: there is still one such answer.
void OfflineSearchIndex::rebuild(const std::string& accountId) {
    const std::lock_guard lock(mutex_);
    notReadyAnswers_[accountId] = 1;
}

// Asking has an effect: the first query after a rebuild removes the mark and returns false, and
// the next returns true, so a polling caller sees the index become ready. An account without a
// mark is ready at once. The lock spans lookup and removal, so two threads cannot both take the
// same mark.
bool OfflineSearchIndex::isReady(const std::string& accountId) {
    const std::lock_guard lock(mutex_);
    const auto found = notReadyAnswers_.find(accountId);
    if (found == notReadyAnswers_.end())
        return true;
    notReadyAnswers_.erase(found);
    return false;
}

// The order matters, as findAccountsBundle takes the first match: the main bundle's resource
// folder, then the folder that HVK_ACCOUNTS_RESOURCE_DIR names at build time, then the parent of
// the resource folder.
std::vector<std::filesystem::path> accountsBundleCandidates() {
    const auto& resources = Bundle::main().resourcePath();
    return {resources, std::filesystem::path(HVK_ACCOUNTS_RESOURCE_DIR), resources.parent_path()};
}

// The error_code overload of is_directory makes a missing or unreadable folder a skipped candidate
// instead of an exception. If no candidate holds the bundle, the search ends in fatalError, so
// callers get no empty result to handle.
Bundle findAccountsBundle(const std::vector<std::filesystem::path>& candidates) {
    for (const auto& folder : candidates) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            continue;
        if (auto bundle = Bundle::at(folder / VeslOfflineMocksAccounts::bundleName))
            return *bundle;
    }
    fatalError("unable to find bundle named VestrelSDK_VestrelAccounts");
}

// The local static runs the search once, on the first call; C++ makes other threads wait for it,
// and later calls reuse the result.
const Bundle& accountsResourcesBundle() {
    static const Bundle bundle = findAccountsBundle(accountsBundleCandidates());
    return bundle;
}

VeslOfflineMocksAccounts::VeslOfflineMocksAccounts()
    : VeslOfflineMocksAccounts(Container::shared().resolve<ServerConfig>()) {}

VeslOfflineMocksAccounts::VeslOfflineMocksAccounts(std::shared_ptr<ServerConfig> serverConfig,
                                                   std::optional<Bundle> bundle)
    : VeslOfflineMocks(std::move(serverConfig))
    , bundle_(std::move(bundle)) {}

// A bundle given to the constructor wins. Without one the shared bundle is searched for only when
// it is first needed, so constructing the object does not touch the file system for it.
const Bundle& VeslOfflineMocksAccounts::bundle() const {
    return bundle_ ? *bundle_ : accountsResourcesBundle();
}

// Joins bundle, file name and answer type T for the file-backed methods. Passing noEnvironment
// makes any variable look unset to mockPublisher.
template <class T> AnyPublisher<T, Error> VeslOfflineMocksAccounts::answer(std::string_view file) const {
    return mockPublisher<T>(bundle(), file, noEnvironment);
}

AnyPublisher<AccountsResponse, Error> VeslOfflineMocksAccounts::getAccounts(bool) const {
    return answer<AccountsResponse>(answerFile("getAccounts"));
}

// The account asked for, out of the demo's account list: one file for every id would show a cash
// account where a custody account was asked for. An id the list lacks gets the back-end's 404.
AnyPublisher<Account, Error> VeslOfflineMocksAccounts::getAccount(std::string accountId) const {
    // The step is a flatMap and not a map because it can fail: an unknown id has to end the
    // publisher with an error instead of a value.
    return answer<AccountsResponse>(answerFile("getAccount"))
        .flatMap([accountId = std::move(accountId)](const AccountsResponse& file) -> AnyPublisher<Account, Error> {
            const auto& accounts = file.accountList();
            const auto found =
                std::ranges::find_if(accounts, [&](const Account& account) { return account.id() == accountId; });
            if (found == accounts.end())
                return Fail<Account>(Error(APIError::notFound()));
            return Just(*found).setFailureType<Error>();
        });
}

AnyPublisher<ContovistaAccountsResponse, Error> VeslOfflineMocksAccounts::getContovistaAccounts() const {
    return answer<ContovistaAccountsResponse>(answerFile("getContovistaAccounts"));
}

namespace offline_custody {

// The positions of one custody account that a server's filter selects.
std::vector<Position> selected(const std::vector<Position>& positions, const std::string& custodyAccountId,
                               Stock stock) {
    std::vector<Position> kept;
    for (const auto& position : positions) {
        if (position.custodyId != custodyAccountId)
            continue;
        const bool zero = position.stock.isZero();
        // With stocks of 5 and 0, included keeps only the 5, excluded keeps only the 0, and all
        // keeps both.
        if (stock == Stock::all || (stock == Stock::included && !zero) || (stock == Stock::excluded && zero))
            kept.push_back(position);
    }
    return kept;
}

} // namespace offline_custody

// Only the positions depend on the arguments; the rest of the details is the file's, whichever
// custody account is asked for.
AnyPublisher<CustodyAccountDetailsResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountDetails(std::string custodyAccountId, Stock stock) const {
    return answer<CustodyAccountDetailsResponse>(answerFile("getCustodyAccountDetails"))
        .map([custodyAccountId = std::move(custodyAccountId), stock](CustodyAccountDetailsResponse details) {
            details.positions = offline_custody::selected(details.positions, custodyAccountId, stock);
            return details;
        });
}

// Makes the same selection as getCustodyAccountDetails, but from its own file, and builds the
// response anew from the kept positions.
AnyPublisher<AccountPositionsResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountPositions(std::string custodyAccountId, Stock stock) const {
    return answer<AccountPositionsResponse>(answerFile("getCustodyAccountPositions"))
        .map([custodyAccountId = std::move(custodyAccountId), stock](const AccountPositionsResponse& answer) {
            return AccountPositionsResponse{
                offline_custody::selected(answer.accountPositions, custodyAccountId, stock)};
        });
}

// A booking is tied to its position by the start of its id. The dash is part of the prefix:
// position "12" keeps booking "12-1" and drops "123-1", which a bare "12" would let through. The
// first argument plays no part.
AnyPublisher<PositionBookingsResponse, Error>
VeslOfflineMocksAccounts::getPositionBookings(std::string, std::string positionId) const {
    return answer<PositionBookingsResponse>(answerFile("getPositionBookings"))
        .map([prefix = positionId + "-"](PositionBookingsResponse answer) {
            std::erase_if(answer.bookings,
                          [&](const Booking& booking) { return !booking.id.starts_with(prefix); });
            return answer;
        });
}

// The request parameters are not read, so any request gets the same file.
AnyPublisher<CustodyAccountPerformanceResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountPerformance(const AccountPerformanceRequestParameters&) const {
    return answer<CustodyAccountPerformanceResponse>(answerFile("getCustodyAccountPerformance"));
}

AnyPublisher<PerformanceResponse, Error>
VeslOfflineMocksAccounts::getPositionPerformance(const PositionPerformanceRequestParameters&) const {
    return answer<PerformanceResponse>(answerFile("getPositionPerformance"));
}

AnyPublisher<RetirementLimitsResponse, Error>
VeslOfflineMocksAccounts::getRetirementLimits(std::string) const {
    return answer<RetirementLimitsResponse>(answerFile("getRetirementLimits"));
}

AnyPublisher<PositionsCount, Error> VeslOfflineMocksAccounts::getPositionsCount(std::string, std::string,
                                                                                std::string) const {
    return answer<PositionsCount>(answerFile("getPositionsCount"));
}

// The account is ignored, but the duration counts: offlineAssetTrends derives the answer for it
// from the one file.
AnyPublisher<AssetTrendsResponse, Error>
VeslOfflineMocksAccounts::getCustodyAccountAssetTrends(std::string,
                                                       AssetTrendsRequest::Duration duration) const {
    return answer<AssetTrendsResponse>(answerFile("getCustodyAccountAssetTrends"))
        .map([duration](const AssetTrendsResponse& file) { return offlineAssetTrends(file, duration); });
}

namespace {

/// The answer of its own for `key`, "<stem>_<key>_response" (a demo position's course, the accounts
/// that pay in a currency); a key the bundle has no file for (or one that is no plain file name)
/// gets the shared answer `shared`.
std::string offlineOwnFile(const Bundle& bundle, std::string_view stem, std::string_view key, std::string_view shared) {
    // The key becomes part of a file name, so only ASCII letters, digits, dash and underscore are
    // let in; a dot, a slash or an accented letter leads to the shared answer. "CHF" with the stem
    // "currency_eligible_accounts" gives "currency_eligible_accounts_CHF_response".
    const bool plain = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
    if (plain) {
        std::string own = std::string(stem) + "_" + std::string(key) + "_response";
        // The file is looked up before its name is returned, because a name without a file would
        // make the request fail instead of falling back to the shared answer.
        if (detail::mockFileURL(bundle, own))
            return own;
    }
    return std::string(shared);
}

} // namespace

// The position picks the file and the duration then shapes its content, so a position's own file
// and the shared one pass through the same step.
AnyPublisher<AssetTrendsResponse, Error> VeslOfflineMocksAccounts::getPositionAssetTrends(
    const PositionAssetTrendsRequestParameters& parameters) const {
    return answer<AssetTrendsResponse>(
               offlineOwnFile(bundle(), "position_asset_trends", parameters.positionId, answerFile("getPositionAssetTrends")))
        .map([duration = parameters.duration](const AssetTrendsResponse& file) {
            return offlineAssetTrends(file, duration);
        });
}

// The step holds its own copy of the parameters, since the caller's object need not live until the
// publisher runs.
AnyPublisher<TransactionGroupsResponse, Error>
VeslOfflineMocksAccounts::getTransactions(const TransactionsParameters& parameters) const {
    return answer<TransactionGroupsResponse>(answerFile("getTransactions"))
        .map([parameters](const TransactionGroupsResponse& file) { return offlineTransactionGroups(file, parameters); });
}

AnyPublisher<ScheduledBookingsResponse, Error>
VeslOfflineMocksAccounts::getScheduledBookings(std::string) const {
    return answer<ScheduledBookingsResponse>(answerFile("getScheduledBookings"));
}

AnyPublisher<AccountCategoriesResponse, Error> VeslOfflineMocksAccounts::getAccountCategories() const {
    return answer<AccountCategoriesResponse>(answerFile("getAccountCategories"));
}

// Nothing is stored: the new category is ignored and the account comes back as the file has it. An
// unknown id fails as in getAccount.
AnyPublisher<Account, Error>
VeslOfflineMocksAccounts::updateAccountCategory(std::string accountId, std::optional<std::string>) const {
    // Guards the shortcut through getAccount: if the two methods are ever given different files,
    // the build stops here instead of the wrong file being served.
    static_assert(answerFile("updateAccountCategory") == answerFile("getAccount"));
    return getAccount(std::move(accountId));
}

AnyPublisher<AccountConditionsResponse, Error>
VeslOfflineMocksAccounts::getAccountConditions(std::string) const {
    return answer<AccountConditionsResponse>(answerFile("getAccountConditions"));
}

// The accounts that pay in a currency lead with those kept in it, as the bank proposes them.
AnyPublisher<CurrencyEligibleAccountsResponse, Error>
VeslOfflineMocksAccounts::getCurrencyEligibleAccounts(std::string currency) const {
    return answer<CurrencyEligibleAccountsResponse>(
        offlineOwnFile(bundle(), "currency_eligible_accounts", currency, answerFile("getCurrencyEligibleAccounts")));
}

AnyPublisher<AccountTransactionsSearchResponse, Error>
VeslOfflineMocksAccounts::searchTransactions(std::string accountId,
                                             const AccountTransactionsSearchRequest& request) const {
    return answer<AccountTransactionsSearchResponse>(answerFile("searchTransactions"))
        .map([accountId = std::move(accountId), request](const AccountTransactionsSearchResponse& file) {
            return offlineSearchAnswer(file, accountId, request);
        });
}

// isReady runs while the publisher is being built, not on subscription, so a call uses up a
// pending "not ready" even if nobody subscribes. After a rebuild the first call yields false and
// the second true.
AnyPublisher<IndexStateResponseBody, Error>
VeslOfflineMocksAccounts::getTransactionsSearchIndexState(std::string accountId) const {
    return Just(IndexStateResponseBody{searchIndex_->isReady(accountId)}).setFailureType<Error>();
}

// The mark is set during the call itself, so a state query made afterwards sees it whether or not
// this result is subscribed to.
AnyPublisher<Void, Error> VeslOfflineMocksAccounts::rebuildTransactionsSearchIndex(std::string accountId) const {
    searchIndex_->rebuild(accountId);
    return Just(Void{}).setFailureType<Error>();
}

AnyPublisher<MultiBankingAccountsResponse, Error> VeslOfflineMocksAccounts::getMultiBankingAccounts() const {
    return answer<MultiBankingAccountsResponse>(answerFile("getMultiBankingAccounts"));
}

AnyPublisher<SingleCreditsResponse, Error> VeslOfflineMocksAccounts::getSingleCredits(std::string) const {
    return answer<SingleCreditsResponse>(answerFile("getSingleCredits"));
}

AnyPublisher<CreditPositionDetailResponse, Error>
VeslOfflineMocksAccounts::getCreditPositionDetail(const CreditPositionDetailParameters&) const {
    return answer<CreditPositionDetailResponse>(answerFile("getCreditPositionDetail"));
}

AnyPublisher<CreditAmortisationConditionsResponse, Error>
VeslOfflineMocksAccounts::getCreditAmortisationConditions(
    const CreditAmortisationConditionsParameters&) const {
    return answer<CreditAmortisationConditionsResponse>(answerFile("getCreditAmortisationConditions"));
}

// Neither the query items nor the flag is read; the combined assets come from the file unfiltered.
AnyPublisher<CombinedAssetsResponse, Error>
VeslOfflineMocksAccounts::getCombinedAssets(std::vector<URLQueryItem>, bool) const {
    return answer<CombinedAssetsResponse>(answerFile("getCombinedAssets"));
}

AnyPublisher<MortgagePositionsWithTranchesResponse, Error>
VeslOfflineMocksAccounts::getMortgagePositionsWithTranches(std::string, std::string) const {
    return answer<MortgagePositionsWithTranchesResponse>(answerFile("getMortgagePositionsWithTranches"));
}

} // namespace hvk
