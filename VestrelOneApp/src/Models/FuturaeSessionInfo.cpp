#include "VestrelOneApp/Models/FuturaeSessionInfo.h"

#include "VestrelCore/Extensions/BindingHelpers.h"
#include "json/Coding.h"

namespace hvk {

std::optional<FuturaeSessionInfo::SessionType> sessionTypeFromRawValue(std::string_view raw) {
    return json::enumFromRawValue<FuturaeSessionInfo::SessionType>(raw);
}

std::string_view rawValue(FuturaeSessionInfo::SessionType type) {
    return json::rawValue(type);
}

FuturaeSessionInfo FuturaeSessionInfo::decode(const json::Decoder& decoder) {
    auto c = decoder.container();
    FuturaeSessionInfo info;
    info.sessionId = c.decode<std::string>("session_id");
    info.userId = c.decode<std::string>("user_id");
    // The service writes the type in varying case; "generic" itself upper-cased matches nothing,
    // as any other text, and so gives `generic` too.
    const std::string type = uppercasedText(c.decode<std::string>("type"));
    info.type = sessionTypeFromRawValue(type).value_or(SessionType::generic);
    info.timeout = c.decode<double>("timeout");
    try {
        info.extraInfo = c.decodeIfPresent<std::vector<std::map<std::string, std::string>>>("extra_info");
    } catch (const DecodingError&) {
        info.extraInfo = std::nullopt; // details that do not read are left out, the session stays
    }
    return info;
}

} // namespace hvk
