#pragma once
// Saves the alerts of one screen one after the other. Every alert has a key (its kind, or the
// order switch); a save waits for the saves queued before it, so none cancels another and none is
// lost when several sections send at once. A save of a key that still waits is replaced by the
// newer one of the same key. Each key keeps its status until the next save of it: a failure stays
// visible (and can be sent again) until a save of that key succeeds. While saves wait or run the
// queue keeps itself alive, so the saves a screen sends as it goes away still reach the back-end.
// Make it with `std::make_shared`.
#include "VestrelCore/Configuration/DefaultTimeout.h"
#include "VestrelCore/Loading/Provider.h"
#include "VestrelCore/Networking/APIError.h"
#include "VestrelCore/Session/AuthState.h"
#include "dispatch/MainQueue.h"
#include "dispatch/Scheduler.h"
#include "foundation/Error.h"
#include "reactive/AnyCancellable.h"
#include "reactive/AnyPublisher.h"
#include "reactive/Published.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace hvk {

template <class Key, class Body>
class AlertSaveQueue : public ObservableObject,
                       public std::enable_shared_from_this<AlertSaveQueue<Key, Body>> {
public:
    using Processor = std::function<AnyPublisher<Void, Error>(const std::string& id, const Body& body)>;

    struct Configuration {
        Scheduler::Duration timeout = defaultTimeout();
        SchedulerPtr scheduler = MainQueue::scheduler();
    };

    enum class Status { waiting, running, saved, failed };

    /// The newest save of one key and how far it got.
    struct KeyState {
        Status status = Status::waiting;
        std::string id;
        Body body;
        std::optional<Error> error;
    };

    AlertSaveQueue(Configuration configuration, Processor processor)
        : configuration_(std::move(configuration))
        , processor_(std::move(processor)) {
        loading::authenticationStates()
            .receiveOn(configuration_.scheduler)
            .sink([this](const AuthState& state) {
                if (state.isNotAuthenticated())
                    dropAll();
            })
            .store(cancellables_);
    }

    ~AlertSaveQueue() override {
        running_.cancel();
        cancellables_.clear();
    }

    /// Queues `body` for the account `id`; `onSaved` runs once the back-end took exactly this save.
    void save(std::string id, Key key, Body body, std::function<void()> onSaved = nullptr) {
        Job job{std::move(id), std::move(key), std::move(body), std::move(onSaved)};
        auto same =
            std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.key == job.key; });
        if (same != waiting_.end())
            *same = std::move(job);
        else
            waiting_.push_back(std::move(job));
        const auto& queued = same != waiting_.end() ? *same : waiting_.back();
        setState(queued.key, KeyState{Status::waiting, queued.id, queued.body, std::nullopt});
        startNextIfIdle();
    }

    /// Sends the newest body of `key` again (nothing when the key was never saved).
    void retry(const Key& key) {
        const auto found = states->find(key);
        if (found == states->end())
            return;
        auto state = found->second;
        save(state.id, key, state.body);
    }

    std::optional<KeyState> state(const Key& key) const {
        const auto found = states->find(key);
        if (found == states->end())
            return std::nullopt;
        return found->second;
    }

    /// True while `body` waits or runs for `key`: sending it again would only repeat it.
    bool isQueued(const Key& key, const Body& body) const {
        const auto found = states->find(key);
        if (found == states->end())
            return false;
        const auto status = found->second.status;
        return (status == Status::waiting || status == Status::running) && found->second.body == body;
    }

    Published<std::map<Key, KeyState>> states{this, {}};
    Published<bool> isLoading{this, false};
    /// The failure of the newest failed save while any key stays unsaved; none once all are saved.
    Published<std::optional<Error>> error{this, std::nullopt};

    const Configuration& configuration() const noexcept { return configuration_; }

private:
    struct Job {
        std::string id;
        Key key;
        Body body;
        std::function<void()> onSaved;
    };

    void setState(const Key& key, KeyState state) {
        auto all = states.value();
        all[key] = std::move(state);
        states = std::move(all);
        refreshError();
    }

    void refreshError() {
        std::optional<Error> latest = error.value();
        bool anyFailed = false;
        for (const auto& [key, state] : states.value())
            anyFailed = anyFailed || state.status == Status::failed;
        if (!anyFailed && latest)
            error = std::nullopt;
    }

    void startNextIfIdle() {
        if (isLoading.value() || waiting_.empty())
            return;
        current_ = std::move(waiting_.front());
        waiting_.pop_front();
        auto state = KeyState{Status::running, current_->id, current_->body, std::nullopt};
        setState(current_->key, std::move(state));
        isLoading = true;
        keepAlive_ = this->shared_from_this();
        const auto& scheduler = configuration_.scheduler;
        running_ = processor_(current_->id, current_->body)
                       .timeout(configuration_.timeout, scheduler, [] { return Error(APIError::timeout()); })
                       .receiveOn(scheduler)
                       .sink([this](const Completion<Error>& completion) { finish(completion); },
                             [](const Void&) {});
    }

    void finish(const Completion<Error>& completion) {
        if (!current_)
            return;
        auto job = std::move(*current_);
        current_.reset();
        // A newer save of the key waits: its status stays "waiting", not this one's outcome.
        const bool superseded =
            std::any_of(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.key == job.key; });
        if (completion.isFinished()) {
            if (!superseded)
                setState(job.key, KeyState{Status::saved, job.id, job.body, std::nullopt});
            if (job.onSaved)
                job.onSaved();
        } else {
            const auto failure = completion.error();
            if (!superseded)
                setState(job.key, KeyState{Status::failed, job.id, job.body, failure});
            error = std::optional<Error>(failure);
            loading::endSessionIfExpired(failure);
        }
        // The next save starts on the next turn, after this subscription has finished.
        configuration_.scheduler->schedule([weak = this->weak_from_this()] {
            const auto self = weak.lock();
            if (!self)
                return;
            // Held to the end of this step: the last save may be all that keeps the queue.
            const auto keep = std::move(self->keepAlive_);
            self->isLoading = false;
            self->startNextIfIdle();
        });
    }

    void dropAll() {
        const auto keep = std::move(keepAlive_);
        running_.cancel();
        current_.reset();
        waiting_.clear();
        isLoading = false;
        states = std::map<Key, KeyState>{};
        error = std::nullopt;
    }

    Configuration configuration_;
    Processor processor_;
    std::deque<Job> waiting_;
    std::optional<Job> current_;
    AnyCancellable running_;
    CancellableSet cancellables_;
    std::shared_ptr<AlertSaveQueue> keepAlive_;
};

} // namespace hvk
