#include "VestrelAuthenticationCore/Interfaces/TolvoMaintenanceCheck.h"

#include "di/Container.h"
#include "json/JSONDecoder.h"

#include <iostream>

namespace hvk {

namespace {
bool hasTexts(const TolvoMaintenanceResponse& response) {
    return response.message && (response.message->title || response.message->text);
}

// Newest first; a message without a start date never moves ahead, and never lets another pass.
bool startsLater(const TolvoMaintenanceResponse& a, const TolvoMaintenanceResponse& b) {
    return a.validFrom && b.validFrom && *a.validFrom > *b.validFrom;
}

bool isUnderMaintenance(const TolvoMaintenanceResponse& response) {
    return response.operationalStatus == TolvoMaintenanceResponse::OperationalStatus::underMaintenance;
}

MaintenanceResponse converted(const TolvoMaintenanceResponse& response, const Date& now) {
    bool active = false;
    if (response.validFrom && response.validTo) {
        const auto& [earlier, later] = std::minmax(*response.validFrom, *response.validTo);
        active = earlier <= now && now <= later;
    }
    return MaintenanceResponse{
        .maintenanceActive = active,
        .systemAvailable = response.operationalStatus == TolvoMaintenanceResponse::OperationalStatus::operational,
        .maintenanceTitle = response.message ? response.message->title : std::nullopt,
        .maintenanceText = response.message ? response.message->text : std::nullopt,
        .maintenanceTitleAndText = std::nullopt,
    };
}
} // namespace

std::optional<std::vector<TolvoMaintenanceResponse>> decodeTolvoMaintenanceMessages(std::string_view body) {
    try {
        return JSONDecoder::shared().decode<std::vector<TolvoMaintenanceResponse>>(body);
    } catch (const std::exception& error) {
#ifndef NDEBUG
        // The answer then means "no maintenance"; say why, for whoever looks at a debug build.
        std::clog << "Tolvo status messages not decoded: " << error.what() << '\n';
#endif
        return std::nullopt;
    }
}

TolvoMaintenanceCheck::TolvoMaintenanceCheck()
    : tolvoClient(Container::shared().resolve<TolvoProtocol>()) {}

std::vector<MaintenanceResponse> TolvoMaintenanceCheck::maintenanceResponses(
    const std::vector<TolvoMaintenanceResponse>& messages, const Date& now) {
    std::vector<const TolvoMaintenanceResponse*> kept;
    for (const auto& message : messages) {
        if (!hasTexts(message))
            continue;
        // Stable insertion: moves ahead only while it starts later than the one before it.
        auto position = kept.size();
        kept.push_back(&message);
        while (position > 0 && startsLater(message, *kept[position - 1])) {
            std::swap(kept[position], kept[position - 1]);
            --position;
        }
    }
    std::vector<MaintenanceResponse> answer;
    for (const auto* message : kept)
        if (isUnderMaintenance(*message))
            return {converted(*message, now)};
    for (std::size_t index = 0; index < kept.size() && index < 2; ++index)
        answer.push_back(converted(*kept[index], now));
    return answer;
}

AnyPublisher<std::vector<MaintenanceResponse>, Never> TolvoMaintenanceCheck::maintenanceResponses() const {
    return tolvoClient->getMaintenanceMessages().map([](const std::vector<TolvoMaintenanceResponse>& messages) {
        return maintenanceResponses(messages, Date::now());
    });
}

} // namespace hvk
