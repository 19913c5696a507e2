// What the page drives besides taps and edits: answers it waits for, pull to refresh, swiping
// sheets away, focus set by the app, and events that must not cost a render.
#include "ElementPath.h"
#include "ui/EventDispatcher.h"
#include "ui/HtmlRenderer.h"
#include "ui/InteractiveDismiss.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace hvk {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string editMessage(const std::string& id, int seq, const std::string& rest = R"(,"start":0,"end":0,"replacement":"a")") {
    return R"({"t":"edit","id":")" + id + R"(","seq":)" + std::to_string(seq) + rest + "}";
}

struct EditTargets {
    std::shared_ptr<bool> gone;
    AnyView body(ViewContext& cx) const {
        auto& open = cx.state<std::string>("");
        auto& locked = cx.state<std::string>("");
        auto& failing = cx.state<std::string>("");
        return VStack({
            TextField("Open", open.binding()).accessibilityIdentifier("open"),
            TextField("Locked", locked.binding()).disabled().accessibilityIdentifier("locked"),
            TextField("Failing", failing.binding(),
                      {.onEdit = [](const std::string&, const TextEdit&) -> std::optional<TextEditResult> {
                           throw std::runtime_error("hook failed");
                       }})
                .accessibilityIdentifier("failing"),
            If(!*gone, TextField("Going", open.binding()).accessibilityIdentifier("going")),
        });
    }
};

struct FieldHolding {
    std::string text;
    AnyView body(ViewContext& cx) const {
        auto& held = cx.state<std::string>(text);
        return TextField("Amount", held.binding()).accessibilityIdentifier("field");
    }
};

// The page makes an edit on the text it shows; the app may have changed that text meanwhile (it
// re-formats an amount when the field is left) with the change still on its way to the page.
TEST(UiEditAnswers, AnEditMadeOnAnOlderTextLandsWhereThePageMadeIt) {
    struct Case {
        const char* what;
        std::string current, edit, expected;
    };
    const Case cases[] = {
        {"select all and delete on the text before the re-formatting", "1,234,567,890,123.00",
         R"(,"base":"1234567890123.00","start":0,"end":16,"replacement":"")", ""},
        {"select all and type", "1,234,567,890,123.00", R"(,"base":"1234567890123","start":0,"end":13,"replacement":"2")",
         "2"},
        {"typed before the change", "12.00", R"(,"base":"12","start":0,"end":0,"replacement":"3")", "312.00"},
        {"typed at the end", "ab cd", R"(,"base":"abcd","start":4,"end":4,"replacement":"e")", "ab cde"},
        {"deleted behind the change", "x\u00e9yz", R"(,"base":"xyz","start":2,"end":3,"replacement":"")", "x\u00e9y"},
        {"after a character of two units", "\U0001F600a-b", R"(,"base":"\ud83d\ude00ab","start":2,"end":3,"replacement":"")",
         "\U0001F600-b"},
        {"the page had the text", "abcd", R"(,"base":"abcd","start":1,"end":3,"replacement":"")", "ad"},
        {"no base: the range as sent", "abcd", R"(,"start":1,"end":3,"replacement":"")", "ad"},
    };
    int seq = 0;
    for (const auto& c : cases) {
        TestHost host(FieldHolding{c.current});
        EventDispatcher dispatcher(host.viewHost());
        const auto id = host.find(byIdentifier("field")).id();
        auto replies = dispatcher.handle(editMessage(id, ++seq, c.edit));
        host.runUntilIdle();
        ASSERT_EQ(replies.size(), 1u) << c.what;
        EXPECT_FALSE(contains(replies[0], "refused")) << c.what << ": " << replies[0];
        EXPECT_EQ(host.find(byIdentifier("field")).value(), c.expected) << c.what;
    }
}

