// What the runtime must not let slip: state or presentations that outlive their views, rows that
// share an id, bodies that change their state, touches that reach views that take none, dates
// read in the wrong zone, and presentations over presentations.
#include "ui/HtmlRenderer.h"
#include "ui/LocaleKey.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace hvk {
namespace {

// A model with one published value. The value is given its owner, so that assigning to it can
// notify whoever observes the object.
class Tracked : public ObservableObject {
public:
    Published<int> value{this, 0};
};

// Checks two things once the view has gone: a change to its model causes no render, and nothing in
// the runtime still owns the model.
TEST(UiHardening, StateObjectsGoWithTheirView) {
    // A plain shared flag, not view state: flipping it does not schedule a render, so the test
    // decides when the view goes.
    auto show = std::make_shared<bool>(true);
    // A weak pointer lets the test watch the model's lifetime without prolonging it.
    auto made = std::make_shared<std::weak_ptr<Tracked>>();
    struct Holder {
        std::shared_ptr<std::weak_ptr<Tracked>> made;
        AnyView body(ViewContext& cx) const {
            // The factory makes the model for this view's slot, and the body then hands a weak
            // reference out to the test.
            auto model = cx.stateObject([] { return std::make_shared<Tracked>(); });
            *made = model;
            return Text("value " + std::to_string(model->value.get()));
        }
    };
    struct Screen {
        std::shared_ptr<bool> show;
        std::shared_ptr<std::weak_ptr<Tracked>> made;
        AnyView body() const { return VStack({*show ? AnyView(Holder{made}) : AnyView(), Text("rest")}); }
    };
    TestHost host(Screen{show, made});
    ASSERT_FALSE(made->expired());
    // This strong reference keeps the model alive past its view, so that its value can still be
    // changed below.
    auto model = made->lock();
    *show = false;
    host.viewHost().render();
    // Counted after the render that removes the view, so any increase would come from the change
    // to the model.
    auto before = host.renderCount();
    model->value = 5; // nobody observes it any more
    host.runUntilIdle();
    EXPECT_EQ(host.renderCount(), before);
    // Gives up the test's own reference; if the weak pointer does not expire now, something else
    // still holds the model.
    model.reset();
    EXPECT_TRUE(made->expired()) << "the view's model outlived the view";
}

TEST(UiHardening, APresentationGoesWithItsPresenter) {
    auto show = std::make_shared<bool>(true);
    auto log = std::make_shared<std::vector<std::string>>();
    struct Presenter {
        std::shared_ptr<std::vector<std::string>> log;
        AnyView body(ViewContext& cx) const {
            // Starts out true, so the sheet is up as soon as the host has built the view, with no
            // tap needed.
            auto& shown = cx.state<bool>(true);
            // The closure takes a copy of the shared pointer, since it may run after this view
            // value has gone.
            auto log = this->log;
            return Text("presenter").sheet(
                shown.binding(), [] { return Text("the sheet"); }, [log] { log->push_back("dismissed"); });
        }
    };
    struct Screen {
        std::shared_ptr<bool> show;
        std::shared_ptr<std::vector<std::string>> log;
        AnyView body() const { return VStack({*show ? AnyView(Presenter{log}) : AnyView(), Text("rest")}); }
    };
    TestHost host(Screen{show, log});
    ASSERT_EQ(host.presented().size(), 1u);
    *show = false;
    host.viewHost().render();
    EXPECT_TRUE(host.presented().empty());
    EXPECT_FALSE(host.exists(byText("the sheet")));
    // Comparing the whole log checks that the dismissal was reported, and reported exactly once.
    EXPECT_EQ(*log, std::vector<std::string>{"dismissed"});
}

TEST(UiHardening, AlertOverASheetAndAConfirmationDialog) {
    auto chosen = std::make_shared<std::string>();
    // Both presentations hang on the same stack inside the sheet, each with its own flag, so one
    // can be shown after the other while the sheet stays up.
    struct SheetContent {
        std::shared_ptr<std::string> chosen;
        AnyView body(ViewContext& cx) const {
            auto& alert = cx.state<bool>(false);
            auto& dialog = cx.state<bool>(false);
            auto chosen = this->chosen;
            // The lambdas copy the state handles, not the flags, so setting through a copy changes
            // the view's own state.
            return VStack({Button("alert", [alert] { alert.set(true); }),
                           Button("dialog", [dialog] { dialog.set(true); })})
                .alert("Over the sheet", alert.binding(),
                       {AlertButton{"Fine", ButtonRole::none, [chosen] { *chosen = "fine"; }}})
                .confirmationDialog("Delete?", dialog.binding(), TitleVisibility::visible,
                                    {AlertButton{"Delete", ButtonRole::destructive, [chosen] { *chosen = "delete"; }},
                                     AlertButton{"Cancel", ButtonRole::cancel}});
        }
    };
    struct Screen {
        std::shared_ptr<std::string> chosen;
        AnyView body(ViewContext& cx) const {
            auto& sheet = cx.state<bool>(false);
            auto chosen = this->chosen;
            return Button("open", [sheet] { sheet.set(true); })
                .sheet(sheet.binding(), [chosen] { return AnyView(SheetContent{chosen}); });
        }
    };
    TestHost host(Screen{chosen});
    host.find(byText("open")).tap();
    host.find(byText("alert")).tap();
    // The list runs from the bottom up: the sheet at 0, whatever lies over it at 1.
    auto presented = host.presented();
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented[0].kind, PresentedInfo::Kind::sheet);
    EXPECT_EQ(presented[1].kind, PresentedInfo::Kind::alert);
    // Choosing a button runs its action and also closes the alert, although the action does not
    // touch the flag.
    host.find(byText("Fine")).tap();
    EXPECT_EQ(*chosen, "fine");
    ASSERT_EQ(host.presented().size(), 1u) << "the alert closed, the sheet stays";

