/*
 * Holds the state of a simulated camera behind one mutex: permission, presence, torch,
 * configuration lock and the running sessions. Whether it captures is worked out from the session
 * list and the permission, and not stored. Calls that can change it note the old value under the
 * lock and compare afterwards, so the observer hears of changes. Encoded frames pass from
 * deliverFrame to the listed sessions. Observers, presenter, waiting callbacks and sessions are
 * called with the mutex released, because they may call back into the camera.
 */
#include "camera/SimulatedCamera.h"

#include <algorithm>

namespace hvk {

const std::shared_ptr<SimulatedCamera>& SimulatedCamera::shared() {
    // Made on the first call; C++ makes sure that simultaneous first calls construct it once.
    static const std::shared_ptr<SimulatedCamera> camera = make();
    return camera;
}

CameraAuthorizationStatus SimulatedCamera::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void SimulatedCamera::setAuthorizationStatus(CameraAuthorizationStatus status) {
    std::shared_ptr<std::function<void(CameraAuthorizationStatus)>> observer;
    bool before;
    {
        std::lock_guard lock(mutex_);
        if (status_ == status)
            return;
        // Taken before status_ changes. With one session listed, going from notDetermined to
        // authorized gives false here and true in notifyCapturing, so the capture observer gets
        // true.
        before = capturingLocked();
        status_ = status;
        // The copied pointer keeps this observer alive during the call below, even if another
        // thread sets a new one meanwhile.
        observer = onStatus_;
    }
    if (observer && *observer)
        (*observer)(status);
    // Access given or taken away turns the camera of the running sessions on or off.
    notifyCapturing(before);
}

bool SimulatedCamera::hasCamera() const {
    std::lock_guard lock(mutex_);
    return hasCamera_;
}
void SimulatedCamera::setHasCamera(bool has) {
    std::lock_guard lock(mutex_);
    hasCamera_ = has;
}
bool SimulatedCamera::inputFails() const {
    std::lock_guard lock(mutex_);
    return inputFails_;
}
void SimulatedCamera::setInputFails(bool fails) {
    std::lock_guard lock(mutex_);
    inputFails_ = fails;
}
bool SimulatedCamera::hasTorch() const {
    std::lock_guard lock(mutex_);
    return hasTorch_;
}
void SimulatedCamera::setHasTorch(bool has) {
    std::lock_guard lock(mutex_);
    hasTorch_ = has;
}

void SimulatedCamera::setAccessPresenter(std::shared_ptr<CameraAccessPresenter> presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = std::move(presenter);
}

void SimulatedCamera::requestAccess(std::function<void(bool granted)> granted) {
    std::shared_ptr<CameraAccessPresenter> presenter;
    CameraAuthorizationStatus status;
    {
        std::lock_guard lock(mutex_);
        status = status_;
        presenter = presenter_;
        // Check, queueing and asking_ share one hold of the mutex, so two simultaneous first
        // requests cannot open two prompts.
        if (status == CameraAuthorizationStatus::notDetermined && presenter) {
            waiting_.push_back(std::move(granted));
            if (asking_)
                return;
            asking_ = true;
        }
    }
    // The callback is still intact here, as it is moved away only when undecided with a presenter.
    // Without a presenter an undecided status answers false and stays undecided.
    if (status != CameraAuthorizationStatus::notDetermined || !presenter) {
        if (granted)
            granted(status == CameraAuthorizationStatus::authorized);
        return;
    }
    // A presenter may keep the answer for long; the weak reference lets the camera go meanwhile,
    // and the answer then does nothing.
    std::weak_ptr<SimulatedCamera> weak = weak_from_this();
    presenter->present([weak](bool allowed) {
        auto self = weak.lock();
        if (!self)
            return;
        // An answer after the panel decided meanwhile keeps the panel's decision.
        bool asked;
        {
            std::lock_guard lock(self->mutex_);
            asked = self->status_ == CameraAuthorizationStatus::notDetermined;
        }
        if (asked)
            self->setAuthorizationStatus(allowed ? CameraAuthorizationStatus::authorized : CameraAuthorizationStatus::denied);
        // Read again, so the waiting callbacks get the status that stands: if denied was set while
        // the prompt was open, an answer of true reaches them as false.
        allowed = self->authorizationStatus() == CameraAuthorizationStatus::authorized;
        std::vector<std::function<void(bool)>> answers;
        {
            std::lock_guard lock(self->mutex_);
            // The swap empties the list, so a callback can make a new request without touching the
            // list being walked.
            answers.swap(self->waiting_);
            self->asking_ = false;
        }
        for (auto& answer : answers)
            if (answer)
                answer(allowed);
    });
}

bool SimulatedCamera::lockForConfiguration() {
    std::lock_guard lock(mutex_);
    // A second caller gets false at once and does not wait.
    if (locked_ || !hasCamera_)
        return false;
    locked_ = true;
    return true;
}
void SimulatedCamera::unlockForConfiguration() {
    std::lock_guard lock(mutex_);
    locked_ = false;
}
bool SimulatedCamera::isLockedForConfiguration() const {
    std::lock_guard lock(mutex_);
    return locked_;
}

void SimulatedCamera::setTorch(TorchMode mode, float level) {
    std::shared_ptr<std::function<void(bool)>> observer;
    {
        std::lock_guard lock(mutex_);
        torch_ = mode;
        // A level is kept only while the torch is on; off with 0.7 stores 0.
        torchLevel_ = mode == TorchMode::on ? level : 0.0f;
        observer = onTorch_;
    }
    if (observer && *observer)
        (*observer)(mode == TorchMode::on);
}
TorchMode SimulatedCamera::torchMode() const {
    std::lock_guard lock(mutex_);
    return torch_;
}
float SimulatedCamera::torchLevel() const {
    std::lock_guard lock(mutex_);
    return torchLevel_;
}

void SimulatedCamera::sessionStarted(const std::shared_ptr<CaptureSession>& session) {
    bool before;
    {
        std::lock_guard lock(mutex_);
        before = capturingLocked();
        // The weak reference leaves the session's lifetime to its owners; the address is what
        // sessionStopped compares.
        sessions_.push_back({session.get(), session});
    }
    notifyCapturing(before);
}

// Known by address: a session that is being released says so from its destructor, when no
// weak reference to it can be locked any more.
void SimulatedCamera::sessionStopped(const CaptureSession* session) {
    bool before;
    {
        std::lock_guard lock(mutex_);
        before = capturingLocked();
        std::erase_if(sessions_, [session](const RunningSession& s) { return s.address == session; });
    }
    notifyCapturing(before);
}

bool SimulatedCamera::isCapturing() const {
    std::lock_guard lock(mutex_);
    return capturingLocked();
}

// A session runs without the user's permission, but the camera stays off: no picture is taken.
bool SimulatedCamera::capturingLocked() const {
    // The caller must hold mutex_; this does not take it.
    return !sessions_.empty() && status_ == CameraAuthorizationStatus::authorized;
}

void SimulatedCamera::notifyCapturing(bool before) {
    bool now = isCapturing();
    std::shared_ptr<std::function<void(bool)>> observer;
    {
        std::lock_guard lock(mutex_);
        observer = onCapturing_;
    }
    if (now != before && observer && *observer)
        (*observer)(now);
}

void SimulatedCamera::deliverFrame(std::shared_ptr<const std::vector<std::uint8_t>> encoded) {
    // Strong references keep the sessions alive through frameArrived. Should one be the last, the
    // session is destroyed after the mutex is released, so sessionStopped can take it.
    std::vector<std::shared_ptr<CaptureSession>> running;
    {
        std::lock_guard lock(mutex_);
        // Without the user's permission the system gives the app no picture.
        if (status_ != CameraAuthorizationStatus::authorized)
            return;
        for (auto& s : sessions_)
            if (auto held = s.session.lock())
                running.push_back(std::move(held));
    }
    for (auto& session : running)
        session->frameArrived(encoded);
}

void SimulatedCamera::onCapturing(std::function<void(bool)> observer) {
    std::lock_guard lock(mutex_);
    onCapturing_ = std::make_shared<std::function<void(bool)>>(std::move(observer));
}
void SimulatedCamera::onTorch(std::function<void(bool)> observer) {
    std::lock_guard lock(mutex_);
    onTorch_ = std::make_shared<std::function<void(bool)>>(std::move(observer));
}
void SimulatedCamera::onAuthorizationStatus(std::function<void(CameraAuthorizationStatus)> observer) {
    std::lock_guard lock(mutex_);
    onStatus_ = std::make_shared<std::function<void(CameraAuthorizationStatus)>>(std::move(observer));
}

std::optional<CameraAuthorizationStatus> authorizationStatusNamed(const std::string& name) {
    // Compares with authorizationStatusName, so both directions share one set of names, and case
    // counts.
    for (auto status : {CameraAuthorizationStatus::notDetermined, CameraAuthorizationStatus::restricted,
                        CameraAuthorizationStatus::denied, CameraAuthorizationStatus::authorized})
        if (name == authorizationStatusName(status))
            return status;
    return std::nullopt;
}

const char* authorizationStatusName(CameraAuthorizationStatus status) {
    switch (status) {
    case CameraAuthorizationStatus::notDetermined:
        return "notDetermined";
    case CameraAuthorizationStatus::restricted:
        return "restricted";
    case CameraAuthorizationStatus::denied:
        return "denied";
    case CameraAuthorizationStatus::authorized:
        break;
    }
    return "authorized";
}

} // namespace hvk
