/*
 * Shows one scrolling page that exercises dragging, measuring, layout priority, button styling,
 * long presses and programmatic scrolling. Two state values made by the screen connect its parts:
 * the slider writes the thumb's offset and the rows write the number last held, while text lines
 * on the page print both. Handlers change the state, and the views read it when they are built.
 * The accessibility identifiers give the controls and their logs fixed names.
 */
#include "GestureGallery.h"

#include "ui/Geometry.h"
#include "ui/Gestures.h"
#include "ui/Shapes.h"
#include "ui/Views.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace hvk {

namespace {

constexpr double thumbSize = 44;
constexpr double inset = 4;
constexpr int rowCount = 60;

// Rounds to the nearest whole number, with halves going away from zero: 290.5 becomes "291".
std::string whole(double v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

/// The bar's thumb follows the drag; the percentage is of the bar's width.
AnyView slider(const State<double>& offset) {
    return GeometryReader([offset](const GeometryProxy& proxy) {
        // The distance the thumb can move. A bar 343 wide leaves 343 - 44 - 2 * 4 = 291. The lower
        // bound of 0 covers a bar narrower than the thumb and also keeps the range given to
        // std::clamp valid.
        double travel = std::max(0.0, proxy.size.width - thumbSize - 2 * inset);
        // A minimum distance of 0 lets the drag start without the finger having to move first.
        auto drag = DragGesture(0)
                        .onChanged([offset, travel](const DragGesture::Value& value) {
                            // Keeps the thumb inside the bar: with a travel of 291, a translation
                            // of -20 gives 0 and one of 400 gives 291.
                            offset.set(std::clamp(value.translation().x, 0.0, travel));
                        })
                        .onEnded([offset, travel](const DragGesture::Value&) {
                            // Comparing doubles exactly works here, since clamp returns travel
                            // itself once the drag reaches or passes the end. Letting go at 290
                            // sends the thumb back to 0.
                            if (*offset < travel)
                                offset.set(0); // only a thumb at the end stays there
                        });
        // The offset moves the thumb by widening the inset in front of it, and the spacer takes up
        // the rest. At the end, 4 + 291 + 44 + 4 fills the 343 exactly. The gesture is attached
        // before the padding, so it belongs to the square and not to the gap around it.
        return HStack({.spacing = 0}, {AnyView(Color::named("backgroundSurface"))
                           .frame(thumbSize, thumbSize)
                           .cornerRadius(8)
                           .overlay(Image::system("chevron.right").foregroundColor(Color::primary))
                           .gesture(drag)
                           .accessibilityIdentifier("slider_thumb")
                           .padding(EdgeInsets{inset, inset + *offset, inset, inset}),
                       Spacer()})
            .frame(FrameSpec{.maxWidth = INFINITY, .maxHeight = INFINITY});
    });
}

// Draws its own text from the pressed flag and does not use the button's label, so a button with
// this style reads the same whatever label it is given.
struct PressedLook final : ButtonStyle {
    AnyView makeBody(const Configuration& configuration, ViewContext&) const override {
        return Text(configuration.isPressed ? "Pressed" : "Press and hold")
            .foregroundColor(Color::white)
            .padding(Edges::vertical, 12)
            .frame(FrameSpec{.maxWidth = INFINITY})
            .background(configuration.isPressed ? Color::accentColor.opacity(0.6) : Color::accentColor)
            .cornerRadius(10);
    }
};

struct GestureGalleryScreen {
    AnyView body(ViewContext& cx) const {
        auto offset = cx.state<double>(0);
        // 0 stands for "no row held", which works because the rows are numbered from 1. Numbering
        // them from 0 would make the first row look held at the start and its long press go
        // unreported in the log.
        auto held = cx.state<int>(0);
        std::vector<int> rows;
        for (int i = 1; i <= rowCount; ++i)
            rows.push_back(i);
        return ScrollViewReader([offset, held, rows](const ScrollViewProxy& proxy) {
                   // Builds one row and marks it with its number as id, the value that the jump
                   // button passes to scrollTo. After half a second's press the row stores its
                   // number; as there is a single value, the "held" mark moves from the former row
                   // to this one.
                   auto row = [held](int i) {
                       auto label = "Row " + std::to_string(i);
                       return HStack({Text(label), Spacer(), Text(*held == i ? "held" : "")})
                           .padding(Edges::vertical, 12)
                           .padding(Edges::horizontal, 16)
                           .onLongPressGesture(0.5, [held, i] { held.set(i); })
                           .accessibilityIdentifier("row_" + std::to_string(i))
                           .id(i);
                   };
                   return ScrollView({VStack(
                       {.alignment = HAlign::leading, .spacing = 12},
                       {
                           Text("Slide to confirm").font(Font::headline),
                           ZStack({AnyView(Color::accentColor),
                                   Text("Slide").foregroundColor(Color::white).font(Font::subheadline),
                                   slider(offset)})
                               .frame(FrameSpec{.height = 52, .maxWidth = INFINITY})
                               .cornerRadius(8),
                           Text("Thumb at " + whole(*offset) + " px").accessibilityIdentifier("slider_log"),
                           GeometryReader([](const GeometryProxy& proxy) {
                               // The figures are those of the space offered to the reader, not of
                               // this text, so the padding and the length of the text do not
                               // affect them. The height follows from the fixed frame of 64 set
                               // below.
                               return Text("Measured " + whole(proxy.size.width) + " × " + whole(proxy.size.height))
                                   .accessibilityIdentifier("measured")
                                   .padding(12);
                           })
                               .frame(FrameSpec{.height = 64, .maxWidth = INFINITY})
                               .background(Color::named("backgroundSurface"))
                               .cornerRadius(8),
                           // A row too narrow for both texts: the one of higher priority stays whole.
                           HStack({Text("CHF 12,345,678.90").lineLimit(1).layoutPriority(1).accessibilityIdentifier(
                                       "priority_amount"),
                                   Text("Household account of Regula Brunner-Zwahlen")
                                       .lineLimit(1)
                                       .accessibilityIdentifier("priority_name")})
                               .frame(FrameSpec{.width = 240, .alignment = Alignment::leading})
                               .accessibilityIdentifier("priority_row"),
                           AnyView(Color::named("backgroundSurface"))
                               .frame(44, 44)
                               .cornerRadius(8)
                               .overlay(Circle().fill(Color::red).frame(10, 10), Alignment::topTrailing)
                               .accessibilityIdentifier("badged_box"),
                           Button([] {}, Text("Press and hold")).buttonStyle(std::make_shared<PressedLook>())
                               .accessibilityIdentifier("press_button"),
                           Text(*held ? "Long-pressed row " + std::to_string(*held) : "No row long-pressed")
                               .accessibilityIdentifier("long_press_log"),
                           Button("Jump to row " + std::to_string(rowCount),
                                  [proxy] { proxy.scrollTo(rowCount, UnitPoint::top); })
                               .accessibilityIdentifier("jump_button"),
                           VStack({.alignment = HAlign::leading, .spacing = 0},
                                  {ForEach(rows, [](int i) { return i; }, row)})
                               .background(Color::named("backgroundSurface"))
                               .cornerRadius(8),
                       })
                                          .padding(16)});
               })
            .navigationTitle("Gestures");
    }
};

} // namespace

AnyView gestureGallery() {
    // Wraps the screen so that callers need no knowledge of its type, which stays private to this
    // source.
    return AnyView(GestureGalleryScreen{});
}

} // namespace hvk
