#pragma once
// The page of three paragraphs that explain secure mail, pushed from the mailbox.
#include "ui/View.h"

namespace hvk {

struct InformationView {
    static constexpr const char* identifier = "securemail_information";
    AnyView body() const;
};

} // namespace hvk
