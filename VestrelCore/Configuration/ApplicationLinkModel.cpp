/*
 * Reads a link's name and two addresses by key; the address under "iOSAppScheme" lands in
 * appScheme, and id comes from no key.
 */
#include "VestrelCore/Configuration/ApplicationLinkModel.h"

#include "VestrelCore/Configuration/URLDecoding.h"
#include "json/Coding.h"

namespace hvk {

ApplicationLinkModel ApplicationLinkModel::decode(json::KeyedDecodingContainer& c) {
    return ApplicationLinkModel{
        .id = UUID::random(),
        .name = c.decode<std::string>("name"),
        .appStoreUrl = json::decodeURL(c, "appStoreUrl"),
        .appScheme = json::decodeURL(c, "iOSAppScheme"),
    };
}

} // namespace hvk
