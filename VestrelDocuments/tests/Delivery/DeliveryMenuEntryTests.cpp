// The global menu's row of the delivery settings: offered to the menu only while the contract lets
// the customer change the delivery.
#include "Delivery/DocumentDeliveryMenuEntry.h"
#include "VestrelCore/App/DataURL.h"
#include "VestrelCore/L10n/L10n.h"

#include <gtest/gtest.h>

#include <optional>

namespace hvk {
namespace {

TEST(DeliveryMenuEntry, TheRowOpensTheSettingsFromTheMenuOnlyWhileTheyAreSwitchedOn) {
    using Result = SearchModel::Result;
    EXPECT_TRUE(delivery_menu::documentDeliverySettingsMenuResults(std::nullopt).empty());
    EXPECT_TRUE(delivery_menu::documentDeliverySettingsMenuResults(false).empty());
    const auto rows = delivery_menu::documentDeliverySettingsMenuResults(true);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].url, DataURL::Documents::documentDeliverySettings());
    EXPECT_EQ(rows[0].title, L10n::documents_settings_delivery_title());
    EXPECT_EQ(rows[0].type, Result::ResultType::settings);
    EXPECT_EQ(rows[0].contexts, std::vector{Result::Context::globalMenu(Result::GlobalMenuContext::drillDown)});
}

} // namespace
} // namespace hvk
