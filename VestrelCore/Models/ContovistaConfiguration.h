/*
 * Describes the finance-manager configuration twice: as a response record with one member per
 * module, and as an enum that names the same six modules by text. No code ties an enum case to its
 * member, so a new module needs a member with its key, a case, an array entry and a raw value.
 */
#pragma once
// The finance-manager modules: three always sent, three optional. The JSON key "multibanking" is
// all lower case; the module's name `multiBanking` is not, and the two are not interchangeable.
#include "json/CodingKeys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

// Every text is optional, so a module that is present may still lack a title, an action or an
// icon.
struct ContovistaConfigurationModule {
    std::optional<std::string> title;
    std::optional<std::string> action;
    std::optional<std::string> relativeIconUrl;

    static constexpr auto codingKeys =
        json::keys(json::key("title", &ContovistaConfigurationModule::title),
                   json::key("action", &ContovistaConfigurationModule::action),
                   json::key("relativeIconUrl", &ContovistaConfigurationModule::relativeIconUrl));
};

struct ContovistaConfigurationResponse {
    ContovistaConfigurationModule budget;
    ContovistaConfigurationModule transaction;
    ContovistaConfigurationModule analytics;
    // Absent as a whole when not sent, which differs from a module that is present with all its
    // texts missing.
    std::optional<ContovistaConfigurationModule> carbonFootprint;
    std::optional<ContovistaConfigurationModule> settings;
    std::optional<ContovistaConfigurationModule> multibanking;

    using R = ContovistaConfigurationResponse;
    static constexpr auto codingKeys =
        json::keys(json::key("budget", &R::budget), json::key("transaction", &R::transaction),
                   json::key("analytics", &R::analytics), json::key("carbonFootprint", &R::carbonFootprint),
                   json::key("settings", &R::settings), json::key("multibanking", &R::multibanking));
};

enum class ContovistaConfigurationType {
    budget,
    transaction,
    analytics,
    carbonFootprint,
    settings,
    multiBanking
};

// Kept by hand: the size follows from the entries, so a case missing here still compiles and is
// merely skipped by loops over the array.
inline constexpr std::array allContovistaConfigurationTypes{
    ContovistaConfigurationType::budget,    ContovistaConfigurationType::transaction,
    ContovistaConfigurationType::analytics, ContovistaConfigurationType::carbonFootprint,
    ContovistaConfigurationType::settings,  ContovistaConfigurationType::multiBanking};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::ContovistaConfigurationType> {
    using enum hvk::ContovistaConfigurationType;
    // A case converts to and from text only through its pair here.
    static constexpr std::array cases{std::pair{budget, std::string_view("budget")},
                                      std::pair{transaction, std::string_view("transaction")},
                                      std::pair{analytics, std::string_view("analytics")},
                                      std::pair{carbonFootprint, std::string_view("carbonFootprint")},
                                      std::pair{settings, std::string_view("settings")},
                                      std::pair{multiBanking, std::string_view("multiBanking")}};
};
