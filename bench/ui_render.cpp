// Server-side render of a 500-row list screen to HTML: the cost of one screen update.
#include "dispatch/ImmediateScheduler.h"
#include "ui/HtmlRenderer.h"
#include "ui/ViewHost.h"
#include "ui/Views.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace hvk;

// Times a list screen at several depths: full render to HTML, tree building alone, HTML writing
// alone, an update after one tap, and the next frame after such an update. bookings() makes the
// shared rows, a screen struct turns them into views, and a ViewHost keeps the resulting element
// tree. The full-screen benchmarks use plain rows; the update benchmarks use button rows with
// state, whose ids collectTappable gathers from the tree so that they can be tapped in turn.
struct Row {
    std::string id, title, subtitle, amount;
};

struct BookingRow {
    Row row;
    AnyView body() const {
        return HStack({.alignment = VAlign::center, .spacing = 12},
                      {
                          Image::asset("Icons/Category/" + row.id).frame(24, 24),
                          VStack({.alignment = HAlign::leading, .spacing = 2},
                                 {
                                     Text(row.title).font(Font::body),
                                     Text(row.subtitle)
                                         .font(Font::footnote)
                                         .foregroundColor(Color::named("typographyText")),
                                 }),
                          Spacer(),
                          Text(row.amount).font(Font::body.bold()),
                      })
            .padding(Edges::vertical, 8);
    }
};

struct BookingsScreen {
    // Shared, so copying the screen copies a pointer and not 500 rows; body only reads through it.
    std::shared_ptr<std::vector<Row>> rows;
    AnyView body() const {
        return NavigationStack(
            List({ForEach(
                     *rows, [](const Row& r) { return r.id; }, [](const Row& r) { return BookingRow{r}; })})
                .listStyle(ListStyleKind::plain)
                .navigationTitle("Bookings"));
    }
};

std::shared_ptr<std::vector<Row>> bookings() {
    auto rows = std::make_shared<std::vector<Row>>();
    for (int i = 0; i < 500; ++i) {
        // Appended, not concatenated: GCC 12 warns falsely (-Wrestrict) on "literal" + string.
        auto n = std::to_string(i);
        // These are beginnings that the lines below complete: i = 7 gives id "b7", title "Payment
        // <7>" and amount "-7.50 CHF". The ids must stay distinct because ForEach identifies rows
        // by them, and the angle brackets give the HTML writer text that needs escaping.
        Row row{"b", "Payment <", "12.03.2025 · Card", "-"};
        row.id += n;
        row.title.append(n).append(">");
        row.amount.append(n).append(".50 CHF");
        rows->push_back(std::move(row));
    }
    return rows;
}

