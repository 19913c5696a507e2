/*
 * Builds the addresses of a server configuration by appending fixed paths to one base string, so a
 * test can send the client's traffic to a single local server. The remaining settings are
 * constants: a ten-second timeout, one try without delay for documents, no environment and an
 * empty white list.
 */
#pragma once
// A server configuration whose every base address lies under one loopback back-end (tests and
// benchmarks).
#include "VestrelCore/Configuration/ServerConfig.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvk {

struct LoopbackServerConfig final : ServerConfig {
    explicit LoopbackServerConfig(std::string base)
        : base(std::move(base)) {}
    std::string base;
    // `base` must carry no trailing slash, as the paths start with one.
    URL at(std::string_view path) const { return *URL::parse(base + std::string(path)); }
    URL integrationLayerApiBase() const override { return at("/api"); }
    URL integrationLayerApiCurrentVersionBase() const override { return at("/api/v1"); }
    URL integrationLayerApiVersion2Base() const override { return at("/api/v2"); }
    URL eDocumentsBase() const override { return at("/documents"); }
    std::int64_t eDocumentsDelayTime() const override { return 0; }
    std::int64_t eDocumentsMaxTries() const override { return 1; }
    URL contovistaBaseUrl() const override { return at("/contovista"); }
    std::optional<EnvironmentType> environmentId() const override { return std::nullopt; }
    Scheduler::Duration timeout() const override { return std::chrono::seconds(10); }
    bool signLater() const override { return false; }
    std::vector<URL> urlWhiteList() const override { return {}; }
};

} // namespace hvk