TEST(UiEditAnswers, EveryEditWithAnIdAndASequenceNumberIsAnswered) {
    auto gone = std::make_shared<bool>(false);
    TestHost host(EditTargets{gone});
    EventDispatcher dispatcher(host.viewHost());
    auto id = [&](const char* identifier) { return host.find(byIdentifier(identifier)).id(); };
    const auto open = id("open"), locked = id("locked"), failing = id("failing"), going = id("going");
    *gone = true;
    host.viewHost().render(); // the field goes while its edit is on the way

    struct Case {
        const char* what;
        std::string message;
        std::string answerId;
        bool refused;
    };
    const Case cases[] = {
        {"an edit that applies", editMessage(open, 1), open, false},
        {"a disabled field", editMessage(locked, 2), locked, true},
        {"a field that is gone", editMessage(going, 3), going, true},
        {"a hook that throws", editMessage(failing, 4), failing, true},
        {"no range", editMessage(open, 5, R"(,"replacement":"a")"), open, true},
        {"a range out of the text", editMessage(open, 6, R"(,"start":9,"end":9,"replacement":"a")"), open, true},
        {"a replacement that is no string", editMessage(open, 7, R"(,"start":0,"end":0,"replacement":5)"), open,
         true},
        {"an element that is no field", editMessage("no-such-element", 8), "no-such-element", true},
    };
    int seq = 0;
    for (const auto& c : cases) {
        ++seq;
        auto replies = dispatcher.handle(c.message);
        host.runUntilIdle();
        ASSERT_EQ(replies.size(), 1u) << c.what;
        EXPECT_TRUE(contains(replies[0], R"("t":"edit-result","id":")" + c.answerId + R"(","seq":)" +
                                             std::to_string(seq)))
            << c.what << ": " << replies[0];
        EXPECT_EQ(contains(replies[0], R"("refused":true)"), c.refused) << c.what << ": " << replies[0];
    }
    // Without an id or a sequence number there is nothing the page could match an answer to.
    EXPECT_TRUE(dispatcher.handle(R"({"t":"edit","seq":9,"start":0,"end":0,"replacement":"a"})").empty());
    EXPECT_TRUE(dispatcher.handle(R"({"t":"edit","id":")" + open + R"(","start":0,"end":0,"replacement":"a"})").empty());
}

