#pragma once
// `NewMailView`: the composer of a new mail or a reply, shown full screen by
// "//securemails/newMail". A new mail chooses a predefined subject (its recipient follows) or,
// when the bank offers none, a recipient and a free subject; a reply shows the answered mail on
// top and quotes it below the message. Files come from the photo library, the camera or the file
// picker through the message field's keyboard toolbar; chosen files the picker did not attach
// are named in a warning with the reason (the allowed types, the size limit). Cancel asks before
// a written message is thrown away; a sent mail closes the composer and shows the opening
// screen's sent banner.
#include "VestrelSecureMail/Composer/NewMailRouteData.h"
#include "VestrelSecureMail/Composer/NewMailViewModel.h"
#include "ui/View.h"

#include <functional>
#include <memory>
#include <string_view>

namespace hvk {

struct NewMailView {
    NewMailRouteData data;
    /// Makes the view model once for the screen (tests give one on fakes).
    std::function<std::shared_ptr<NewMailViewModel>(const NewMailRouteData&)> makeViewModel = nullptr;

    explicit NewMailView(
        NewMailRouteData data,
        std::function<std::shared_ptr<NewMailViewModel>(const NewMailRouteData&)> make = nullptr)
        : data(std::move(data))
        , makeViewModel(std::move(make)) {}

    static constexpr std::string_view identifier = "securemail_new_mail";

    AnyView body(ViewContext& cx) const;
};

} // namespace hvk
