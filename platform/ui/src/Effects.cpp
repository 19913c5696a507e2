/*
 * Records shapes, gradients, effects and animations as data on an element's drawing; nothing is
 * painted here. Shapes become primitives whose drawing is filled in at build time, while the
 * modifiers edit the elements their view has built. Changes go through drawingOf, because copied
 * elements share a drawing until one of them is changed. Offsets, rotations, scales, blurs and
 * saturations accumulate on the element, whereas clips, masks and gradient backgrounds may need an
 * outer box to keep an earlier one. A repeating animation also keeps state between passes: the
 * look its elements first had.
 */
#include "DrawingInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace hvk {
namespace detail {

// Call this for each change and do not keep the reference. If the element is copied in the
// meantime, a write through an old reference shows in the copy as well.
ElementDrawing& drawingOf(Element& e) {
    // Made non-const, shared as const: once only this element holds it, it may change.
    if (!e.drawing)
        e.drawing = decltype(e.drawing)::make();
    else if (e.drawing.use_count() > 1)
        e.drawing = decltype(e.drawing)::make(*e.drawing);
    return const_cast<ElementDrawing&>(*e.drawing);
}

} // namespace detail

namespace {

constexpr int decoratedStage = 3; // the stage of background, border and clip in Modifiers.cpp

/// Applies a decoration to each element, wrapping those that already have one of its kind or
/// whose later layout (padding outside) it must include.
AnyView decorate(const AnyView& view, bool (*present)(const Element&), std::function<void(Element&)> apply) {
    return detail::transformFragment(view,
                                     [present, apply](std::span<Element> fragment, const detail::Scope&) {
                                         for (auto& e : fragment) {
                                             // An element holds one clip and one gradient, so a
                                             // second would overwrite the first. The box takes the
                                             // new one instead: clipping an already clipped "a"
                                             // gives a box "a~fx" with the new clip around "a"
                                             // with the old.
                                             if (e.layoutStage > decoratedStage || present(e)) {
                                                 Element box;
                                                 box.kind = ElementKind::box;
                                                 // The id must be read before the element is moved
                                                 // into the box.
                                                 box.id = e.id + "~fx";
                                                 box.children.push_back(std::move(e));
                                                 e = std::move(box);
                                             }
                                             apply(e);
                                             // max never lowers the stage, so an element that is
                                             // already further on stays there.
                                             e.layoutStage = std::max(e.layoutStage, decoratedStage);
                                         }
                                     });
}

// Clip and mask count as one kind: adding either to an element that has the other makes a box.
bool hasClip(const Element& e) {
    return e.drawing && (e.drawing->clip || e.drawing->mask);
}
bool hasGradient(const Element& e) {
    // A plain background colour counts too, so a gradient added after it goes on an outer box. A
    // shape element is exempt from the gradient test, though not from the background one.
    return e.background.has_value() || (e.drawing && e.drawing->gradient && e.kind != ElementKind::shape);
}

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

AnyView shapeView(const Shape& shape, std::optional<ShapeFill> fill, std::optional<Color> stroke,
                  double lineWidth) {
    return detail::primitive(
        ElementKind::shape, {}, [shape, fill, stroke, lineWidth](Element& e, const detail::Scope& scope) {
            auto& d = detail::drawingOf(e);
            d.shape = shape;
            d.fill = fill;
            d.strokeColor = stroke;
            // Without a stroke the width is 0. With one, a negative width becomes 0 and a
            // non-finite one becomes 1.
            d.lineWidth = stroke ? std::max(0.0, finiteOr(lineWidth, 1)) : 0;
            // With neither fill nor stroke the shape takes the foreground colour. It is read from
            // the environment at build time, so it follows where the shape is placed.
            if (!fill && !stroke)
                d.fill = ShapeFill(scope.env.get<ForegroundColorKey>().value_or(Color::primary));
            if (scope.env.get<RedactionReasonsKey>() == RedactionReasons::placeholder)
                e.setAttribute("redacted", "placeholder");
        });
}

void appendCoordinate(std::string& out, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    // The two fixed decimals guarantee a point, so trimming zeros cannot eat into whole numbers:
    // "100.00" becomes "100." and then "100", and "12.50" becomes "12.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
    if (s == "-0")
        s = "0";
    out += s;
}

// Adds one SVG path command with its numbers. The values are all checked before anything is
// written, so a dropped command leaves no trace. A line to (10, 5.5) on an empty path gives "M0 0
// L10 5.5".
void appendCommand(std::string& path, char command, std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return; // a segment with a non-finite point is dropped, not drawn broken
    if (path.empty() && command != 'M')
        path += "M0 0"; // a path starts with a move; a lost one starts at the origin
    if (!path.empty())
        path += ' ';
    path += command;
    bool first = true;
    for (double v : values) {
        if (!first)
            path += ' ';
        first = false;
        appendCoordinate(path, v);
    }
}

} // namespace

