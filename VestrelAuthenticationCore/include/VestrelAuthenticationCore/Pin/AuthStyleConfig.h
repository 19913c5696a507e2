#pragma once
// The two look switches of the login screens, read once from "Configuration/style_config" (key
// "auth") of the main bundle. The file is required: a missing file or key stops the program.
#include <string_view>

namespace hvk {

class Bundle;
namespace json {
class KeyedDecodingContainer;
}

struct AuthStyleConfig {
    struct Configuration {
        struct AuthConfiguration {
            bool appPinKeyBorder = false;
            bool showMenuButtonInLogin = false;
            static AuthConfiguration decode(json::KeyedDecodingContainer& container);
        };
        AuthConfiguration auth;
        static Configuration decode(json::KeyedDecodingContainer& container);
    };

    /// Decoded on first use, thread-safe, then kept for the process.
    static const Configuration& configuration();
    /// Decodes the configuration from `bundle` (fatal when it is missing or malformed).
    static Configuration read(const Bundle& bundle);
    /// Decodes the configuration from a JSON text; throws `DecodingError` on a bad text.
    static Configuration decode(std::string_view json);
    /// How many times the file was read in this process (it is read once).
    static int readCount();
};

} // namespace hvk
