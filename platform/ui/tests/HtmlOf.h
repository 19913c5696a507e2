#pragma once

#include "ui/HtmlRenderer.h"
#include "ui/TestHost.h"

#include <gtest/gtest.h>

#include <string>

#include "SpelledOutLooks.h"

namespace hvk {

// The page's HTML for a view rendered once in the test host, each element's looks in its style
// attribute. The frame the page gets must give every element the very same looks by its classes.
inline std::string htmlOf(AnyView view, EnvironmentValues env = {}) {
    TestHost host(std::move(view), std::move(env));
    auto html = renderHtml(host.tree());
    const auto frame = renderFrame(host.tree());
    std::string failure;
    const auto standalone = test::looksSpelledOut(html, nullptr, failure);
    const auto sent = test::looksSpelledOut(frame.html, frame.styles.get(), failure);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(sent, standalone) << "the frame's looks differ from the standalone markup's";
    EXPECT_EQ(frame.html.find(" style=\"", 0) == std::string::npos ||
                  frame.html.find("anchor") != std::string::npos,
              true)
        << "looks left in a style attribute: " << frame.html;
    return html;
}

} // namespace hvk
