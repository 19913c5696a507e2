/*
 * Builds small view trees in a TestHost, acts on them and checks what the runtime made of them, by
 * the elements found and by logs and counters the screens write to. How a screen holds its inputs
 * decides how a test shows a change. Inputs in plain shared pointers announce nothing, so the test
 * writes them and calls render() on the view host itself. Inputs in observable objects or in view
 * state schedule a render, which runUntilIdle() or an action such as tap() carries through. The
 * logs and counters are shared pointers held by both test and screen, so a test can clear them
 * between steps and compare exactly what one step added.
 */
#include "ValueModel.h"
#include "ui/TestHost.h"
#include "ui/Views.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hvk {
namespace {

using namespace std::chrono_literals;
using fixtures::bind;
using fixtures::makeModel;
using fixtures::Observing;

// An observable count that also counts its own constructions. That number is static and so shared
// by every test here that makes a Counter: a test that reads it sets it to zero first.
class Counter : public ObservableObject {
public:
    // Takes its owner, so that a write to the value is announced through the object that views
    // observe.
    Published<int> count{this, 0};
    static inline int created = 0;
    Counter() { ++created; }
};

// The tap count lives in the runtime's state, not in this struct. RowsScreen makes new CounterRow
// values at each build, so the number shown is what the runtime kept for the row's identity.
struct CounterRow {
    std::string name;
    AnyView body(ViewContext& cx) const {
        auto& taps = cx.state<int>(0);
        // The action holds a copy of the state handle, since it runs after body has returned. It
        // reads the count at the time of the tap, so repeated taps add up.
        return Button(name + " " + std::to_string(*taps), [taps] { taps.set(*taps + 1); })
            .accessibilityIdentifier("row_" + name);
    }
};

// Rows are keyed by their name, and the stack around them by resetKey, so a test can change the
// identity of one row or of the whole at will. Neither input is observed.
struct RowsScreen {
    std::shared_ptr<std::vector<std::string>> names;
    std::shared_ptr<std::string> resetKey;
    AnyView body() const {
        return VStack({ForEach(
                          *names, [](const std::string& n) { return n; },
                          [](const std::string& n) { return CounterRow{n}; })})
            .id(*resetKey);
    }
};

// Follows three counts, a at 0, b at 2 and c at 1, through a reorder, a removal and return of b,
// and a new key for the whole stack.
TEST(UiState, KeptByIdentityDroppedWhenGoneAndFreshOnReturn) {
    auto names = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});
    auto key = std::make_shared<std::string>("1");
    TestHost host(RowsScreen{names, key});
    host.find(byIdentifier("row_b")).tap();
    host.find(byIdentifier("row_b")).tap();
    host.find(byIdentifier("row_c")).tap();
    EXPECT_EQ(host.find(byIdentifier("row_b")).text(), "b 2");

    // Reordering keeps state with the row's id, not its position.
    *names = {"c", "b", "a"};
    host.viewHost().render();
    EXPECT_EQ(host.find(byIdentifier("row_b")).text(), "b 2");
    EXPECT_EQ(host.find(byIdentifier("row_c")).text(), "c 1");
    EXPECT_EQ(host.find(byIdentifier("row_a")).text(), "a 0");

    // Gone and back: fresh.
    *names = {"a", "c"};
    // The render without b has to come between the two writes, as it is the one that drops b's
    // state. With b taken out and put back before any render, the runtime would be shown the same
    // names as before.
    host.viewHost().render();
    EXPECT_FALSE(host.exists(byIdentifier("row_b")));
    *names = {"a", "b", "c"};
    host.viewHost().render();
    EXPECT_EQ(host.find(byIdentifier("row_b")).text(), "b 0");
    // c was there in each render, so its count outlives the removal of its neighbour.
    EXPECT_EQ(host.find(byIdentifier("row_c")).text(), "c 1");

    // A new .id() starts everything over.
    *key = "2";
    // The names are the same as in the render before. Only the key around them differs, and that
    // alone takes c from 1 back to 0.
    host.viewHost().render();
    EXPECT_EQ(host.find(byIdentifier("row_c")).text(), "c 0");
}

// The factory given to stateObject makes the Counter once; later builds get the same object back,
// and the button's action holds it too. `renders` counts the runs of this body, apart from the
// host's own render count.
struct ModelScreen {
    std::shared_ptr<int> renders;
    AnyView body(ViewContext& cx) const {
        auto model = cx.stateObject([] { return std::make_shared<Counter>(); });
        ++*renders;
        return VStack({Text("count " + std::to_string(model->count.value())), Button("three", [model] {
                           // Each line reads what the one before it wrote, so a tap adds three
                           // although the screen is built again only once, after the action.
                           model->count = model->count + 1;
                           model->count = model->count + 1;
                           model->count = model->count + 1;
                       })});
    }
};

