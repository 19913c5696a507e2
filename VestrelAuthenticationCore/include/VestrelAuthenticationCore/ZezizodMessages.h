#pragma once
// The app-version check's body and answer, the maintenance messages and the terms of services, as
// the IAM back-end exchanges them (the same envelope and rules as the other answers).
#include "VestrelAuthenticationCore/ZezizodResponseModels.h"
#include "foundation/Date.h"

#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct AppUpdateBody {
    std::string os;
    std::string appVersion;

    static constexpr auto codingKeys =
        json::keys(json::key("os", &AppUpdateBody::os), json::key("appVersion", &AppUpdateBody::appVersion));
    friend bool operator==(const AppUpdateBody&, const AppUpdateBody&) = default;
};

struct AppUpdateZezizodResponseDataAttributes {
    /// true: updating is optional; false: it is mandatory.
    bool optionalUpdate = false;
    NextAuthStep nextAuthStep = NextAuthStep::CONTINUE_REQUIRED;

    static constexpr auto codingKeys =
        json::keys(json::key("optionalUpdate", &AppUpdateZezizodResponseDataAttributes::optionalUpdate),
                   json::key("nextAuthStep", &AppUpdateZezizodResponseDataAttributes::nextAuthStep));
    friend bool operator==(const AppUpdateZezizodResponseDataAttributes&,
                           const AppUpdateZezizodResponseDataAttributes&) = default;
};

struct AppUpdateZezizodResponseDataError {
    std::string type;
    /// A plain text, not read as a date.
    std::string timestamp;
    std::optional<NextAuthStep> nextAuthStep;

    static constexpr auto codingKeys =
        json::keys(json::key("type", &AppUpdateZezizodResponseDataError::type),
                   json::key("timestamp", &AppUpdateZezizodResponseDataError::timestamp),
                   json::key("nextAuthStep", &AppUpdateZezizodResponseDataError::nextAuthStep));
    friend bool operator==(const AppUpdateZezizodResponseDataError&,
                           const AppUpdateZezizodResponseDataError&) = default;
};

struct AppUpdateZezizodResponseDataSuccess {
    std::string id;
    std::string type;
    AppUpdateZezizodResponseDataAttributes attributes;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &AppUpdateZezizodResponseDataSuccess::id),
                   json::key("type", &AppUpdateZezizodResponseDataSuccess::type),
                   json::key("attributes", &AppUpdateZezizodResponseDataSuccess::attributes));
    friend bool operator==(const AppUpdateZezizodResponseDataSuccess&,
                           const AppUpdateZezizodResponseDataSuccess&) = default;
};

struct AppUpdateZezizodResponse {
    std::optional<AppUpdateZezizodResponseDataError> meta;
    std::optional<AppUpdateZezizodResponseDataSuccess> data;
    ZezizodErrors errors;

    static constexpr auto codingKeys = json::keys(json::key("meta", &AppUpdateZezizodResponse::meta),
                                                  json::key("data", &AppUpdateZezizodResponse::data),
                                                  json::key("errors", &AppUpdateZezizodResponse::errors));
    std::optional<std::string> firstErrorCode() const { return hvk::firstErrorCode(errors); }
    /// The step of "meta" when it names one, else that of the data's attributes, else none.
    std::optional<NextAuthStep> nextAuthStep() const {
        if (meta && meta->nextAuthStep)
            return meta->nextAuthStep;
        if (data)
            return data->attributes.nextAuthStep;
        return std::nullopt;
    }
    friend bool operator==(const AppUpdateZezizodResponse&, const AppUpdateZezizodResponse&) = default;
};

struct MaintenanceZezizodResponseDataError {
    std::string type;
    std::string timestamp;

    static constexpr auto codingKeys =
        json::keys(json::key("type", &MaintenanceZezizodResponseDataError::type),
                   json::key("timestamp", &MaintenanceZezizodResponseDataError::timestamp));
    friend bool operator==(const MaintenanceZezizodResponseDataError&,
                           const MaintenanceZezizodResponseDataError&) = default;
};

struct MaintenanceZezizodResponseDataAttributes {
    bool systemAvailable = true;
    std::string text;
    Date validFrom;
    Date validTo;
    std::optional<std::string> location;
    std::optional<std::string> language;

    using A = MaintenanceZezizodResponseDataAttributes;
    static constexpr auto codingKeys =
        json::keys(json::key("systemAvailable", &A::systemAvailable), json::key("text", &A::text),
                   json::key("validFrom", &A::validFrom), json::key("validTo", &A::validTo),
                   json::key("location", &A::location), json::key("language", &A::language));
    friend bool operator==(const A&, const A&) = default;
};

struct MaintenanceZezizodResponseDataSuccess {
    std::string id;
    std::string type;
    MaintenanceZezizodResponseDataAttributes attributes;

    static constexpr auto codingKeys =
        json::keys(json::key("id", &MaintenanceZezizodResponseDataSuccess::id),
                   json::key("type", &MaintenanceZezizodResponseDataSuccess::type),
                   json::key("attributes", &MaintenanceZezizodResponseDataSuccess::attributes));
    friend bool operator==(const MaintenanceZezizodResponseDataSuccess&,
                           const MaintenanceZezizodResponseDataSuccess&) = default;
};

struct MaintenanceZezizodResponse {
    std::optional<MaintenanceZezizodResponseDataError> meta;
    std::optional<std::vector<MaintenanceZezizodResponseDataSuccess>> data;
    ZezizodErrors errors;

    static constexpr auto codingKeys = json::keys(json::key("meta", &MaintenanceZezizodResponse::meta),
                                                  json::key("data", &MaintenanceZezizodResponse::data),
                                                  json::key("errors", &MaintenanceZezizodResponse::errors));
    std::optional<std::string> firstErrorCode() const { return hvk::firstErrorCode(errors); }
    friend bool operator==(const MaintenanceZezizodResponse&, const MaintenanceZezizodResponse&) = default;
};

struct RetrieveTermsResponse {
    std::optional<ZezizodAuthenticationResponseMeta> meta;
    std::optional<std::vector<ZezizodAuthenticationResponseData>> data;
    ZezizodErrors errors;

    static constexpr auto codingKeys = json::keys(json::key("meta", &RetrieveTermsResponse::meta),
                                                  json::key("data", &RetrieveTermsResponse::data),
                                                  json::key("errors", &RetrieveTermsResponse::errors));
    std::optional<std::string> firstErrorCode() const { return hvk::firstErrorCode(errors); }
    /// The "disclaimerText" of the first element's attributes; none when there is none.
    std::optional<std::string> termsText() const {
        if (!data || data->empty() || !data->front().attributes)
            return std::nullopt;
        return data->front().attributes->disclaimerText;
    }
    friend bool operator==(const RetrieveTermsResponse&, const RetrieveTermsResponse&) = default;
};

} // namespace hvk