TEST(UiEditAnswers, TheRefusalOfAnUnhandledMessageIsWhatThePageWaitsFor) {
    struct Case {
        const char* message;
        std::optional<std::string> answer;
    };
    const Case cases[] = {
        {R"({"t":"edit","id":"f","seq":3,"start":0,"end":0,"replacement":"x"})",
         R"({"t":"edit-result","id":"f","seq":3,"refused":true})"},
        {R"({"t":"refresh","id":"l"})", R"({"t":"refreshed","id":"l"})"},
        {R"({"t":"edit","id":"f"})", std::nullopt},
        {R"({"t":"tap","id":"b"})", std::nullopt},
        {R"({"t":"scroll","id":"s","top":10})", std::nullopt},
        {R"(not json but says "edit")", std::nullopt},
        {R"(["edit"])", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventDispatcher::refusal(c.message), c.answer) << c.message;
}

struct RefreshScreen {
    std::shared_ptr<int> refreshes;
    AnyView body() const {
        auto count = refreshes;
        return VStack({
                          Text("Header"),
                          List({Text("Row " + std::to_string(*count))}),
                      })
            .refreshable([count] { ++*count; });
    }
};

TEST(UiRefresh, TheListInsideGetsThePullAndEveryRefreshIsAnswered) {
    auto refreshes = std::make_shared<int>(0);
    TestHost host(RefreshScreen{refreshes});
    auto list = host.find(byKind(ElementKind::list));
    EXPECT_NE(list.element().attribute("refreshable"), nullptr);
    auto html = renderHtml(host.tree());
    EXPECT_TRUE(contains(html, R"(id=")" + list.id() + R"(" data-hvk-refreshable)")) << html;
    EXPECT_FALSE(contains(html, R"(class="vstack" data-hvk-id)")) << "the stack around it is no target: " << html;

    list.refresh();
    EXPECT_EQ(*refreshes, 1);

    EventDispatcher dispatcher(host.viewHost());
    auto replies = dispatcher.handle(R"({"t":"refresh","id":")" + list.id() + R"("})");
    EXPECT_EQ(*refreshes, 2);
    EXPECT_EQ(replies, std::vector<std::string>{R"({"t":"refreshed","id":")" + list.id() + R"("})"});
    // Gone or never refreshable: nothing runs, and the indicator is told to go all the same.
    auto text = host.find(byText("Header")).id();
    for (const std::string& id : {std::string("no-such-list"), text}) {
        replies = dispatcher.handle(R"({"t":"refresh","id":")" + id + R"("})");
        EXPECT_EQ(replies, std::vector<std::string>{R"({"t":"refreshed","id":")" + id + R"("})"});
    }
    EXPECT_EQ(*refreshes, 2);
}

TEST(UiRefresh, AScrollViewRefreshesAndAThrowingActionStillEndsThePull) {
    TestHost host(ScrollView({Text("content")}).refreshable([] { throw std::runtime_error("offline"); }));
    auto scroller = host.find(byKind(ElementKind::scrollView));
    EXPECT_TRUE(contains(renderHtml(host.tree()), "data-hvk-refreshable"));
    EventDispatcher dispatcher(host.viewHost());
    auto replies = dispatcher.handle(R"({"t":"refresh","id":")" + scroller.id() + R"("})");
    EXPECT_EQ(replies, std::vector<std::string>{R"({"t":"refreshed","id":")" + scroller.id() + R"("})"});
}

struct Presenter {
    AnyView body(ViewContext& cx) const {
        auto& sheet = cx.state<bool>(false);
        auto& locked = cx.state<bool>(false);
        auto& cover = cx.state<bool>(false);
        return VStack({
                          Button("sheet", [sheet] { sheet.set(true); }),
                          Button("locked", [locked] { locked.set(true); }),
                          Button("cover", [cover] { cover.set(true); }),
                          Text(std::string("shown:") + (*sheet ? " sheet" : "") + (*locked ? " locked" : "") +
                               (*cover ? " cover" : ""))
                              .accessibilityIdentifier("shown"),
                      })
            .sheet(sheet.binding(), [] { return Text("A sheet"); })
            .sheet(locked.binding(),
                   [] { return VStack({Text("Unsaved changes").interactiveDismissDisabled()}); })
            .fullScreenCover(cover.binding(), [] { return Text("A cover"); });
    }
};

TEST(UiSwipeDismiss, OnlySheetsThatAllowItGoBySwipe) {
    struct Case {
        const char* open;
        bool swipeable;
    };
    const Case cases[] = {{"sheet", true}, {"locked", false}, {"cover", false}};
    for (const auto& c : cases) {
        TestHost host(Presenter{});
        host.find(byText(c.open)).tap();
        auto shown = host.presented();
        ASSERT_EQ(shown.size(), 1u) << c.open;
        const auto layerId = shown[0].layerId;
        const auto* layer = host.elementWithId(layerId);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(allowsInteractiveDismiss(*layer), c.swipeable) << c.open;
        auto html = renderHtml(host.tree());
        // The layer's opening tag: its name (the app's, without a title) comes before the mark.
        const auto tag = html.find(R"(id=")" + layerId + R"(" role="dialog" aria-modal="true")");
        ASSERT_NE(tag, std::string::npos) << c.open << ": " << html;
        const auto opening = html.substr(tag, html.find('>', tag) - tag);
        EXPECT_EQ(contains(opening, " data-hvk-swipe-dismiss"), c.swipeable) << c.open << ": " << opening;

        EventDispatcher dispatcher(host.viewHost());
        dispatcher.handle(R"({"t":"dismiss","id":")" + layerId + R"("})");
        host.runUntilIdle();
        host.completeDismissals();
        EXPECT_EQ(host.find(byIdentifier("shown")).text(), c.swipeable ? "shown:" : std::string("shown: ") + c.open)
            << c.open;
        if (c.swipeable)
            EXPECT_TRUE(host.presented().empty());
        else
            EXPECT_THROW(host.dismissTop(), UiTestFailure) << c.open;
    }
}

struct ClosingSheet {
    std::shared_ptr<int> answers;
    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        auto& text = cx.state<std::string>("");
        auto answers = this->answers;
        return Button("open", [shown] { shown.set(true); })
            .sheet(shown.binding(), [shown, text, answers] {
                return VStack({
                           TextField("Note", text.binding()).accessibilityIdentifier("note"),
                           Button("Back", [shown, answers] {
                               ++*answers;
                               shown.set(false);
                           }),
                       })
                    .overlay(AnyView(Button("Help", [answers] { ++*answers; })), Alignment::topTrailing);
            });
    }
};