TEST(UiObservation, StateObjectCreatedOnceAndChangesCoalescedPerTurn) {
    // Other tests construct Counters as well, so the static count starts from zero here, before
    // the host makes its first build.
    Counter::created = 0;
    auto renders = std::make_shared<int>(0);
    TestHost host(ModelScreen{renders});
    EXPECT_EQ(*renders, 1);
    // Taken after the constructor's render, so the comparison below counts only what the tap
    // caused.
    auto before = host.renderCount();
    host.find(byText("three")).tap();
    EXPECT_EQ(host.renderCount(), before + 1); // three changes, one render
    EXPECT_EQ(*renders, 2);
    EXPECT_TRUE(host.exists(byText("count 3")));
    host.find(byText("three")).tap();
    EXPECT_TRUE(host.exists(byText("count 6")));
    EXPECT_EQ(Counter::created, 1);
}

// Reads an object by its type and a value by its key. There is no observedObject call here: asking
// for the environment object is enough for the text to follow its later changes.
struct EnvironmentReader {
    AnyView body(ViewContext& cx) const {
        auto& model = cx.environmentObject<Counter>();
        auto scheme = cx.environment<ColorSchemeKey>();
        return Text(std::string(scheme == ColorScheme::dark ? "dark " : "light ") +
                    std::to_string(model.count.value()));
    }
};

// The outer reader gets the stack's Counter and, as nobody sets a scheme for it, light. The inner
// one has a scheme and a Counter set nearer to it, and those win over the stack's, giving "dark 7"
// where the outer shows "light 0".
TEST(UiEnvironment, ValuesAndObjectsPassDownAndInnerOverrides) {
    auto outer = std::make_shared<Counter>();
    auto inner = std::make_shared<Counter>();
    inner->count = 7;
    TestHost host(VStack({AnyView(EnvironmentReader{}).accessibilityIdentifier("outer"),
                          AnyView(EnvironmentReader{})
                              .environment<ColorSchemeKey>(ColorScheme::dark)
                              .environmentObject(inner)
                              .accessibilityIdentifier("inner")})
                      .environmentObject(outer));
    EXPECT_EQ(host.find(byIdentifier("outer")).text(), "light 0");
    EXPECT_EQ(host.find(byIdentifier("inner")).text(), "dark 7");
    outer->count = 5; // observed through the environment
    host.runUntilIdle();
    EXPECT_EQ(host.find(byIdentifier("outer")).text(), "light 5");
}

TEST(UiEnvironmentDeathTest, MissingObjectIsFatalWithClearMessage) {
    // In this style the child process runs the test program anew instead of going on from a fork,
    // so threads already running here cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The host is made inside the statement because its constructor renders, and the lookup that
    // ends the program is part of that render.
    EXPECT_DEATH({ TestHost host{AnyView(EnvironmentReader{})}; }, "no environment object of type");
}

// Three texts that log their coming and going. When the second is off, an empty AnyView takes its
// slot, so the third keeps its place in the stack and logs nothing when the second goes or
// returns.
struct Lifecycle {
    std::shared_ptr<std::vector<std::string>> log;
    std::shared_ptr<bool> showSecond;
    AnyView body() const {
        // A local copy for the closures below: they run after body has returned and must hold the
        // log itself, not a pointer to this view.
        auto log = this->log;
        auto entry = [log](std::string name) {
            return Text(name)
                .onAppear([log, name] { log->push_back("appear " + name); })
                .onDisappear([log, name] { log->push_back("disappear " + name); });
        };
        return VStack({entry("first"), *showSecond ? entry("second") : AnyView(), entry("third")});
    }
};

// Clears the log between steps, so each comparison holds only what that one render added.
TEST(UiLifecycle, AppearAndDisappearInTreeOrderAfterRender) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto show = std::make_shared<bool>(true);
    TestHost host(Lifecycle{log, show});
    EXPECT_EQ(*log, (std::vector<std::string>{"appear first", "appear second", "appear third"}));
    log->clear();
    host.viewHost().render();
    EXPECT_TRUE(log->empty()); // nothing new on a re-render
    *show = false;
    host.viewHost().render();
    EXPECT_EQ(*log, (std::vector<std::string>{"disappear second"}));
    log->clear();
    *show = true;
    host.viewHost().render();
    EXPECT_EQ(*log, (std::vector<std::string>{"appear second"}));
}

// A screen that says when it comes and goes, with a tap count kept for its identity.
struct LoggedScreen {
    std::string name;
    std::shared_ptr<std::vector<std::string>> log;
    AnyView body(ViewContext& cx) const {
        auto& taps = cx.state<int>(0);
        auto log = this->log;
        auto name = this->name;
        // The label changes with each tap, from "home 0" to "home 1", so the bare name is set as
        // the identifier and finds the button at any count.
        return Button(name + " " + std::to_string(*taps), [taps] { taps.set(*taps + 1); })
            .accessibilityIdentifier(name)
            .onAppear([log, name] { log->push_back("appear " + name); })
            .onDisappear([log, name] { log->push_back("disappear " + name); });
    }
};

