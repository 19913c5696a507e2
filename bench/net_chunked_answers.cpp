// Memory that answers without a length cost: ANSWERS (default 8) answers of 100 MB sent chunked by
// a loopback server of another process (e2e/bench/chunked_server.mjs, its port the first
// argument), received at once by one session with the process's own budget for answers in flight.
// Prints the resident memory at its peak above the figure before the answers, and how each ended.
//   bench_net_chunked_answers PORT [ANSWERS]
#include "dispatch/DispatchQueue.h"
#include "net/ResponseMemoryBudget.h"
#include "net/URLSession.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace hvk;

// Counted from the page tables: VmRSS of /proc/self/status sums per-CPU counters only
// approximately on recent kernels, off by megabytes on a machine of many cores.
long residentKiB() {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line))
        if (line.rfind("Rss:", 0) == 0)
            return std::strtol(line.c_str() + 4, nullptr, 10);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_net_chunked_answers PORT [ANSWERS]\n");
        return 2;
    }
    const std::string url = "http://127.0.0.1:" + std::string(argv[1]) + "/chunked";
    const int answers = argc > 2 ? std::atoi(argv[2]) : 8;
    // Completions on a queue of their own: nothing runs the main queue here.
    auto session =
        URLSession::make(URLSessionConfiguration::ephemeral(), nullptr, DispatchQueue::make("bench.net"));
    // The sampler runs from before the idle figure, so that its own thread (a few hundred KiB
    // with the sanitizers' bookkeeping of a thread) is not counted as the answers' memory.
    std::atomic<long> idle{0};
    std::atomic<long> peak{0};
    std::atomic<std::size_t> mostHeld{0};
    std::atomic<bool> measuring{false};
    std::atomic<bool> sampling{true};
    std::thread sampler([&] {
        while (sampling) {
            const long resident = residentKiB();
            if (measuring) {
                peak = std::max(peak.load(), resident);
                mostHeld = std::max(mostHeld.load(), ResponseMemoryBudget::shared()->held());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // One small answer first, so that the session's own memory is in the idle figure.
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        auto task = session->dataTask(URLRequest(*URL::parse(url + "?small")), [&](DataTaskResult) {
            std::lock_guard lock(mutex);
            finished = true;
            done.notify_all();
        });
        task->resume();
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished; });
    }
    idle = residentKiB();
    peak = idle.load();
    measuring = true;
    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    std::map<std::string, int> outcomes;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<URLSessionDataTask>> tasks;
    for (int i = 0; i < answers; ++i)
        tasks.push_back(session->dataTask(URLRequest(*URL::parse(url)), [&](DataTaskResult result) {
            std::lock_guard lock(mutex);
            ++outcomes[result.error ? result.error->description()
                                    : "answered, " + std::to_string(result.data.size()) + " bytes"];
            ++finished;
            done.notify_all();
        }));
    for (auto& task : tasks)
        task->resume();
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return finished == answers; });
    }
    const auto took = std::chrono::steady_clock::now() - started;
    sampling = false;
    sampler.join();
    std::printf("%d chunked answers of 100 MB: resident %ld KiB idle, peak %ld KiB above it (%.1f MiB; the "
                "budget %zu MiB, %zu of it set aside), "
                "budget held at most %.1f MiB, %.0f ms\n",
                answers, idle.load(), peak - idle, (peak - idle) / 1024.0,
                ResponseMemoryBudget::shared()->limit() >> 20,
                ResponseMemoryBudget::shared()->setAside() >> 20, mostHeld / 1048576.0,
                std::chrono::duration<double, std::milli>(took).count());
    for (const auto& [outcome, count] : outcomes)
        std::printf("  %d: %s\n", count, outcome.c_str());
    return 0;
}
