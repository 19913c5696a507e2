#pragma once
// The gallery page "//gallery/activation-code" of the test build: the activation by short code
// and SMS code over a demonstration client — the not-activated screen, the questionnaire and the
// option screen, the code entry, the SMS step (asked, or opened with a known number, or for an
// added contract) and the confirmations after it. The demonstration client takes the activation
// code ABCD EFGH IJKL MNOP (TTTT TTTT TTTT TTTT fails for a while, anything else is unknown) and
// the SMS code 123456 (anything else is incorrect).
#include "ui/View.h"

namespace hvk::gallery {

struct ActivationCodeGalleryPage {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