// Failure messages name a case by its number: 0 is push, 1 fullScreenCover, 2 sheet.
enum class Cover { push, fullScreenCover, sheet };

/// "home", and "top" over it while the model says so.
struct CoveredHome {
    Cover how;
    std::shared_ptr<fixtures::ValueModel<bool>> on;
    std::shared_ptr<std::vector<std::string>> log;
    AnyView body(ViewContext& cx) const {
        // Observing the model brings a new build when the test writes the flag. The bindings made
        // from it below let the link or the cover read the same flag and write it back.
        cx.observedObject(on);
        auto log = this->log;
        auto top = [log] { return AnyView(LoggedScreen{"top", log}); };
        AnyView home = LoggedScreen{"home", log};
        // A push needs a stack around home, with the link beside it. The two covers are attached
        // to home itself.
        switch (how) {
        case Cover::push:
            return NavigationStack(VStack({home, NavigationLink(bind(on), top)}));
        case Cover::fullScreenCover:
            return home.fullScreenCover(bind(on), top);
        case Cover::sheet:
            return home.sheet(bind(on), top);
        }
        // Each enumerator returns above; this serves a value outside them and leaves no path
        // without a return.
        return home;
    }
};

// Each case taps home, covers it, changes the neighbour and uncovers it again. The logs are
// compared in order, and the order differs: when a push is taken back, top disappears before home
// appears, while under a full screen cover home appears first.
TEST(UiLifecycle, AScreenCoveredByAPushOrAFullScreenCoverDisappearsUntilItIsOnTopAgain) {
    using Log = std::vector<std::string>;
    struct Case {
        Cover how;
        // What the log gains when top comes, and what it gains when top goes.
        Log shown, gone;
    } cases[] = {
        {Cover::push, {"disappear home", "appear top"}, {"disappear top", "appear home"}},
        {Cover::fullScreenCover, {"disappear home", "appear top"}, {"appear home", "disappear top"}},
        // The presenter stays in sight behind a sheet.
        {Cover::sheet, {"appear top"}, {"disappear top"}},
    };
    for (const auto& c : cases) {
        const auto name = std::to_string(static_cast<int>(c.how));
        auto log = std::make_shared<Log>();
        auto on = makeModel(false);
        auto other = makeModel(0);
        // A neighbour that changes on its own: the covered part is then not built again.
        TestHost host(VStack({AnyView(Observing<int>{other, [](Binding<int> n) { return Text(std::to_string(n.get())); }}),
                              AnyView(CoveredHome{c.how, on, log})}));
        // Gives home a count of 1, so that the last check of the case can tell kept state from
        // state made anew. The tap also renders again, and the log must still hold one "appear
        // home".
        host.find(byIdentifier("home")).tap();
        EXPECT_EQ(*log, Log{"appear home"}) << name;
        log->clear();

        on->value = true;
        host.runUntilIdle();
        EXPECT_EQ(*log, c.shown) << name;
        log->clear();
        other->value = 1;
        host.runUntilIdle();
        EXPECT_TRUE(host.exists(byText("1")));
        EXPECT_EQ(*log, Log{}) << name << ": nothing comes or goes while the neighbour changes";

        on->value = false;
        host.runUntilIdle();
        EXPECT_EQ(*log, c.gone) << name;
        // Going through "disappear" does not drop the state: a home made anew would read "home 0".
        EXPECT_EQ(host.find(byIdentifier("home")).text(), "home 1") << name << ": covered, not gone";
    }
}

// home is under the pushed screen from the first render, so it logs nothing until top has gone. A
// screen that was never in sight gives no "disappear" either.
TEST(UiLifecycle, AScreenCoveredFromTheStartAppearsOnlyWhenUncovered) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto on = makeModel(true);
    TestHost host(CoveredHome{Cover::push, on, log});
    EXPECT_EQ(*log, (std::vector<std::string>{"appear top"}));
    // Going back writes false through the link's binding; the model announces that, and home is
    // then the top screen.
    host.goBack();
    EXPECT_EQ(*log, (std::vector<std::string>{"appear top", "disappear top", "appear home"}));
}

