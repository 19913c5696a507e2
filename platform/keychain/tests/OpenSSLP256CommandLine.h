#pragma once
// P-256 keys and ES256 checks by the OpenSSL command line, never by the code under test: `openssl
// ecparam` makes a key and `openssl ec -text` shows its scalar and point, `openssl dgst -verify`
// checks a signature against a public key. A raw r || s signature is written as the DER
// ECDSA-Sig-Value that the command line reads. Every file lies in a private temporary folder.
#include "foundation/Data.h"
#include "foundation/TemporaryDirectory.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace hvk::p256test {

class OpenSSLP256CommandLine {
public:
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

    /// A new key made by `openssl ecparam`, as 04 || x || y || d (97 bytes); empty on failure.
    Data newX963PrivateKey() {
        const auto pem = path("key.pem");
        if (!run("openssl ecparam -name prime256v1 -genkey -noout -out " + quoted(pem)))
            return {};
        const auto text = run("openssl ec -in " + quoted(pem) + " -text -noout");
        if (!text)
            return {};
        // "priv:" and "pub:" are followed by colon-separated hex bytes over several lines.
        auto bytesAfter = [&](const std::string& label, const std::string& until) {
            const auto start = text->find(label);
            const auto end = text->find(until, start);
            Data bytes;
            std::string digits;
            for (char c : text->substr(start + label.size(), end - start - label.size()))
                if (std::isxdigit(static_cast<unsigned char>(c)))
                    digits.push_back(c);
            for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
                bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
            return bytes;
        };
        Data scalar = bytesAfter("priv:", "pub:");
        Data point = bytesAfter("pub:", "ASN1 OID");
        // The text form drops or adds a leading zero byte of the scalar.
        while (scalar.size() > 32 && scalar.front() == 0)
            scalar.erase(scalar.begin());
        while (scalar.size() < 32)
            scalar.insert(scalar.begin(), 0);
        if (point.size() != 65)
            return {};
        point.insert(point.end(), scalar.begin(), scalar.end());
        return point;
    }

    /// Whether `openssl dgst -sha256 -verify` accepts `rawSignature` (r || s) over `message` for
    /// the uncompressed public point `point` (04 || x || y).
    bool verifies(ByteView point, ByteView message, ByteView rawSignature) {
        if (point.size() != 65 || rawSignature.size() != 64)
            return false;
        // SubjectPublicKeyInfo of a P-256 key: a fixed header, then the point.
        static constexpr std::uint8_t spkiHeader[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48,
                                                      0xce, 0x3d, 0x02, 0x01, 0x06, 0x08, 0x2a, 0x86, 0x48,
                                                      0xce, 0x3d, 0x03, 0x01, 0x07, 0x03, 0x42, 0x00};
        Data spki(std::begin(spkiHeader), std::end(spkiHeader));
        spki.insert(spki.end(), point.begin(), point.end());
        const auto key = write("public.der", spki);
        const auto signature = write("signature.der", derSignature(rawSignature));
        const auto input = write("message", Data(message.begin(), message.end()));
        const auto out = run("openssl dgst -sha256 -verify " + quoted(key) + " -keyform DER -signature " +
                             quoted(signature) + " " + quoted(input));
        return out && out->find("Verified OK") != std::string::npos;
    }

    /// ECDSA-Sig-Value ::= SEQUENCE { r INTEGER, s INTEGER } of a raw r || s.
    static Data derSignature(ByteView raw) {
        auto integer = [](ByteView half) {
            std::size_t skip = 0;
            while (skip + 1 < half.size() && half[skip] == 0)
                ++skip;
            Data value(half.begin() + static_cast<long>(skip), half.end());
            if (value.front() & 0x80)
                value.insert(value.begin(), 0);
            Data encoded{0x02, static_cast<std::uint8_t>(value.size())};
            encoded.insert(encoded.end(), value.begin(), value.end());
            return encoded;
        };
        Data r = integer(raw.first(32));
        Data s = integer(raw.subspan(32, 32));
        Data sequence{0x30, static_cast<std::uint8_t>(r.size() + s.size())};
        sequence.insert(sequence.end(), r.begin(), r.end());
        sequence.insert(sequence.end(), s.begin(), s.end());
        return sequence;
    }

private:
    std::filesystem::path path(const std::string& name) const { return folder_.path() / name; }
    std::filesystem::path write(const std::string& name, const Data& bytes) const {
        const auto file = path(name);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    static std::string quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

    ScopedTemporaryDirectory folder_{"openssl-p256"};
};

} // namespace hvk::p256test