// A screen the app has closed stays on the page until its close transition ends; what the user
// does there meanwhile (a second tap on Back, one that was on its way) must not act on it again.
TEST(UiSwipeDismiss, AClosingSheetTakesNoMoreInputButHearsItsEnd) {
    auto answers = std::make_shared<int>(0);
    TestHost host(ClosingSheet{answers});
    host.completeDismissalsAtOnce = false;
    host.find(byText("open")).tap();
    const auto back = host.find(byText("Back")).interactiveAncestor().id();
    const auto note = host.find(byIdentifier("note")).id();
    const auto help = host.find(byText("Help")).interactiveAncestor().id();
    const auto layerId = host.presented().at(0).layerId;
    EventDispatcher dispatcher(host.viewHost());
    const auto tap = R"({"t":"tap","id":")" + back + R"("})";

    dispatcher.handle(tap);
    host.runUntilIdle();
    EXPECT_EQ(*answers, 1);
    ASSERT_EQ(host.presented().size(), 1u);
    ASSERT_TRUE(host.presented()[0].closing);

    dispatcher.handle(tap);
    host.runUntilIdle();
    EXPECT_EQ(*answers, 1) << "a tap on the closing sheet acted again";
    auto replies = dispatcher.handle(editMessage(note, 1));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(contains(replies[0], R"("refused":true)")) << replies[0];
    // What lies over the screen's content is the screen's too.
    dispatcher.handle(R"({"t":"tap","id":")" + help + R"("})");
    host.runUntilIdle();
    EXPECT_EQ(*answers, 1) << "a tap on the closing sheet's overlay acted";
    // The unit tests' own taps stop there as the page's do.
    EXPECT_THROW(host.find(byText("Back")).tap(), UiTestFailure);
    EXPECT_THROW(host.find(byIdentifier("note")).type("x"), UiTestFailure);
    EXPECT_EQ(*answers, 1);

    dispatcher.handle(R"({"t":"dismissed","id":")" + layerId + R"("})");
    host.runUntilIdle();
    EXPECT_TRUE(host.presented().empty());
    // The screen under it takes taps as before.
    dispatcher.handle(R"({"t":"tap","id":")" + host.find(byText("open")).interactiveAncestor().id() + R"("})");
    host.runUntilIdle();
    EXPECT_EQ(host.presented().size(), 1u);
}

struct TwoFieldModel : ObservableObject {
    Published<int> focusedField{this, 0}; // 0: none
    Published<std::string> submitted{this, ""};
    Binding<bool> focus(int field) {
        return Binding<bool>([this, field] { return focusedField.get() == field; },
                             [this, field](bool on) {
                                 if (on)
                                     focusedField = field;
                                 else if (focusedField.get() == field)
                                     focusedField = 0;
                             });
    }
};

struct TwoFields {
    std::shared_ptr<TwoFieldModel> model;
    AnyView body(ViewContext& cx) const {
        auto& m = cx.observedObject(model);
        auto& name = cx.state<std::string>("");
        auto& city = cx.state<std::string>("");
        auto model = this->model;
        return VStack({
            TextField("Name", name.binding())
                .focused(m.focus(1))
                .submitLabel(SubmitLabel::next)
                .onSubmit([model] { model->focusedField = 2; })
                .accessibilityIdentifier("name"),
            TextField("City", city.binding())
                .focused(m.focus(2))
                .submitLabel(SubmitLabel::done)
                .onSubmit([model] { model->submitted = "city"; })
                .accessibilityIdentifier("city"),
        });
    }
};

