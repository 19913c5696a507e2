/*
 * Turns untyped route data into NewMailRouteData, from the type itself or from a map with two
 * optional keys.
 */
#include "VestrelSecureMail/Composer/NewMailRouteData.h"

#include <map>
#include <string>

namespace hvk {

NewMailRouteData NewMailRouteData::from(const std::any& data) {
    if (const auto* typed = std::any_cast<NewMailRouteData>(&data))
        return *typed;
    NewMailRouteData result;
    const auto* entries = std::any_cast<std::map<std::string, std::any>>(&data);
    if (!entries)
        return result;
    // An entry that is absent or of another type leaves the default in place. any_cast needs the
    // exact type, so a plain bool is not taken for a binding.
    if (const auto found = entries->find("showSentBanner"); found != entries->end())
        if (const auto* binding = std::any_cast<Binding<bool>>(&found->second))
            result.showSentBanner = *binding;
    if (const auto found = entries->find("mailboxItem"); found != entries->end())
        if (const auto* item = std::any_cast<MailboxItem>(&found->second))
            result.mailboxItem = *item;
    return result;
}

} // namespace hvk