    // The sheet's content is still live after the alert, so its second button can bring up the
    // dialog in the same place.
    host.find(byText("dialog")).tap();
    ASSERT_EQ(host.presented().size(), 2u);
    EXPECT_EQ(host.presented()[1].kind, PresentedInfo::Kind::confirmationDialog);
    EXPECT_TRUE(host.exists(byText("Delete?")));
    host.find(byText("Delete")).tap();
    EXPECT_EQ(*chosen, "delete");
    EXPECT_EQ(host.presented().size(), 1u);
}

// A screen that can push the next one. Depths 0 to 2 carry a link and depth 3 an empty view, so
// the chain ends after three pushes. The depth and the tap count are both in the button's text,
// which tells screens apart and shows their state.
struct Level {
    int depth;
    AnyView body(ViewContext& cx) const {
        auto& taps = cx.state<int>(0);
        // Worked out here so the link's closure captures a plain number and does not depend on
        // this view value.
        auto next = depth + 1;
        return VStack({Button("level " + std::to_string(depth) + " taps " + std::to_string(*taps),
                              [taps] { taps.set(*taps + 1); }),
                       depth < 3 ? NavigationLink(Text("deeper from " + std::to_string(depth)),
                                                  [next] { return AnyView(Level{next}); })
                                 : AnyView()})
            .navigationTitle("Level " + std::to_string(depth));
    }
};

TEST(UiHardening, PushesThreeLevelsDeepAndBackKeepEachLevelsState) {
    TestHost host(NavigationStack(Level{0}));
    host.find(byText("level 0 taps 0")).tap();
    host.find(byText("deeper from 0")).tap();
    host.find(byText("deeper from 1")).tap();
    host.find(byText("deeper from 2")).tap();
    // The root and three pushed screens make four: covered screens stay in the tree, and the
    // topmost comes last.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationScreen)).size(), 4u);
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationBar)).back().text(), "Level 3");
    host.find(byText("level 3 taps 0")).tap();
    EXPECT_TRUE(host.exists(byText("level 3 taps 1")));
    host.goBack();
    host.goBack();
    host.goBack();
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationScreen)).size(), 1u);
    // The root's count was raised before the first push, so finding 1 here shows that its state
    // was kept while it was covered.
    EXPECT_TRUE(host.exists(byText("level 0 taps 1")));
    host.find(byText("deeper from 0")).tap();
    EXPECT_TRUE(host.exists(byText("level 1 taps 0"))) << "a screen pushed again starts afresh";
}

