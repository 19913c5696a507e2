/*
 * Builds the layers over a chart's plot and turns a finger's drag into a selected point. The drag
 * area asks the proxy which date lies under the finger, has the model look up the point for it and
 * writes `touchedIndex`; the selection view observes the model and draws its line, mark and box
 * from that index. The drag and selection code converts between the plot's own coordinates and
 * those of the whole overlay with the plot's `minX` and `minY`. `interactionOverlay` stacks the
 * results for the chart.
 */
#include "VestrelCore/UI/ChartLayers.h"

#include "VestrelCore/Design/ColorAssets.h"
#include "VestrelCore/Design/Typography.h"
#include "VestrelCore/UI/ChartView.h"
#include "ui/Chart.h"
#include "ui/Compositing.h"
#include "ui/Gestures.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <utility>
#include <vector>

namespace hvk::chart {

namespace {

// Sets both the circle's frame and the half that centres it, so the two stay in step.
// `ChartView::body` gives its own point mark a diameter of 15 separately.
constexpr double selectionPointDiameter = 15;

// The suffix is joined as it stands, so it has to bring its own underscore: "price" and "_rule"
// give "price_rule".
AnyView identified(AnyView view, const std::string& prefix, std::string_view suffix) {
    if (prefix.empty())
        return view;
    return view.accessibilityIdentifier(prefix + std::string(suffix));
}

// Mutes what lies below the zero line, when the line lies inside the plot.
AnyView zeroBand(const ChartProxy& proxy, const std::string& identifier) {
    const auto plot = proxy.plotFrame();
    auto zero = proxy.positionForY(0);
    // Both comparisons are strict, so a zero line on the plot's edge gives no band; that is the
    // case when no plotted value lies on its other side. Inside a plot 200 high with zero at 150,
    // the band is 50 high and starts at 150.
    if (!zero || !(*zero > 0 && *zero < plot.size.height))
        return AnyView();
    return blendMode(identified(Rectangle()
                                    .fill(Color::rgba(1, 1, 1))
                                    .opacity(0.7)
                                    .frame(plot.size.width, plot.size.height - *zero)
                                    .offset(0, *zero),
                                identifier, "_zero_band"),
                     BlendMode::softLight);
}

AnyView dragArea(const std::shared_ptr<ChartViewModel>& model, const ChartProxy& proxy,
                 const std::string& identifier) {
    // The gesture closures hold the model weakly, so they do not keep it alive; each one locks it
    // and does nothing once it is gone.
    std::weak_ptr<ChartViewModel> weak = model;
    auto area = Rectangle()
                    .fill(Color::clear)
                    .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity})
                    .contentShape()
                    .onTapGesture([] {}) // keeps taps from what lies behind
                    .gesture(DragGesture(0)
                                 .onChanged([weak, proxy](const DragGesture::Value& value) {
                                     auto self = weak.lock();
                                     if (!self)
                                         return;
                                     const auto plot = proxy.plotFrame();
                                     // The finger's location counts from the overlay's edge, the
                                     // proxy's values from the plot's. With the plot starting at
                                     // 40, a finger at 100 asks for the date at 60.
                                     const double x = value.location.x - plot.minX();
                                     // A finger beside the plot leaves the last selection
                                     // standing; it is cleared when the drag ends.
                                     if (!(x >= 0 && x < plot.size.width))
                                         return;
                                     if (auto date = proxy.valueAtX(x)) {
                                         auto index = self->index(*date);
                                         // Assigning only on a change keeps moves around the same
                                         // point from notifying observers. A date after the last
                                         // point gives no index, which differs from a set one and
                                         // so clears the selection.
                                         if (index != self->touchedIndex.value())
                                             self->touchedIndex = index;
                                     }
                                 })
                                 .onEnded([weak](const DragGesture::Value&) {
                                     if (auto self = weak.lock())
                                         self->touchedIndex = std::nullopt;
                                 }));
    return identified(std::move(area), identifier, "_touch");
}

