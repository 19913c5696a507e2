#include "DeviceLanguage.h"

#include "foundation/Locale.h"

namespace hvk {

DeviceLanguage::DeviceLanguage(std::optional<std::string> option) {
    if (option) {
        Locale::setPreferredLanguages(std::vector<std::string>{*option});
        decided_ = true;
    }
}

bool DeviceLanguage::pageConnected(const std::vector<std::string>& languages) {
    if (decided_)
        return false;
    decided_ = true;
    if (languages.empty())
        return false;
    Locale::setPreferredLanguages(languages);
    return true;
}

} // namespace hvk
