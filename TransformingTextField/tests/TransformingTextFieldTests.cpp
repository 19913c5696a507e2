/*
 * Puts a text field on a test host, lets each test wrap it in a transforming decorator, and checks
 * the returned text, the caret and the bound model after edits. The screen observes the model, so
 * an edit travels through the field's handler into the binding and back as a new render. Tests
 * send edits with the view helper, with `offer` when the autocorrection flag matters, or as JSON
 * through the dispatcher. The clock is a test scheduler that the tests advance themselves, so the
 * repeat window does not depend on real time. The last test calls the length transformer directly,
 * without a view.
 */
#include "TransformingTextField/TransformingTextField.h"
#include "dispatch/TestScheduler.h"
#include "ui/EventDispatcher.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

/// The screen's text, written by the field and re-rendering it.
class FieldText final : public ObservableObject {
public:
    Published<std::string> value{this, ""};
};

struct FieldScreen {
    std::shared_ptr<FieldText> model;
    // Gets the finished field and the binding that field already uses. A test may hand the binding
    // on to the decorator or ignore it.
    std::function<AnyView(AnyView field, Binding<std::string> text)> decorate;
    TextFieldOptions options;
    bool disabled = false;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(model);
        // Both closures hold the model by shared pointer, so the binding stays valid after `body`
        // has returned.
        Binding<std::string> text([model = model] { return model->value.get(); },
                                  [model = model](std::string v) { model->value = std::move(v); });
        // `disabled` is applied before `decorate`, so the decorator meets a field that already has
        // no edit handler. With the order reversed, the delegate would be installed first.
        return decorate(TextField("Field", text, options).disabled(disabled), text);
    }
};

// GoogleTest builds a new fixture for each test, so model and clock start fresh; hosts made within
// one test share both.
class TransformingTextFieldTest : public ::testing::Test {
protected:
    // The clock goes in through the environment, so delegates measure the repeat window on the
    // scheduler that the test holds.
    TestHost host(std::function<AnyView(AnyView, Binding<std::string>)> decorate, TextFieldOptions options = {},
                  bool disabled = false) {
        return TestHost(AnyView(FieldScreen{model, std::move(decorate), std::move(options), disabled})
                            .environment<TransformingTextFieldClockKey>(clock));
    }
    /// An edit as the page sends it, with the autocorrection flag.
    static std::optional<TextEditResult> offer(TestHost& host, TextEdit edit) {
        // The handler is looked up anew for each offer, because a render after the previous edit
        // may have replaced the element.
        auto& handlers = *host.find(byKind(ElementKind::textField)).element().handlers;
        auto result = handlers.edit(edit);
        // Lets the render caused by the edit finish, so that the next offer meets a field showing
        // the new text.
        host.runUntilIdle();
        return result;
    }

    std::shared_ptr<FieldText> model = std::make_shared<FieldText>();
    std::shared_ptr<TestScheduler> clock = std::make_shared<TestScheduler>();
};

// `start`, `end` and `caret` count UTF-16 units, while the strings are UTF-8: "ABC" and an emoji
// end at caret 5, three letters plus a surrogate pair. `text` is expected from the edit, the model
// and the field alike.
struct TransformCase {
    std::string name;
    std::function<AnyView(AnyView, Binding<std::string>)> decorate;
    std::string initial;
    std::size_t start, end;
    std::string replacement;
    bool pasted;
    std::string text;
    std::size_t caret;
};

