/*
 * Describes the version check, the maintenance messages and the terms by plugging small structs
 * into the shared ZezizodDocument template. The struct named as an error fills the document's
 * "meta" place and the success struct its "data" place. A codingKeys table ties each JSON key to
 * its member. Which readers a document offers depends on its parts: the version answer has
 * nextAuthStep(), while the terms answer, whose data is a list, has termsText() instead.
 */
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

    // A member takes part in the JSON only through its entry in this table, so a new member needs
    // a key here as well as a declaration.
    static constexpr auto codingKeys =
        json::keys(json::key("os", &AppUpdateBody::os), json::key("appVersion", &AppUpdateBody::appVersion));
    friend bool operator==(const AppUpdateBody&, const AppUpdateBody&) = default;
};

struct AppUpdateZezizodResponseDataAttributes {
    /// true: updating is optional; false: it is mandatory.
    bool optionalUpdate = false;
    // Not optional, so a version answer that has data always yields a step: the one in "meta" if
    // it names one, otherwise this one.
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
    // ZezizodDocument::nextAuthStep() looks here first, because this struct fills "meta"; when
    // empty, the step of the attributes is used.
    std::optional<NextAuthStep> nextAuthStep;

    static constexpr auto codingKeys =
        json::keys(json::key("type", &AppUpdateZezizodResponseDataError::type),
                   json::key("timestamp", &AppUpdateZezizodResponseDataError::timestamp),
                   json::key("nextAuthStep", &AppUpdateZezizodResponseDataError::nextAuthStep));
    friend bool operator==(const AppUpdateZezizodResponseDataError&,
                           const AppUpdateZezizodResponseDataError&) = default;
};

using AppUpdateZezizodResponseDataSuccess = ZezizodData<AppUpdateZezizodResponseDataAttributes>;
using AppUpdateZezizodResponse = ZezizodDocument<AppUpdateZezizodResponseDataError, AppUpdateZezizodResponseDataSuccess>;

// Has no nextAuthStep member, unlike the version check's counterpart, so the maintenance document
// offers no step reader.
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
    // Typed as a date, as is validTo, so the two can be compared with a clock; the timestamp of
    // the error struct stays text.
    Date validFrom;
    Date validTo;
    // A message may come without location or language; its other members are required.
    std::optional<std::string> location;
    std::optional<std::string> language;

    using A = MaintenanceZezizodResponseDataAttributes;
    static constexpr auto codingKeys =
        json::keys(json::key("systemAvailable", &A::systemAvailable), json::key("text", &A::text),
                   json::key("validFrom", &A::validFrom), json::key("validTo", &A::validTo),
                   json::key("location", &A::location), json::key("language", &A::language));
    friend bool operator==(const A&, const A&) = default;
};

using MaintenanceZezizodResponseDataSuccess = ZezizodData<MaintenanceZezizodResponseDataAttributes>;
using MaintenanceZezizodResponse =
    ZezizodDocument<MaintenanceZezizodResponseDataError, std::vector<MaintenanceZezizodResponseDataSuccess>>;
using RetrieveTermsResponse =
    ZezizodDocument<ZezizodAuthenticationResponseMeta, std::vector<ZezizodAuthenticationResponseData>>;

} // namespace hvk
