// Starts the device shell's server on web/ with a small demonstration screen, prints the address
// and runs until interrupted. For looking at the page by hand:
//   shell_preview [--port N] [--web-root DIR]
#include "shell/ShellServer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>
#include <string_view>

namespace {

using hvk::ConnectionId;
using hvk::ShellServer;

// Works in a single pass over the input, so the ampersands of the entities it writes are not
// escaped again: a<b&c becomes a&lt;b&amp;c. The result fits element text and double-quoted
// attribute values; single quotes pass through unchanged, so screen() must keep its attributes in
// double quotes.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Text positions from the page are UTF-16 units.
std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        // Through unsigned char, because a plain char may be signed and a lead byte such as 0xC3
        // would then compare as negative.
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        std::size_t n = 1;
        // The highest lead bytes are tested first, since 0xF0 also passes the tests for 0xE0 and
        // 0xC0. The size tests keep the reads of following bytes inside the text, and a byte that
        // fits no branch is taken alone, so the loop always moves on.
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = (c & 0x07) << 18 | (s[i + 1] & 0x3F) << 12 | (s[i + 2] & 0x3F) << 6 | (s[i + 3] & 0x3F);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = (c & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 | (s[i + 2] & 0x3F);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = (c & 0x1F) << 6 | (s[i + 1] & 0x3F);
            n = 2;
        }
        i += n;
        // Code points beyond 16 bits become two units. The bytes F0 9F 98 80 give 0x1F600; less
        // 0x10000 that is 0xF600, whose upper bits 0x3D make 0xD83D and whose low ten bits 0x200
        // make 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// The way back from toUtf16, used once an edit has been applied. The pair 0xD83D 0xDE00 joins to
// 0x1F600 and is written as four bytes; 0xE9 is written as the two bytes C3 A9.
std::string toUtf8(std::u16string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // The increment inside the expression consumes the second unit of the pair, so the loop
        // does not meet it again.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size())
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// Calls fill between the braces of one object and returns only after it has finished, so callers
// may capture their locals by reference. fill has to write complete key and value pairs.
template <class Fill> std::string json(Fill fill) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    fill(w);
    w.EndObject();
    // Reading up to the terminating zero loses nothing, because the writer escapes control
    // characters inside strings, zero included.
    return buffer.GetString();
}

// The demonstration screen's state; touched only on the server's network thread.
struct Demo {
    // Not owned; the server has to outlive this object.
    ShellServer& server;
    // One counter for all connections: it goes up with each render to any of them, so a single
    // page can see gaps in its numbers.
    int rev = 0;
    int taps = 0;
    bool enabled = true;
    // Held as UTF-8 and converted to UTF-16 only while an edit is applied.
    std::string name = {};
    std::string lastEvent = "none yet";
    std::string appearance = "light";

    // Builds the whole page anew from the state on each call. The data-hvk-id values are the ids
    // that handle() compares with, so the two must change together. The name and the last event
    // come from the page and are therefore escaped.
    std::string screen() const {
        std::string html;
        html += "<div class=\"vstack screen\" style=\"padding-top:var(--hvk-safe-top);"
                "padding-bottom:var(--hvk-safe-bottom)\">";
        html += "<div class=\"vstack\" style=\"padding:var(--hvk-space-4);gap:var(--hvk-space-3)\">";
        html += "<h1 class=\"text title\">Preview</h1>";
        html += "<p class=\"text secondary\">Taps so far: " + std::to_string(taps) + "</p>";
        html += "<label class=\"text-field\"><span class=\"text caption\">Name</span>"
                "<input id=\"name\" data-hvk-id=\"name\" type=\"text\" autocomplete=\"off\" value=\"" +
                escapeHtml(name) + "\"></label>";
        html += "<p class=\"text\">Hello, " + escapeHtml(name.empty() ? "nobody" : name) + "</p>";
        html += "<label class=\"hstack toggle-row\" style=\"align-self:stretch\"><span "
                "class=\"text\">Enabled</span><span "
                "class=\"spacer\"></span>"
                "<input class=\"toggle\" type=\"checkbox\" role=\"switch\" data-hvk-id=\"enabled\"" +
                std::string(enabled ? " checked" : "") + "></label>";
        html += "<button class=\"button primary\" data-hvk-id=\"tap\">Tap me</button>";
        html += "<button class=\"button\" data-hvk-id=\"alert\">Show a system prompt</button>";
        html += "<button class=\"button\" data-hvk-id=\"link\">Open a link</button>";
        html += "<button class=\"button\" data-hvk-id=\"share\">Share a file</button>";
        html += "<button class=\"button\" data-hvk-id=\"pick\">Pick a file</button>";
        html += "<p class=\"text caption\">Last event: " + escapeHtml(lastEvent) + "</p>";
        html += "</div></div>";
        return html;
    }

    void render(ConnectionId to) {
        // Kept in a local so that the buffer outlives the writer call that reads it by pointer and
        // length.
        const auto html = screen();
        server.send(to, json([&](auto& w) {
                        w.Key("t"), w.String("render"), w.Key("rev"), w.Int(++rev);
                        w.Key("html"), w.String(html.c_str(), static_cast<rapidjson::SizeType>(html.size()));
                    }));
    }

