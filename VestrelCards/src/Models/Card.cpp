/*
 * Answers two questions about a card from its issuer, its actions and the shared configuration.
 */
#include "VestrelCards/Models/Card.h"

#include "VestrelCore/Configuration/DefaultConfig.h"

namespace hvk {

bool Card::hasExternalCardManagement() const {
    if (product.issuer != Issuer::viseca)
        return false;
    const auto config = DefaultConfig::shared().cardsConfig();
    // A missing configuration, or one without this section, counts as switched off.
    if (!config || !config->externalCardManagement)
        return false;
    return config->externalCardManagement->enabled;
}

bool Card::settingsUnavailable() const {
    // For issuers other than `six` the settings are unavailable, whatever the actions say.
    if (product.issuer != Issuer::six)
        return true;
    return actions.multiAccount == Action::invisible && actions.contactless == ContactlessOption::invisible &&
           actions.geoBlocking == Action::invisible;
}

} // namespace hvk
