#pragma once
// Bytes the device serves to its own page for a while: the pages of a shown document, a file
// offered for download by the share sheet. Each is reachable at "/served/<random id>" under the
// shell's token only, as long as its registration lives. Thread-safe: the app registers on the
// main queue, the server reads on its network thread.
#include "foundation/Data.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hvk {

struct ServedResource {
    Data bytes;
    std::string contentType = "application/octet-stream";
    /// Set: the page gets it as an attachment with this file name.
    std::optional<std::string> downloadName = std::nullopt;
};

class ServedResources {
    struct State;

public:
    /// The path prefix every served resource has.
    static constexpr std::string_view pathPrefix = "/served/";

    /// The registry the device's server serves from.
    static ServedResources& shared();

    explicit ServedResources(std::size_t maxTotalBytes = 256 * 1024 * 1024);
    ~ServedResources();
    ServedResources(const ServedResources&) = delete;
    ServedResources& operator=(const ServedResources&) = delete;

    /// Keeps a resource served until it is destroyed or reset; moves, never copies.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

        explicit operator bool() const noexcept { return !path_.empty(); }
        /// "/served/<id>"; empty for an empty registration.
        const std::string& path() const noexcept { return path_; }
        /// The full address on the device's server ("http://127.0.0.1:<port>/served/<id>"); just
        /// the path while no server runs.
        std::string url() const;
        void reset();

    private:
        friend class ServedResources;
        Registration(std::weak_ptr<State> state, std::string path)
            : state_(std::move(state))
            , path_(std::move(path)) {}
        std::weak_ptr<State> state_;
        std::string path_;
    };

    /// An empty registration when the resource would take the registry beyond its byte limit.
    Registration add(ServedResource resource);
    /// The resource at a request path ("/served/<id>"), while it is registered.
    std::shared_ptr<const ServedResource> find(std::string_view path) const;

    /// Where the device's server listens ("http://127.0.0.1:<port>"), set by the server.
    void setBaseAddress(std::string address);
    std::string baseAddress() const;

    std::size_t count() const;
    std::size_t totalBytes() const;

private:
    std::shared_ptr<State> state_;
};

} // namespace hvk
