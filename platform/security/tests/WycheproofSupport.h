/*
 * Turns fields of JSON test vectors into bytes and text, and opens a vector file by name. A
 * missing key, a field of another type or bad hex throws, so a damaged file fails the test rather
 * than passing unnoticed.
 */
#pragma once
// Loads a Wycheproof vector file from the shared test data, in place.
#include "security/Bytes.h"
#include "testmain/TestPaths.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <string>

namespace hvk::test {

inline std::filesystem::path wycheproofPath(const std::string& name) {
    return std::filesystem::path(hvk::testDataDir()) / "wycheproof" / name;
}

inline Data hexField(simdjson::dom::element object, const char* key) {
    std::string_view text = object[key].get_string().value();
    auto bytes = bytesFromHex(text);
    if (!bytes)
        throw std::runtime_error(std::string("bad hex in field ") + key);
    return *bytes;
}

inline std::string describe(simdjson::dom::element test) {
    return "tcId " + std::to_string(int64_t(test["tcId"].get_int64().value())) + " (" +
           std::string(test["comment"].get_string().value()) + ")";
}

/// "valid", "invalid" or "acceptable".
inline std::string_view resultOf(simdjson::dom::element test) {
    return test["result"].get_string().value();
}

} // namespace hvk::test

// Must stand directly in a test body: GTEST_SKIP returns from the enclosing function, so an absent
// file ends that test as skipped. `doc` points into memory owned by `parser`, which has to outlive
// it.
#define HVK_LOAD_WYCHEPROOF(parser, doc, name)                                                               \
    if (!std::filesystem::exists(::hvk::test::wycheproofPath(name)))                                         \
        GTEST_SKIP() << "missing test data " << name;                                                        \
    simdjson::dom::element doc = parser.load(::hvk::test::wycheproofPath(name).string()).value()