TEST(UiFocus, TheViewModelMovesTheFocusAndDoneGivesItUp) {
    auto model = std::make_shared<TwoFieldModel>();
    TestHost host(TwoFields{model});
    auto name = host.find(byIdentifier("name"));
    auto city = host.find(byIdentifier("city"));
    auto focusOf = [&](const ElementRef& field) {
        auto html = renderHtml(host.tree());
        auto at = html.find(R"(data-testid=")" + field.element().accessibilityIdentifier + '"');
        auto tagEnd = html.find('>', at);
        auto tagStart = html.rfind('<', at);
        auto tag = html.substr(tagStart, tagEnd - tagStart);
        return contains(tag, R"(data-hvk-focus="true")")    ? "true"
               : contains(tag, R"(data-hvk-focus="false")") ? "false"
                                                            : "none";
    };
    EXPECT_STREQ(focusOf(name), "false");
    EXPECT_STREQ(focusOf(city), "false");

    name.focus(); // the user clicks into it
    EXPECT_EQ(model->focusedField.get(), 1);
    EXPECT_STREQ(focusOf(name), "true");

    name.submit(); // the view model moves on to the next field
    EXPECT_EQ(model->focusedField.get(), 2);
    EXPECT_STREQ(focusOf(name), "false");
    EXPECT_STREQ(focusOf(city), "true");

    city.submit(); // "done": the submit action runs, then the keyboard closes
    EXPECT_EQ(model->submitted.get(), "city");
    EXPECT_EQ(model->focusedField.get(), 0);
    EXPECT_STREQ(focusOf(city), "false");

    // A field without a focus binding carries no mark, so the page never takes its focus away.
    auto plain = renderHtml(TestHost(TextField("Plain", Binding<std::string>::constant(""))).tree());
    EXPECT_FALSE(contains(plain, "data-hvk-focus")) << plain;
}

// The page holds a focus the user gave against every screen drawn before the app heard of it:
// each screen says the last focus report the app had heard when it drew it, whatever came after.
TEST(UiFocus, EachScreenSaysTheLastFocusReportTheAppHadHeardWhenItWasDrawn) {
    auto model = std::make_shared<TwoFieldModel>();
    TestHost host(TwoFields{model});
    EventDispatcher dispatcher(host.viewHost());
    const auto name = host.find(byIdentifier("name")).id();
    const auto city = host.find(byIdentifier("city")).id();
    const auto focus = [](const std::string& id, bool focused, int n) {
        return R"({"t":"focus","id":")" + id + R"(","focused":)" + (focused ? "true" : "false") +
               R"(,"n":)" + std::to_string(n) + "}";
    };
    const auto heard = [](const std::string& message) {
        const auto at = message.find(R"("focusHeard":)");
        return at == std::string::npos ? -1 : std::stoi(message.substr(at + 13));
    };
    ASSERT_EQ(dispatcher.handle(R"({"t":"hello"})").size(), 1u);
    EXPECT_EQ(heard(dispatcher.renderMessage()), 0);

    dispatcher.handle(focus(name, true, 3));
    // Handled, but the screen has not been drawn again yet: it shows the app from before.
    ASSERT_TRUE(host.viewHost().renderPending());
    EXPECT_EQ(heard(dispatcher.renderMessage()), 0);
    host.runUntilIdle();
    const auto patch = dispatcher.patchMessage();
    ASSERT_TRUE(patch);
    EXPECT_EQ(heard(*patch), 3) << *patch;
    EXPECT_EQ(heard(dispatcher.renderMessage()), 3);

    // Heard also when it changes nothing or its field is gone; the next screen drawn says so.
    dispatcher.handle(focus(city, false, 4));
    dispatcher.handle(focus("gone", true, 6));
    dispatcher.handle(focus(name, false, 5)); // numbers only grow: an older one overtaken
    host.runUntilIdle();
    EXPECT_EQ(heard(*dispatcher.patchMessage()), 6);
    // A page that says hello meanwhile (another tab) learns the number to count on from.
    EXPECT_EQ(heard(dispatcher.handle(R"({"t":"hello"})").front()), 6);
}

