/*
 * Lays out drawing samples in one scrolling page, each under a heading and many with an identifier
 * by which it can be found. Fixed samples are plain functions that return a finished view.
 * AnimatedDemo, RichTextDemo and RedactionDemo are structs with a body, because they need a view
 * context for the state that their buttons or links change. DrawingGallery puts them all in order
 * and adds a line with the current text size from the environment.
 */
#include "DrawingGallery.h"

#include "ui/DynamicType.h"
#include "ui/RichText.h"
#include "ui/Views.h"

namespace hvk {

namespace {

// The full-width frame with leading alignment keeps the title at the left edge, whatever the width
// of the sample below it.
AnyView heading(std::string text) {
    return Text(std::move(text))
        .font(Font::headline)
        .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading});
}

// Draws ten points, tips and notches in turn, clockwise from the top tip at (20, 0). The points
// mirror each other around x = 20, such as (25, 14) and (15, 14). They span 40 by 39, which is why
// the caller gives the star a 40 by 40 frame; change both together.
AnyView star() {
    Path p;
    p.moveTo(20, 0)
        .addLineTo(25, 14)
        .addLineTo(40, 15)
        .addLineTo(28, 24)
        .addLineTo(32, 39)
        .addLineTo(20, 30)
        .addLineTo(8, 39)
        .addLineTo(12, 24)
        .addLineTo(0, 15)
        .addLineTo(15, 14)
        .closeSubpath();
    // The last edge, from (15, 14) back to the top tip, comes from closing the subpath, not from a
    // line of its own.
    return p.fill(LinearGradient({Color::orange, Color::red}, UnitPoint::top, UnitPoint::bottom));
}

// The row shows each shape alone, filled or stroked, in a frame of its own. The stack below it
// sets one 48 by 48 frame for all its layers, which have no size themselves. Its order counts: the
// colour comes first, as it would cover the disc, the ring and the text if it came later.
AnyView shapes() {
    auto row = HStack(
        {.spacing = 12},
        {
            Circle().fill(Color::accentColor).frame(40, 40).accessibilityIdentifier("gallery_circle"),
            Capsule().stroke(Color::accentColor, 2).frame(64, 32),
            RoundedRectangle(10, RoundedCornerStyle::continuous)
                .fill(LinearGradient({Color::blue, Color::green}, UnitPoint::topLeading,
                                     UnitPoint::bottomTrailing))
                .frame(40, 40),
            UnevenRoundedRectangle({.topLeading = 20, .bottomTrailing = 20})
                .fill(Color::orange)
                .frame(40, 40),
            Ellipse().fill(Color::secondary).frame(56, 32),
            star().frame(40, 40).accessibilityIdentifier("gallery_star"),
        });
    // Layers of an overlay stack: the colour, the disc and the ring each cover the stack's frame.
    auto layers = ZStack({
                             AnyView(Color::yellow).accessibilityIdentifier("gallery_layer_color"),
                             Circle().fill(Color::orange).accessibilityIdentifier("gallery_layer_disc"),
                             Circle().stroke(Color::accentColor, 2).accessibilityIdentifier("gallery_layer_ring"),
                             Text("5"),
                         })
                      .frame(48, 48)
                      .accessibilityIdentifier("gallery_layers");
    return VStack({.alignment = HAlign::leading, .spacing = 12}, {std::move(row), std::move(layers)});
}

// Gives each effect a chip of the same make, so that the differences come from the effect alone.
AnyView effects() {
    // The padding comes before the background, so the coloured surface reaches 8 beyond the text
    // on each side. In the other order it would hug the text.
    auto chip = [](std::string text) {
        return Text(std::move(text))
            .font(Font::footnote)
            .padding(8)
            .background(Color::named("backgroundSurface"));
    };
    // The effects come after the chip is complete, so each one acts on text and surface together.
    return HStack({.spacing = 16}, {
                                       chip("Offset").offset(0, 6),
                                       chip("Rotated").rotationEffect(-12),
                                       chip("Scaled").scaleEffect(1.2),
                                       chip("Blurred").blur(1.5),
                                       chip("Shadow").shadow(Color::black.opacity(0.35), 6, 0, 3),
                                   });
}

