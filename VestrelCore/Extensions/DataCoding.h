#pragma once
// Base64url of raw data as the authentication services exchange it, the identity of data in
// lists, a JSON file inside the app, and a colour from a hexadecimal text.
#include "VestrelCore/Configuration/FatalError.h"
#include "foundation/Bundle.h"
#include "foundation/Data.h"
#include "ui/Style.h"
#include "json/JSONDecoder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

/// "-" and "_" read as "+" and "/", the padding restored from the length (none for a length of
/// 4n+1), then strict standard base64.
std::optional<Data> base64URLDecoded(std::string_view text);
/// Standard base64 without padding, "+" and "/" written as "-" and "_".
std::string base64URLEncodedString(ByteView data);

/// Equal data have equal identities within one run.
std::size_t identity(ByteView data);

/// The main bundle's "<name>.json" decoded with a default decoder (keys as written); none when
/// there is no such file or it cannot be read. A file that does not decode is a packaging fault
/// and stops the program.
template <class T>
std::optional<T> decodeResourceJSON(std::string_view name, const Bundle& bundle = Bundle::main()) {
    const auto text = bundle.contents(name, "json");
    if (!text)
        return std::nullopt;
    try {
        return JSONDecoder().decode<T>(*text);
    } catch (const std::exception& error) {
        fatalError("The resource " + std::string(name) + ".json does not decode: " + error.what());
    }
}

/// "RRGGBB" or "RRGGBBAA" (blanks around and "#" anywhere ignored, "0x" before the digits read as
/// a scanner reads it but counted in the length); none for another length or no leading digits.
std::optional<Color> colorFromHex(std::string_view text);

} // namespace hvk