// Rows built in order, the first one only once its answer came: the one after it gets the first
// one's place, and with it its element id. The rows lie on the screen or over it.
struct LateFirstRow {
    std::shared_ptr<std::vector<std::string>> tapped;
    bool overlaid = false;
    AnyView body(ViewContext& cx) const {
        auto& arrived = cx.state<bool>(false);
        std::vector<AnyView> rows;
        if (*arrived)
            rows.push_back(Button("Notifications", [t = tapped] { t->push_back("notifications"); })
                               .accessibilityIdentifier("notifications"));
        rows.push_back(Button("Documents", [t = tapped] { t->push_back("documents"); }).accessibilityIdentifier("documents"));
        rows.push_back(Button("Arrive", [a = arrived.binding()] { a.set(true); }).accessibilityIdentifier("arrive"));
        if (overlaid)
            return Text("under").overlay(VStack(std::move(rows)));
        return VStack(std::move(rows));
    }
};

TEST(UiTaps, ATapOnAnElementThatAnotherHasTakenTheIdOfRunsNothing) {
    struct Case {
        const char* what;
        std::string shown; // the page's testid, "" for none
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"shown as the row that moved", R"(,"testid":"documents")", {}},
        {"shown as the row there now", R"(,"testid":"notifications")", {"notifications"}},
        {"the page names nothing", "", {"notifications"}},
    };
    for (const auto& c : cases)
      for (const bool overlaid : {false, true}) {
        auto tapped = std::make_shared<std::vector<std::string>>();
        TestHost host(LateFirstRow{tapped, overlaid});
        EventDispatcher dispatcher(host.viewHost());
        const auto documents = host.find(byIdentifier("documents")).id();
        host.find(byIdentifier("arrive")).tap();
        ASSERT_EQ(host.find(byIdentifier("notifications")).id(), documents) << "the fixture moves the id";
        dispatcher.handle(R"({"t":"tap","id":")" + documents + '"' + c.shown + "}");
        host.runUntilIdle();
        EXPECT_EQ(*tapped, c.ran) << c.what << (overlaid ? ", over the screen" : "");
      }
}

// A button whose label answers something of its own (its size is reported), so the page names
// the label for a tap on it; and a text of that kind on its own.
struct MeasuredLabels {
    std::shared_ptr<std::vector<std::string>> tapped;
    AnyView body(ViewContext&) const {
        const auto label = [](const char* text, const char* id) {
            return Text(text)
                .transformElements([](Element& e) { e.on().geometry = [](const GeometryReport&) {}; })
                .accessibilityIdentifier(id);
        };
        return VStack({
            Button([t = tapped] { t->push_back("orders"); }, label("Orders", "orders_label")),
            Button([t = tapped] { t->push_back("search"); }, label("Search", "search_label")).disabled(),
            label("Alone", "alone_label"),
        });
    }
};

TEST(UiTaps, ATapOnAButtonsLabelThatAnswersSomethingOfItsOwnIsTheButtons) {
    const struct {
        const char* label;
        std::vector<std::string> ran;
    } cases[] = {
        {"orders_label", {"orders"}},
        {"search_label", {}}, // the button around it is disabled
        {"alone_label", {}},  // nothing around it answers taps
    };
    for (const auto& c : cases) {
        auto tapped = std::make_shared<std::vector<std::string>>();
        TestHost host(MeasuredLabels{tapped});
        EventDispatcher dispatcher(host.viewHost());
        const auto id = host.find(byIdentifier(c.label)).id();
        dispatcher.handle(R"({"t":"tap","id":")" + id + R"(","testid":")" + c.label + R"("})");
        host.runUntilIdle();
        EXPECT_EQ(*tapped, c.ran) << c.label;
    }
}