// The limit of four counts characters, the caret UTF-16 units. Replacing "34" in "1234" by "5"
// leaves three characters, caret 3. Pasting "567" there would make five, so "34" is put back and
// the caret lands at 2 + 2 = 4. The flag is one character of four units: after two characters it
// makes three, with the caret at 2 + 4 = 6.
TEST_F(TransformingTextFieldTest, EditsAreRewrittenAndTheCaretEndsAfterTheInsertedText) {
    auto upper = [](AnyView f, Binding<std::string> t) { return uppercasingTextField(f, t); };
    auto four = [](AnyView f, Binding<std::string> t) { return transformingTextField(f, t, 4); };
    auto digits = [](AnyView f, Binding<std::string> t) {
        return characterFilteringTextField(f, t, ScalarSet::decimalDigits());
    };
    auto plain = [](AnyView f, Binding<std::string> t) { return diacriticsStrippingTextField(f, t); };
    const std::vector<TransformCase> cases = {
        {"a small letter", upper, "AB", 1, 1, "x", false, "AXB", 2},
        {"a pasted text ending in an emoji", upper, "", 0, 0, "abc\xF0\x9F\x98\x80", true,
         "ABC\xF0\x9F\x98\x80", 5},
        {"German sharp s", upper, "", 0, 0,
         "stra\xC3\x9F"
         "e",
         true, "STRASSE", 7},
        {"the fifth character", four, "1234", 4, 4, "5", false, "1234", 4},
        {"a selection replaced", four, "1234", 2, 4, "5", false, "125", 3},
        // Refused whole: the selection is not lost to a paste that does not fit.
        {"a selection replaced by too long a paste", four, "1234", 2, 4, "567", true, "1234", 4},
        {"counted in characters", four, "a\xC3\xA4", 2, 2, "\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD", true,
         "a\xC3\xA4\xF0\x9F\x87\xA8\xF0\x9F\x87\xAD", 6},
        {"digits from a paste", digits, "", 0, 0, "12ab3", true, "123", 3},
        {"digits of other scripts", digits, "1", 1, 1, "\xD9\xA2x", true, "1\xD9\xA2", 2},
        {"accents", plain, "", 0, 0, "Z\xC3\xBCrich Gen\xC3\xA8ve", true, "Zurich Geneve", 13},
    };
    for (const auto& c : cases) {
        // Set before the host is built, so the first render already shows the row's initial text.
        model->value = c.initial;
        auto h = host(c.decorate);
        auto result = h.find(byKind(ElementKind::textField)).edit(c.start, c.end, c.replacement, c.pasted);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(result->text, c.text) << c.name;
        EXPECT_EQ(result->caret, c.caret) << c.name;
        EXPECT_EQ(model->value.get(), c.text) << c.name << ": the bound text";
        EXPECT_EQ(h.find(byKind(ElementKind::textField)).value(), c.text) << c.name;
    }
}

// "AB" comes out of the transformer unchanged, so the delegate passes the edit on as it came. "c"
// becomes "C", and the delegate calls the field's editing with the rewritten edit. Either way
// `onEdit` runs once per edit and never sees the lower-case letter.
TEST_F(TransformingTextFieldTest, AnUnchangedReplacementIsTheFieldsOwnToApply) {
    auto seen = std::make_shared<std::vector<std::string>>();
    TextFieldOptions options{.onEdit = [seen](const std::string& old, const TextEdit& edit) {
        seen->push_back(edit.replacement);
        return applyEdit(old, edit);
    }};
    auto h = host([](AnyView f, Binding<std::string> t) { return uppercasingTextField(f, t); }, options);
    auto field = h.find(byKind(ElementKind::textField));
    ASSERT_TRUE(field.edit(0, 0, "AB"));
    ASSERT_TRUE(field.edit(2, 2, "c"));
    EXPECT_EQ(model->value.get(), "ABC");
    EXPECT_EQ(*seen, (std::vector<std::string>{"AB", "C"})) << "the field's own editing applies both";
}

TEST_F(TransformingTextFieldTest, TheDelegateInstalledLastTransformsFirst) {
    auto order = std::make_shared<std::vector<std::string>>();
    // Each transformer logs its input before adding its tag, so the log shows both the order and
    // what was handed on.
    auto tagging = [order](std::string tag) {
        return TextTransformer([order, tag](const std::string&, UTF16Range, const std::string& r) {
            order->push_back(tag + ":" + r);
            return r + tag;
        });
    };
    auto h = host([&](AnyView f, Binding<std::string> t) {
        // The inner call installs "1" first and the outer one puts "2" in front: "a" becomes "a2",
        // then "a21".
        return transformingTextField(transformingTextField(f, t, tagging("1")), t, tagging("2"));
    });
    auto result = h.find(byKind(ElementKind::textField)).edit(0, 0, "a");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "a21");
    EXPECT_EQ(result->caret, 3u);
    EXPECT_EQ(*order, (std::vector<std::string>{"2:a", "1:a2"}));
}

TEST_F(TransformingTextFieldTest, TheFirstDelegateStaysForTheViewsLifetime) {
    auto suffix = std::make_shared<std::string>("1");
    auto h = host([suffix](AnyView f, Binding<std::string> t) {
        // The suffix is copied when the view is rendered. Reading it through the pointer at edit
        // time would give "2" even from the first transformer, and the two could not be told
        // apart.
        return transformingTextField(f, t, [s = *suffix](const std::string&, UTF16Range, const std::string& r) {
            return r + s;
        });
    });
    *suffix = "2";
    model->value = "";
    h.runUntilIdle();
    auto result = h.find(byKind(ElementKind::textField)).edit(0, 0, "a");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "a1") << "a later transformer does not replace the first delegate";
}