// Applies several clips and masks to one gradient swatch of 56 by 56. The clips cut at a hard
// edge, and the corner radius is applied to the top corners only. The gradient mask runs from
// black to clear, so the swatch fades out along it: a mask passes on its opacity, not its colour.
AnyView clipsAndMasks() {
    // The frame is set here, before any clip, so every variant starts from the same square. A
    // capsule in a square has no straight sides, so the second sample looks like the circle.
    auto swatch = AnyView(LinearGradient({Color::red, Color::orange, Color::yellow}, UnitPoint::leading,
                                         UnitPoint::trailing))
                      .frame(56, 56);
    return HStack({.spacing = 12},
                  {
                      swatch.clipShape(Circle()).accessibilityIdentifier("gallery_clip_circle"),
                      swatch.clipShape(Capsule()),
                      swatch.cornerRadius(16, RectCorners::top),
                      swatch.mask(Rectangle().fill(LinearGradient({Color::black, Color::clear}))),
                      // A shape cut out by a picture: red only where the phone icon is drawn.
                      Rectangle()
                          .fill(Color::red)
                          .frame(56, 56)
                          .mask(Image::asset("Icons/Contact/Phone/Outlined-20").resizable().aspectRatio(ContentMode::fit))
                          .accessibilityIdentifier("gallery_mask_picture"),
                  });
}

/// Labels whose resizable icon has a frame of its own, larger or smaller than the title's line, on
/// both axes or on one: the frame holds, and the square icon's other side follows it, as an
/// unframed icon takes the line's height.
AnyView framedLabels() {
    // A side left out of the FrameSpec stays open. With only a width of 32, fitting the square
    // icon gives a height of 32 too; with only a height of 32, the width follows in the same way.
    // The icon has to be resizable for the frame to change its size at all.
    auto label = [](FrameSpec frame, const char* id) {
        return Label("Call", Image::asset("Icons/Contact/Phone/Outlined-20")
                                 .resizable()
                                 .aspectRatio(ContentMode::fit)
                                 .frame(frame))
            .accessibilityIdentifier(id);
    };
    return VStack({.alignment = HAlign::leading, .spacing = 8},
                  {HStack({.spacing = 16}, {label({.width = 32, .height = 32}, "gallery_label_large_icon"),
                                            label({.width = 12, .height = 12}, "gallery_label_small_icon")}),
                   HStack({.spacing = 16}, {label({.width = 32}, "gallery_label_wide_icon"),
                                            label({.height = 32}, "gallery_label_tall_icon")})});
}

// Shows two kinds of motion, each with its own flag. The banner enters and leaves the view tree,
// so it uses a transition; the dot stays in the tree and only its offset changes, so it uses an
// animation.
struct AnimatedDemo {
    AnyView body(ViewContext& cx) const {
        auto& banner = cx.state<bool>(false);
        auto& moved = cx.state<bool>(false);
        // The buttons capture the state itself, not its present value, so a tap flips what is
        // stored at that moment. Fade and move are combined into one transition, so the banner
        // does both at once. The dot goes from offset 0 to 200 and back with the same easing.
        return VStack(
            {.alignment = HAlign::leading, .spacing = 8},
            {
                HStack({
                    Button(*banner ? "Hide banner" : "Show banner", [banner] { banner.set(!*banner); })
                        .accessibilityIdentifier("gallery_toggle_banner"),
                    Button("Move", [moved] { moved.set(!*moved); }).accessibilityIdentifier("gallery_move"),
                }),
                If(*banner, Text("Saved: the banner fades and slides in.")
                                .foregroundColor(Color::white)
                                .padding(12)
                                .frame(FrameSpec{.maxWidth = infinity, .alignment = Alignment::leading})
                                .background(LinearGradient({Color::green, Color::blue}, UnitPoint::leading,
                                                           UnitPoint::trailing))
                                .cornerRadius(10)
                                .transition(Transition::fade().combined(Transition::moving(Edge::top)))
                                .accessibilityIdentifier("gallery_banner")),
                Circle()
                    .fill(Color::accentColor)
                    .frame(24, 24)
                    .offset(*moved ? 200 : 0, 0)
                    .animation(Animation::easeInOut(0.4))
                    .accessibilityIdentifier("gallery_dot"),
            });
    }
};

