#pragma once
// Card-number test vectors made by the OpenSSL command line, never by the code under test: salt,
// initialisation vector and login secret are drawn by `openssl rand` for each fixture, the key is
// `openssl dgst -sha256` over salt and secret, the cipher texts come from `openssl enc
// -aes-128-cbc`. Every command reads and writes files of a private temporary folder.
#include "foundation/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace hvk::cardstest {

class OpenSSLCommandLine {
public:
    OpenSSLCommandLine()
        : folder_("openssl-vectors") {}

    /// The command's standard output; none when it could not run or failed.
    static std::optional<std::string> run(const std::string& command) {
        FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
        if (pipe == nullptr)
            return std::nullopt;
        std::string output;
        std::array<char, 512> buffer{};
        while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), read);
        if (pclose(pipe) != 0)
            return std::nullopt;
        return output;
    }

    static bool available() { return run("openssl version").has_value(); }

    /// `openssl rand -hex <bytes>`: 2 × bytes lower-case hex digits.
    std::string randomHex(int bytes) const {
        return trimmed(require("openssl rand -hex " + std::to_string(bytes)));
    }
    /// A text of letters and digits (`openssl rand -base64`, without the signs).
    std::string randomText(int bytes) const {
        std::string text;
        for (char c : require("openssl rand -base64 " + std::to_string(bytes)))
            if (std::isalnum(static_cast<unsigned char>(c)))
                text.push_back(c);
        return text;
    }
    /// `digits` decimal digits drawn from `openssl rand`.
    std::string randomDigits(int digits) const {
        std::string text;
        for (char c : randomHex(digits))
            text.push_back(
                char('0' + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10) % 10));
        return text;
    }

    /// The first 16 bytes of SHA-256 over `text`, as `openssl dgst` writes them (lower case).
    std::string sha256Hex(const std::string& text) const {
        const auto input = write("digest-input", text);
        const auto line = require("openssl dgst -sha256 -r " + quoted(input));
        return line.substr(0, line.find(' '));
    }

    /// `plain` enciphered with AES-128-CBC under `keyHex` and `ivHex`, as base64 on one line.
    /// `pad` false: no padding is added (the plain text must then be whole blocks).
    std::string encrypt(const std::string& plain, const std::string& keyHex, const std::string& ivHex,
                        bool pad = true) const {
        const auto input = write("plain", plain);
        return trimmed(require("openssl enc -aes-128-cbc -K " + keyHex + " -iv " + ivHex +
                               (pad ? "" : " -nopad") + " -base64 -A -in " + quoted(input)));
    }
    /// The same cipher text as base64 in lines of 64 characters, as `openssl base64` wraps it.
    std::string encryptWrapped(const std::string& plain, const std::string& keyHex,
                               const std::string& ivHex) const {
        const auto input = write("plain", plain);
        auto text = require("openssl enc -aes-128-cbc -K " + keyHex + " -iv " + ivHex + " -base64 -in " +
                            quoted(input));
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    /// The first `bytes` bytes of the cipher text, as base64.
    std::string encryptTruncated(const std::string& plain, const std::string& keyHex,
                                 const std::string& ivHex, int bytes) const {
        const auto input = write("plain", plain);
        const auto cipher = folder_.path() / "cipher";
        require("openssl enc -aes-128-cbc -K " + keyHex + " -iv " + ivHex + " -in " + quoted(input) +
                " -out " + quoted(cipher));
        return trimmed(
            require("head -c " + std::to_string(bytes) + " " + quoted(cipher) + " | openssl base64 -A"));
    }

    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    std::string require(const std::string& command) const {
        auto output = run(command);
        if (!output) {
            ADD_FAILURE() << "the openssl command line failed (is openssl installed?): " << command;
            return {};
        }
        return *output;
    }
    static std::string trimmed(std::string text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
            text.pop_back();
        return text;
    }
    static std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
    std::filesystem::path write(const char* name, const std::string& content) const {
        const auto path = folder_.path() / name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path;
    }

    ScopedTemporaryDirectory folder_;
};

} // namespace hvk::cardstest
