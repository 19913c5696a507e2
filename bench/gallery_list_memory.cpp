// Memory a transactions list costs per row: the list of the bench gallery page built and
// rendered in-process at two lengths; the difference, divided by the rows between them, is what
// one more row costs (the screen's fixed cost drops out). Live heap bytes from malloc, so that
// what the allocator spends on each block counts too.
#include "TransactionsBenchGallery.h"

#include "VestrelCore/App/AppCore.h"
#include "VestrelCore/App/NavigationModel.h"
#include "VestrelCore/Design/FontProvider.h"
#include "di/Container.h"
#include "dispatch/MainQueue.h"
#include "ui/Element.h"
#include "ui/HtmlRenderer.h"
#include "ui/ViewHost.h"
#include "ui/Views.h"

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {
using namespace hvk;

std::size_t liveBytes() {
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd; // large blocks are mapped apart from the heap
}

std::size_t countRows(const Element& e) {
    std::size_t n = e.kind == ElementKind::listRow ? 1 : 0;
    for (const auto* list : {&e.backgrounds, &e.children, &e.overlays})
        for (const auto& c : *list)
            n += countRows(c);
    return n;
}

std::size_t countElements(const Element& e) {
    std::size_t n = 1;
    for (const auto* list : {&e.backgrounds, &e.children, &e.overlays})
        for (const auto& c : *list)
            n += countElements(c);
    return n;
}

/// Makes every list of `e` its own, so that the copy holds the whole tree by itself.
void ownAll(Element& e) {
    for (auto* list : {&e.backgrounds, &e.children, &e.overlays})
        if (!list->empty())
            for (auto& c : list->items())
                ownAll(c);
}

struct Measure {
    std::size_t rows = 0, elements = 0;
    std::size_t data = 0;     // the client's transactions
    std::size_t screen = 0;   // views, runtime, view model and the element tree, as the host keeps them
    std::size_t tree = 0;     // the element tree alone (a copy of it that shares nothing)
    std::size_t frame = 0;    // the renderer's frame of it
    std::size_t html = 0;
    std::size_t composites = 0; // views with a body, as a full render builds them
};

std::optional<Measure> measure(int rows) {
    Measure m;
    const auto start = liveBytes();
    // As the gallery shows it: inside a navigation stack, with the app's models above.
    auto view = NavigationStack(gallery::transactionsBenchList(rows))
                    .environmentObject(std::make_shared<NavigationModel>(MainQueue::scheduler()))
                    .environmentObject(AppCore::shared().shared_from_this());
    // The client makes its answers when the view model asks; a first build counts them as data.
    m.data = liveBytes() - start;
    const auto beforeHost = liveBytes();
    {
        ViewHost host(view, MainQueue::scheduler());
        for (int round = 0; round < 200 && countRows(host.tree()) < static_cast<std::size_t>(rows); ++round) {
            MainQueue::shared().runUntilIdle();
            host.update();
        }
        m.rows = countRows(host.tree());
        if (m.rows < static_cast<std::size_t>(rows))
            return std::nullopt;
        m.elements = countElements(host.tree());
        m.screen = liveBytes() - beforeHost;
        {
            const auto before = liveBytes();
            Element copy = host.tree();
            ownAll(copy);
            m.tree = liveBytes() - before;
        }
        {
            const auto before = liveBytes();
            auto frame = std::make_unique<HtmlFrame>(renderFrame(host.tree()));
            m.frame = liveBytes() - before;
            m.html = frame->html.size();
        }
        host.render();
        const auto statistics = host.lastRenderStatistics();
        m.composites = statistics.builtComposites + statistics.reusedComposites;
        if (std::getenv("BENCH_DUMP_ROW"))
            std::puts(dump(host.tree()).substr(0, 12000).c_str());
    }
    MainQueue::shared().runUntilIdle();
    return m;
}

double perRow(std::size_t small, std::size_t large, std::size_t rowsSmall, std::size_t rowsLarge) {
    return (static_cast<double>(large) - static_cast<double>(small)) / static_cast<double>(rowsLarge - rowsSmall);
}
} // namespace

int main() {
    if (!Container::shared().optional<FontProvider>())
        registerFontProvider(Container::shared());
    auto& core = AppCore::shared();
    if (!core.isLoggedIn())
        core.authenticationState = AuthState::loggedIn{true};
    MainQueue::shared().runUntilIdle();
    measure(10); // warms the caches of fonts, colours and formatters that every length shares
    const auto small = measure(100), large = measure(2000);
    if (!small || !large) {
        std::fprintf(stderr, "the list did not show all its rows\n");
        return EXIT_FAILURE;
    }
    std::printf("sizeof(Element) %zu bytes\n", sizeof(Element));
    std::printf("%-28s %12s %12s %10s\n", "", "100 rows", "2,000 rows", "per row");
    auto line = [&](const char* what, std::size_t Measure::*field) {
        std::printf("%-28s %12zu %12zu %10.0f\n", what, (*small).*field, (*large).*field,
                    perRow((*small).*field, (*large).*field, small->rows, large->rows));
    };
    line("rows", &Measure::rows);
    line("elements", &Measure::elements);
    line("composite views", &Measure::composites);
    line("data (bytes)", &Measure::data);
    line("screen, as kept (bytes)", &Measure::screen);
    line("  element tree (bytes)", &Measure::tree);
    line("frame (bytes)", &Measure::frame);
    line("  html (bytes)", &Measure::html);
    std::printf("screen + frame per row: %.0f bytes\n",
                perRow(small->screen + small->frame, large->screen + large->frame, small->rows, large->rows));
    std::printf("bytes per row at 100 rows: %.0f, at 2,000 rows: %.0f (screen + frame / rows)\n",
                static_cast<double>(small->screen + small->frame) / static_cast<double>(small->rows),
                static_cast<double>(large->screen + large->frame) / static_cast<double>(large->rows));
    return EXIT_SUCCESS;
}
