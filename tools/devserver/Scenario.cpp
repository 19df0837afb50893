#include "tools/devserver/Scenario.hpp"

#include <boost/json.hpp>

#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace Dev {
namespace {

namespace json = boost::json;

// Thrown inside the parser only; Parse turns it into a failure with the reason.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json::object& AsObject(const json::value& value, const std::string& where) {
    if (!value.is_object()) {
        throw ScenarioError(where + " must be an object");
    }
    return value.get_object();
}

const json::array& AsArray(const json::value& value, const std::string& where) {
    if (!value.is_array()) {
        throw ScenarioError(where + " must be a list");
    }
    return value.get_array();
}

// Unknown keys are refused so a misspelt key does not silently do nothing; "_..." keys are comments.
void CheckKeys(const json::object& object, std::initializer_list<std::string_view> known,
               const std::string& where) {
    for (const auto& entry : object) {
        const std::string_view key = entry.key();
        if (key.starts_with("_")) {
            continue;
        }
        bool found = false;
        for (auto k : known) {
            found = found || k == key;
        }
        if (!found) {
            throw ScenarioError(where + " has an unknown key \"" + std::string(key) + "\"");
        }
    }
}

int64_t Integer(const json::object& object, std::string_view key, const std::string& where, int64_t min,
                int64_t max, std::optional<int64_t> fallback = std::nullopt) {
    const auto* value = object.if_contains(key);
    if (!value) {
        if (fallback) {
            return *fallback;
        }
        throw ScenarioError(where + " needs \"" + std::string(key) + "\"");
    }
    if (!value->is_int64() || value->get_int64() < min || value->get_int64() > max) {
        throw ScenarioError(where + " \"" + std::string(key) + "\" must be an integer from " +
                            std::to_string(min) + " to " + std::to_string(max));
    }
    return value->get_int64();
}

// A text is sent as it stands (bare values, record JSON written by hand); any other JSON value is
// written out as compact JSON, so records can be given as objects.
std::string DataText(const json::object& object) {
    const auto* value = object.if_contains("data");
    if (!value || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        return std::string(value->get_string());
    }
    return json::serialize(*value);
}

constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

Scenario::Step ParseStep(const json::value& value, const std::string& where) {
    const auto& object = AsObject(value, where);
    CheckKeys(object, {"commandFamily", "command", "data", "delayMs"}, where);
    Scenario::Step step;
    step.envelope.commandFamily = static_cast<int>(Integer(object, "commandFamily", where, kIntMin, kIntMax));
    step.envelope.command = static_cast<int>(Integer(object, "command", where, kIntMin, kIntMax));
    step.envelope.data = DataText(object);
    step.delay = std::chrono::milliseconds(Integer(object, "delayMs", where, 0, 24LL * 3600 * 1000, 0));
    return step;
}

std::vector<Scenario::Step> ParseSteps(const json::object& object, std::string_view key,
                                       const std::string& where) {
    std::vector<Scenario::Step> steps;
    const auto* value = object.if_contains(key);
    if (!value) {
        return steps;
    }
    const auto& list = AsArray(*value, where + " \"" + std::string(key) + "\"");
    for (size_t i = 0; i < list.size(); ++i) {
        steps.push_back(
            ParseStep(list[i], where + " \"" + std::string(key) + "\"[" + std::to_string(i) + "]"));
    }
    return steps;
}

}  // namespace

std::optional<Scenario> Scenario::Parse(std::string_view text, std::string* reason) {
    boost::system::error_code ec;
    json::parse_options options;
    options.allow_comments = true;
    options.allow_trailing_commas = true;
    const auto value = json::parse(text, ec, {}, options);
    if (ec) {
        if (reason) {
            *reason = "scenario is not JSON: " + ec.message();
        }
        return std::nullopt;
    }
    try {
        const auto& root = AsObject(value, "scenario");
        CheckKeys(root, {"onConnect", "replies"}, "scenario");
        Scenario scenario;
        scenario.onConnect_ = ParseSteps(root, "onConnect", "scenario");
        if (const auto* replies = root.if_contains("replies")) {
            const auto& list = AsArray(*replies, "scenario \"replies\"");
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string where = "scenario \"replies\"[" + std::to_string(i) + "]";
                const auto& object = AsObject(list[i], where);
                CheckKeys(object, {"commandFamily", "command", "send"}, where);
                Reply reply;
                reply.commandFamily =
                    static_cast<int>(Integer(object, "commandFamily", where, kIntMin, kIntMax));
                reply.command = static_cast<int>(Integer(object, "command", where, kIntMin, kIntMax));
                reply.send = ParseSteps(object, "send", where);
                scenario.replies_.push_back(std::move(reply));
            }
        }
        return scenario;
    } catch (const ScenarioError& e) {
        if (reason) {
            *reason = e.what();
        }
        return std::nullopt;
    }
}

std::optional<Scenario> Scenario::LoadFile(const std::string& path, std::string* reason) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (reason) {
            *reason = "cannot open scenario file " + path;
        }
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string parseReason;
    auto scenario = Parse(text.str(), &parseReason);
    if (!scenario && reason) {
        *reason = path + ": " + parseReason;
    }
    return scenario;
}

std::vector<Scenario::Step> Scenario::RepliesTo(int commandFamily, int command) const {
    std::vector<Step> steps;
    for (const auto& reply : replies_) {
        if (reply.commandFamily == commandFamily && reply.command == command) {
            steps.insert(steps.end(), reply.send.begin(), reply.send.end());
        }
    }
    return steps;
}

}  // namespace Dev