void renderListScreen(benchmark::State& state) {
    // The rows and the host are made before the loop, so only rendering is timed.
    ViewHost host(BookingsScreen{bookings()}, std::make_shared<ImmediateScheduler>());
    std::size_t bytes = 0;
    for (auto _ : state) {
        host.render();
        auto html = renderHtml(host.tree());
        bytes = html.size();
        benchmark::DoNotOptimize(html);
    }
    state.counters["html_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(renderListScreen)->Unit(benchmark::kMillisecond);

// The two halves on their own: building the element tree, and writing it as HTML into a
// buffer that is kept (as a host that sends every frame would).
void buildListScreen(benchmark::State& state) {
    ViewHost host(BookingsScreen{bookings()}, std::make_shared<ImmediateScheduler>());
    for (auto _ : state) {
        host.render();
        // Passing the address keeps the tree from being optimized away without copying it.
        benchmark::DoNotOptimize(&host.tree());
    }
}
BENCHMARK(buildListScreen)->Unit(benchmark::kMillisecond);

void writeListScreenHtml(benchmark::State& state) {
    ViewHost host(BookingsScreen{bookings()}, std::make_shared<ImmediateScheduler>());
    // The tree is there as soon as the host is constructed. It is not rendered again in the loop,
    // so this reference serves every iteration and the time is that of writing alone.
    const auto& tree = host.tree();
    std::string html;
    for (auto _ : state) {
        // Clearing normally leaves the capacity in place, so iterations after the first write into
        // memory already allocated.
        html.clear();
        renderHtml(tree, html);
        benchmark::DoNotOptimize(html.data());
    }
    state.counters["html_bytes"] = static_cast<double>(html.size());
}
BENCHMARK(writeListScreenHtml)->Unit(benchmark::kMillisecond);
// One tap on a row of a 500-row list whose rows are buttons: the row's state changes, and the
// render that follows builds that row again and reuses the other 499 (the common update).
struct TappableBookingRow {
    Row row;
    AnyView body(ViewContext& cx) const {
        // The button's action captures its own copy of this state handle, as it runs long after
        // body has returned. A tap on row 7 changes its label from "Payment <7> 0" to "Payment <7>
        // 1".
        auto& taps = cx.state<int>(0);
        return Button(row.title + " " + std::to_string(*taps), [taps] { taps.set(*taps + 1); })
            .accessibilityIdentifier(row.id);
    }
    // Only the id counts, which suffices while row data never changes under a host. A row with a
    // new title or amount but the same id would still compare equal.
    bool operator==(const TappableBookingRow& other) const { return row.id == other.row.id; }
};

struct TappableBookingsScreen {
    std::shared_ptr<std::vector<Row>> rows;
    AnyView body() const {
        return NavigationStack(List({ForEach(
                                        *rows, [](const Row& r) { return r.id; },
                                        [](const Row& r) { return TappableBookingRow{r}; })})
                                   .navigationTitle("Bookings"));
    }
};

// Adds to ids without clearing it, an element before its descendants, so the list rows come out in
// tree order.
void collectTappable(const Element& e, std::vector<std::string>& ids) {
    if (e.handlers && e.handlers->tap)
        ids.push_back(e.id);
    for (const auto* list : {&e.backgrounds, &e.children, &e.overlays})
        for (const auto& c : *list)
            collectTappable(c, ids);
}

void tapOneRowOfListScreen(benchmark::State& state) {
    ViewHost host(TappableBookingsScreen{bookings()}, std::make_shared<ImmediateScheduler>());
    std::vector<std::string> ids;
    collectTappable(host.tree(), ids);
    // With the error set the loop below runs no iteration, so the remainder by ids.size() is never
    // taken with an empty list.
    if (ids.size() != 500)
        state.SkipWithError("the screen has no 500 buttons");
    std::size_t next = 0;
    for (auto _ : state) {
        // Taps go round the rows: iterations 0 to 499 take each once and 500 starts again at the
        // first. The handlers are looked up anew each time because the update may have replaced
        // them.
        auto handlers = host.handlers(ids[next++ % ids.size()]);
        handlers->tap();
        host.update();
        benchmark::DoNotOptimize(&host.tree());
    }
    // Describes the last update only, not a sum over the iterations.
    state.counters["reused"] = static_cast<double>(host.lastRenderStatistics().reusedComposites);
}
BENCHMARK(tapOneRowOfListScreen)->Unit(benchmark::kMicrosecond);

// The frame drawn after one row of a 1,000-row list changed, from the frame before: the other
// rows are the views' reused output and keep their markup.
void frameAfterOneRowChanged(benchmark::State& state) {
    auto rows = bookings();
    // Continues the ids where bookings() stopped, b500 to b999, so all 1,000 stay distinct.
    for (int i = 500; i < 1000; ++i)
        rows->push_back(Row{"b" + std::to_string(i), "Payment", "12.03.2025 · Card", "-1.50 CHF"});
    ViewHost host(TappableBookingsScreen{rows}, std::make_shared<ImmediateScheduler>());
    std::vector<std::string> ids;
    collectTappable(host.tree(), ids);
    if (ids.size() != 1000)
        state.SkipWithError("the screen has no 1000 buttons");
    // A full frame drawn before timing starts, as the first iteration needs an earlier one to
    // build on.
    auto shown = renderFrame(host.tree());
    std::size_t next = 0, copied = 0;
    for (auto _ : state) {
        // The tap and the tree update are left out of the time, which leaves the drawing of the
        // frame and its move into shown.
        state.PauseTiming();
        host.handlers(ids[next++ % ids.size()])->tap();
        host.update();
        state.ResumeTiming();
        auto frame = renderNextFrame(host.tree(), shown);
        shown = std::move(frame);
    }
    // Counted after the loop, on the last frame alone.
    for (const auto& n : shown.nodes)
        copied += n.hashed;
    state.counters["nodes"] = static_cast<double>(shown.nodes.size());
    state.counters["copied_nodes"] = static_cast<double>(copied);
}
BENCHMARK(frameAfterOneRowChanged)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
