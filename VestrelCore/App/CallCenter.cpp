/*
 * Turns a phone number into a tel URL and hands it to SystemURLOpener; the support numbers come
 * from the localised texts.
 */
#include "VestrelCore/App/CallCenter.h"

#include "VestrelCore/App/SystemURLOpener.h"
#include "VestrelCore/L10n/L10n.h"

#include <string>

namespace hvk {

std::optional<URL> CallCenter::telephoneURL(std::string_view number) {
    std::string digits;
    for (char c : number)
        if (c != ' ')
            digits += c;
    return URL::parse("tel://" + digits);
}

void CallCenter::setURLOpener(URLOpener value) {
    SystemURLOpener::set(std::move(value));
}

void CallCenter::dial(std::string_view number) {
    auto url = telephoneURL(number);
    if (!url)
        return;
    SystemURLOpener::open(*url);
}

void CallCenter::callGeneralSupport() {
    dial(L10n::general_support_phone_number());
}

void CallCenter::callMenuSupport() {
    dial(L10n::hamburger_menu_support_phone_number());
}

} // namespace hvk