// A long list of rows with a sheet over it that the app has just closed.
struct RowsUnderAClosingSheet {
    int count = 0;
    std::shared_ptr<std::vector<int>> tapped;
    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        std::vector<int> ids(static_cast<std::size_t>(count));
        std::iota(ids.begin(), ids.end(), 0);
        const auto rows = ForEach(ids, [t = tapped](int i) {
            return Button("row " + std::to_string(i), [t, i] { t->push_back(i); })
                .accessibilityIdentifier("row" + std::to_string(i));
        });
        return VStack({Button("open", [shown] { shown.set(true); }), List({rows})}).sheet(shown.binding(), [shown] {
            return AnyView(Button("Back", [shown] { shown.set(false); }));
        });
    }
};

// Each tap is checked against the closing layers and against what the page showed under its id:
// neither check may walk the rows of the screen it lands on.
TEST(UiTaps, ATapOnALongListLooksAtNoneOfItsOtherRows) {
    const auto work = [](int count) {
        auto tapped = std::make_shared<std::vector<int>>();
        TestHost host(RowsUnderAClosingSheet{count, tapped});
        host.completeDismissalsAtOnce = false;
        host.find(byText("open")).tap();
        host.find(byText("Back")).tap();
        EXPECT_TRUE(host.presented().size() == 1 && host.presented()[0].closing) << "the fixture's sheet is closing";
        EventDispatcher dispatcher(host.viewHost());
        // The last row: a walk in the tree's order comes to it after all the others.
        const auto last = "row" + std::to_string(count - 1);
        const auto row = host.find(byIdentifier(last)).id();
        const auto from = detail::elementPathWork();
        dispatcher.handle(R"({"t":"tap","id":")" + row + R"(","testid":")" + last + R"("})");
        const auto looked = detail::elementPathWork() - from;
        host.runUntilIdle();
        EXPECT_EQ(*tapped, std::vector<int>{count - 1});
        return looked;
    };
    const auto few = work(10), many = work(2000);
    EXPECT_EQ(many, few);
    EXPECT_LT(few, 20u);
}

// A clear button shown only while its field has the focus, as a search bar's.
struct ClearWhileFocused {
    std::shared_ptr<int> cleared;
    AnyView body(ViewContext& cx) const {
        auto& text = cx.state<std::string>("migros");
        auto& focused = cx.state<bool>(true);
        return HStack({
            TextField("Search", text.binding()).focused(focused.binding()).accessibilityIdentifier("search"),
            If(*focused, Button("Clear", [c = cleared] { ++*c; }).accessibilityIdentifier("clear")),
        });
    }
};

TEST(UiTaps, AnEventGoesToTheScreenAsTheEventsBeforeItLeftIt) {
    auto cleared = std::make_shared<int>(0);
    TestHost host(ClearWhileFocused{cleared});
    EventDispatcher dispatcher(host.viewHost());
    const auto search = host.find(byIdentifier("search")).id();
    const auto clear = host.find(byIdentifier("clear")).id();
    // The field left and drawn so, then clicked again: its render is still to come when the tap
    // on the clear button, which the page kept showing, arrives.
    dispatcher.handle(R"({"t":"focus","id":")" + search + R"(","focused":false})");
    host.runUntilIdle();
    ASSERT_FALSE(host.exists(byIdentifier("clear")));
    dispatcher.handle(R"({"t":"focus","id":")" + search + R"(","focused":true})");
    ASSERT_TRUE(host.viewHost().renderPending());
    dispatcher.handle(R"({"t":"tap","id":")" + clear + R"("})");
    host.runUntilIdle();
    EXPECT_EQ(*cleared, 1);
}

