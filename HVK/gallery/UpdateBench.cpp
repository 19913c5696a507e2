/*
 * Shows a text field above a list of rowCount rows, where a tap raises one row's counter and
 * typing changes only the text state. The counters sit in one TapCounts model that the screen
 * observes: a tap replaces its vector, and the body hands each row its number from there. Rows
 * whose index and number are unchanged compare equal to the ones before.
 */
#include "UpdateBench.h"

#include "reactive/Published.h"
#include "ui/Views.h"

#include <memory>
#include <string>
#include <vector>

namespace hvk {

namespace {

class TapCounts final : public ObservableObject {
public:
    explicit TapCounts(std::size_t rows)
        : counts(this, std::vector<int>(rows, 0)) {}
    Published<std::vector<int>> counts;
    void tap(std::size_t row) {
        // The vector is copied, changed and assigned back as a whole, so one tap is one write to
        // the published value. A row outside the vector throws at at() before anything is
        // published.
        auto next = counts.get();
        ++next.at(row);
        counts = std::move(next);
    }
};

struct BenchRow {
    std::size_t index = 0;
    int taps = 0;
    std::shared_ptr<TapCounts> model;
    AnyView body() const {
        auto model = this->model;
        auto index = this->index;
        const auto n = std::to_string(index);
        return Button(
                   [model, index] { model->tap(index); },
                   HStack({.spacing = 12},
                          {
                              VStack({.alignment = HAlign::leading, .spacing = 2},
                                     {
                                         Text("Payment " + n),
                                         Text("12.03.2025 · Card").font(Font::footnote).foregroundColor(Color::secondary),
                                     }),
                              Spacer(),
                              Text(std::to_string(taps) + " taps").accessibilityIdentifier("bench_taps_" + n),
                          }))
            .accessibilityIdentifier("bench_row_" + n);
    }
    // The model is left out because nothing drawn depends on it: a tap on row 3 makes only row 3
    // unequal. Anything new that body shows must be compared here too.
    bool operator==(const BenchRow& other) const { return index == other.index && taps == other.taps; }
};

} // namespace

AnyView UpdateBenchScreen::body(ViewContext& cx) const {
    auto rows = rowCount;
    auto model = cx.stateObject([rows] { return std::make_shared<TapCounts>(rows); });
    cx.observedObject(model);
    auto& text = cx.state<std::string>("");
    std::vector<std::size_t> indices(rowCount);
    for (std::size_t i = 0; i < rowCount; ++i)
        indices[i] = i;
    const auto& counts = model->counts.get();
    return VStack({.spacing = 0},
                  {
                      VStack({.alignment = HAlign::leading, .spacing = 8},
                             {
                                 TextField("Type here", text.binding()).accessibilityIdentifier("bench_field"),
                                 Text("Typed: " + *text).accessibilityIdentifier("bench_typed"),
                             })
                          .padding(16),
                      List({ForEach(
                               indices, [](std::size_t i) { return i; },
                               [model, &counts](std::size_t i) { return BenchRow{i, counts[i], model}; })})
                          .listStyle(ListStyleKind::plain),
                  })
        .navigationTitle(std::to_string(rowCount) + " rows");
}

} // namespace hvk
