/*
 * Renders the card picture in a test host and checks which layers, icon and logos end up in the
 * element tree. The tests build a CardInfo from blocking, state and an optional face, then look
 * elements up by identifier and compare their image names. One test walks through the blocking and
 * state combinations for the icon, the other follows the logo with and without a face.
 */
#include "CardFeatures/CardImage/CardImageView.h"

#include "CardFeatures/CardViewsTestSupport.h"
#include "Support/CardJSON.h"
#include "ui/Accessibility.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace cardstest;

// The overrides are raw JSON fragments, so the boolean goes in bare while the state has to bring
// its own quotation marks. With withFace false the CardInfo receives an empty face, which leads
// the view to its fallback picture.
CardInfo cardInfo(bool blocked, const char* state, bool withFace = true) {
    auto card =
        decodedCard({{"blocked", blocked ? "true" : "false"}, {"state", std::string("\"") + state + "\""}});
    std::optional<CardFace> face;
    if (withFace)
        face = CardFace{101, "mastercard_debit", "mastercard_debit_text_light_outline_none",
                        "mastercard_debit_text_dark_outline_light", "WHITE"};
    return CardInfo(std::move(card), std::move(face));
}

// Keeps two failures apart: nullopt means that no element has the identifier, "(no image)" that
// the element is there but draws no image. A comparison with an expected nullopt therefore fails
// for an icon that lost its picture.
std::optional<std::string> imageNameOf(TestHost& host, const char* identifier) {
    auto found = host.findIfAny(byIdentifier(identifier));
    if (!found)
        return std::nullopt;
    const auto& image = found->element().image;
    return image ? std::optional<std::string>(image->name) : std::string("(no image)");
}

TEST(CardImageView, DrawsTheStateLayerAndIconByBlockingAndStateOnly) {
    useDesignFonts();
    struct Case {
        bool blocked;
        const char* state;
        std::optional<std::string> icon; // none: no state layer
    };
    // Blocking wins over the state: a blocked INACTIVE card shows the lock, not the deactivated
    // icon. Unblocked, only INACTIVE gets a layer; the processing states and UNKNOWN stay plain.
    const std::vector<Case> cases = {
        {false, "ACTIVE", std::nullopt},
        {true, "ACTIVE", "Icons/Admin/LockClosed/Outlined-48"},
        {false, "INACTIVE", "Icons/Admin/Deactivated/Outlined-20"},
        {true, "INACTIVE", "Icons/Admin/LockClosed/Outlined-48"},
        {false, "PROCESSING_ACTIVE", std::nullopt},
        {false, "PROCESSING_INACTIVE", std::nullopt},
        {false, "UNKNOWN", std::nullopt},
        {true, "PROCESSING_INACTIVE", "Icons/Admin/LockClosed/Outlined-48"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.blocked ? " blocked" : ""));
        TestHost host(CardImageView{cardInfo(c.blocked, c.state)});
        EXPECT_EQ(host.findIfAny(byIdentifier("card_image_state_layer")).has_value(), c.icon.has_value());
        EXPECT_EQ(imageNameOf(host, "card_image_state_icon"), c.icon);
        if (auto icon = host.findIfAny(byIdentifier("card_image_state_icon"))) {
            EXPECT_EQ(icon->foregroundColor(), Color::white);
            const auto* mode = icon->element().attribute("renderingMode");
            EXPECT_TRUE(mode && *mode == "template") << "drawn in the layer's white";
        }
        EXPECT_TRUE(host.findIfAny(byIdentifier("card_image_base_layer")).has_value());
        EXPECT_TRUE(accessibilityElements(host.tree()).empty()) << "the picture is silent for readers";
    }
}

TEST(CardImageView, ShowsTheLogoInBothLayersOrNowhere) {
    useDesignFonts();
    {
        // A blocked card has a state layer over the base layer, hence two logos, and both take the
        // dark outlined variant from the face.
        TestHost host(CardImageView{cardInfo(true, "ACTIVE")});
        auto logos = host.findAll(byIdentifier("card_image_scheme_logo"));
        // The count must be asserted first, since the loop below would pass without checking
        // anything on an empty list.
        ASSERT_EQ(logos.size(), 2u) << host.dump();
        for (const auto& logo : logos)
            EXPECT_EQ(logo.element().image->name,
                      "PaymentCards/SchemeLogos/mastercard_debit_text_dark_outline_light");
    }
    {
        TestHost host(CardImageView{cardInfo(false, "ACTIVE")});
        auto logos = host.findAll(byIdentifier("card_image_scheme_logo"));
        ASSERT_EQ(logos.size(), 1u);
        EXPECT_EQ(logos[0].element().image->name,
                  "PaymentCards/SchemeLogos/mastercard_debit_text_light_outline_none");
    }
    {
        // No face: the fallback visual, no logo, and the state icon as ever.
        TestHost host(CardImageView{cardInfo(false, "INACTIVE", false)});
        EXPECT_TRUE(host.findAll(byIdentifier("card_image_scheme_logo")).empty());
        EXPECT_EQ(imageNameOf(host, "card_image_state_icon"), "Icons/Admin/Deactivated/Outlined-20");
        EXPECT_TRUE(host.findIfAny(byKind(ElementKind::image)).has_value());
        // The state icon is an image too, so the fallback is searched among all images instead of
        // being expected first.
        bool fallback = false;
        for (const auto& image : host.findAll(byKind(ElementKind::image)))
            fallback = fallback || image.element().image->name == "PaymentCards/CardVisuals/fallback";
        EXPECT_TRUE(fallback) << host.dump();
    }
}

} // namespace
} // namespace hvk