// Catches link taps for its own text and passes on those it does not handle. Both links here begin
// with "hvk:", so both end up in the log line and neither reaches the outer action.
struct RichTextDemo {
    AnyView body(ViewContext& cx) const {
        auto& opened = cx.state<std::string>("No link opened yet.");
        // Fetched before the replacement is made, because the new action needs the surrounding one
        // to fall back on. The lambda holds it by value, as links are opened long after this body
        // has returned.
        auto outer = cx.environment(OpenURLKey{});
        // Links of the app's own scheme stay in the app; others go to the device.
        auto open = OpenURLAction([opened, outer](const std::string& url) {
            // rfind with start 0 can match only at the very beginning, so this is a prefix test. A
            // URL that merely contains "hvk:" further on goes to the outer action.
            if (url.rfind("hvk:", 0) == 0)
                opened.set("Opened " + url);
            else
                outer(url);
        });
        return VStack({.alignment = HAlign::leading, .spacing = 8},
                      {
                          Text(AttributedText()
                                   .plain("Read the ")
                                   .link("terms", "hvk://terms")
                                   .plain(" and the ")
                                   .link("fee list", "hvk://fees")
                                   .bold(" before you sign")
                                   .italic(", please."))
                              .accessibilityIdentifier("gallery_rich"),
                          Text(opened.get())
                              .font(Font::footnote)
                              .foregroundColor(Color::secondary)
                              .accessibilityIdentifier("gallery_link_log"),
                      })
            .environment<OpenURLKey>(open);
    }
};

// Puts the same text into three equal frames, so that the lines differ only in where the cut
// falls. The balance below shows the other way to fit: it may shrink to half its font size before
// anything is cut.
AnyView truncation() {
    const std::string iban = "CH93 0076 2011 6238 5295 7 and more text to cut";
    auto line = [&](TruncationMode mode, const char* id) {
        return Text(iban)
            .lineLimit(1)
            .truncationMode(mode)
            .frame(FrameSpec{.width = 220, .alignment = Alignment::leading})
            .accessibilityIdentifier(id);
    };
    // The centred text brings its own line break and a full-width frame, so the alignment shows
    // between its two lines of unequal length.
    return VStack({.alignment = HAlign::leading, .spacing = 4},
                  {
                      line(TruncationMode::head, "gallery_head"),
                      line(TruncationMode::middle, "gallery_middle"),
                      line(TruncationMode::tail, "gallery_tail"),
                      Text("CHF 1'234'567.89 available")
                          .font(Font::title2)
                          .lineLimit(1)
                          .minimumScaleFactor(0.5)
                          .frame(FrameSpec{.width = 160, .alignment = Alignment::leading})
                          .accessibilityIdentifier("gallery_shrink"),
                      Text("Centred text over\ntwo lines")
                          .multilineTextAlignment(TextAlignment::center)
                          .frame(FrameSpec{.maxWidth = infinity}),
                  });
}

