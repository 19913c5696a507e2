// Runs a fuzz target without libFuzzer: every corpus file, then a bounded number of mutations of
// them from a fixed seed, so that a run is quick and repeats exactly. An input that brings the
// target down is written to replay-crash-<n> in the working directory before the process dies.
//
// The mutations stop early once -max_seconds have passed, so a slow target stays a quick test.
//
// One executable holds the targets of a module; -target picks one (it may be left out when there
// is only one).
//
//   fuzz_<module>_replay [-target=name] [-mutations=N] [-max_seconds=S] [-seed=N] [-max_len=N]
//                        [-dict=file] corpus...
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// The table of the executable's targets, written by the build, ended by an entry without a name.
struct HvkFuzzEntry {
    const char* name;
    int (*run)(const std::uint8_t*, std::size_t);
};
extern const HvkFuzzEntry hvkFuzzEntries[];
// From the sanitizer runtime when there is one (weak: a build without sanitizers lacks it).
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes* current = nullptr;
int (*target)(const std::uint8_t*, std::size_t) = nullptr;

// Async-signal-safe enough for a process that is about to die: no allocation, only write(2).
void saveCurrentInput() {
    static bool saved = false;
    if (!current || saved)
        return;
    saved = true;
    char name[64] = "replay-crash-";
    std::snprintf(name + std::strlen(name), sizeof name - std::strlen(name), "%d", static_cast<int>(getpid()));
    const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    if (!current->empty() && write(fd, current->data(), current->size()) < 0) {
        // Nothing more can be done while dying.
    }
    close(fd);
    const char note[] = "\nreplay: the failing input was written to ";
    if (write(2, note, sizeof note - 1) < 0 || write(2, name, std::strlen(name)) < 0 || write(2, "\n", 1) < 0) {
        // Same.
    }
}

void onFatalSignal(int signal) {
    saveCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A dictionary in libFuzzer's format: one "quoted" token a line, \\, \" and \xNN escapes.
std::vector<Bytes> readDictionary(const std::string& path) {
    std::vector<Bytes> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos || close <= open)
            continue;
        Bytes token;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                if (line[i + 1] == 'x' && i + 3 < close) {
                    token.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i + 2, 2), nullptr, 16)));
                    i += 3;
                } else {
                    token.push_back(static_cast<std::uint8_t>(line[++i]));
                }
            } else {
                token.push_back(static_cast<std::uint8_t>(line[i]));
            }
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Mutator {
public:
    Mutator(std::uint32_t seed, const std::vector<Bytes>& corpus, const std::vector<Bytes>& dictionary,
            std::size_t maxLength)
        : random_(seed)
        , corpus_(corpus)
        , dictionary_(dictionary)
        , maxLength_(maxLength) {}

    Bytes next() {
        Bytes input = corpus_.empty() ? Bytes{} : corpus_[below(corpus_.size())];
        const std::size_t steps = 1 + below(4);
        for (std::size_t step = 0; step < steps; ++step)
            mutate(input);
        if (input.size() > maxLength_)
            input.resize(maxLength_);
        return input;
    }

private:
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

    void insert(Bytes& input, const Bytes& piece) {
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(below(input.size() + 1)), piece.begin(),
                     piece.end());
    }

    void mutate(Bytes& input) {
        static constexpr std::uint8_t interesting[] = {0, 1, 0x7f, 0x80, 0xff, '"', '\\', '%', ';', '=',
                                                       ',', '{', '}', '[', ']', ':', '\n', '\r', ' ', '-'};
        switch (below(8)) {
        case 0: // flip a bit
            if (!input.empty())
                input[below(input.size())] ^= static_cast<std::uint8_t>(1u << below(8));
            break;
        case 1: // replace a byte
            if (!input.empty())
                input[below(input.size())] = interesting[below(std::size(interesting))];
            break;
        case 2: // insert a byte
            insert(input, Bytes{static_cast<std::uint8_t>(random_())});
            break;
        case 3: { // erase a run
            if (input.empty())
                break;
            const std::size_t from = below(input.size());
            const std::size_t count = 1 + below(std::min<std::size_t>(input.size() - from, 16));
            input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                        input.begin() + static_cast<std::ptrdiff_t>(from + count));
            break;
        }
        case 4: { // repeat a run
            if (input.empty())
                break;
            const std::size_t from = below(input.size());
            const std::size_t count = 1 + below(std::min<std::size_t>(input.size() - from, 32));
            insert(input, Bytes(input.begin() + static_cast<std::ptrdiff_t>(from),
                                input.begin() + static_cast<std::ptrdiff_t>(from + count)));
            break;
        }
        case 5: // splice in part of another corpus entry
            if (!corpus_.empty()) {
                const Bytes& other = corpus_[below(corpus_.size())];
                const std::size_t from = below(other.size());
                const std::size_t count = below(other.size() - from + 1);
                insert(input, Bytes(other.begin() + static_cast<std::ptrdiff_t>(from),
                                    other.begin() + static_cast<std::ptrdiff_t>(from + count)));
            }
            break;
        case 6: // a dictionary token
            if (!dictionary_.empty())
                insert(input, dictionary_[below(dictionary_.size())]);
            break;
        default: // cut the end off
            input.resize(below(input.size() + 1));
            break;
        }
    }

    std::mt19937 random_;
    const std::vector<Bytes>& corpus_;
    const std::vector<Bytes>& dictionary_;
    std::size_t maxLength_;
};

