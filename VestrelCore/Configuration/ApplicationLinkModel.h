#pragma once
// Another app that the app can open or send the user to: its name, its store page and its URL scheme.
// `id` is made anew on every decode.
#include "foundation/URL.h"
#include "foundation/UUID.h"
#include "json/Containers.h"

#include <string>

namespace hvk {

struct ApplicationLinkModel {
    UUID id;
    std::string name;
    URL appStoreUrl;
    URL appScheme; // "iOSAppScheme"

    static ApplicationLinkModel decode(json::KeyedDecodingContainer& container);
};

} // namespace hvk
