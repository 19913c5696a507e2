#include "VestrelCore/App/ToDoItem.h"

#include "foundation/Date.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace hvk {

namespace todo_item {

/// A decimal integer: an optional sign, then digits only; none on overflow or anything else.
std::optional<std::int64_t> parseInteger(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    // Parsed with its sign, so the most negative value does not overflow.
    std::string signedText = negative ? "-" + std::string(digits) : std::string(digits);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    if (error != std::errc() || end != signedText.data() + signedText.size())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> spaceSeparatedPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

/// The flag digit, a space, the rank digit: "1 2" for a flagged item of rank high.
std::string rankCode(bool flagged, ToDoItem::Rank rank) {
    std::string code(flagged ? "1" : "0");
    code += ' ';
    code += static_cast<char>('0' + static_cast<int>(rank));
    return code;
}

} // namespace todo_item

std::optional<ToDoItem::Rank> ToDoItem::rankFromRawValue(std::int64_t raw) {
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<Rank>(raw);
}

std::string ToDoItem::id() const {
    return provider + action.absoluteString() + title;
}

SearchModel::Result ToDoItem::searchResult() const {
    SearchModel::Result result{.url = action};
    result.title = title;
    result.summary = description.value_or("");
    result.icon = icon;
    result.tabBarIcon = icon;
    result.selectedIcon = icon;
    result.shortcutIcon = icon;
    result.resultValue = todo_item::rankCode(flagged, rank);
    result.confidence = 0;
    result.provider = provider;
    result.numUpdates = numUpdates.value_or(0);
    result.type = SearchModel::Result::ResultType::action;
    result.dismissible = dismissible;
    return result;
}

std::optional<ToDoItem> ToDoItem::fromSearchResult(const SearchModel::Result& result) {
    if (!result.resultValue)
        return std::nullopt;
    auto pieces = todo_item::spaceSeparatedPieces(*result.resultValue);
    if (pieces.size() != 2)
        return std::nullopt;
    return ToDoItem{
        .icon = result.icon.value_or(""),
        .title = result.title,
        .description = result.summary.empty() ? std::nullopt : std::optional<std::string>(result.summary),
        .rank = rankFromRawValue(todo_item::parseInteger(pieces[1]).value_or(0)).value_or(Rank::normal),
        .timestamp = Date::now().timeIntervalSince1970(),
        .action = result.url,
        .numUpdates = result.numUpdates,
        .flagged = todo_item::parseInteger(pieces[0]) == std::int64_t{1},
        .provider = result.provider,
        .dismissible = result.dismissible.value_or(false),
    };
}

bool operator==(const ToDoItem& a, const ToDoItem& b) {
    return a.title == b.title && a.description == b.description && a.rank == b.rank && a.action == b.action &&
           a.flagged == b.flagged && a.provider == b.provider;
}

} // namespace hvk
