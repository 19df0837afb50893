#pragma once
// What the development server says and when: a script run on every new connection and replies to
// the client's envelopes by family, command and (optionally) data, given once or in turn, each step
// optionally delayed. A file may include others. The format is described in scenarios/README.md.
#include <boost/json/value.hpp>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Envelope.hpp"

namespace Dev {

class Scenario {
public:
    struct Step {
        Envelope envelope;
        std::chrono::milliseconds delay{0};  // from the trigger: the connection or the received envelope
    };
    // Which requests a reply answers beyond family and command.
    struct DataMatch {
        enum class Kind { ANY, WHOLE, FIELDS, ITEMS };
        Kind kind = Kind::ANY;
        boost::json::value whole;                      // WHOLE: the data equals this
        std::map<std::string, boost::json::value> fields;  // FIELDS: a data object has these fields
        std::map<size_t, boost::json::value> items;        // ITEMS: a data list has these elements
        bool Matches(std::string_view data) const;
    };
    enum class AfterLast { REPEAT_LAST, CYCLE };
    struct Reply {
        int commandFamily = 0;
        int command = 0;
        DataMatch match;
        // One list of steps per answer: the first request gets the first list, the next one the next.
        std::vector<std::vector<Step>> answers;
        AfterLast afterLast = AfterLast::REPEAT_LAST;
        std::string source;  // "file:line", for the log
        const std::vector<Step>& Answer(size_t alreadyAnswered) const;
    };
    // How often each reply has answered on one connection, so replies in turn go on where they were.
    using Turns = std::map<size_t, size_t>;

    // An empty scenario: says nothing, answers nothing.
    Scenario() = default;
    // Includes are looked for in includeDir (the working folder when empty). Reasons name the line
    // ("line 4: ...") and, for included files, the file.
    static std::optional<Scenario> Parse(std::string_view json, std::string* reason = nullptr,
                                         const std::string& includeDir = {});
    // Reasons start with "path:line: ".
    static std::optional<Scenario> LoadFile(const std::string& path, std::string* reason = nullptr);

    const std::vector<Step>& OnConnect() const { return onConnect_; }
    const std::vector<Reply>& Replies() const { return replies_; }
    // The steps that answer a request, counting the answer in turns. Of the replies whose family and
    // command match, those with a data match that holds answer; when none holds, those without one.
    // answeredBy gets the "file:line" of each reply that answered.
    std::vector<Step> Answer(const Envelope& request, Turns& turns,
                             std::vector<std::string>* answeredBy = nullptr) const;
    // The first answer of every reply to a request without data (tests).
    std::vector<Step> RepliesTo(int commandFamily, int command) const;

private:
    friend class ScenarioReader;
    std::vector<Step> onConnect_;
    std::vector<Reply> replies_;
};

}  // namespace Dev
