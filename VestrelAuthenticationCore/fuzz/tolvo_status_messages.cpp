// The Tolvo status service's answer as the clients decode it, and the choice of the messages that
// follows. Any text decodes or gives no messages, without a crash; the choice never passes on
// more than two messages, and exactly one when a maintenance message is among them.
#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto messages = hvk::decodeTolvoMaintenanceMessages(input);
    if (!messages)
        return 0;
    auto answer = hvk::TolvoMaintenanceCheck::maintenanceResponses(*messages, hvk::Date::fromTimeIntervalSince1970(1.77e9));
    bool maintenance = false;
    for (const auto& message : *messages)
        maintenance |= message.message && (message.message->title || message.message->text) &&
                       message.operationalStatus == hvk::TolvoMaintenanceResponse::OperationalStatus::underMaintenance;
    if (answer.size() > 2 || (maintenance && answer.size() != 1)) {
        std::fprintf(stderr, "tolvo_status_messages: %zu messages chosen\n", answer.size());
        std::abort();
    }
    return 0;
}