// Starts in the loading state, so the placeholder is what one sees first. The card is built the
// same way in both states and only wrapped differently, so its layout is that of the real content.
struct RedactionDemo {
    AnyView body(ViewContext& cx) const {
        auto& loading = cx.state<bool>(true);
        auto card =
            HStack(
                {.spacing = 12},
                {
                    Circle().fill(Color::accentColor).frame(36, 36),
                    VStack({.alignment = HAlign::leading, .spacing = 4},
                           {
                               Text("Private account"),
                               Text("CHF 12'345.60").font(Font::footnote).foregroundColor(Color::secondary),
                           }),
                    Spacer(),
                })
                .accessibilityIdentifier("gallery_card");
        // While loading, the card is redacted and takes no taps. The button stands outside the
        // card, so it still works then and is the way to end the loading; its title comes from the
        // same flag and cannot disagree with the card.
        return VStack(
            {.alignment = HAlign::leading, .spacing = 8},
            {
                loading.get() ? card.redacted(RedactionReasons::placeholder).allowsHitTesting(false) : card,
                Button(loading.get() ? "Finish loading" : "Load again", [loading] { loading.set(!*loading); })
                    .accessibilityIdentifier("gallery_loading"),
            });
    }
};

/// Pictures with a view over or behind them, each beside the same picture without one: a dot at a
/// corner of a symbol, a disc behind a padded picture with a dot at another corner.
AnyView decoratedPictures() {
    // A lambda, so that the plain and the decorated bell come from the same recipe and any
    // difference between them is due to the decoration.
    auto bell = [] { return Image::system("bell").font(Font::title).foregroundColor(Color::accentColor); };
    // The padding inside the 44 by 44 frame leaves 44 - 2 * 8 = 28 for the picture. A disc of
    // diameter 44 behind it shows all round: the picture's corners lie about 19.8 from the centre,
    // within the disc's radius of 22.
    auto tile = [] {
        // One opaque colour, so that what lies behind it cannot show through.
        return Image::data("image/png", "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNQSHgAAAIE"
                                        "AWFYJMtfAAAAAElFTkSuQmCC")
            .resizable()
            .padding(8)
            .frame(44, 44);
    };
    // Takes an identifier because the dot is used on both pictures, and each one has to be found
    // separately to compare its corner.
    auto dot = [](const char* id) {
        return Circle().fill(Color::red).frame(10, 10).accessibilityIdentifier(id);
    };
    // Each plain picture stands directly before its decorated twin. For the tile, the disc is
    // added before the dot, so the dot lies over both the picture and the disc. The labels give
    // the decorated pictures a spoken name of their own.
    return HStack(
               {.spacing = 16},
               {
                   bell().accessibilityIdentifier("gallery_bare_bell"),
                   bell()
                       .overlay(dot("gallery_bell_dot"), Alignment::topTrailing)
                       .accessibilityLabel("Notifications")
                       .accessibilityIdentifier("gallery_badged_bell"),
                   tile().accessibilityIdentifier("gallery_bare_tile"),
                   tile()
                       .background(Circle().fill(Color::yellow).accessibilityIdentifier("gallery_tile_disc"),
                                   Alignment::center)
                       .overlay(dot("gallery_tile_dot"), Alignment::bottomLeading)
                       .accessibilityLabel("Blue tile")
                       .accessibilityIdentifier("gallery_backed_tile"),
               })
        .accessibilityIdentifier("gallery_pictures");
}

} // namespace

AnyView DrawingGallery::body(ViewContext& cx) const {
    // Read here for the line "Text size:" further down, which shows the setting that the page is
    // drawn with.
    auto size = cx.environment(DynamicTypeSizeKey{});
    return ScrollView({
                          VStack({.alignment = HAlign::leading, .spacing = 14},
                                 {
                                     heading("Shapes"),
                                     shapes(),
                                     heading("Pictures with badges"),
                                     decoratedPictures(),
                                     heading("Effects"),
                                     effects(),
                                     heading("Clips and masks"),
                                     clipsAndMasks(),
                                     heading("Labels with framed icons"),
                                     framedLabels(),
                                     heading("Transitions and animation"),
                                     AnimatedDemo{},
                                     heading("Text"),
                                     RichTextDemo{},
                                     truncation(),
                                     Text(std::string("Text size: ") + name(size))
                                         .font(Font::body)
                                         .accessibilityIdentifier("gallery_text_size"),
                                     heading("Loading placeholder"),
                                     RedactionDemo{},
                                 })
                              .padding(16),
                      })
        .navigationTitle("Drawing");
}

} // namespace hvk