// The setting is on the outer stack while the button sits two levels further in, so it has to be
// inherited. The button can still be found; it is the tap that fails.
TEST(UiHardening, NothingInsideAViewWithoutHitTestingTakesATouch) {
    auto taps = std::make_shared<int>(0);
    TestHost host(VStack({HStack({Button("inner", [taps] { ++*taps; })})}).allowsHitTesting(false));
    EXPECT_THROW(host.find(byText("inner")).tap(), UiTestFailure);
    EXPECT_EQ(*taps, 0);
}

TEST(UiHardening, ABodyThatAsksForOtherStateIsReported) {
    std::vector<std::string> messages;
    setUiDebugSink([&](const std::string& m) { messages.push_back(m); });
    auto extra = std::make_shared<bool>(false);
    struct Fickle {
        std::shared_ptr<bool> extra;
        AnyView body(ViewContext& cx) const {
            // The first build asks for one slot. Once the shared flag is set, the next render asks
            // for two, which breaks the rule that a body asks for the same state each time.
            cx.state<int>(0);
            if (*extra)
                cx.state<int>(1);
            return Text("fickle");
        }
    };
    {
        // The inner scope ends the host while the sink is still in place, so messages from its
        // teardown would be counted as well.
        TestHost host(Fickle{extra});
        *extra = true;
        host.viewHost().render();
    }
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the sink
    // refers to a local vector.
    setUiDebugSink(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("asked for 2 state slots, 1 the time before"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("Fickle"), std::string::npos) << "the message names the view";
}

// The suffix DeathTest makes GoogleTest run this suite ahead of the others.
TEST(UiHardeningDeathTest, RowsWithOneIdStopADebugBuild) {
    // In this style the child process starts the test program anew instead of carrying on from a
    // fork, which matters when threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<std::string> ids{"a", "b", "a"};
    // The host is built inside the statement, so the process that stops is the child; its error
    // output is matched against the text.
    EXPECT_DEATH(
        { TestHost host(VStack({ForEach(ids, [](const std::string& s) { return s; }, [](const std::string& s) { return Text(s); })})); },
        "has the id \"a\" twice");
}

/// The device's time zone for one test.
struct DeviceTimeZone {
    // The zone is global to the process. Declare this ahead of the hosts in a test: locals are
    // destroyed in reverse order, so the zone then outlasts the views that read it.
    explicit DeviceTimeZone(const char* name) { TimeZone::setCurrent(TimeZone::named(name)); }
    // Runs on an early return from a failed ASSERT too. It clears the override and does not bring
    // back an earlier one, so two of these must not be nested.
    ~DeviceTimeZone() { TimeZone::setCurrent(std::nullopt); }
};

TEST(UiHardening, DatesArePickedInTheDevicesTimeZone) {
    // 23:30 UTC on 28 March 2026 is already the 29th in Zurich.
    DeviceTimeZone zurich("Europe/Zurich");
    auto date = std::make_shared<Date>(Date::fromTimeIntervalSince1970(1774740600));
    // Both pickers read and write the same date through this binding, one showing its day and the
    // other its time.
    Binding<Date> binding([date] { return *date; }, [date](Date d) { *date = d; });
    TestHost host(VStack({DatePicker("Execution", binding),
                          DatePicker("Time", binding, DatePickerComponents::hourAndMinute)}));
    auto pickers = host.findAll(byKind(ElementKind::datePicker));
    ASSERT_EQ(pickers.size(), 2u);
    EXPECT_EQ(pickers[0].value(), "2026-03-29");
    EXPECT_EQ(pickers[1].value(), "00:30");
    // Only the day is replaced and 00:30 is kept. Zurich is two hours ahead of UTC in July, not
    // one as on 29 March at that hour, so the instant falls on 30 June at 22:30 UTC.
    pickers[0].pick("2026-07-01"); // summer time: the same wall-clock time is 22:30 UTC
    EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), 1782858600);
    // A day that February lacks, a thirteenth month and a word: none may change the stored date,
    // not even by rolling over into the next month.
    for (const char* bad : {"2026-02-30", "2026-13-01", "yesterday"}) {
        pickers[0].pick(bad);
        EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), 1782858600) << bad;
    }

    // Another zone in the environment is honoured.
    TestHost utc(DatePicker("Execution", binding)
                     .environment<CalendarKey>(std::make_shared<const Calendar>(Calendar::utc())));
    // The device is still set to Zurich, where this instant is 1 July. The calendar from the
    // environment reads it in UTC, where it is still 30 June.
    EXPECT_EQ(utc.find(byKind(ElementKind::datePicker)).value(), "2026-06-30");
}

