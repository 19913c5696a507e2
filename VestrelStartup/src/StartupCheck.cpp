#include "VestrelStartup/StartupCheck.h"
#include "VestrelStartup/StartupChecks.h"

namespace hvk {

TodoStorage& TodoStorage::shared() {
    static TodoStorage storage;
    return storage;
}

StartupCheckResults TermsConditionCheck::run(std::function<void()>, std::function<void()>) const {
    return passingStartupCheckAnswer();
}

} // namespace hvk