// The task's function starts the work and hands back what cancels it. Nothing here calls cancel:
// the runtime does when the text leaves the tree, once for the one start.
TEST(UiLifecycle, TaskCancelledOnDisappear) {
    auto show = std::make_shared<bool>(true);
    auto started = std::make_shared<int>(0);
    auto cancelled = std::make_shared<int>(0);
    struct Screen {
        std::shared_ptr<bool> show;
        std::shared_ptr<int> started, cancelled;
        AnyView body() const {
            // Copies for the closures, which run after body has returned.
            auto s = started;
            auto c = cancelled;
            return *show ? Text("loading").task([s, c] {
                ++*s;
                return AnyCancellable([c] { ++*c; });
            })
                         : AnyView();
        }
    };
    TestHost host(Screen{show, started, cancelled});
    EXPECT_EQ(*started, 1);
    EXPECT_EQ(*cancelled, 0);
    *show = false;
    host.viewHost().render();
    EXPECT_EQ(*cancelled, 1);
}

// A sheet that presents another sheet, and a cover opened by the lower sheet's completion. All
// three flags are state of this one view, outside the sheets' contents, so the completions can
// still write them when a sheet is gone.
struct Sheets {
    std::shared_ptr<std::vector<std::string>> log;
    AnyView body(ViewContext& cx) const {
        auto& first = cx.state<bool>(false);
        auto& second = cx.state<bool>(false);
        auto& third = cx.state<bool>(false);
        auto log = this->log;
        return VStack({Button("open", [first] { first.set(true); })})
            .sheet(
                first.binding(),
                [second, log] {
                    // The second sheet is attached to the content of the first, so it is presented
                    // from there and goes when the first one does.
                    return VStack({Text("first sheet"), Button("deeper", [second] { second.set(true); })})
                        .sheet(
                            second.binding(), [] { return Text("second sheet"); },
                            [log] { log->push_back("second gone"); });
                },
                [log, third] {
                    log->push_back("first gone");
                    third.set(true); // a new presentation from the completion
                })
            .fullScreenCover(third.binding(), [] { return Text("cover"); });
    }
};

TEST(UiPresentation, SheetOverSheetDismissOrderAndPresentFromCompletion) {
    auto log = std::make_shared<std::vector<std::string>>();
    TestHost host(Sheets{log});
    // Splits a dismissal in two: dismissTop() only starts it, and completeDismissals() ends it.
    // The completion must run at the second step, so the log is checked after each.
    host.completeDismissalsAtOnce = false;
    host.find(byText("open")).tap();
    host.find(byText("deeper")).tap();
    ASSERT_EQ(host.presented().size(), 2u);
    EXPECT_TRUE(host.exists(byText("second sheet")));

    host.dismissTop();
    auto shown = host.presented();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].closing); // still there until its close transition ends
    EXPECT_TRUE(log->empty());
    host.completeDismissals();
    EXPECT_EQ(*log, (std::vector<std::string>{"second gone"}));
    EXPECT_FALSE(host.exists(byText("second sheet")));

    host.dismissTop();
    // The first sheet's completion runs here and sets the third flag, so the cover is already up
    // when the layers are read next.
    host.completeDismissals();
    EXPECT_EQ(*log, (std::vector<std::string>{"second gone", "first gone"}));
    // Read again, as `shown` still holds the two layers of the earlier call.
    shown = host.presented();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, PresentedInfo::Kind::fullScreenCover);
    EXPECT_TRUE(host.exists(byText("cover")));
}

// Only the lower sheet is told to close. The upper one's completion must run all the same, and
// before the lower one's.
TEST(UiPresentation, ClosingLowerSheetTakesUpperWithItInnermostFirst) {
    auto log = std::make_shared<std::vector<std::string>>();
    TestHost host(Sheets{log});
    host.find(byText("open")).tap();
    host.find(byText("deeper")).tap();
    // Close the lower one through the environment's dismiss of its content: here by swiping it.
    auto layers = host.presented();
    ASSERT_EQ(layers.size(), 2u);
    // Layers are listed from the bottom up, so 0 is the first sheet. Its handler is called
    // directly because dismissTop() would take the second one.
    host.viewHost().handlers(layers[0].layerId)->dismiss();
    host.runUntilIdle();
    EXPECT_EQ(*log, (std::vector<std::string>{"second gone", "first gone"}));
    EXPECT_FALSE(host.exists(byText("first sheet")));
}

// Nothing but an id, which is also what the sheet shows: "a" and "b" stand for two sheets, not for
// one whose content changed.
struct SheetItem {
    std::string id;
};

