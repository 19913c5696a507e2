// The decimal field's outline: what tells the field apart from the row it sits in.
#include "InputTestSupport.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/UI/DecimalField.h"
#include "foundation/Locale.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace hvk {
namespace {

/// Every stroked outline laid over `element` or over an element inside it.
void collectOutlines(const Element& element, std::vector<const ElementDrawing*>& found) {
    // Checks an element's own overlays before its children, depth first, and does not look inside
    // an overlay's own content. Overlays without a drawing or without a stroke colour are passed
    // over. The pointers collected are borrowed from the element tree, so they may be used just as
    // long as that tree lives.
    for (const auto& overlay : element.overlays)
        if (overlay.drawing && overlay.drawing->strokeColor)
            found.push_back(overlay.drawing.get());
    for (const auto& child : element.children)
        collectOutlines(child, found);
}

TEST(DecimalFieldBorder, TheFieldIsOutlinedOnceInTheElementColourWithRoundedCorners) {
    Locale::setCurrent(Locale("en_US"));
    fixtures::ensureFontProvider();
    auto amount = fixtures::makeInputValue(std::optional<Decimal>());
    DecimalField field{
        .amount = fixtures::bindInput(amount), .minimumDecimalPlaces = 0, .maximumDecimalPlaces = 2};
    TestHost host(NavigationStack(AnyView(field).accessibilityIdentifier("amount")));

    std::vector<const ElementDrawing*> outlines;
    collectOutlines(host.find(byIdentifier("amount")).element(), outlines);
    // This has to stop the test on failure, because front() on an empty vector is undefined. The
    // exact count also catches a second outline drawn by a nested element.
    ASSERT_EQ(outlines.size(), 1u);
    const auto& border = *outlines.front();
    EXPECT_EQ(*border.strokeColor, ColorAssets::backgroundElement());
    EXPECT_EQ(border.lineWidth, 1);
    // The shape is checked before it is dereferenced in the next line.
    ASSERT_TRUE(border.shape);
    EXPECT_TRUE(*border.shape == RoundedRectangle(5, RoundedCornerStyle::continuous));
    Locale::setCurrent(std::nullopt);
}

} // namespace
} // namespace hvk
