/*
 * Turns the text parameters of a contract profile into typed fields. Decoding and encoding both
 * walk the `parameterKeys` tuple at compile time and choose the treatment from each field's type,
 * so neither lists the parameters itself. The attachment list and the two document switches are
 * not computed while decoding; they interpret the stored text anew on every call.
 */
#include "VestrelCore/Configuration/ProfileParameters.h"

#include "json/Coding.h"

#include <charconv>
#include <type_traits>

namespace hvk::contract {

// No trimming and no number parsing: "true", "01" and " 1" are all off.
bool parameterFlag(std::string_view text) {
    return text == "1";
}

// A leading plus is cut off first because `std::from_chars` accepts only a minus. After a plus no
// second sign is allowed: "+5" gives 5, while "+-5" leaves "-5" to the digit check and gives 0.
std::int64_t parameterCount(std::string_view text) {
    const bool plus = !text.empty() && text.front() == '+';
    const std::string_view number = plus ? text.substr(1) : text;
    const std::string_view digits =
        (!plus && !number.empty() && number.front() == '-') ? number.substr(1) : number;
    // Covers the empty text as well as a lone "+" or "-".
    if (digits.empty())
        return 0;
    // Without this check `std::from_chars` would read the 12 of "12a" and just stop at the letter.
    for (char c : digits)
        if (c < '0' || c > '9')
            return 0;
    std::int64_t value = 0;
    // Parses `number`, not `digits`, so the minus counts towards the range: "-9223372036854775808"
    // fits, while the same digits without the sign overflow and give 0.
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return 0; // beyond the signed 64-bit range
    return value;
}

// The fold compares the names one by one and stops at the first match; case matters.
bool ProfileParameters::isParameterKey(std::string_view text) {
    return std::apply([&](const auto&... key) { return ((key.name == text) || ...); }, parameterKeys);
}

ProfileParameters ProfileParameters::decode(json::KeyedDecodingContainer& c) {
    ProfileParameters parameters;
    // The comma fold calls the inner lambda once per key, in tuple order.
    std::apply(
        [&](const auto&... key) {
            (
                [&] {
                    using Field = typename std::remove_cvref_t<decltype(key)>::FieldType;
                    // Every parameter, when present and not null, must be a JSON text.
                    std::optional<std::string> text = c.decodeIfPresent<std::string>(key.name);
                    Field& field = parameters.*(key.member);
                    if constexpr (std::is_same_v<Field, bool>) {
                        field = text && parameterFlag(*text);
                    } else if constexpr (std::is_same_v<Field, std::optional<bool>>) {
                        // The right-hand side is a bool, so an absent parameter is stored as
                        // false, not as none.
                        field = text && parameterFlag(*text);
                    } else if constexpr (std::is_same_v<Field, std::int64_t>) {
                        field = text ? parameterCount(*text) : 0;
                    } else if constexpr (std::is_same_v<Field, std::optional<std::string>>) {
                        field = std::move(text);
                    } else {
                        // Makes a field of any other type a compile error until a branch is added
                        // for it.
                        static_assert(std::is_same_v<Field, std::optional<TenantOrderedFirst>>);
                        // Reads the key a second time, now as the enum; the text read above only
                        // requires it to be a JSON text.
                        field = c.decodeIfPresent<TenantOrderedFirst>(key.name);
                    }
                }(),
                ...);
        },
        parameterKeys);
    return parameters;
}

void ProfileParameters::encode(json::KeyedEncodingContainer& c) const {
    std::apply(
        [&](const auto&... key) {
            (
                [&] {
                    const auto& field = this->*(key.member);
                    using Field = std::remove_cvref_t<decltype(field)>;
                    // Plain flags and counts are written even at their default values; optional
                    // fields take the other branch.
                    if constexpr (std::is_same_v<Field, bool> || std::is_same_v<Field, std::int64_t>)
                        c.encode(key.name, field);
                    else
                        c.encodeIfPresent(key.name, field);
                }(),
                ...);
        },
        parameterKeys);
}

// For example ".pdf, tar.gz," gives "pdf", "gz" and an empty entry for the piece after the last
// comma. An empty text likewise gives one empty entry, whereas an absent parameter gives an empty
// list.
std::vector<std::string> ProfileParameters::allowedMailAttachmentExtensionList() const {
    std::vector<std::string> list;
    if (!allowedMailAttachmentExtensions)
        return list;
    std::string_view rest = *allowedMailAttachmentExtensions;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a comma the count is `npos`, which takes the whole rest as the last piece.
        std::string_view piece = rest.substr(0, comma);
        const std::size_t first = piece.find_first_not_of(" \t");
        piece = first == std::string_view::npos ? std::string_view() : piece.substr(first);
        const std::size_t last = piece.find_last_not_of(" \t");
        piece = last == std::string_view::npos ? std::string_view() : piece.substr(0, last + 1);
        const std::size_t dot = piece.rfind('.');
        // Copies the piece into a string, so the list does not depend on the parameter's text.
        list.emplace_back(dot == std::string_view::npos ? piece : piece.substr(dot + 1));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

namespace {

/// The Unicode characters of a UTF-8 text, each as its bytes; none when the text is not two of them.
std::optional<std::pair<std::string_view, std::string_view>> twoCharacters(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a character; every other byte starts one. "é1" is the
    // bytes C3 A9 31 with starts 0 and 2, so it splits into "é" and "1".
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    // A first start other than 0 means the text begins with a continuation byte, which belongs to
    // no character.
    if (starts.size() != 2 || starts.front() != 0)
        return std::nullopt;
    return std::pair{text.substr(0, starts[1]), text.substr(starts[1])};
}

} // namespace

// With "10" this is on and `eDocumentsFunctionalityEnabled` is off; "1" and "111" have the wrong
// length and turn both off.
bool ProfileParameters::eDocumentsSettingsEnabled() const {
    if (!documentsModuleAvailability)
        return false;
    auto characters = twoCharacters(*documentsModuleAvailability);
    return characters && characters->first == "1";
}

bool ProfileParameters::eDocumentsFunctionalityEnabled() const {
    if (!documentsModuleAvailability)
        return false;
    auto characters = twoCharacters(*documentsModuleAvailability);
    return characters && characters->second == "1";
}

} // namespace hvk::contract