// The binding holds a variable that nobody observes, so each set is followed by a render call. The
// host keeps dismissals open, which makes the time between the old sheet and the new one visible.
TEST(UiPresentation, ItemSheetReplacedByNewIdentityAfterOldIsGone) {
    auto item = Binding<std::optional<SheetItem>>::variable(std::nullopt);
    auto log = std::make_shared<std::vector<std::string>>();
    TestHost host(Text("root").sheet(
        item, [](const SheetItem& i) { return Text("sheet " + i.id); }, [log] { log->push_back("dismissed"); }));
    host.completeDismissalsAtOnce = false;
    item.set(SheetItem{"a"});
    host.viewHost().render();
    EXPECT_TRUE(host.exists(byText("sheet a")));
    item.set(SheetItem{"b"});
    host.viewHost().render();
    // The item is already "b", but the sheet of "a" stays until its dismissal has ended, and "b"
    // waits for that.
    EXPECT_TRUE(host.exists(byText("sheet a"))); // leaving
    EXPECT_FALSE(host.exists(byText("sheet b")));
    // Ends the sheet of "a": its completion runs once, and "b" comes up without another write or
    // an explicit render.
    host.completeDismissals();
    EXPECT_EQ(*log, (std::vector<std::string>{"dismissed"}));
    EXPECT_TRUE(host.exists(byText("sheet b")));
    EXPECT_FALSE(host.exists(byText("sheet a")));
}

TEST(UiPresentation, AlertButtonsRunActionAndCloseAlert) {
    struct Case {
        const char* button;
        const char* expected;
    };
    // Each button gets a host and a model of its own, since a tap closes the alert. The model
    // starts at true, so the alert is up after the first render.
    for (auto c : std::vector<Case>{{"Delete", "deleted"}, {"Cancel", "cancelled"}}) {
        auto shown = makeModel(true);
        auto result = std::make_shared<std::string>();
        TestHost host(Observing<bool>{
            shown, [result](Binding<bool> isPresented) {
                return Text("screen").alert(
                    "Remove?", isPresented,
                    {AlertButton{"Delete", ButtonRole::destructive, [result] { *result = "deleted"; }},
                     AlertButton{"Cancel", ButtonRole::cancel, [result] { *result = "cancelled"; }}},
                    "It cannot be undone.");
            }});
        ASSERT_EQ(host.presented().size(), 1u) << c.button;
        EXPECT_EQ(host.presented()[0].kind, PresentedInfo::Kind::alert);
        EXPECT_EQ(host.find(byKind(ElementKind::alert)).text(), "Remove?");
        EXPECT_EQ(host.find(byKind(ElementKind::alert)).value(), "It cannot be undone.");
        // The kind is asked for besides the text, so that only a button of the alert can match.
        host.find(byText(c.button) && byKind(ElementKind::alertButton)).tap();
        EXPECT_EQ(*result, c.expected);
        // The buttons' actions write only the result. The flag is set to false by the alert
        // itself, through its binding.
        EXPECT_FALSE(shown->value.get());
        EXPECT_TRUE(host.presented().empty());
    }
}

// The link has no label, so nothing on the screen can be tapped to follow it: only a write to the
// binding pushes the detail.
struct PushScreen {
    Binding<bool> detail;
    AnyView body() const {
        return NavigationStack(
            VStack({Text("home"),
                    NavigationLink(detail, [] { return Text("detail").navigationTitle("Detail"); })})
                .navigationTitle("Home"));
    }
};

TEST(UiNavigation, HiddenLinkPushesAndBackWritesFalse) {
    auto detail = makeModel(false);
    TestHost host(Observing<bool>{detail, [](Binding<bool> shown) { return AnyView(PushScreen{shown}); }});
    EXPECT_EQ(host.find(byKind(ElementKind::navigationBar)).text(), "Home");
    detail->value = true; // the model announces it: the screen renders on the next turn
    // There is no runUntilIdle() before this: the lookup already sees the screen rendered after
    // the model's announcement.
    EXPECT_TRUE(host.exists(byText("detail")));
    // The home screen stays in the tree beneath the pushed one, so both are counted.
    EXPECT_EQ(host.findAll(byKind(ElementKind::navigationScreen)).size(), 2u);
    host.goBack();
    EXPECT_FALSE(detail->value.get());
    EXPECT_FALSE(host.exists(byText("detail")));
    // With only the root left there is nothing to pop, and the host throws instead of letting the
    // step pass unnoticed.
    EXPECT_THROW(host.goBack(), UiTestFailure);
}

// How a screen on a stack gets pushed: a link that drives itself, one on a binding, a destination.
enum class PushKind { selfDriven, boundLink, destination };

// One screen for the three ways to push. Each is opened by a tap on "open", so the test can treat
// them alike. The cap is set around the whole stack content but the tint around the link only: a
// pushed screen shows both only if it takes the environment from the link's own place.
struct PushFromCappedScreen {
    PushKind kind;
    AnyView body(ViewContext& cx) const {
        auto& shown = cx.state<bool>(false);
        auto destination = [] {
            // A link inside the pushed screen: the screen it pushes sees the same values.
            return AnyView(VStack({Text("pushed").accessibilityIdentifier("pushed"),
                                   NavigationLink(Text("deeper"), [] {
                                       return Text("deeper screen").accessibilityIdentifier("deeper");
                                   })}));
        };
        AnyView link;
        switch (kind) {
        case PushKind::selfDriven:
            link = NavigationLink(Text("open"), destination);
            break;
        case PushKind::boundLink:
            link = NavigationLink(shown.binding(), destination, Text("open"));
            break;
        case PushKind::destination:
            // The destination is attached to the button, so the tint put on `link` below lies
            // around it as it does around the two links.
            link = Button("open", [flag = shown.binding()] { flag.set(true); })
                       .navigationDestination(shown.binding(), destination);
            break;
        }
        // What the place of the link sets: the text-size cap of a screen and a tint around its link.
        return NavigationStack(VStack({Text("home"), link.tint(Color::named("brand"))})
                                   .dynamicTypeSize(DynamicTypeSize::xxxLarge));
    }
};

