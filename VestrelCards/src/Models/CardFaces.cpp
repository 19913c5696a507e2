/*
 * Decodes the base URL with the shared URL decoding, then the list of card faces, from one keyed
 * JSON container.
 */
#include "VestrelCards/Models/CardFaces.h"

#include "VestrelCore/Configuration/URLDecoding.h"
#include "json/Coding.h"

namespace hvk {

CardFaces CardFaces::decode(json::KeyedDecodingContainer& container) {
    CardFaces faces{.baseUrl = json::decodeURL(container, "baseUrl"), .cardFaces = {}};
    faces.cardFaces = container.decode<std::vector<CardFace>>("cardFaces");
    return faces;
}

} // namespace hvk