// Gradients

LinearGradient::LinearGradient(std::vector<Color> colors, UnitPoint start, UnitPoint end)
    : startPoint(start)
    , endPoint(end) {
    // Spreads the colours evenly: three land at 0, 0.5 and 1. A single colour sits at 0, which
    // avoids dividing by zero.
    for (std::size_t i = 0; i < colors.size(); ++i)
        stops.push_back({colors[i], colors.size() > 1 ? double(i) / double(colors.size() - 1) : 0});
}
LinearGradient::LinearGradient(std::vector<GradientStop> s, UnitPoint start, UnitPoint end)
    : stops(std::move(s))
    , startPoint(start)
    , endPoint(end) {}

AnyView LinearGradient::body() const {
    return Rectangle().fill(*this);
}

// Shapes

AnyView Shape::fill(const ShapeFill& f) const {
    return shapeView(*this, f, std::nullopt, 0);
}
AnyView Shape::stroke(const Color& color, double lineWidth) const {
    return shapeView(*this, std::nullopt, color, lineWidth);
}
AnyView Shape::body() const {
    return shapeView(*this, std::nullopt, std::nullopt, 0);
}

RoundedRectangle::RoundedRectangle(double cornerRadius, RoundedCornerStyle cornerStyle)
    : Shape(Kind::roundedRectangle) {
    double r = std::max(0.0, finiteOr(cornerRadius, 0));
    radii = {r, r, r, r};
    style = cornerStyle;
}
UnevenRoundedRectangle::UnevenRoundedRectangle(CornerRadii r, RoundedCornerStyle cornerStyle)
    : Shape(Kind::roundedRectangle) {
    // Works on the parameter copy, so a negative or non-finite corner turns square without
    // affecting the others.
    for (double* v : {&r.topLeading, &r.bottomLeading, &r.bottomTrailing, &r.topTrailing})
        *v = std::max(0.0, finiteOr(*v, 0));
    radii = r;
    style = cornerStyle;
}

Path& Path::moveTo(double x, double y) {
    appendCommand(pathData, 'M', {x, y});
    return *this;
}
Path& Path::addLineTo(double x, double y) {
    appendCommand(pathData, 'L', {x, y});
    return *this;
}
Path& Path::addQuadCurve(double toX, double toY, double cX, double cY) {
    // Callers give the end point first, but SVG expects the control point before it; addCurve
    // reorders in the same way.
    appendCommand(pathData, 'Q', {cX, cY, toX, toY});
    return *this;
}
Path& Path::addCurve(double toX, double toY, double c1X, double c1Y, double c2X, double c2Y) {
    appendCommand(pathData, 'C', {c1X, c1Y, c2X, c2Y, toX, toY});
    return *this;
}
// Adds an arc as SVG arc commands, in a space where y grows downwards, so rising angles run
// clockwise. Non-finite input or a radius that is not positive leaves the path unchanged.
Path& Path::addArc(double cx, double cy, double radius, double startDegrees, double endDegrees,
                   bool clockwise) {
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || !std::isfinite(startDegrees) ||
        !std::isfinite(endDegrees) || radius <= 0)
        return *this;
    constexpr double toRadians = 3.14159265358979323846 / 180;
    double sweep = endDegrees - startDegrees;
    // The sweep's sign must agree with the direction. Clockwise from 350 to 10 starts as -340 and
    // becomes 20; the other way round it stays -340.
    if (clockwise) {
        while (sweep < 0)
            sweep += 360;
    } else {
        while (sweep > 0)
            sweep -= 360;
    }
    // More than one turn is cut to one: 0 to 720 draws a single circle.
    sweep = std::clamp(sweep, -360.0, 360.0);
    auto point = [&](double degrees) {
        return std::pair{cx + radius * std::cos(degrees * toRadians),
                         cy + radius * std::sin(degrees * toRadians)};
    };
    auto [sx, sy] = point(startDegrees);
    // On a path already begun, a straight line joins the last point to the start of the arc.
    appendCommand(pathData, pathData.empty() ? 'M' : 'L', {sx, sy});
    // SVG cannot draw a full circle as one arc: two halves.
    double step = std::abs(sweep) > 180 ? sweep / 2 : sweep;
    // The small tolerance stops a rounding remainder from adding another arc. A zero sweep adds
    // none, leaving just the start point.
    for (double done = 0; std::abs(done) < std::abs(sweep) - 1e-9; done += step) {
        auto [ex, ey] = point(startDegrees + done + step);
        appendCommand(pathData, 'A', {radius, radius, 0, 0, sweep > 0 ? 1.0 : 0.0, ex, ey});
    }
    return *this;
}
Path& Path::closeSubpath() {
    if (!pathData.empty())
        pathData += " Z";
    return *this;
}