// A pushed screen sees the environment of the place where its link was made, as a presented one
// sees its presenter's: a screen that caps the text size pushes screens drawn at that cap.
TEST(UiNavigation, APushedScreenSeesTheEnvironmentWhereItsLinkWasMade) {
    // The host starts from another size than the cap, so "xxxLarge" on a pushed text can only have
    // come from the screen that made the link.
    const auto largest = EnvironmentValues().with<DynamicTypeSizeKey>(DynamicTypeSize::accessibility5);
    for (auto kind : {PushKind::selfDriven, PushKind::boundLink, PushKind::destination}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TestHost host(AnyView(PushFromCappedScreen{kind}), largest);
        EXPECT_EQ(*host.find(byText("home")).element().attribute("dynamicTypeSize"), "xxxLarge");
        host.find(byText("open")).tap();
        for (const char* id : {"pushed", "deeper"}) {
            // The second round goes one push further, through the link inside the pushed screen,
            // and expects the same size and tint there.
            if (std::string(id) == "deeper")
                host.find(byText("deeper")).tap();
            const auto& text = host.find(byIdentifier(id)).element();
            ASSERT_NE(text.attribute("dynamicTypeSize"), nullptr) << id;
            EXPECT_EQ(*text.attribute("dynamicTypeSize"), "xxxLarge") << id;
            ASSERT_TRUE(text.tint) << id;
            EXPECT_EQ(*text.tint, Color::named("brand")) << id;
        }
        // Back still pops each pushed screen: its dismiss action is its own, not the place's.
        host.goBack();
        EXPECT_FALSE(host.exists(byIdentifier("deeper")));
        EXPECT_TRUE(host.exists(byIdentifier("pushed")));
        host.goBack();
        EXPECT_FALSE(host.exists(byIdentifier("pushed")));
    }
}

