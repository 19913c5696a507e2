// The demo bank's delivery answers decode as their calls' answers and give the demo what it shows:
// accounts of two owners by post and digitally, a change waiting for the bank, an account that
// cannot be changed, entries the screen drops, and a saved update.
#include "VestrelDocuments/Delivery/DocumentDeliveryFormats.h"
#include "testmain/TestPaths.h"
#include "json/JSONDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace hvk {
namespace {

using Option = DocumentDeliveryOption;

template <class T> T deliveryDemoAnswer(const std::string& name) {
    std::ifstream file(std::string(testSourceDir()) + "/resources/VestrelSDK_VestrelDocuments.bundle/" +
                       name + ".json");
    EXPECT_TRUE(file) << name;
    std::stringstream text;
    text << file.rdbuf();
    return JSONDecoder::shared().decode<T>(text.str());
}

TEST(DeliveryDemoAnswers, TheDemoShowsEveryKindOfAccountDelivery) {
    EXPECT_EQ(deliveryDemoAnswer<DefaultDeliverySetting>("document_default_delivery_settings_response")
                  .defaultOption,
              Option::eDoc);

    const auto settings = deliveryDemoAnswer<DocumentDeliverySettingsResponseBody>(
        "document_accounts_delivery_settings_response");
    std::set<std::string> owners;
    bool post = false, digital = false, pending = false, fixed = false, withoutAccount = false,
         withoutDelivery = false;
    for (const auto& entry : settings.deliverySettings) {
        if (entry.account)
            owners.insert(entry.account->accountOwnerName);
        else
            withoutAccount = true;
        const auto& selected = entry.selectedOptions;
        withoutDelivery = withoutDelivery || !selected;
        post = post || (selected && *selected == std::vector{Option::post});
        digital = digital || (selected && *selected == std::vector{Option::eDoc});
        pending = pending || (entry.newOptions && !entry.newOptions->empty());
        fixed = fixed || !entry.editable;
    }
    EXPECT_GE(owners.size(), 2U);
    EXPECT_TRUE(post && digital && pending && fixed && withoutAccount && withoutDelivery);

    const auto update = deliveryDemoAnswer<UpdateDocumentDeliverySettingsResponseBody>(
        "update_document_accounts_delivery_settings_response");
    ASSERT_EQ(update.documentDeliverySettings.size(), 1U);
    EXPECT_FALSE(update.documentDeliverySettings[0].delayedSaving);
    EXPECT_FALSE(update.documentDeliverySettings[0].saveError);
}

} // namespace
} // namespace hvk