TEST(UiHardening, APickersDateShowsAsTheDevicesRegionWritesIt) {
    // The page's date input writes the day in its browser's order; the picker shows it as the
    // device's region does, beside the ISO value the input is given.
    DeviceTimeZone zurich("Europe/Zurich");
    auto date = std::make_shared<Date>(Date::fromTimeIntervalSince1970(1774740600)); // 29 March 2026, 00:30
    Binding<Date> binding([date] { return *date; }, [date](Date d) { *date = d; });
    struct Case {
        const char* locale;
        const char* day;
        const char* time;
    };
    // Language and region both count: en_CH and en_US differ in the order of the day and in the
    // clock. The American time has U+202F, a narrow no-break space, before AM.
    for (const auto& c : {Case{"de_CH", "29.03.2026", "00:30"}, Case{"en_CH", "29 Mar 2026", "00:30"},
                          Case{"en_US", "Mar 29, 2026", "12:30\u202fAM"}, Case{"de_DE", "29.03.2026", "00:30"}}) {
        TestHost host(VStack({DatePicker("Execution", binding),
                              DatePicker("Time", binding, DatePickerComponents::hourAndMinute)})
                          .environment<LocaleKey>(Locale(c.locale)));
        auto pickers = host.findAll(byKind(ElementKind::datePicker));
        ASSERT_EQ(pickers.size(), 2u);
        // Asserted before it is dereferenced, since a missing attribute comes back as a null
        // pointer.
        ASSERT_NE(pickers[0].element().attribute("shown"), nullptr) << c.locale;
        EXPECT_EQ(*pickers[0].element().attribute("shown"), c.day) << c.locale;
        EXPECT_EQ(*pickers[1].element().attribute("shown"), c.time) << c.locale;
        // The value stays in ISO form whatever the locale, so picking and reading do not depend on
        // how the day is shown.
        EXPECT_EQ(pickers[0].value(), "2026-03-29") << c.locale;
        const auto html = renderHtml(host.tree());
        // The fragment runs through the end of the tag, so the day has to be the first thing
        // inside the element.
        EXPECT_NE(html.find(std::string("date-picker-shown\" aria-hidden=\"true\">") + c.day), std::string::npos)
            << c.locale;
    }
}

TEST(UiHardening, AFadedDatePickerFadesItsShownDateWithIt) {
    // The day the picker shows is drawn beside its input, inside the control: the picker's
    // opacity is the whole control's, or its shown day and box stay solid while the input fades.
    auto date = std::make_shared<Date>(Date::fromTimeIntervalSince1970(1774740600));
    Binding<Date> binding([date] { return *date; }, [date](Date d) { *date = d; });
    TestHost host(DatePicker("Execution", binding).opacity(0.25));
    const auto html = renderHtml(host.tree());
    const auto control = html.find("<label class=\"date-picker");
    ASSERT_NE(control, std::string::npos) << html;
    // Cuts out the opening tag alone, up to its closing bracket, so an opacity on something nested
    // does not count for the control.
    const auto controlTag = html.substr(control, html.find('>', control) - control);
    EXPECT_NE(controlTag.find("opacity:0.25"), std::string::npos) << controlTag;
    const auto input = html.find("<input class=\"date-picker-input");
    ASSERT_NE(input, std::string::npos) << html;
    const auto inputTag = html.substr(input, html.find('>', input) - input);
    EXPECT_EQ(inputTag.find("opacity"), std::string::npos) << "faded once, not again inside: " << inputTag;
}

