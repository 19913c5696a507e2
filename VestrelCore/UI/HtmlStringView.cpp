#include "VestrelCore/UI/HtmlStringView.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "ui/RichText.h"
#include "ui/Views.h"
#include "xml/HTMLImport.h"

#include <limits>
#include <memory>
#include <vector>

namespace hvk {

AnyView HtmlStringView::body(ViewContext& cx) const {
    // What the text view holds: replaced by each import that succeeds, kept when one fails. It
    // changes only while the view is evaluated, so it needs no re-render of its own.
    auto shown = cx.state<std::shared_ptr<AttributedText>>(std::make_shared<AttributedText>()).get();
    if (auto imported = importHTML(html)) {
        // The imposed font and colour replace every font and colour of the markup, so bold and
        // italic are lost; underlines and links stay. Runs that end up alike are joined.
        std::vector<TextRun> runs;
        for (auto& run : *imported) {
            const bool underline = run.underline || !run.link.empty();
            if (!runs.empty() && runs.back().underline == underline && runs.back().link == run.link) {
                runs.back().text += run.text;
                continue;
            }
            runs.push_back(TextRun{.text = std::move(run.text),
                                   .underline = underline,
                                   .font = font,
                                   .color = fontColor,
                                   .link = std::move(run.link)});
        }
        AttributedText text;
        for (auto& run : runs)
            text.run(std::move(run));
        *shown = std::move(text);
    }
    // The text in a column of its own: a frame put on the text itself would lay its runs out as
    // separate boxes.
    return VStack({.alignment = HAlign::leading, .spacing = 0}, {Text(*shown).accessibilityIdentifier("html_string_view")})
        .frame(FrameSpec{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = Alignment::topLeading})
        .background(ColorAssets::backgroundSurface());
}

} // namespace hvk
