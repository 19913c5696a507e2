/*
 * Turns search results and their contexts into JSON and back, and derives the texts that identify
 * a result. Enum cases and their JSON names sit in constant tables that both directions read, so
 * what is written can be read again. A context is an object with one known member naming its kind;
 * the small structs in `search_json` stand for the nested objects below that member.
 * `Result::decode` checks URLs and the type text itself and fails the whole result on a bad one,
 * while `make` fills gaps for results built in code.
 */
#include "VestrelCore/App/SearchModel.h"

#include "json/Coding.h"
#include "json/Containers.h"
#include "json/DecodingError.h"

#include <algorithm>
#include <utility>

namespace hvk {

namespace search_json {

using Result = SearchModel::Result;

// Serves `resultType` and `rawValue` alike: a case without a row here would be written as empty
// text and could not be read back. The texts are the JSON format, so changing one makes JSON
// written earlier unreadable.
constexpr std::array<std::pair<Result::ResultType, std::string_view>, 7> resultTypeRawValues{{
    {Result::ResultType::action, "action"},
    {Result::ResultType::settings, "settings"},
    {Result::ResultType::overview, "overview"},
    {Result::ResultType::list, "list"},
    {Result::ResultType::transactions, "transactions"},
    {Result::ResultType::information, "information"},
    {Result::ResultType::documents, "documents"},
}};

constexpr std::array<std::pair<Result::Context::Kind, std::string_view>, 5> contextMembers{{
    {Result::Context::Kind::shortcut, "shortcut"},
    {Result::Context::Kind::tab, "tab"},
    {Result::Context::Kind::globalMenu, "globalMenu"},
    {Result::Context::Kind::todoItem, "todoItem"},
    {Result::Context::Kind::contovista, "contovista"},
}};

constexpr std::array<std::pair<Result::GlobalMenuContext, std::string_view>, 2> globalMenuMembers{{
    {Result::GlobalMenuContext::item, "item"},
    {Result::GlobalMenuContext::drillDown, "drillDown"},
}};

constexpr std::string_view oneKeyExpected = "Invalid number of keys found, expected one.";

/// Written as `{}`; read from any object (its members are ignored).
struct EmptyObject {
    static EmptyObject decode(const json::Decoder& decoder) {
        (void)decoder.container();
        return {};
    }
    void encode(json::KeyedEncodingContainer&) const {}
};

/// The one known member of a one-case object; an object with none of the members, or with more
/// than one, fails to decode.
template <class Case, std::size_t N>
std::pair<Case, std::string_view>
onlyKnownMember(const json::Decoder& decoder, const json::KeyedDecodingContainer& container,
                const std::array<std::pair<Case, std::string_view>, N>& members) {
    // Counts known names only. `{"tab":{},"other":1}` gives 1 and passes as `tab`;
    // `{"tab":{},"shortcut":{}}` gives 2 and fails, as does `{}` with 0.
    std::optional<std::pair<Case, std::string_view>> found;
    std::size_t known = 0;
    for (const auto& [value, name] : members)
        if (container.contains(name)) {
            ++known;
            found = std::pair{value, name};
        }
    // The dereference below relies on `fail` not returning: with no known member `found` is empty.
    if (known != 1)
        decoder.fail(DecodingError::Kind::typeMismatch, std::string(oneKeyExpected));
    // The name is a view into the constant table, so it stays valid after the decoder is gone.
    return *found;
}

// The inner one-case object, such as `{"drillDown":{}}`.
struct GlobalMenuPlace {
    Result::GlobalMenuContext place = Result::GlobalMenuContext::item;
    static GlobalMenuPlace decode(const json::Decoder& decoder) {
        auto container = decoder.container();
        auto [place, name] = onlyKnownMember(decoder, container, globalMenuMembers);
        (void)container.decode<EmptyObject>(name);
        return {place};
    }
    void encode(json::KeyedEncodingContainer& container) const {
        for (const auto& [value, name] : globalMenuMembers)
            if (value == place)
                container.encode(name, EmptyObject{});
    }
};

// What stands under `globalMenu`. The full context for a drill-down reads
// `{"globalMenu":{"subContext":{"drillDown":{}}}}`: the context names the kind, this struct adds
// `subContext`, and `GlobalMenuPlace` the innermost member.
struct GlobalMenuBody {
    Result::GlobalMenuContext subContext = Result::GlobalMenuContext::item;
    static GlobalMenuBody decode(const json::Decoder& decoder) {
        auto container = decoder.container();
        return {container.decode<GlobalMenuPlace>("subContext").place};
    }
    void encode(json::KeyedEncodingContainer& container) const {
        container.encode("subContext", GlobalMenuPlace{subContext});
    }
};

// Takes the text already read, so that required and optional members can share it; `key` serves
// only to place the error at the right member.
URL decodeURL(const json::KeyedDecodingContainer& container, std::string_view key, const std::string& text) {
    auto url = URL::parse(text);
    if (!url)
        container.fail(DecodingError::Kind::dataCorrupted, key, "Invalid URL string.");
    return *url;
}

} // namespace search_json

// Holds the same cases in the same order as `resultTypeRawValues`. A new type needs an entry in
// both, and both sizes raised.
const std::array<SearchModel::Result::ResultType, 7> SearchModel::Result::allResultTypes{
    ResultType::action,       ResultType::settings,    ResultType::overview, ResultType::list,
    ResultType::transactions, ResultType::information, ResultType::documents};

// The match is exact, including case: "list" gives a type, "List" gives none.
std::optional<SearchModel::Result::ResultType> SearchModel::Result::resultType(std::string_view rawValue) {
    for (const auto& [type, raw] : search_json::resultTypeRawValues)
        if (raw == rawValue)
            return type;
    return std::nullopt;
}

std::string_view SearchModel::Result::rawValue(ResultType type) {
    for (const auto& [candidate, raw] : search_json::resultTypeRawValues)
        if (candidate == type)
            return raw;
    return {};
}

// Only empty fields are filled. With icon "a" and tabBarIcon "b", the tab bar keeps "b" while the
// selected and shortcut icons become "a". `decode` does not pass through here, so a decoded result
// keeps its missing icons and its missing `dismissible` empty.
SearchModel::Result SearchModel::Result::make(Result fields) {
    if (!fields.tabBarIcon)
        fields.tabBarIcon = fields.icon;
    if (!fields.selectedIcon)
        fields.selectedIcon = fields.icon;
    if (!fields.shortcutIcon)
        fields.shortcutIcon = fields.icon;
    fields.dismissible = fields.dismissible.value_or(false);
    return fields;
}

// Includes `resultValue`, so a result whose value changes gets a new id.
std::string SearchModel::Result::id() const {
    return title + summary + resultValue.value_or("") + provider + url.absoluteString();
}

// Unlike `id`, leaves out the title and takes in three of the icons; a change of `shortcutIcon`,
// `confidence` or `numUpdates` alone does not alter it.
std::string SearchModel::Result::updateKey() const {
    return summary + icon.value_or("") + tabBarIcon.value_or("") + selectedIcon.value_or("") +
           resultValue.value_or("") + provider + url.absoluteString();
}

SearchModel::Result::Context SearchModel::Result::Context::decode(const json::Decoder& decoder) {
    auto container = decoder.container();
    auto [kind, name] = search_json::onlyKnownMember(decoder, container, search_json::contextMembers);
    // The one kind whose member has content of its own; for the others the object below the name
    // carries nothing to keep.
    if (kind == Kind::globalMenu)
        return globalMenu(container.decode<search_json::GlobalMenuBody>(name).subContext);
    (void)container.decode<search_json::EmptyObject>(name);
    return {kind};
}

void SearchModel::Result::Context::encode(json::KeyedEncodingContainer& container) const {
    for (const auto& [candidate, name] : search_json::contextMembers) {
        if (candidate != kind)
            continue;
        // A global menu context without a `subContext` is written as `item`, since `decode`
        // requires one; it therefore comes back with `item` set.
        if (kind == Kind::globalMenu)
            container.encode(name, search_json::GlobalMenuBody{subContext.value_or(GlobalMenuContext::item)});
        else
            container.encode(name, search_json::EmptyObject{});
    }
}

SearchModel::Result SearchModel::Result::decode(json::KeyedDecodingContainer& container) {
    // The URL initialises the result, so it is read before the other members, and a bad one ends
    // the decoding here.
    SearchModel::Result result{
        .url = search_json::decodeURL(container, "url", container.decode<std::string>("url"))};
    result.title = container.decode<std::string>("title");
    result.summary = container.decode<std::string>("summary");
    result.icon = container.decodeIfPresent<std::string>("icon");
    result.tabBarIcon = container.decodeIfPresent<std::string>("tabBarIcon");
    result.selectedIcon = container.decodeIfPresent<std::string>("selectedIcon");
    result.shortcutIcon = container.decodeIfPresent<std::string>("shortcutIcon");
    // A missing base URL is accepted, but one that is present and does not parse fails the whole
    // result.
    if (auto base = container.decodeIfPresent<std::string>("iconBaseUrl"))
        result.iconBaseUrl = search_json::decodeURL(container, "iconBaseUrl", *base);
    result.resultValue = container.decodeIfPresent<std::string>("resultValue");
    result.value = container.decodeIfPresent<std::string>("value");
    result.confidence = container.decode<float>("confidence");
    result.provider = container.decode<std::string>("provider");
    result.numUpdates = container.decodeIfPresent<std::int64_t>("numUpdates");
    // No `type` leaves the field empty, whereas an unknown text is an error: "lists" fails the
    // result instead of yielding one without a type.
    if (auto raw = container.decodeIfPresent<std::string>("type")) {
        result.type = resultType(*raw);
        if (!result.type)
            container.fail(DecodingError::Kind::dataCorrupted, "type",
                           "Cannot initialize ResultType from invalid String value " + *raw);
    }
    result.keywords = container.decode<std::string>("keywords");
    result.dismissible = container.decodeIfPresent<bool>("dismissible");
    result.contexts = container.decode<std::vector<Context>>("contexts");
    return result;
}

// Mirrors `decode`: the members it requires are written unconditionally, and URLs and the type go
// out as the plain texts it parses.
void SearchModel::Result::encode(json::KeyedEncodingContainer& container) const {
    container.encode("title", title);
    container.encode("summary", summary);
    container.encodeIfPresent("icon", icon);
    container.encodeIfPresent("tabBarIcon", tabBarIcon);
    container.encodeIfPresent("selectedIcon", selectedIcon);
    container.encodeIfPresent("shortcutIcon", shortcutIcon);
    if (iconBaseUrl)
        container.encode("iconBaseUrl", iconBaseUrl->absoluteString());
    container.encodeIfPresent("resultValue", resultValue);
    container.encodeIfPresent("value", value);
    container.encode("confidence", confidence);
    container.encode("provider", provider);
    container.encode("url", url.absoluteString());
    container.encodeIfPresent("numUpdates", numUpdates);
    if (type)
        container.encode("type", std::string(rawValue(*type)));
    container.encode("keywords", keywords);
    container.encodeIfPresent("dismissible", dismissible);
    container.encode("contexts", contexts);
}

} // namespace hvk
