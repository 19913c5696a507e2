/*
 * Builds the server settings in a single expression, so a caller never receives a model with some
 * members still unset.
 */
#include "VestrelCore/Configuration/EnvConfigModel.h"

#include "VestrelCore/Configuration/URLDecoding.h"
#include "json/Coding.h"

namespace hvk {

EnvConfigModel EnvConfigModel::decode(json::KeyedDecodingContainer& c) {
    // Initialisers run from top to bottom, so with several faulty keys the first listed here ends
    // the decoding. The order must follow the members' declaration, or it does not compile.
    return EnvConfigModel{
        .baseUrl = json::decodeURL(c, "baseUrl"),
        .eDocumentsHostName = json::decodeURL(c, "eDocumentsHostName"),
        .urlWhiteList = json::decodeURLList(c, "urlWhiteList"),
        .currentVersion = c.decode<std::string>("currentVersion"),
        .contovistaBaseUrl = json::decodeURL(c, "contovistaBaseUrl"),
        .timeout = c.decode<std::int64_t>("timeout"),
        .signLater = c.decode<bool>("signLater"),
        .eDocumentsDelayTime = c.decode<std::int64_t>("eDocumentsDelayTime"),
        .eDocumentsMaxTries = c.decode<std::int64_t>("eDocumentsMaxTries"),
        .pinning = c.decode<std::vector<PinnedDomain>>("pinning"),
    };
}

} // namespace hvk
