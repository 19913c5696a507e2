#pragma once
// Running data tasks to completion in tests, with the answer delivered on a queue of the test.
#include "dispatch/DispatchQueue.h"
#include "net/URLSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace hvk::nettest {

struct Delivered {
    DataTaskResult result;
    bool onDelegateQueue = false;
};

inline std::shared_ptr<DispatchQueue> delegateQueue() {
    static auto queue = DispatchQueue::make("net.tests.delegate");
    return queue;
}

/// Starts the task and waits for its completion; fails the test when none comes in time.
inline DataTaskResult load(URLSession& session, URLRequest request,
                           std::chrono::milliseconds limit = std::chrono::seconds(15)) {
    auto promise = std::make_shared<std::promise<DataTaskResult>>();
    auto future = promise->get_future();
    auto task = session.dataTask(std::move(request),
                                 [promise](DataTaskResult result) { promise->set_value(std::move(result)); });
    task->resume();
    if (future.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << "no completion within " << limit.count() << " ms";
        task->cancel();
        return future.get();
    }
    return future.get();
}

inline URLRequest get(const std::string& url) {
    return URLRequest(*URL::parse(url));
}

inline std::string bodyText(const DataTaskResult& result) {
    return stringFromData(result.data);
}

inline int status(const DataTaskResult& result) {
    auto* http = result.httpResponse();
    return http ? http->statusCode : -1;
}

inline std::string describe(const DataTaskResult& result) {
    if (result.error)
        return result.error->description();
    return "status " + std::to_string(status(result));
}

} // namespace hvk::nettest
