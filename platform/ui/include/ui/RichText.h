#pragma once
// Attributed text: a text made of runs, some bold, italic, coloured or in a font of their own,
// some links. Tapping a link opens its URL through the environment's OpenURLKey action.
//
//     Text(AttributedText()
//              .plain("Read the ")
//              .link("terms", "https://bank.example/terms")
//              .bold(" before you sign."))
#include "ui/View.h"

#include <string>
#include <vector>

namespace hvk {

class AttributedText {
public:
    AttributedText& plain(std::string text);
    AttributedText& bold(std::string text);
    AttributedText& italic(std::string text);
    AttributedText& colored(std::string text, Color color);
    AttributedText& withFont(std::string text, Font font);
    /// A link, underlined, in the tint (accent) colour unless the run sets one.
    AttributedText& link(std::string text, std::string url);
    AttributedText& run(TextRun run);

    const std::vector<TextRun>& runs() const noexcept { return runs_; }
    /// The text of all runs.
    std::string string() const;

private:
    std::vector<TextRun> runs_;
};

AnyView Text(const AttributedText& text);

} // namespace hvk