// The touched point's line across the plot, its mark and its date and value above it.
AnyView selectionLayer(const ChartViewModel& model, const ChartProxy& proxy, const SelectionStyle& style) {
    const auto& points = model.data.value();
    auto index = model.touchedIndex.value();
    // The index was found in the provider's output, while the points drawn here come from `data`,
    // which may since have been replaced by a shorter list. The bound check has to stay ahead of
    // the access below.
    if (!index || *index >= points.size())
        return AnyView();
    const auto& p = points[*index];
    const auto plot = proxy.plotFrame();
    std::vector<AnyView> layers;
    if (auto ruleX = proxy.positionForX(p.date))
        layers.push_back(identified(Rectangle()
                                        .fill(ColorAssets::componentsDividerLine())
                                        .frame(2, proxy.chartSize().height)
                                        .offset(*ruleX + plot.minX(), 0),
                                    style.identifier, "_rule"));
    if (style.pointFill) {
        // Has to match the divisor in `ChartView::body`, or the mark leaves the line: a percentage
        // of 12.5 is plotted at 0.125.
        const double divisor = model.isRelative ? 100 : 1;
        auto x = proxy.positionForX(p.date), y = proxy.positionForY(p.value.doubleValue() / divisor);
        // The offset places the circle's top left corner, so half the diameter is taken off to
        // centre it. For x = 60 in a plot that starts at 40, the corner goes to 92.5 and the
        // centre to 100.
        if (x && y)
            layers.push_back(identified(Circle()
                                            .fill(*style.pointFill)
                                            .overlay(Circle().stroke(Color::white, 2))
                                            .frame(selectionPointDiameter, selectionPointDiameter)
                                            .offset(*x + plot.minX() - selectionPointDiameter / 2,
                                                    *y + plot.minY() - selectionPointDiameter / 2),
                                        style.identifier, "_point"));
    }
    // Zero counts as not negative and takes the normal text colour.
    auto valueColour =
        p.value.sign() < 0 ? ColorAssets::semanticNegative500() : ColorAssets::typographyText();
    auto value =
        style.valueText ? style.valueText(p.value, model.isRelative) : valueText(p.value, model.isRelative);
    auto label = VStack({.alignment = HAlign::center},
                        {
                            Text(dateText(p.date)).foregroundColor(ColorAssets::typographyText()),
                            Text(std::move(value)).foregroundColor(valueColour),
                        })
                     .font(Typography::bodyRegularM())
                     .padding(5);
    // The box does not depend on a position from the proxy, so it shows even when the line and the
    // mark are left out.
    layers.push_back(
        identified(materialBackground(label, Material::ultraThin, 5), style.identifier, "_selection")
            .frame(FrameSpec{.maxWidth = infinity})
            .padding(Edges::top)
            .transition(Transition::fade())
            .animation(Animation{.curve = Animation::Curve::easeIn}));
    return ZStack({.alignment = Alignment::topLeading}, std::move(layers))
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
}

// The selection as a view of its own that observes the model: a drag changes only the touched
// index, which only this view reads, so the chart with all its points is not laid out and sent
// again for every move of the finger.
struct ChartSelectionOverlay {
    std::shared_ptr<ChartViewModel> model;
    ChartProxy proxy;
    SelectionStyle style;

    AnyView body(ViewContext& cx) const {
        // Registers this view for the model's changes; without it a new `touchedIndex` would not
        // by itself run this body again.
        cx.observedObject(model);
        return selectionLayer(*model, proxy, style);
    }
};

} // namespace

// The first two layers are built at once from the proxy, while the selection is handed over as a
// view, so that its `body` gets a context of its own through which it can observe the model.
AnyView interactionOverlay(const std::shared_ptr<ChartViewModel>& model, const ChartProxy& proxy,
                           const SelectionStyle& style) {
    return ZStack({.alignment = Alignment::topLeading},
                  {zeroBand(proxy, style.identifier), dragArea(model, proxy, style.identifier),
                   AnyView(ChartSelectionOverlay{model, proxy, style})})
        .frame(FrameSpec{.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading});
}

} // namespace hvk::chart
