#pragma once
// The notice that a session was rejected or ran out of time, worded for the kind of session.
// Its button only runs `dismissAction`.
#include "VestrelOneApp/Models/FuturaeSessionInfo.h"
#include "ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace hvk {

struct SigningStatusView {
    enum class StatusType { timeout, cancelled };

    StatusType statusType = StatusType::timeout;
    std::function<void()> dismissAction;
    std::optional<FuturaeSessionInfo::SessionType> sessionInfoType;

    /// The text keys of the title and the description, and the image, for a status and kind.
    struct Texts {
        std::string titleKey;
        std::string descriptionKey;
        std::string image;
        friend bool operator==(const Texts&, const Texts&) = default;
    };
    static Texts texts(StatusType status, std::optional<FuturaeSessionInfo::SessionType> type);

    AnyView body() const;
};

} // namespace hvk