TEST_F(TransformingTextFieldTest, AKeyboardCorrectionOfferedTwiceAtOnceIsAppliedOnce) {
    auto h = host([](AnyView f, Binding<std::string> t) { return uppercasingTextField(f, t); });
    ASSERT_TRUE(offer(h, TextEdit{0, 0, "the", false, true}));
    // The comparison uses the text as offered, "the", not the "THE" that was written. A dropped
    // offer does not restart the window, which still runs from the applied one.
    EXPECT_FALSE(offer(h, TextEdit{3, 3, "the", false, true})) << "the same correction within 0.1 s";
    EXPECT_EQ(model->value.get(), "THE");
    // Exactly 100 ms is already outside the window, since the delegate drops an offer only while
    // the time is strictly less than the last date plus 100 ms.
    clock->advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(offer(h, TextEdit{3, 3, "the", false, true}));
    EXPECT_EQ(model->value.get(), "THETHE");

    // Typing the same key twice in quick succession is two edits.
    ASSERT_TRUE(offer(h, TextEdit{6, 6, "l", false, false}));
    // The clock has not moved, yet this edit passes, because the window applies only to edits
    // flagged as autocorrection.
    ASSERT_TRUE(offer(h, TextEdit{7, 7, "l", false, false}));
    EXPECT_EQ(model->value.get(), "THETHELL");
}

TEST_F(TransformingTextFieldTest, WithoutAutocorrectionRepeatedCorrectionsAreApplied) {
    // The modifier has to be on the field before the wrapper: the delegate reads the
    // "autocorrection" attribute when it is installed.
    auto h = host([](AnyView f, Binding<std::string> t) { return uppercasingTextField(f.autocorrectionDisabled(), t); });
    ASSERT_TRUE(offer(h, TextEdit{0, 0, "ok", false, true}));
    ASSERT_TRUE(offer(h, TextEdit{2, 2, "ok", false, true}));
    EXPECT_EQ(model->value.get(), "OKOK");
}

TEST_F(TransformingTextFieldTest, ThePageTellsCorrectionsApart) {
    auto h = host([](AnyView f, Binding<std::string> t) { return uppercasingTextField(f, t); });
    const std::string id = h.find(byKind(ElementKind::textField)).id();
    EventDispatcher dispatcher(h.viewHost());
    // The shared tail of both messages, which differ only in `seq`. Were the second one applied
    // too, the text would be "ABAB".
    const std::string correction = R"(,"start":0,"end":0,"replacement":"ab","pasted":false,"autocorrection":true})";
    dispatcher.handle(R"({"t":"edit","id":")" + id + R"(","seq":1)" + correction);
    auto second = dispatcher.handle(R"({"t":"edit","id":")" + id + R"(","seq":2)" + correction);
    h.runUntilIdle();
    EXPECT_EQ(model->value.get(), "AB");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].find("refused"), std::string::npos) << second[0];
}

TEST_F(TransformingTextFieldTest, ADisabledFieldStaysWithoutEdits) {
    model->value = "x";
    auto h = host([](AnyView f, Binding<std::string> t) { return uppercasingTextField(f, t); }, {}, true);
    // Installing on a field without an edit handler returns early, so there is still no handler
    // here and the helper throws.
    EXPECT_ANY_THROW(h.find(byKind(ElementKind::textField)).edit(0, 0, "a"));
    EXPECT_EQ(model->value.get(), "x");
}

TEST_F(TransformingTextFieldTest, WithoutABindingTheFieldStillGetsTheTransformedText) {
    // Without a binding the delegate takes the current text from its `textInput`; the model still
    // changes, because the field's own editing writes to it.
    auto h = host([](AnyView f, Binding<std::string>) { return uppercasingTextField(f, std::nullopt); });
    auto field = h.find(byKind(ElementKind::textField));
    ASSERT_TRUE(field.type("ab"));
    EXPECT_EQ(model->value.get(), "AB");
    // Position 1 fits only if the delegate knows the text is now "AB". Against an empty text the
    // range would not fit, and "c" would go in untransformed.
    auto result = field.edit(1, 1, "c");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->text, "ACB");
    EXPECT_EQ(result->caret, 2u);
}

// The range is a start and a length, not an end: {3, 1} selects the "4" of "1234", so replacing it
// keeps four characters and passes.
TEST(TransformerTest, MaximumLengthCountsTheTextAfterTheEdit) {
    auto four = maximumLengthTransformer(4);
    EXPECT_EQ(four("123", {3, 0}, "4"), "4");
    EXPECT_EQ(four("1234", {3, 1}, "x"), "x");
    EXPECT_EQ(four("1234", {0, 0}, "x"), "");
    EXPECT_EQ(four("1234", {2, 2}, "567"), "34") << "too long: the selection stays";
    // The selected letter is one UTF-16 unit but two UTF-8 bytes. 4 - 1 + 3 = 6 is over the limit,
    // so it is handed back, and cutting by bytes would split it.
    EXPECT_EQ(four("a\xC3\xA4"
                   "bc",
                   {1, 1}, "xyz"),
              "\xC3\xA4")
        << "the selected character, whole";
    // Too long a text is refused whole, not shortened to "1234".
    EXPECT_EQ(four("", {0, 0}, "12345"), "");
    EXPECT_EQ(maximumLengthTransformer(0)("", {0, 0}, "a"), "");
}

} // namespace
} // namespace hvk
