#pragma once
// The card faces of the card products: background image, scheme logos and text colour. A card
// takes the first face whose product id equals its product's.
#include "foundation/URL.h"
#include "json/CodingKeys.h"
#include "json/Containers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct CardFace {
    std::int64_t cardProductId = 0;
    std::optional<std::string> cardBackgroundImage;
    std::optional<std::string> schemeLogo;
    /// Shown instead of `schemeLogo` while the card is blocked or inactive.
    std::optional<std::string> schemeLogoBlocked;
    std::string textColor;

    friend bool operator==(const CardFace&, const CardFace&) = default;
    static constexpr auto codingKeys =
        json::keys(json::key("cardProductId", &CardFace::cardProductId),
                   json::key("cardBackgroundImage", &CardFace::cardBackgroundImage),
                   json::key("schemeLogo", &CardFace::schemeLogo),
                   json::key("schemeLogoBlocked", &CardFace::schemeLogoBlocked),
                   json::key("textColor", &CardFace::textColor));
};

struct CardFaces {
    /// Absolute or relative; a text that is no URL fails the answer.
    URL baseUrl;
    std::vector<CardFace> cardFaces;

    static CardFaces decode(json::KeyedDecodingContainer& container);
};

} // namespace hvk
