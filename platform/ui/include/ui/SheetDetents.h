#pragma once
// The heights a sheet may take, set on its content: `.presentationDetents({medium, large})`.
#include "ui/View.h"

#include <string>

namespace hvk {

struct PresentationDetent {
    enum class Kind { medium, large, height, fraction } kind = Kind::large;
    double value = 0; // points for height, 0...1 for fraction

    static PresentationDetent medium() { return {Kind::medium}; }
    static PresentationDetent large() { return {Kind::large}; }
    static PresentationDetent height(double points) { return {Kind::height, points}; }
    static PresentationDetent fraction(double part) { return {Kind::fraction, part}; }
    friend bool operator==(const PresentationDetent&, const PresentationDetent&) = default;
};

/// The detent as the element tree spells it: "medium", "large", "height:300", "fraction:0.25".
std::string detentName(const PresentationDetent& detent);

} // namespace hvk