struct QuietScreen {
    AnyView body(ViewContext& cx) const {
        auto& text = cx.state<std::string>("");
        auto& focused = cx.state<bool>(true);
        return VStack({
            ScrollView({Text("long content")}).accessibilityIdentifier("scroller"),
            TextField("Plain", text.binding()).accessibilityIdentifier("plain"),
            TextField("Bound", text.binding()).focused(focused.binding()).accessibilityIdentifier("bound"),
        });
    }
};

TEST(UiQuietEvents, ScrollingAndAFocusTheAppAlreadyHasMarkNothingForRendering) {
    TestHost host(QuietScreen{});
    EventDispatcher dispatcher(host.viewHost());
    const auto scroller = host.find(byIdentifier("scroller")).id();
    const auto plain = host.find(byIdentifier("plain")).id();
    const auto bound = host.find(byIdentifier("bound")).id();
    const std::string messages[] = {
        R"({"t":"scroll","id":")" + scroller + R"(","top":480})",
        R"({"t":"focus","id":")" + plain + R"(","focused":true})",
        R"({"t":"focus","id":")" + plain + R"(","focused":false})",
        R"({"t":"focus","id":")" + bound + R"(","focused":true})", // what the app asked for
    };
    for (const auto& message : messages) {
        const auto before = host.renderCount();
        EXPECT_TRUE(dispatcher.handle(message).empty()) << message;
        EXPECT_FALSE(host.viewHost().renderPending()) << message;
        host.runUntilIdle();
        EXPECT_EQ(host.renderCount(), before) << message;
    }
    EXPECT_NE(host.find(byIdentifier("bound")).element().attribute("focused"), nullptr);
    EXPECT_EQ(*host.find(byIdentifier("bound")).element().attribute("focused"), "true");
}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// A choice that refuses "Never": the screen stays as it was, so only a correction puts the
// page's control right.
struct RefusingChoice {
    AnyView body(ViewContext& cx) const {
        auto& choice = cx.state<std::string>("daily");
        const auto stored = choice.binding();
        Binding<std::string> refusing([stored] { return stored.get(); },
                                      [stored](std::string value) {
                                          if (value != "never")
                                              stored.set(std::move(value));
                                      });
        return Picker<std::string>("Repeat", refusing,
                                   {{"daily", "Daily"}, {"weekly", "Weekly"}, {"never", "Never"}})
            .accessibilityIdentifier("repeat");
    }
};

TEST(UiPickCorrections, APickTheAppDoesNotTakeGetsTheAppsValueBackAndATakenOneNothing) {
    TestHost host(RefusingChoice{});
    EventDispatcher dispatcher(host.viewHost());
    const auto id = host.find(byIdentifier("repeat")).id();
    const auto pick = [&](const std::string& option) {
        dispatcher.handle(R"({"t":"pick","id":")" + id + R"(","value":")" + option + R"("})");
        host.runUntilIdle();
    };
    struct Case {
        std::vector<std::string> picks; // option offsets, as the page sends them
        std::optional<std::string> corrected;
    };
    const Case cases[] = {
        {{"2"}, "0"},      // refused: the control goes back to "Daily"
        {{"1"}, {}},       // taken as picked
        {{"2", "0"}, {}},  // only the last pick counts, and that one is taken
        {{"0", "2"}, "0"}, // the last one is refused
    };
    for (const auto& c : cases) {
        pick("0");
        dispatcher.controlCorrections();
        for (const auto& option : c.picks)
            pick(option);
        const auto corrections = dispatcher.controlCorrections();
        if (!c.corrected) {
            EXPECT_TRUE(corrections.empty()) << c.picks.back();
            continue;
        }
        ASSERT_EQ(corrections.size(), 1u) << c.picks.back();
        EXPECT_EQ(corrections.front(),
                  R"({"t":"control-value","id":")" + id + R"(","value":")" + *c.corrected + R"("})");
        EXPECT_TRUE(dispatcher.controlCorrections().empty()) << "a correction goes once";
    }
}

} // namespace
} // namespace hvk