TEST(UiHardening, APickedDayIsThatDayInTheDevicesCalendar) {
    // West of UTC late in the evening, and east of it just after midnight: the day picked is the
    // day the device's calendar reads, whatever the time of day the selection had.
    struct Case {
        const char* zone;
        TimeInterval selection; // seconds since 1970
    };
    // In all three cases the UTC day differs from the local one: 1 January, 23 December and 30
    // June. Code that worked from the UTC day would miss by one.
    for (const auto& c : {Case{"America/Los_Angeles", 1798788600 /* 2026-12-31 23:30 there */},
                          Case{"Europe/Zurich", 1766531400 /* 2025-12-24 00:10 there */},
                          Case{"Pacific/Auckland", 1782820800 /* 2026-07-01 00:00 there */}}) {
        // Made anew for each case and declared before the host, so the zone is cleared at the end
        // of each round, after the host has gone.
        DeviceTimeZone device(c.zone);
        auto date = std::make_shared<Date>(Date::fromTimeIntervalSince1970(c.selection));
        Binding<Date> binding([date] { return *date; }, [date](Date d) { *date = d; });
        TestHost host(DatePicker("Day", binding));
        host.find(byKind(ElementKind::datePicker)).pick("2026-09-01");
        // Read back with the device's calendar while the zone is still set. In Los Angeles 23:30
        // on 1 September is already the 2nd in UTC.
        const auto picked = Calendar::current().dateComponents(*date);
        EXPECT_EQ(std::make_tuple(picked.year, picked.month, picked.day),
                  std::make_tuple(std::optional<int>(2026), std::optional<int>(9), std::optional<int>(1)))
            << c.zone;
    }
}

TEST(UiHardening, ARangedDatePickerKeepsPicksInsideItsRange) {
    DeviceTimeZone zurich("Europe/Zurich");
    // A range keeps picks inside it, at the nearer end; no range leaves them as picked.
    const Date from = Date::fromTimeIntervalSince1970(1774740600);          // 29 March 2026 in Zurich
    // Exactly seven days of seconds after the start, yet 01:30 in Zurich and not 00:30, because
    // summer time begins in between.
    const Date through = Date::fromTimeIntervalSince1970(1775345400);       // 5 April 2026
    auto picked = std::make_shared<Date>(from);
    Binding<Date> rangedBinding([picked] { return *picked; }, [picked](Date d) { *picked = d; });
    TestHost ranged(DatePicker("Execution", rangedBinding, DateRange{from, through}));
    auto rangedPicker = ranged.find(byKind(ElementKind::datePicker));
    // The limits are written as days in the device's zone; in UTC they would read 28 March and 4
    // April.
    EXPECT_EQ(*rangedPicker.element().attribute("min"), "2026-03-29");
    EXPECT_EQ(*rangedPicker.element().attribute("max"), "2026-04-05");
    struct Pick {
        const char* day;
        std::optional<Date> stored; // none: as picked
    };
    // One pick before the range, one inside and one after it. The outer two must land exactly on
    // the limits, time of day included; the middle one has to lie strictly between them.
    for (const auto& pick : {Pick{"2026-03-01", from}, Pick{"2026-04-02", std::nullopt}, Pick{"2026-05-01", through}}) {
        rangedPicker.pick(pick.day);
        if (pick.stored)
            EXPECT_EQ(*picked, *pick.stored) << pick.day;
        else
            EXPECT_TRUE(*picked > from && *picked < through) << pick.day;
    }
    TestHost openEnded(DatePicker("Execution", rangedBinding, DateRange{std::nullopt, through}));
    // With no lower limit the attribute is left out altogether, not written empty.
    EXPECT_EQ(openEnded.find(byKind(ElementKind::datePicker)).element().attribute("min"), nullptr);

}

} // namespace
} // namespace hvk