void run(const Bytes& input) {
    current = &input;
    // Copied into a buffer of its own size so that ASan sees every read past its end.
    std::vector<std::uint8_t> exact(input);
    target(exact.empty() ? nullptr : exact.data(), exact.size());
    current = nullptr;
}

std::string optionValue(const std::string& arg, const std::string& name) {
    return arg.rfind(name, 0) == 0 ? arg.substr(name.size()) : std::string();
}

} // namespace

int main(int argc, char** argv) {
    std::size_t mutations = 1000;
    double maxSeconds = 0; // no limit
    std::size_t maxLength = 4096;
    std::uint32_t seed = 20261217;
    std::vector<Bytes> dictionary;
    std::vector<std::filesystem::path> files;
    std::string targetName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (auto v = optionValue(arg, "-target="); !v.empty())
            targetName = v;
        else if (auto v = optionValue(arg, "-mutations="); !v.empty())
            mutations = std::stoul(v);
        else if (auto v = optionValue(arg, "-max_seconds="); !v.empty())
            maxSeconds = std::stod(v);
        else if (auto v = optionValue(arg, "-seed="); !v.empty())
            seed = static_cast<std::uint32_t>(std::stoul(v));
        else if (auto v = optionValue(arg, "-max_len="); !v.empty())
            maxLength = std::stoul(v);
        else if (auto v = optionValue(arg, "-dict="); !v.empty())
            dictionary = readDictionary(v);
        else if (std::filesystem::is_directory(arg))
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                files.push_back(entry.path());
        else if (std::filesystem::is_regular_file(arg))
            files.push_back(arg);
        else {
            std::cerr << "replay: no such corpus: " << arg << "\n";
            return 2;
        }
    }
    std::size_t targets = 0;
    for (const auto* entry = hvkFuzzEntries; entry->name; ++entry, ++targets)
        if (entry->name == targetName)
            target = entry->run;
    if (!target && targetName.empty() && targets == 1)
        target = hvkFuzzEntries[0].run;
    if (!target) {
        std::cerr << "replay: no target named \"" << targetName << "\"; this program has:";
        for (const auto* entry = hvkFuzzEntries; entry->name; ++entry)
            std::cerr << " " << entry->name;
        std::cerr << "\n";
        return 2;
    }
    std::sort(files.begin(), files.end()); // the same order, so the same mutations, on every machine
    if (files.empty()) {
        std::cerr << "replay: an empty corpus\n";
        return 2;
    }

    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(saveCurrentInput);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, onFatalSignal);
    std::set_terminate([] {
        saveCurrentInput();
        std::abort();
    });

    std::vector<Bytes> corpus;
    for (const auto& file : files) {
        corpus.push_back(readFile(file));
        run(corpus.back());
    }
    const auto start = std::chrono::steady_clock::now();
    Mutator mutator(seed, corpus, dictionary, maxLength);
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::size_t ran = 0;
    while (ran < mutations && (maxSeconds <= 0 || elapsed() < maxSeconds)) {
        run(mutator.next());
        ++ran;
    }
    std::cout << "replay: " << corpus.size() << " corpus files and " << ran << " of " << mutations
              << " mutations ran in " << static_cast<long>(elapsed() * 1000) << " ms, no failure\n";
    return 0;
}
