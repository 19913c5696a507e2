/*
 * Turns a parsed JSON object into nested std::any values: bool, int or double, string, vector and
 * string-keyed map. pushUserInfo makes a fresh PushConverter for each payload, whose convert calls
 * itself for elements and members while one running count covers the whole tree. The first limit
 * passed unwinds the recursion with false, so the caller gets nullopt and no partly filled map.
 */
#include "shell/PushPayload.h"

#include "json/JSONValue.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <vector>

namespace hvk {

namespace {

class PushConverter {
public:
    explicit PushConverter(const PushPayloadLimits& limits)
        : limits_(limits) {}

    /// False when a limit is passed; `out` then is incomplete and must not be used.
    bool convert(const JSONValue& value, std::size_t depth, std::any& out) {
        // Counted before the kind is looked at, so containers and nulls use up the allowance too:
        // {"a":[1,null]} counts as four values.
        if (++values_ > limits_.maximumValues)
            return false;
        switch (value.kind()) {
        // `out` stays empty, which tells the container cases below to leave the value out:
        // [1,null,2] becomes a vector of two.
        case JSONValue::Kind::null:
            return true;
        case JSONValue::Kind::boolean:
            out = *value.boolValue();
            return true;
        case JSONValue::Kind::number:
            out = number(*value.numberText());
            return true;
        case JSONValue::Kind::string:
            if (value.stringValue()->size() > limits_.maximumStringBytes)
                return false;
            out = *value.stringValue();
            return true;
        case JSONValue::Kind::array: {
            // The payload itself is at depth 0 and scalars are not held to the depth: with a
            // maximum of 1 it may hold strings and numbers but no array or object.
            if (depth >= limits_.maximumDepth)
                return false;
            std::vector<std::any> elements;
            for (const auto& element : *value.arrayValue()) {
                std::any converted;
                if (!convert(element, depth + 1, converted))
                    return false;
                if (converted.has_value())
                    elements.push_back(std::move(converted));
            }
            out = std::move(elements);
            return true;
        }
        case JSONValue::Kind::object: {
            if (depth >= limits_.maximumDepth)
                return false;
            std::map<std::string, std::any> members;
            for (const auto& member : *value.objectValue()) {
                if (member.key.size() > limits_.maximumStringBytes)
                    return false;
                std::any converted;
                if (!convert(member.value, depth + 1, converted))
                    return false;
                if (converted.has_value())
                    members[member.key] = std::move(converted);
            }
            out = std::move(members);
            return true;
        }
        }
        return false;
    }

private:
    // An int only when the whole text is an integer in int's range: "7" gives an int, but "7.0",
    // "1e3" and "3000000000" give a double.
    static std::any number(const std::string& text) {
        long long integer = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
        if (error == std::errc() && end == text.data() + text.size() && integer >= INT_MIN &&
            integer <= INT_MAX)
            return static_cast<int>(integer);
        return std::strtod(text.c_str(), nullptr);
    }

    const PushPayloadLimits& limits_;
    std::size_t values_ = 0;
};

} // namespace

std::optional<std::map<std::string, std::any>> pushUserInfo(const JSONValue& payload,
                                                            const PushPayloadLimits& limits) {
    if (!payload.objectValue())
        return std::nullopt;
    PushConverter converter(limits);
    std::any converted;
    if (!converter.convert(payload, 0, converted))
        return std::nullopt;
    // The payload was found to be an object above, so `converted` holds exactly this map type and
    // the cast cannot throw.
    return std::any_cast<std::map<std::string, std::any>>(std::move(converted));
}

} // namespace hvk