namespace hvk {
namespace {

// The page's connection carries text frames only: bytes that are no UTF-8 must not reach it.
TEST(UiHardening, TextThatIsNoUtf8ReachesThePageRepaired) {
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        std::string in, escaped, json;
    };
    // Bytes that are not valid UTF-8 are replaced one by one, so an overlong pair gives two marks
    // and a surrogate three; the four-byte case lies above U+10FFFF. Some literals are split
    // because \x takes in every hex digit that follows, and the "e" of "ezi" and the letter "b"
    // are such digits.
    const std::vector<Case> cases = {
        {"Gr\xC3\xBC" "ezi <b>", "Gr\xC3\xBC" "ezi &lt;b&gt;", "\"Gr\xC3\xBC" "ezi <b>\""},
        {"a\xFF" "b", "a" + fffd + "b", "\"a" + fffd + "b\""},
        {"\xC3", fffd, "\"" + fffd + "\""},                                   // cut sequence
        {"\xC0\xAF", fffd + fffd, "\"" + fffd + fffd + "\""},                 // overlong '/'
        {"\xED\xA0\x80", fffd + fffd + fffd, "\"" + fffd + fffd + fffd + "\""}, // surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd, "\"" + fffd + fffd + fffd + fffd + "\""},
        {"\xF0\x9F\x92\xB6&", "\xF0\x9F\x92\xB6&amp;", "\"\xF0\x9F\x92\xB6&\""},
    };
    for (const auto& c : cases) {
        std::string escaped, json;
        // The HTML form also escapes markup characters, while the JSON form leaves them alone and
        // adds the surrounding quotes. Both append, so they are given empty strings.
        appendEscaped(escaped, c.in);
        appendJsonString(json, c.in);
        EXPECT_EQ(escaped, c.escaped) << c.in;
        EXPECT_EQ(json, c.json) << c.in;
    }
}

// The device's tests read its error output line by line; lines of other threads come in between.
TEST(UiHardening, ADebugLineIsWrittenWholeBesideAnotherThreadsLines) {
    // An array and not a pointer to a literal, because mkstemp writes the chosen name over the
    // X's.
    char path[] = "/tmp/ui-debug-lines-XXXXXX";
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    // Sends out anything still buffered before the descriptor changes, so that it does not end up
    // in the file.
    std::fflush(stderr);
    // Keeps a second descriptor for the real error output, needed to put it back afterwards.
    const int saved = dup(2);
    // From here on both threads write to the file through descriptor 2, so their output shares one
    // position and can interleave.
    dup2(file, 2);
    constexpr int count = 20000;
    const std::string ours = "[ui] dropped focus for v1: no such element now";
    std::thread other([] {
        for (int i = 0; i < count; ++i)
            std::fprintf(stderr, "in-app rating: review not due\n");
    });
    // Skips the five characters of "[ui] ", which writeUiDebugLine puts in front itself along with
    // the line's end after the text.
    for (int i = 0; i < count; ++i)
        writeUiDebugLine(ours.substr(5));
    // The other thread has to finish before the error output is restored, or its last lines would
    // miss the file.
    other.join();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    close(file);
    std::ifstream in(path);
    int mine = 0, theirs = 0;
    std::vector<std::string> broken;
    // A line has to match one of the two texts exactly; two lines run together or one cut in half
    // counts as broken. Three samples are kept, enough for a readable failure.
    for (std::string line; std::getline(in, line);) {
        if (line == ours)
            ++mine;
        else if (line == "in-app rating: review not due")
            ++theirs;
        else if (broken.size() < 3)
            broken.push_back(line);
    }
    std::remove(path);
    EXPECT_EQ(broken, std::vector<std::string>{});
    // The counts catch what the list of broken lines cannot: lines that were lost entirely.
    EXPECT_EQ(mine, count);
    EXPECT_EQ(theirs, count);
}

} // namespace
} // namespace hvk