// A background that the content lets reach under the top safe area lies under the bar too, so a
// transparent bar shows it; one that keeps to the safe area, or a lower one, does not.
TEST(UiNavigation, ScreenTakesTheBackgroundItsContentSpreadsUnderTheBar) {
    const auto grey = Color::named("surface");
    // What counts is the background of the content itself and whether its edges include the top:
    // `all` and `top` do, `bottom` and no edges do not. In the last case the background reaches
    // all edges but belongs to a text inside the stack, so the screen does not take it.
    struct Case {
        AnyView content;
        bool underBar;
    } cases[] = {
        {Text("a").background(grey, Edges::all), true},
        {VStack({Text("a")}).background(grey, Edges::top), true},
        {Text("a").background(grey), false},
        {Text("a").background(grey, Edges::bottom), false},
        {VStack({Text("a"), Text("b").background(grey, Edges::all)}), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TestHost host(NavigationStack(cases[i].content));
        const auto& screen = host.find(byKind(ElementKind::navigationScreen)).element();
        EXPECT_EQ(screen.background.has_value(), cases[i].underBar) << "case " << i;
        if (cases[i].underBar)
            EXPECT_EQ(*screen.background, grey) << "case " << i;
    }
}

// Each model is both observed and bound: the binding lets the control write it, the observation
// brings the build that shows the new value.
struct SettingsScreen {
    std::shared_ptr<fixtures::ValueModel<bool>> on;
    std::shared_ptr<fixtures::ValueModel<ColorScheme>> scheme;
    AnyView body(ViewContext& cx) const {
        cx.observedObject(on);
        cx.observedObject(scheme);
        return VStack({Toggle("Notifications", bind(on)),
                       Picker<ColorScheme>("Appearance", bind(scheme),
                                           {{ColorScheme::light, "Light"}, {ColorScheme::dark, "Dark"}})});
    }
};

TEST(UiControls, ToggleAndPickerWriteTheirBindings) {
    auto on = makeModel(false);
    auto scheme = makeModel(ColorScheme::light);
    TestHost host(SettingsScreen{on, scheme});
    // The same handle is asked before and after the write, so it has to follow the element through
    // the render in between.
    auto toggle = host.find(byKind(ElementKind::toggle));
    EXPECT_FALSE(toggle.isOn());
    toggle.toggle();
    EXPECT_TRUE(on->value.get());
    EXPECT_TRUE(toggle.isOn());
    auto picker = host.find(byKind(ElementKind::picker));
    // The picker's value is a number as text, not a label: "0" while Light is chosen, "1" once
    // Dark is. pick() goes by the label, and throws for one that is not among the options.
    EXPECT_EQ(picker.value(), "0");
    picker.pick("Dark");
    EXPECT_EQ(scheme->value.get(), ColorScheme::dark);
    EXPECT_EQ(picker.value(), "1");
    EXPECT_THROW(picker.pick("Sepia"), UiTestFailure);
}

TEST(UiControls, DisabledButtonDoesNotAct) {
    int taps = 0;
    // The action refers to the local count, which is declared before the host and so outlives it.
    TestHost host(Button("Pay", [&] { ++taps; }).disabled());
    auto button = host.find(byKind(ElementKind::button));
    EXPECT_FALSE(button.isEnabled());
    // Tapping a disabled button throws, so a test cannot go on as if the tap had worked. The count
    // shows that the action did not run either.
    EXPECT_THROW(button.tap(), UiTestFailure);
    EXPECT_EQ(taps, 0);
}

// The font set nearest to a text wins, so b keeps caption while a takes headline from the stack.
// b's own font does not stop the colour, which it still takes from the stack.
TEST(UiModifiers, FontAndColourReachTextsInside) {
    TestHost host(VStack({Text("a"), Text("b").font(Font::caption)})
                      .font(Font::headline)
                      .foregroundColor(Color::named("typographyTitle")));
    EXPECT_EQ(host.find(byText("a")).font(), Font::headline);
    EXPECT_EQ(host.find(byText("b")).font(), Font::caption);
    EXPECT_EQ(host.find(byText("b")).foregroundColor(), Color::named("typographyTitle"));
}

TEST(UiModifiers, PaddingOutsideBackgroundWrapsTheElement) {
    // Modifiers apply from the inside out. The padding of 8 and the red share the text's element,
    // as the red covers that padding. The bottom padding of 24 comes after the red and must stay
    // outside it, so it goes on a box around the element; on the same element the red would cover
    // it too.
    TestHost host(Text("x").padding(8).background(Color::red).padding(Edge::bottom, 24));
    const auto& layer = host.tree().children.front();
    ASSERT_EQ(layer.children.size(), 1u);
    const auto& outer = layer.children.front();
    EXPECT_EQ(outer.kind, ElementKind::box);
    EXPECT_EQ(outer.padding.bottom, 24);
    ASSERT_EQ(outer.children.size(), 1u);
    EXPECT_EQ(outer.children[0].padding.top, 8);
    EXPECT_EQ(outer.children[0].background, Color::red);
}

// Two texts that differ only in whether a write is announced. A write to `quiet` stays unseen
// until something else causes a build.
class GreetingModel : public ObservableObject {
public:
    std::string quiet = "old"; // changed without announcing it: a fault the screen test must see
    Published<std::string> loud{this, "old"};
};

// Offers each kind of write the test below needs: to a plain member, to a published one, to view
// state and to a binding that nobody observes.
struct GreetingScreen {
    std::shared_ptr<GreetingModel> model;
    Binding<bool> plain; // a variable nobody observes
    AnyView body(ViewContext& cx) const {
        auto& m = cx.observedObject(model);
        auto& stateOn = cx.state<bool>(false);
        return VStack({Text("quiet " + m.quiet), Text("loud " + m.loud.get()),
                       Button("Quietly", [model = model] { model->quiet = "new"; }),
                       Button("Loudly", [model = model] { model->loud = "new"; }),
                       Toggle("state", stateOn.binding()).accessibilityIdentifier("state"),
                       Toggle("plain", plain).accessibilityIdentifier("plain")});
    }
};

// An action on the host must not render by itself. If it did, a model that forgets to announce a
// change would look right in a test.
TEST(UiTestHost, RendersOnlyWhatTheRuntimeScheduled) {
    struct Case {
        const char* what;
        std::function<void(TestHost&)> act;
        bool renders;
        const char* quietText;
        const char* loudText;
        bool stateOn, plainOn;
    };
    // The expected values are what the screen shows, not what the data holds. In the "plain
    // binding" case the variable is written, yet the toggle still reads off, as no build followed.
    // In the last case the render caused by `loud` also brings out the earlier write to `quiet`.
    const std::vector<Case> cases = {
        {"plain member", [](TestHost& h) { h.find(byText("Quietly")).tap(); }, false, "quiet old", "loud old",
         false, false},
        {"published", [](TestHost& h) { h.find(byText("Loudly")).tap(); }, true, "quiet old", "loud new",
         false, false},
        {"state binding", [](TestHost& h) { h.find(byIdentifier("state")).toggle(); }, true, "quiet old",
         "loud old", true, false},
        {"plain binding", [](TestHost& h) { h.find(byIdentifier("plain")).toggle(); }, false, "quiet old",
         "loud old", false, false},
        {"plain member, then published",
         [](TestHost& h) {
             h.find(byText("Quietly")).tap();
             h.find(byText("Loudly")).tap();
         },
         true, "quiet new", "loud new", false, false},
    };
    for (const auto& c : cases) {
        // A new model and variable for each case, so that no write carries over into the next one.
        auto model = std::make_shared<GreetingModel>();
        auto plain = Binding<bool>::variable(false);
        TestHost host(GreetingScreen{model, plain});
        auto before = host.renderCount();
        c.act(host);
        EXPECT_EQ(host.renderCount() > before, c.renders) << c.what;
        EXPECT_TRUE(host.exists(byText(c.quietText))) << c.what << "\n" << host.dump();
        EXPECT_TRUE(host.exists(byText(c.loudText))) << c.what << "\n" << host.dump();
        EXPECT_EQ(host.find(byIdentifier("state")).isOn(), c.stateOn) << c.what;
        EXPECT_EQ(host.find(byIdentifier("plain")).isOn(), c.plainOn) << c.what;
    }
}

TEST(UiTestHost, NotFoundMessageShowsTheTree) {
    TestHost host(VStack({Text("present")}));
    try {
        host.find(byText("absent"));
        // Without this a lookup that does not throw would skip the handler below, and the test
        // would pass with nothing checked.
        FAIL() << "expected a failure";
    } catch (const UiTestFailure& failure) {
        std::string message = failure.what();
        EXPECT_NE(message.find("no element with text \"absent\""), std::string::npos);
        EXPECT_NE(message.find("text #"), std::string::npos);
        EXPECT_NE(message.find("\"present\""), std::string::npos);
    }
}

// The first value is sent while the text is there, the second after a render without it. Only the
// first may arrive, though the subject and the list live on throughout.
TEST(UiLifecycle, OnReceiveDeliversWhilePresentOnly) {
    PassthroughSubject<int, Never> subject;
    auto got = std::make_shared<std::vector<int>>();
    auto show = std::make_shared<bool>(true);
    struct Screen {
        AnyPublisher<int, Never> values;
        std::shared_ptr<std::vector<int>> got;
        std::shared_ptr<bool> show;
        AnyView body() const {
            auto g = got;
            return *show ? Text("x").onReceive(values, std::function<void(const int&)>(
                                                           [g](const int& v) { g->push_back(v); }))
                         : AnyView();
        }
    };
    TestHost host(Screen{subject.eraseToAnyPublisher(), got, show});
    subject.send(1);
    *show = false;
    host.viewHost().render();
    subject.send(2);
    EXPECT_EQ(*got, std::vector<int>{1});
}

// A slot built by a function: the function runs only while its slot shows, and the views after
// the slot keep their identities while it comes and goes.
struct BuiltSlots {
    std::shared_ptr<bool> shown;
    std::shared_ptr<int> builds;
    AnyView body() const {
        auto builds = this->builds;
        // The slot takes a function because a view passed as an argument would be built before the
        // call, whatever the condition. The slot stays in the stack when hidden, so "After"
        // remains the second entry.
        return VStack({If(*shown,
                          [builds] {
                              ++*builds;
                              return Button("Late", [] {}).accessibilityIdentifier("late");
                          }),
                       Button("After", [] {}).accessibilityIdentifier("after")});
    }
};

TEST(UiIf, ASlotBuiltByAFunctionIsBuiltOnlyWhileShownAndMovesNothingAfterIt) {
    auto shown = std::make_shared<bool>(false);
    auto builds = std::make_shared<int>(0);
    TestHost host(BuiltSlots{shown, builds});
    // Taken while the slot is empty, and compared again both with the slot filled and after it is
    // emptied.
    const auto after = host.find(byIdentifier("after")).id();
    EXPECT_EQ(*builds, 0) << "a hidden slot's view is not built";
    *shown = true;
    host.viewHost().render();
    EXPECT_EQ(*builds, 1);
    ASSERT_TRUE(host.exists(byIdentifier("late")));
    EXPECT_EQ(host.find(byIdentifier("after")).id(), after);
    // The view that came has an id of its own and has not taken over the one "After" had while the
    // slot was empty.
    EXPECT_NE(host.find(byIdentifier("late")).id(), after);
    *shown = false;
    host.viewHost().render();
    // Still one: the render that hides the slot does not run its function.
    EXPECT_EQ(*builds, 1);
    EXPECT_FALSE(host.exists(byIdentifier("late")));
    EXPECT_EQ(host.find(byIdentifier("after")).id(), after);
}

} // namespace
} // namespace hvk
