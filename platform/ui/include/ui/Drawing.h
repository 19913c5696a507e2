#pragma once
// What an element draws beyond its box: shapes, geometry effects, gradients, masks, rich text,
// transitions and animations. Elements carry it only when a view asks for any of it.
#include "ui/Shapes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hvk {

struct Element;

/// How a view enters and leaves: any of the parts, combined with `combined`.
struct Transition {
    bool opacity = false;
    std::optional<Edge> move = std::nullopt; // slides in from / out to this edge
    std::optional<double> scale = std::nullopt;

    static Transition identity() { return {}; }
    static Transition fade() { return {.opacity = true}; }
    static Transition moving(Edge edge) { return {.move = edge}; }
    /// In from the leading edge (out to the trailing one, approximated as the leading one).
    static Transition slide() { return {.move = Edge::leading}; }
    static Transition scaled(double from = 0) { return {.scale = from}; }
    Transition combined(const Transition& other) const;
    bool isIdentity() const { return !opacity && !move && !scale; }
    friend bool operator==(const Transition&, const Transition&) = default;
};

/// How changes of a view's drawing properties are animated.
struct Animation {
    enum class Curve { linear, easeIn, easeOut, easeInOut, spring } curve = Curve::easeInOut;
    double duration = 0.35; // seconds
    double delay = 0;
    /// Plays faster above 1 (the duration is divided by it).
    double speedFactor = 1;
    /// Runs for as long as the view is on screen, back and forth when `autoreverses`.
    bool repeatsForever = false;
    bool autoreverses = false;

    static Animation linear(double duration = 0.35) { return {Curve::linear, duration}; }
    static Animation easeIn(double duration = 0.35) { return {Curve::easeIn, duration}; }
    static Animation easeOut(double duration = 0.35) { return {Curve::easeOut, duration}; }
    static Animation easeInOut(double duration = 0.35) { return {Curve::easeInOut, duration}; }
    static Animation spring(double response = 0.5) { return {Curve::spring, response}; }
    static Animation defaultAnimation() { return easeInOut(); }
    Animation delayed(double seconds) const {
        Animation a = *this;
        a.delay = seconds;
        return a;
    }
    Animation speed(double factor) const {
        Animation a = *this;
        a.speedFactor = factor > 0 && factor < 1e6 ? factor : 1;
        return a;
    }
    Animation repeatForever(bool autoreverses = true) const {
        Animation a = *this;
        a.repeatsForever = true;
        a.autoreverses = autoreverses;
        return a;
    }
    friend bool operator==(const Animation&, const Animation&) = default;
};

enum class TruncationMode { head, middle, tail };

/// One run of an attributed text.
struct TextRun {
    std::string text = {};
    bool bold = false, italic = false, underline = false;
    std::optional<Font> font = std::nullopt;
    std::optional<Color> color = std::nullopt;
    std::string link = {}; // a URL: the run is a link
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct ElementDrawing {
    // Shape elements
    std::optional<Shape> shape;
    std::optional<ShapeFill> fill;
    std::optional<Color> strokeColor;
    double lineWidth = 0;
    std::optional<LinearGradient> gradient; // a gradient view, or a background gradient of any element

    // Geometry effects, applied after layout
    double offsetX = 0, offsetY = 0;
    double rotationDegrees = 0;
    double scaleX = 1, scaleY = 1;
    double blurRadius = 0;
    std::optional<double> saturation;
    std::optional<Shape> clip;
    std::shared_ptr<const Element> mask;

    // Text
    std::vector<TextRun> runs;
    std::optional<TruncationMode> truncation;
    std::optional<double> minimumScaleFactor;

    std::optional<Transition> transition;
    std::optional<Animation> animation;
};

} // namespace hvk
