// A push message as the device panel hands it to the app (JSON). A payload is taken exactly when
// it is an object within the limits (depth, values, string and key lengths), and what is taken
// holds the message's values, nulls left out, integers that fit an `int` as `int`.
#include "FuzzRequire.h"
#include "shell/PushPayload.h"
#include "json/JSONDecoder.h"
#include "json/JSONValue.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using hvk::JSONValue;

void require(bool condition, const char* what) {
    hvk::fuzzing::require(condition, "push_payload", what);
}

// Sizes of one payload, gathered independently of the code under test so that the two can be
// compared against the same limits.
struct Measure {
    std::size_t values = 0;
    std::size_t deepestContainer = 0; // the root is at 0
    std::size_t longestText = 0;      // strings and keys
};

// Walks the tree and counts every value, containers and nulls included. For {"a":[1,null]} it
// finds 4 values (object, array, 1, null), a deepest container of 1 and a longest text of 1, the
// key.
void measure(const JSONValue& value, std::size_t depth, Measure& out) {
    ++out.values;
    if (const auto* text = value.stringValue())
        out.longestText = std::max(out.longestText, text->size());
    if (const auto* elements = value.arrayValue()) {
        // Only containers move the depth: a number inside the root object leaves it at 0, while an
        // empty array there raises it to 1.
        out.deepestContainer = std::max(out.deepestContainer, depth);
        for (const auto& element : *elements)
            measure(element, depth + 1, out);
    }
    if (const auto* members = value.objectValue()) {
        out.deepestContainer = std::max(out.deepestContainer, depth);
        for (const auto& member : *members) {
            out.longestText = std::max(out.longestText, member.key.size());
            measure(member.value, depth + 1, out);
        }
    }
}

bool sameValue(const JSONValue& json, const std::any& taken);

// Decides from the number's text which type must have been stored. "5" has to be an int; "5.0" and
// "1e2" stop the integer parse before the end and have to be doubles, as does "2147483648", which
// is one above the largest 32-bit int.
bool sameNumber(const std::string& text, const std::any& taken) {
    long long integer = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
    if (error == std::errc() && end == text.data() + text.size() && integer >= INT_MIN && integer <= INT_MAX)
        return taken.type() == typeid(int) && std::any_cast<int>(taken) == integer;
    if (taken.type() != typeid(double))
        return false;
    const double expected = std::strtod(text.c_str(), nullptr);
    const double got = std::any_cast<double>(taken);
    // NaN differs from itself, so two NaNs are matched by the second half.
    return got == expected || (got != got && expected != expected);
}

// Compares a JSON value with what was stored for it, recursing through arrays and objects. The
// type is tested before each any_cast, which would otherwise throw on a mismatch instead of
// returning false.
bool sameValue(const JSONValue& json, const std::any& taken) {
    switch (json.kind()) {
    case JSONValue::Kind::null:
        return false; // left out, never taken
    case JSONValue::Kind::boolean:
        return taken.type() == typeid(bool) && std::any_cast<bool>(taken) == *json.boolValue();
    case JSONValue::Kind::number:
        return sameNumber(*json.numberText(), taken);
    case JSONValue::Kind::string:
        return taken.type() == typeid(std::string) &&
               std::any_cast<const std::string&>(taken) == *json.stringValue();
    case JSONValue::Kind::array: {
        if (taken.type() != typeid(std::vector<std::any>))
            return false;
        const auto& elements = std::any_cast<const std::vector<std::any>&>(taken);
        // Index into the stored elements, which moves only for elements that are not null:
        // [1,null,2] must match a stored list of 1 and 2.
        std::size_t next = 0;
        for (const auto& element : *json.arrayValue()) {
            if (element.kind() == JSONValue::Kind::null)
                continue;
            // The bound is tested first, so a list that was stored too short returns false before
            // it is indexed.
            if (next == elements.size() || !sameValue(element, elements[next++]))
                return false;
        }
        // Elements left over mean that more was stored than the message holds.
        return next == elements.size();
    }
    case JSONValue::Kind::object: {
        if (taken.type() != typeid(std::map<std::string, std::any>))
            return false;
        const auto& members = std::any_cast<const std::map<std::string, std::any>&>(taken);
        // The last member of a name that is not null is the one kept.
        std::map<std::string, const JSONValue*> kept;
        // Later names overwrite earlier ones but nulls are passed over, so {"a":1,"a":2} keeps 2
        // and {"a":1,"a":null} keeps 1.
        for (const auto& member : *json.objectValue())
            if (member.value.kind() != JSONValue::Kind::null)
                kept[member.key] = &member.value;
        // With equal sizes, finding each kept name below also proves that no extra name was
        // stored.
        if (kept.size() != members.size())
            return false;
        for (const auto& [key, value] : kept) {
            const auto found = members.find(key);
            if (found == members.end() || !sameValue(*value, found->second))
                return false;
        }
        return true;
    }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JSONValue payload;
    try {
        payload = hvk::JSONDecoder().decode<JSONValue>(text);
    } catch (const hvk::DecodingError&) {
        // Text that is not JSON never reaches the conversion, so there is nothing to judge.
        return 0;
    }
    const hvk::PushPayloadLimits limits;
    const auto taken = hvk::pushUserInfo(payload, limits);
    Measure measured;
    measure(payload, 0, measured);
    // Depth is compared strictly because the root counts as 0: a maximum of 3 admits containers at
    // depths 0, 1 and 2. The other two limits may be reached exactly.
    const bool within = payload.objectValue() && measured.values <= limits.maximumValues &&
                        measured.deepestContainer < limits.maximumDepth &&
                        measured.longestText <= limits.maximumStringBytes;
    // Checked in both directions, so refusing a payload within the limits fails just as taking one
    // beyond them does.
    require(taken.has_value() == within,
            taken ? "a payload beyond the limits was taken" : "a payload within the limits was refused");
    // The root takes the same path as nested values, so it too must be a map from string to
    // std::any.
    if (taken)
        require(sameValue(payload, std::any(*taken)), "what was taken is not the message's values");
    return 0;
}
