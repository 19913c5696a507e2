#include "HtmlOf.h"

#include "ui/Geometry.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvk {
namespace {

/// A view and the parts its markup must and must not hold.
struct MarkupCase {
    const char* name;
    AnyView view;
    std::vector<std::string> present, absent;
};

void expectParts(const std::string& markup, const MarkupCase& c) {
    for (const auto& part : c.present)
        EXPECT_NE(markup.find(part), std::string::npos) << part << " in " << markup;
    for (const auto& part : c.absent)
        EXPECT_EQ(markup.find(part), std::string::npos) << part << " in " << markup;
}

TEST(UiTextLooksHtml, TextsCarryTheirDigitsWidthAndLayers) {
    auto attributed = [](std::string key, std::string value) {
        return Text("Show all").transformElements([key, value](Element& e) { e.setAttribute(key, value); });
    };
    using Case = MarkupCase;
    std::vector<Case> cases;
    cases.push_back({"plain", Text("Show all"), {"class=\"text\""}, {"tabular-digits", "max-content"}});
    cases.push_back({"tabular digits", attributed("monospacedDigit", "true"), {"text tabular-digits"}, {}});
    cases.push_back({"ideal width", Text("Show all").fixedSize(), {"min-width:max-content"}, {}});
    cases.push_back({"ideal height only", Text("Show all").fixedSize(false, true), {"white-space:normal;flex-shrink:1;"},
                     {"max-content"}});
    // A label column of a fixed width: it wraps within that width and never shrinks below it.
    cases.push_back({"ideal height in a width of its own",
                     Text("Adresszusatz").fixedSize(false, true).frame(FrameSpec{.width = 95}),
                     {"width:95px;flex:none;", "white-space:normal;"},
                     {"flex-shrink:1", "min-width:0"}});
    cases.push_back({"a layer behind",
                     Text("Show all").background(GeometryReader([](const GeometryProxy&) { return Text("behind"); })),
                     {"decoration background", "data-hvk-geometry", "behind", "Show all"},
                     {}});
    cases.push_back({"a layer over", Text("Show all").overlay(Text("over")), {"decoration overlay", "over"}, {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto html = htmlOf(c.view);
        expectParts(html, c);
    }
}

// A value at a row's end that needs two lines shares them evenly; other texts fill their lines.
TEST(UiTextLooksHtml, TrailingTextsBalanceTheirLines) {
    struct Case {
        const char* name;
        AnyView view;
        bool balanced;
    };
    const Case cases[] = {
        {"trailing", Text("4761 **** **** 0098").multilineTextAlignment(TextAlignment::trailing), true},
        {"centred", Text("Closes in 30 seconds").multilineTextAlignment(TextAlignment::center), false},
        {"leading", Text("A paragraph of several lines"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(htmlOf(c.view).find("text-wrap:balance") != std::string::npos, c.balanced) << c.name;
}

// A field's text sits where its alignment says, as a text's does; the field's one line (or its
// lines as typed) is never balanced.
TEST(UiTextLooksHtml, FieldsAlignTheirText) {
    auto input = [](const std::string& html) {
        auto start = html.find("<input");
        if (start == std::string::npos)
            start = html.find("<textarea");
        return start == std::string::npos ? std::string() : html.substr(start, html.find('>', start) - start);
    };
    const auto text = Binding<std::string>::constant("1'000.00");
    struct Case {
        const char* name;
        AnyView view;
        const char* declaration; // nullptr: none, the field's own start
    };
    const Case cases[] = {
        {"leading", TextField("Amount", text), nullptr},
        {"trailing", TextField("Amount", text).multilineTextAlignment(TextAlignment::trailing), "text-align:end;"},
        {"centred", TextField("Amount", text).multilineTextAlignment(TextAlignment::center), "text-align:center;"},
        {"secure, trailing", SecureField("PIN", text).multilineTextAlignment(TextAlignment::trailing),
         "text-align:end;"},
        {"secure, centred", SecureField("PIN", text).multilineTextAlignment(TextAlignment::center),
         "text-align:center;"},
        {"of several lines, trailing",
         TextField("Note", text, {.multiline = true}).multilineTextAlignment(TextAlignment::trailing),
         "text-align:end;"},
        {"leading inside trailing",
         TextField("Amount", text).multilineTextAlignment(TextAlignment::leading)
             .multilineTextAlignment(TextAlignment::trailing),
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto field = input(htmlOf(c.view));
        ASSERT_NE(field, "");
        if (c.declaration)
            EXPECT_NE(field.find(c.declaration), std::string::npos) << field;
        else
            EXPECT_EQ(field.find("text-align"), std::string::npos) << field;
        EXPECT_EQ(field.find("text-wrap"), std::string::npos) << field;
    }
}

// An alert's title, message and buttons take the sizes of their text styles for the text size,
// within the limit of the screen that shows it; at the standard size the page's own stay.
TEST(UiTextLooksHtml, AlertTextsFollowTheTextSize) {
    const auto alert = [] {
        return Text("s").alert("Discard?", Binding<bool>::constant(true), {}, "What you entered is lost.");
    };
    using Case = MarkupCase;
    std::vector<Case> cases;
    cases.push_back({"standard size", alert(), {"alert-title"}, {"--alert-title-size"}});
    cases.push_back({"accessibility3",
                     alert().environment<DynamicTypeSizeKey>(DynamicTypeSize::accessibility3),
                     {"--alert-title-size:40px;", "--alert-message-size:33px;", "--alert-button-size:40px;"},
                     {}});
    cases.push_back({"largest, limited to xxxLarge",
                     alert().dynamicTypeSize(DynamicTypeSize::xxxLarge).environment<DynamicTypeSizeKey>(
                         DynamicTypeSize::accessibility5),
                     {"--alert-title-size:23px;", "--alert-message-size:19px;", "--alert-button-size:23px;"},
                     {"--alert-title-size:55px;"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto html = htmlOf(c.view);
        expectParts(html, c);
    }
}

// A date picker's label and date are plain texts of its row: they take the picker's font at the
// text size, and its colour, from the row.
TEST(UiTextLooksHtml, DatePickerTextsFollowTheTextSize) {
    const auto picker = [] { return DatePicker("Valid until", Binding<Date>::constant(Date())); };
    const auto largest = [](AnyView view) {
        return view.environment<DynamicTypeSizeKey>(DynamicTypeSize::accessibility5);
    };
    using Case = MarkupCase;
    std::vector<Case> cases;
    cases.push_back({"standard size", picker(), {}, {"font-size"}});
    cases.push_back({"largest", largest(picker()), {"font:var(--font-body);", "font-size:53px;"}, {}});
    cases.push_back({"largest, limited to xxxLarge",
                     largest(picker().dynamicTypeSize(DynamicTypeSize::xxxLarge)),
                     {"font-size:23px;"},
                     {"font-size:53px;"}});
    cases.push_back({"a font of its own", largest(picker().font(Font::custom("Brand", 20, TextStyle::body))),
                     {"font-size:62.5px;", "font-family:&#39;Brand&#39;;"},
                     {}});
    cases.push_back({"a fixed size stays", largest(picker().font(Font::system(15))), {"font-size:15px;"}, {}});
    cases.push_back({"its colour", picker().foregroundColor(Color::red), {"color:rgba(255,59,48,1);"}, {}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto html = htmlOf(c.view);
        const auto at = html.find("<label class=\"date-picker hstack\"");
        ASSERT_NE(at, std::string::npos) << html;
        const auto row = html.substr(at, html.find('>', at) - at);
        expectParts(row, c);
    }
}

// A named font (a text style, a design token) at a size other than its style's standard one says
// its size after the name: at the standard text size too, where nothing scales it.
TEST(UiTextLooksHtml, NamedFontsAtAnotherSizeSayTheirSize) {
    Font smaller = Font::footnote;
    smaller.size *= 0.75;
    Font tokenSmaller = Font::footnote.withToken("bodyRegularXS");
    tokenSmaller.size *= 0.75;
    using Case = MarkupCase;
    std::vector<Case> cases;
    cases.push_back({"a style at its size", Text("Label").font(Font::footnote), {"font:var(--font-footnote);"}, {"font-size"}});
    cases.push_back({"a style made smaller", Text("Label").font(smaller), {"font:var(--font-footnote);font-size:9.75px;"}, {}});
    cases.push_back({"a token at its size", Text("Label").font(Font::footnote.withToken("bodyRegularXS")),
                     {"font:var(--font-bodyRegularXS);"}, {"font-size"}});
    cases.push_back({"a token made smaller", Text("Label").font(tokenSmaller),
                     {"font:var(--font-bodyRegularXS);font-size:9.75px;"}, {}});
    cases.push_back({"made smaller, at the largest text size",
                     Text("Label").font(tokenSmaller).environment<DynamicTypeSizeKey>(DynamicTypeSize::accessibility5),
                     {"font-size:33px;"}, {"font-size:9.75px;"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto html = htmlOf(c.view);
        expectParts(html, c);
    }
}

} // namespace
} // namespace hvk
