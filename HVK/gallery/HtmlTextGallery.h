#pragma once
// The gallery page "//gallery/html-text" of the test build: the bank's HTML fragments as styled
// text (every tag, the accent, malformed markup, a tap action), HTML in the string view
// (sanitised, links that open, an import that fails and keeps the text), the same document in
// the plain web view (its text only, loaded again on every update), and labels hyphenated
// in German and English in narrow columns.
#include "ui/View.h"

namespace hvk::gallery {

struct HtmlTextGallery {
    AnyView body(ViewContext& cx) const;
};

} // namespace hvk::gallery
