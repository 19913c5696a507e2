#pragma once
// The maintenance state of the Tolvo back-ends: their status messages, chosen and mapped to the
// app-wide maintenance model.
#include "VestrelCore/Models/StartupRecords.h"
#include "foundation/Date.h"
#include "json/CodingKeys.h"
#include "reactive/AnyPublisher.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct TolvoEndpoints {
    TolvoEndpoints() = delete;
    static constexpr std::string_view statusMessages = "status/v1/messages";
};

struct TolvoMaintenanceResponse {
    struct Message {
        std::optional<std::string> title;
        std::optional<std::string> text;
        std::optional<std::string> locale;
        static constexpr auto codingKeys = json::keys(json::key("title", &Message::title), json::key("text", &Message::text),
                                                      json::key("locale", &Message::locale));
        friend bool operator==(const Message&, const Message&) = default;
    };
    enum class OperationalStatus { underMaintenance, operational };

    std::string id;
    std::string component;
    std::optional<Message> message;
    std::optional<Date> validFrom;
    std::optional<Date> validTo;
    std::optional<OperationalStatus> operationalStatus;

    static constexpr auto codingKeys = json::keys(
        json::key("id", &TolvoMaintenanceResponse::id), json::key("component", &TolvoMaintenanceResponse::component),
        json::key("message", &TolvoMaintenanceResponse::message),
        json::key("validFrom", &TolvoMaintenanceResponse::validFrom),
        json::key("validTo", &TolvoMaintenanceResponse::validTo),
        json::key("operationalStatus", &TolvoMaintenanceResponse::operationalStatus));
};

/// The messages of the status service; every failure becomes an empty array.
class TolvoProtocol {
public:
    virtual ~TolvoProtocol() = default;
    virtual AnyPublisher<std::vector<TolvoMaintenanceResponse>, Never> getMaintenanceMessages() = 0;
};

/// The status service's answer body as the clients decode it (the shared decoder); an answer
/// that does not decode as a whole gives none.
std::optional<std::vector<TolvoMaintenanceResponse>> decodeTolvoMaintenanceMessages(std::string_view body);

struct TolvoMaintenanceCheck {
    std::shared_ptr<TolvoProtocol> tolvoClient;

    /// Resolves the client from the shared dependency container.
    TolvoMaintenanceCheck();
    explicit TolvoMaintenanceCheck(std::shared_ptr<TolvoProtocol> client)
        : tolvoClient(std::move(client)) {}

    /// Maps every array that the client delivers; never fails, sends nothing of its own.
    AnyPublisher<std::vector<MaintenanceResponse>, Never> maintenanceResponses() const;

    /// The mapping of one delivered array at time `now`.
    static std::vector<MaintenanceResponse> maintenanceResponses(const std::vector<TolvoMaintenanceResponse>& messages,
                                                                 const Date& now);
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::TolvoMaintenanceResponse::OperationalStatus> {
    static constexpr std::array cases{
        std::pair{hvk::TolvoMaintenanceResponse::OperationalStatus::underMaintenance, std::string_view("UNDER_MAINTENANCE")},
        std::pair{hvk::TolvoMaintenanceResponse::OperationalStatus::operational, std::string_view("OPERATIONAL")},
    };
};