// Opacity holds if either side has it. For move and scale the other transition wins where it sets
// one, so the order of combining matters.
Transition Transition::combined(const Transition& other) const {
    Transition t = *this;
    t.opacity = t.opacity || other.opacity;
    if (other.move)
        t.move = other.move;
    if (other.scale)
        t.scale = other.scale;
    return t;
}

// Modifiers

AnyView AnyView::clipShape(const Shape& shape) const {
    // Equal corners take the plain corner radius route; other shapes are stored as a clip on the
    // drawing.
    if (shape.kind == Shape::Kind::roundedRectangle && shape.radii.isUniform())
        return cornerRadius(shape.radii.topLeading, shape.style);
    return decorate(*this, hasClip, [shape](Element& e) { detail::drawingOf(e).clip = shape; });
}
AnyView AnyView::cornerRadius(double radius, RectCorners corners) const {
    // Corners not chosen get 0. If all four are chosen the radii are equal, and clipShape hands
    // over to the corner radius overload that takes a style.
    auto r = [&](RectCorner c) { return corners.contains(c) ? radius : 0.0; };
    return clipShape(UnevenRoundedRectangle({r(RectCorner::topLeading), r(RectCorner::bottomLeading),
                                             r(RectCorner::bottomTrailing), r(RectCorner::topTrailing)}));
}
AnyView AnyView::mask(AnyView maskView) const {
    return detail::transformFragment(
        *this, [maskView](std::span<Element> fragment, const detail::Scope& scope) {
            for (auto& e : fragment) {
                std::vector<Element> built;
                // The mask is built anew for each element under that element's id, before any
                // wrapping changes the id to "~fx".
                detail::buildView(maskView, detail::Scope{scope.pass, e.id + "~mask", scope.env}, built);
                // A mask that builds nothing leaves the element unmasked, not hidden.
                if (built.empty())
                    continue;
                if (hasClip(e)) {
                    Element box;
                    box.kind = ElementKind::box;
                    box.id = e.id + "~fx";
                    box.children.push_back(std::move(e));
                    e = std::move(box);
                }
                // Just the first element the mask view built is used.
                detail::drawingOf(e).mask = std::make_shared<const Element>(std::move(built.front()));
                e.layoutStage = std::max(e.layoutStage, decoratedStage);
            }
        });
}
AnyView AnyView::offset(double x, double y) const {
    // Bad numbers fall back to the value that changes nothing: 0 here and for rotation, 1 for
    // scale.
    x = finiteOr(x, 0), y = finiteOr(y, 0);
    return transformElements([x, y](Element& e) {
        auto& d = detail::drawingOf(e);
        d.offsetX += x;
        d.offsetY += y;
    });
}
AnyView AnyView::rotationEffect(double degrees) const {
    degrees = finiteOr(degrees, 0);
    return transformElements([degrees](Element& e) { detail::drawingOf(e).rotationDegrees += degrees; });
}
AnyView AnyView::scaleEffect(double x, double y) const {
    x = finiteOr(x, 1), y = finiteOr(y, 1);
    return transformElements([x, y](Element& e) {
        auto& d = detail::drawingOf(e);
        // Nested scales multiply: 2 inside 3 gives 6.
        d.scaleX *= x;
        d.scaleY *= y;
    });
}
AnyView AnyView::blur(double radius) const {
    radius = std::max(0.0, finiteOr(radius, 0));
    // Nested radii add up: 2 and then 3 give 5.
    return transformElements([radius](Element& e) { detail::drawingOf(e).blurRadius += radius; });
}
AnyView AnyView::saturation(double amount) const {
    // Limits this one amount, not the product of nested ones.
    amount = std::clamp(finiteOr(amount, 1), 0.0, 10.0);
    // Nested ones multiply, as filters applied one after the other do.
    return transformElements([amount](Element& e) {
        auto& d = detail::drawingOf(e);
        d.saturation = d.saturation.value_or(1) * amount;
    });
}
AnyView AnyView::background(const LinearGradient& gradient) const {
    return decorate(*this, hasGradient, [gradient](Element& e) { detail::drawingOf(e).gradient = gradient; });
}
AnyView AnyView::transition(const Transition& transition) const {
    return transformElements([transition](Element& e) { detail::drawingOf(e).transition = transition; });
}
namespace {

/// The look of an element that a repeating animation plays from: the values it had when it
/// first showed, as the page's style writes them.
std::string animatedLook(const Element& e) {
    // Six %g numbers of at most 13 characters each fit with the text between them; check the size
    // again before adding a field.
    char buffer[160];
    const auto& d = e.drawing ? *e.drawing : ElementDrawing{};
    std::snprintf(buffer, sizeof buffer, "opacity:%g;rotate:%gdeg;translate:%gpx %gpx;scale:%g %g;", e.opacity,
                  d.rotationDegrees, d.offsetX, d.offsetY, d.scaleX, d.scaleY);
    return buffer;
}

// Kept between passes, with one look per element, matched by position in the fragment.
struct FirstLooks final : detail::EffectSlot {
    std::vector<std::string> looks;
};

} // namespace

