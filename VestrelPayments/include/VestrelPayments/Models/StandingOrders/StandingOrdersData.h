/*
 * Describes a schedule as nested values, each with memberwise equality and its own list of JSON
 * keys. The outer value holds how often the order runs and on which day, while BaseData holds when
 * it starts, ends and pauses, so the JSON has the same two levels. Enumerated fields travel as
 * texts: the table at the end gives those of the reason codes, and StandingOrderEnumerations.h
 * gives the others. No rule between fields is enforced here, so the code that fills the value
 * keeps them consistent.
 */
#pragma once
// The schedule of a standing order as the app sends it: the frequency and day preference, the
// range and suspension nested under "baseStandingOrderData", and the editability the back-end
// gave the loaded order, sent back unchanged. It also decodes from the same JSON.
#include "VestrelPayments/Models/StandingOrders/StandingOrderEnumerations.h"
#include "foundation/Date.h"
#include "json/Coding.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace hvk {

struct StandingOrdersData {
    struct BaseData {
        Date eventRangeBeginDate;
        std::optional<Date> eventRangeEndDate;
        // The preference, the end date and the number of executions are three separate optionals.
        // The type accepts any combination, for example ExecutionEnd::date without an end date, so
        // changing the preference does not clear or set the other two.
        std::optional<ExecutionEnd> eventRangeEndPreference;
        std::optional<std::int64_t> eventRangeNumberOfExecutions;
        NonWorkingDayExecution eventRangeWeekendAndHolidayMode;
        std::optional<std::string> eventRangeId;
        std::optional<Date> suspensionRangeBeginDate;
        std::optional<Date> suspensionRangeEndDate;

        // The defaulted comparison of StandingOrdersData relies on this one; without it, that
        // operator would be deleted.
        friend bool operator==(const BaseData&, const BaseData&) = default;

        using B = BaseData;
        // Must follow the fields, since only members declared above can be named while the class
        // is incomplete.
        static constexpr auto codingKeys =
            json::keys(json::key("eventRangeBeginDate", &B::eventRangeBeginDate),
                       json::key("eventRangeEndDate", &B::eventRangeEndDate),
                       json::key("eventRangeEndPreference", &B::eventRangeEndPreference),
                       json::key("eventRangeNumberOfExecutions", &B::eventRangeNumberOfExecutions),
                       json::key("eventRangeWeekendAndHolidayMode", &B::eventRangeWeekendAndHolidayMode),
                       json::key("eventRangeId", &B::eventRangeId),
                       json::key("suspensionRangeBeginDate", &B::suspensionRangeBeginDate),
                       json::key("suspensionRangeEndDate", &B::suspensionRangeEndDate));
    };

    /// Whether the back-end lets the user change the order, with its reason as sent.
    struct Editability {
        // A new code needs an enumerator here and a pair in the RawValues table below. The table's
        // size is deduced from its entries, so the compiler does not report a forgotten pair.
        enum class ReasonCode { eAcc, eBank, eBetrag, eBusy, eEsrlist, eGf, eNachb, eSaldo, eSaldorest, eSist, eSistact, eTser };

        bool editable;
        std::optional<ReasonCode> reasonCode;
        std::optional<std::string> reasonText;

        friend bool operator==(const Editability&, const Editability&) = default;

        static constexpr auto codingKeys = json::keys(json::key("editable", &Editability::editable),
                                                      json::key("reasonCode", &Editability::reasonCode),
                                                      json::key("reasonText", &Editability::reasonText));
    };

    // Has no initializer, so the builder sets it. A value made with empty braces gets daily, the
    // first enumerator.
    EventFrequency eventFrequency;
    BaseData baseStandingOrderData;
    /// "ALL_BUSINESS_DAYS", a weekday's raw value, a day of the month or "END_OF_MONTH"; as built.
    std::string eventFrequencyPreference;
    // Absent is a state of its own and is not the same as an Editability whose editable is false.
    std::optional<Editability> editability;

    friend bool operator==(const StandingOrdersData&, const StandingOrdersData&) = default;

    using S = StandingOrdersData;
    static constexpr auto codingKeys = json::keys(
        json::key("eventFrequency", &S::eventFrequency), json::key("baseStandingOrderData", &S::baseStandingOrderData),
        json::key("eventFrequencyPreference", &S::eventFrequencyPreference), json::key("editability", &S::editability));
};

} // namespace hvk

template <> struct hvk::json::RawValues<hvk::StandingOrdersData::Editability::ReasonCode> {
    using enum hvk::StandingOrdersData::Editability::ReasonCode;
    // Some texts begin with another whole code: "E_SISTACT" starts with "E_SIST", and
    // "E_SALDOREST" with "E_SALDO". Only a comparison of the full text tells them apart, never one
    // by prefix.
    static constexpr std::array cases{
        std::pair{eAcc, std::string_view("E_ACC")},         std::pair{eBank, std::string_view("E_BANK")},
        std::pair{eBetrag, std::string_view("E_BETRAG")},   std::pair{eBusy, std::string_view("E_BUSY")},
        std::pair{eEsrlist, std::string_view("E_ESRLIST")}, std::pair{eGf, std::string_view("E_GF")},
        std::pair{eNachb, std::string_view("E_NACHB")},     std::pair{eSaldo, std::string_view("E_SALDO")},
        std::pair{eSaldorest, std::string_view("E_SALDOREST")}, std::pair{eSist, std::string_view("E_SIST")},
        std::pair{eSistact, std::string_view("E_SISTACT")}, std::pair{eTser, std::string_view("E_TSER")},
    };
};
