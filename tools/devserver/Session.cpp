/*
 * Plays a scenario to one connected client. Opened sends the connect script; HandlePayload decodes
 * a payload into an envelope, asks the scenario for the answer and passes it to RunSteps, which
 * sends steps at once or after a timer. Finished stops the timers and tells the host. The session
 * must be owned by a shared_ptr, because Opened and RunSteps call shared_from_this.
 */
#include "tools/devserver/Session.hpp"

#include <map>

#include "core/net/wire/PayloadCodec.hpp"
#include "engine/log/Log.hpp"

namespace Dev {
namespace {

// Long payloads would drown the log; the head is what one reads anyway.
constexpr size_t kLoggedDataLimit = 2048;

// A text of 5000 bytes becomes its first 2048 bytes followed by "... (5000 bytes)".
std::string Shorten(std::string_view text) {
    if (text.size() <= kLoggedDataLimit) {
        return std::string(text);
    }
    return std::string(text.substr(0, kLoggedDataLimit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// The client's secrets: the login (its device id is the password), the social binding and the push token.
bool IsSecret(const Envelope& envelope) {
    // Affects what Describe writes, not what is sent. A further command with a secret must be
    // added here to be redacted there.
    return (envelope.commandFamily == 0 && envelope.command == 1) ||
           (envelope.commandFamily == 1 && (envelope.command == 1002 || envelope.command == 1004));
}

std::string Describe(const Envelope& envelope) {
    return "family " + std::to_string(envelope.commandFamily) + " command " +
           std::to_string(envelope.command) + " data " +
           (IsSecret(envelope) ? "<redacted>" : Shorten(envelope.data));
}

}  // namespace

Session::Session(SessionHost& host, TransportKind kind, uint64_t id)
    : host_(host),
      kind_(kind),
      id_(id),
      name_(std::string("devserver ") + TransportName(kind) + "#" + std::to_string(id)) {}

void Session::SendEnvelope(const Envelope& envelope) {
    engine::Log::Debug(name_ + " sent " + Describe(envelope));
    SendText(envelope.ToJson());
}

void Session::SendText(std::string_view text) {
    SendPayload(Wire::PayloadCodec::Encode(text));
}

void Session::Opened() {
    // Runs once, and not at all after Finished. opened_ also decides whether Finished reports to
    // the host, so SessionClosed follows only after SessionOpened.
    if (opened_ || finished_) {
        return;
    }
    opened_ = true;
    engine::Log::Info(name_ + " connected");
    host_.SessionOpened(shared_from_this());
    RunSteps(host_.CurrentScenario()->OnConnect());
}

void Session::HandlePayload(std::string_view payload) {
    std::string reason;
    if (!Wire::PayloadCodec::Decode(payload, decoded_, &reason)) {
        engine::Log::Warning(name_ + " dropped a payload of " + std::to_string(payload.size()) +
                             " bytes: " + reason);
        return;
    }
    auto envelope = Envelope::FromJson(decoded_, &reason);
    if (!envelope) {
        engine::Log::Warning(name_ + " dropped a message: " + reason + ": " + Shorten(decoded_));
        return;
    }
    engine::Log::Info(name_ + " received " + Describe(*envelope));
    const auto scenario = host_.CurrentScenario();
    // Turns are keyed by a reply's position, so old counts would fall on unrelated replies of the
    // new scenario.
    if (scenario != turnsOf_) {
        turnsOf_ = scenario;  // a new scenario starts its replies in turn from the first answer
        turns_.clear();
    }
    std::vector<std::string> answeredBy;
    const auto replies = scenario->Answer(*envelope, turns_, &answeredBy);
    for (const auto& source : answeredBy) {
        engine::Log::Debug(name_ + " answers from " + source);
    }
    // Moves the envelope away, so it has to come after Describe and Answer. The host hears of the
    // request before the replies go out.
    host_.Received({kind_, id_, std::move(*envelope)});
    RunSteps(replies);
}

void Session::RunSteps(const std::vector<Scenario::Step>& steps) {
    // Steps with the same delay share one timer so that they keep their file order.
    std::map<std::chrono::milliseconds, std::vector<Envelope>> delayed;
    for (const auto& step : steps) {
        if (step.delay.count() == 0) {
            SendEnvelope(step.envelope);
        } else {
            delayed[step.delay].push_back(step.envelope);
        }
    }
    for (auto& [delay, envelopes] : delayed) {
        auto timer = timers_.emplace(timers_.end(), host_.Io(), delay);
        // self keeps the session alive until the callback has run, and timer is the list position
        // to erase afterwards.
        timer->async_wait([self = shared_from_this(), timer,
                           envelopes = std::move(envelopes)](boost::system::error_code ec) {
            // Also covers a timer that had already expired when it was cancelled: its callback
            // still comes, without an error code.
            if (self->finished_) {
                return;  // the list was cleared when the session finished
            }
            self->timers_.erase(timer);
            if (ec) {
                return;
            }
            for (const auto& envelope : envelopes) {
                self->SendEnvelope(envelope);
            }
        });
    }
}

void Session::Finished() {
    if (finished_) {
        return;
    }
    // Set before the timers are cancelled, so their callbacks find it and send nothing.
    finished_ = true;
    for (auto& timer : timers_) {
        timer.cancel();
    }
    if (opened_) {
        engine::Log::Info(name_ + " disconnected");
        host_.SessionClosed(*this);
    }
}

}  // namespace Dev