AnyView AnyView::animation(const Animation& animation) const {
    Animation a = animation;
    // Non-finite timings take a default and the rest are limited. The speed factor stays at 0.01
    // or above, so it is never zero or negative.
    a.duration = std::clamp(finiteOr(a.duration, 0.35), 0.0, 60.0);
    a.delay = std::clamp(finiteOr(a.delay, 0), 0.0, 60.0);
    a.speedFactor = std::clamp(finiteOr(a.speedFactor, 1), 0.01, 100.0);
    if (!a.repeatsForever)
        return transformElements([a](Element& e) { detail::drawingOf(e).animation = a; });
    // A change made as the view appears reaches the page in its first frame: the page learns
    // where the endless animation starts from the look the view first had.
    return detail::transformFragment(*this, [a](std::span<Element> fragment, const detail::Scope& scope) {
        // The key comes from the view's path, so a later pass at the same path finds the looks
        // stored by the first.
        auto key = detail::effectKey(*scope.pass, scope.path.child("repeat"));
        auto* slot = dynamic_cast<FirstLooks*>(detail::findEffect(*scope.pass, key));
        if (!slot) {
            auto fresh = std::make_shared<FirstLooks>();
            // Taken before fresh is moved away; the loop below relies on the store keeping the
            // object alive.
            slot = fresh.get();
            detail::storeEffect(*scope.pass, key, std::move(fresh));
        }
        for (std::size_t i = 0; i < fragment.size(); ++i) {
            auto& e = fragment[i];
            auto look = animatedLook(e);
            // Stored once and never updated. Positions are visited in order, so the list is at
            // most one short and a single push_back fills it.
            if (slot->looks.size() <= i)
                slot->looks.push_back(look);
            // On the first pass the looks are equal and nothing is written. If opacity goes from 1
            // to 0.3 by a later pass, the attribute holds the stored look, beginning "opacity:1;".
            if (slot->looks[i] != look)
                e.setAttribute("animationFrom", slot->looks[i]);
            detail::drawingOf(e).animation = a;
        }
    });
}

} // namespace hvk