    // Takes one JSON object with a string "t" and drops anything else without an answer. Every
    // other message ends in a render to its sender, except an edit of the name, which edit()
    // answers. For example, t "tap" with id "tap" raises taps by one and makes the last event "tap
    // tap".
    void handle(ConnectionId from, const std::string& text) {
        rapidjson::Document doc;
        // The order matters: looking up a member is only valid on an object, and reading "t" only
        // once it is known to exist.
        if (doc.Parse(text.c_str(), text.size()).HasParseError() || !doc.IsObject() || !doc.HasMember("t") ||
            !doc["t"].IsString())
            return;
        const std::string t = doc["t"].GetString();
        // A missing member and one that is not a string both read as empty, so the comparisons
        // below need no checks of their own.
        auto str = [&](const char* key) {
            return doc.HasMember(key) && doc[key].IsString() ? std::string(doc[key].GetString())
                                                             : std::string();
        };
        // Set before the message is told apart, so unknown types and refused edits are noted too
        // and show with the next render.
        lastEvent = t + (str("id").empty() ? "" : " " + str("id"));
        if (t == "edit" && str("id") == "name")
            return edit(from, doc);
        if (t == "tap") {
            const auto id = str("id");
            if (id == "tap")
                ++taps;
            // The requests below go out ahead of the render at the end. Nothing is remembered
            // about them; a later message of a type unknown here only changes the last event line.
            if (id == "alert")
                server.send(from, json([](auto& w) {
                                w.Key("t"), w.String("surface"), w.Key("sid"), w.String("demo");
                                w.Key("kind"), w.String("alert"), w.Key("title"),
                                    w.String("\"Preview\" Would Like to Send You Notifications");
                                w.Key("message"),
                                    w.String("Notifications may include alerts, sounds and badges.");
                                w.Key("buttons"), w.StartArray(), w.String("Don't Allow"), w.String("Allow"),
                                    w.EndArray();
                            }));
            if (id == "link")
                server.send(from, json([](auto& w) {
                                w.Key("t"), w.String("open-url"), w.Key("url"),
                                    w.String("https://example.org/");
                            }));
            if (id == "share")
                server.send(from, json([](auto& w) {
                                w.Key("t"), w.String("share"), w.Key("name"), w.String("hello.txt");
                                w.Key("mime"), w.String("text/plain"), w.Key("base64"),
                                    w.String("SGVsbG8sIHdvcmxkIQo=");
                            }));
            if (id == "pick")
                server.send(from, json([](auto& w) {
                                w.Key("t"), w.String("pick-file"), w.Key("sid"), w.String("demo-pick");
                                w.Key("accept"), w.String("image/*,application/pdf");
                            }));
        }
        // Takes the value sent instead of flipping the state, so a repeated message does no harm.
        // If the value is not a boolean the state stays, and the render shows it again.
        if (t == "toggle" && str("id") == "enabled" && doc.HasMember("value") && doc["value"].IsBool())
            enabled = doc["value"].GetBool();
        if (t == "appearance")
            appearance = str("value");
        render(from);
    }

    // Accepts every edit of the name field, up to 40 UTF-16 units.
    void edit(ConnectionId from, const rapidjson::Document& doc) {
        if (!doc.HasMember("start") || !doc["start"].IsUint() || !doc.HasMember("end") ||
            !doc["end"].IsUint() || !doc.HasMember("replacement") || !doc["replacement"].IsString() ||
            !doc.HasMember("seq") || !doc["seq"].IsInt())
            return;
        // The splice has to happen in UTF-16, as start and end count its units: an accented letter
        // can be two bytes in name but one position here.
        auto text = toUtf16(name);
        // Clamping start first guarantees start <= end <= size, which clamp needs for its bounds
        // and which keeps the subtraction below from wrapping.
        const auto start = std::min<std::size_t>(doc["start"].GetUint(), text.size());
        const auto end = std::clamp<std::size_t>(doc["end"].GetUint(), start, text.size());
        const auto replacement = toUtf16(doc["replacement"].GetString());
        const int seq = doc["seq"].GetInt();
        // Checks the resulting length before anything changes. With 39 units and 2 selected, a
        // replacement of 3 gives 40 and passes; one of 4 gives 41 and is refused, leaving the name
        // as it was and sending no render.
        if (text.size() - (end - start) + replacement.size() > 40) {
            server.send(from, json([&](auto& w) {
                            w.Key("t"), w.String("edit-result"), w.Key("id"), w.String("name"), w.Key("seq"),
                                w.Int(seq);
                            w.Key("refused"), w.Bool(true);
                        }));
            return;
        }
        text.replace(start, end - start, replacement);
        name = toUtf8(text);
        // The caret lands after the inserted text, in UTF-16 units: replacing 1 to 3 of "Ann" with
        // "my" gives "Amy" and caret 3.
        const auto caret = start + replacement.size();
        server.send(from, json([&](auto& w) {
                        w.Key("t"), w.String("edit-result"), w.Key("id"), w.String("name"), w.Key("seq"),
                            w.Int(seq);
                        w.Key("text"), w.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
                        w.Key("caret"), w.Uint64(caret);
                    }));
        render(from);
    }
};

} // namespace

// Returns 0 after a signal, 1 when the server throws and 2 for an unknown flag.
int main(int argc, char** argv) {
    hvk::ShellServerOptions options{.webRoot = HVK_WEB_DIR};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--port")
            options.port = static_cast<std::uint16_t>(std::atoi(argv[i + 1]));
        else if (flag == "--web-root")
            options.webRoot = argv[i + 1];
        else {
            std::cerr << "usage: shell_preview [--port N] [--web-root DIR]\n";
            return 2;
        }
    }
    // Signals are taken by sigwait below, so block them before the network thread starts.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads started later inherit this mask. Left unblocked, either signal would by default end
    // the process before stop() could run.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        ShellServer server(options);
        Demo demo{.server = server};
        // Set before start(), so the handler is in place when messages arrive. It refers to demo,
        // which is destroyed before server, hence the explicit stop() while both still exist.
        server.setMessageHandler([&](ConnectionId id, std::string text) { demo.handle(id, text); });
        server.start();
        // endl flushes, so the address appears even through a pipe before sigwait blocks.
        std::cout << server.address() << std::endl;
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "shell_preview: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
