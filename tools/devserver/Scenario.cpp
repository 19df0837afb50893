/*
 * Reads scenario texts and files into Scenario objects and picks the steps that answer a request.
 * Parse and LoadFile give a text to ScenarioReader, which walks the parsed JSON through At and
 * calls itself for included files, adding everything to one scenario. A mistake starts as
 * ScenarioError with a line, becomes LocatedError with its file in ReadText, and leaves as an
 * empty result with a reason. Answering does not change the scenario: how often each reply has
 * answered is counted in the Turns the caller passes in.
 */
#include "tools/devserver/Scenario.hpp"

#include <boost/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include "tools/devserver/LinedJson.hpp"

namespace Dev {

namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

// Thrown inside the reader only; Parse and LoadFile turn it into a failure with the reason.
struct ScenarioError : std::runtime_error {
    // The line counts within the text being read; ReadText adds the file, which the code that
    // throws does not need to know.
    ScenarioError(int l, const std::string& reason) : std::runtime_error(reason), line(l) {}
    int line;
};

// A reason with its file and line; those of an included file keep their own location.
struct LocatedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A value of the file with its line and the path that names it in messages.
struct At {
    // Both are references into the parsed document, so an At must not outlive it. Members and
    // items refer to the document too, not to the At they came from.
    const json::value& value;
    const LineTree& lines;
    std::string where;

    // The reason is put straight after the path, so it starts with its own space or colon.
    [[noreturn]] void Fail(const std::string& reason) const { throw ScenarioError(lines.line, where + reason); }

    const json::object& Object() const {
        if (!value.is_object()) {
            Fail(" must be an object");
        }
        return value.get_object();
    }
    const json::array& List() const {
        if (!value.is_array()) {
            Fail(" must be a list");
        }
        return value.get_array();
    }
    // Walks the object instead of looking the key up, because the position is needed to find the
    // line in parts. Paths grow with each step, as in: scenario "replies"[2] "match". A member
    // that is null counts as present.
    std::optional<At> Member(std::string_view key) const {
        const auto& object = Object();
        size_t index = 0;
        for (const auto& entry : object) {
            if (entry.key() == key) {
                return At{entry.value(), lines.parts[index], where + " \"" + std::string(key) + "\""};
            }
            ++index;
        }
        return std::nullopt;
    }
    // index must be below the list's size; neither subscript is checked. Callers loop up to
    // List().size().
    At Item(size_t index) const {
        return At{List()[index], lines.parts[index], where + "[" + std::to_string(index) + "]"};
    }
    // Unknown keys are refused so a misspelt key does not silently do nothing; "_..." keys are comments.
    void CheckKeys(std::initializer_list<std::string_view> known) const {
        size_t index = 0;
        for (const auto& entry : Object()) {
            const std::string_view key = entry.key();
            bool found = key.starts_with("_");
            for (auto k : known) {
                found = found || k == key;
            }
            if (!found) {
                // Fail would name the line where the object starts; this names the line of the
                // unknown member's value.
                throw ScenarioError(lines.parts[index].line,
                                    where + " has an unknown key \"" + std::string(key) + "\"");
            }
            ++index;
        }
    }
    // A missing key gives the fallback, which is not held against the range, or fails if there is
    // none. 5.0 is refused because it was read as a double, and so is a number that fitted only
    // uint64.
    int64_t Integer(std::string_view key, int64_t min, int64_t max,
                    std::optional<int64_t> fallback = std::nullopt) const {
        const auto member = Member(key);
        if (!member) {
            if (fallback) {
                return *fallback;
            }
            Fail(" needs \"" + std::string(key) + "\"");
        }
        const auto& v = member->value;
        if (!v.is_int64() || v.get_int64() < min || v.get_int64() > max) {
            throw ScenarioError(member->lines.line, where + " \"" + std::string(key) +
                                                        "\" must be an integer from " + std::to_string(min) +
                                                        " to " + std::to_string(max));
        }
        return v.get_int64();
    }
};

// Commands are kept as int; with these bounds the casts in ReadStep and ReadReply lose nothing.
constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// A text is sent as it stands (bare values, record JSON written by hand); any other JSON value is
// written out as compact JSON, so records can be given as objects.
std::string DataText(const At& step) {
    const auto data = step.Member("data");
    if (!data || data->value.is_null()) {
        return {};
    }
    if (data->value.is_string()) {
        return std::string(data->value.get_string());
    }
    return json::serialize(data->value);
}

Scenario::Step ReadStep(const At& at) {
    at.Object();
    at.CheckKeys({"commandFamily", "command", "data", "delayMs"});
    Scenario::Step step;
    step.envelope.commandFamily = static_cast<int>(at.Integer("commandFamily", kIntMin, kIntMax));
    step.envelope.command = static_cast<int>(at.Integer("command", kIntMin, kIntMax));
    step.envelope.data = DataText(at);
    // From 0 to 86400000 ms, which is 24 hours; without the key the step is not delayed.
    step.delay = std::chrono::milliseconds(at.Integer("delayMs", 0, 24LL * 3600 * 1000, 0));
    return step;
}

// An empty list is allowed and gives an answer that sends nothing.
std::vector<Scenario::Step> ReadSteps(const At& list) {
    std::vector<Scenario::Step> steps;
    for (size_t i = 0; i < list.List().size(); ++i) {
        steps.push_back(ReadStep(list.Item(i)));
    }
    return steps;
}

// Reads one of three ways to match: "data" compares everything, "fields" names members of an
// object, "items" names elements of a list by position. {"items": {"0": 7, "2": "x"}} wants 7
// first and "x" third and leaves the second open. The values are copied, since the match outlives
// the parsed document.
Scenario::DataMatch ReadMatch(const At& at) {
    const auto& object = at.Object();
    at.CheckKeys({"data", "fields", "items"});
    Scenario::DataMatch match;
    // CheckKeys has refused unknown keys, so a single key that is no comment must be one of the
    // three. An object with nothing but "_note" counts 0 and fails.
    size_t given = 0;
    for (const auto& entry : object) {
        given += entry.key().starts_with("_") ? 0 : 1;
    }
    if (given != 1) {
        at.Fail(" needs exactly one of \"data\", \"fields\" and \"items\"");
    }
    if (const auto data = at.Member("data")) {
        match.kind = Scenario::DataMatch::Kind::WHOLE;
        match.whole = data->value;
    } else if (const auto fields = at.Member("fields")) {
        match.kind = Scenario::DataMatch::Kind::FIELDS;
        for (const auto& entry : fields->Object()) {
            match.fields.emplace(std::string(entry.key()), entry.value());
        }
    } else if (const auto items = at.Member("items")) {
        match.kind = Scenario::DataMatch::Kind::ITEMS;
        for (const auto& entry : items->Object()) {
            size_t index = 0;
            const std::string_view key = entry.key();
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // The number must take up the whole key: "1a" stops early, and "-1" fails because an
            // unsigned target takes no sign.
            if (ec != std::errc() || end != key.data() + key.size() || key.empty()) {
                items->Fail(" keys must be element positions (0, 1, ...), not \"" + std::string(key) + "\"");
            }
            match.items.emplace(index, entry.value());
        }
    }
    return match;
}

// The parsers keep a whole number as uint64 when it is too big for int64, so both kinds have to be
// asked for.
bool IsInteger(const json::value& v) {
    return v.is_int64() || v.is_uint64();
}

// Deep equality in which numbers compare by value (an id read as unsigned still equals the same id).
bool SameJson(const json::value& a, const json::value& b) {
    if (IsInteger(a) && IsInteger(b)) {
        if (a.is_int64() && b.is_int64()) {
            return a.get_int64() == b.get_int64();
        }
        if (a.is_uint64() && b.is_uint64()) {
            return a.get_uint64() == b.get_uint64();
        }
        const auto& s = a.is_int64() ? a : b;
        const auto& u = a.is_int64() ? b : a;
        // The sign is checked before the cast, or -1 would turn into 18446744073709551615 and
        // equal that unsigned number.
        return s.get_int64() >= 0 && static_cast<uint64_t>(s.get_int64()) == u.get_uint64();
    }
    // At least one side is a double here, so 5 equals 5.0.
    if (a.is_number() && b.is_number()) {
        return a.to_number<double>() == b.to_number<double>();
    }
    if (a.kind() != b.kind()) {
        return false;
    }
    if (a.is_object()) {
        const auto& x = a.get_object();
        const auto& y = b.get_object();
        if (x.size() != y.size()) {
            return false;
        }
        // Keys are unique within an object, so equal sizes and every key of x found in y mean the
        // same set of keys. Their order does not matter.
        for (const auto& entry : x) {
            const auto* other = y.if_contains(entry.key());
            if (!other || !SameJson(entry.value(), *other)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        const auto& x = a.get_array();
        const auto& y = b.get_array();
        if (x.size() != y.size()) {
            return false;
        }
        for (size_t i = 0; i < x.size(); ++i) {
            if (!SameJson(x[i], y[i])) {
                return false;
            }
        }
        return true;
    }
    // What is left is two strings, two booleans or two nulls.
    return a == b;
}

// The request's data as JSON: empty is null; text that is no JSON counts as that text.
json::value RequestData(std::string_view data) {
    if (data.empty()) {
        return nullptr;
    }
    boost::system::error_code ec;
    // The text hello fails to parse and becomes the string "hello", so it matches the same value
    // as the quoted "hello" does. The text 42 parses as a number and does not match the string
    // "42".
    auto value = json::parse(data, ec);
    if (ec) {
        return json::string(data);
    }
    return value;
}

std::string Location(const std::string& file, int line) {
    return (file.empty() ? "line " : file + ":") + std::to_string(line);
}

// ok tells whether the file could be opened. An empty file is ok and gives an empty text, which
// then fails as JSON.
std::string ReadWholeFile(const fs::path& path, bool& ok) {
    std::ifstream file(path, std::ios::binary);
    ok = static_cast<bool>(file);
    std::ostringstream text;
    if (ok) {
        text << file.rdbuf();
    }
    return text.str();
}

}  // namespace

// Reads a file and the files it includes into one scenario, each file once.
class ScenarioReader {
public:
    // file: the name used in messages (empty for a text given inline).
    void ReadText(std::string_view text, const std::string& file, const fs::path& dir) {
        // Runs once per text and again for each include, through ReadRoot and Include. document
        // has to stay alive until ReadRoot returns, because each At points into it.
        JsonSyntaxError syntax;
        const auto document = ParseLinedJson(text, &syntax);
        if (!document) {
            Throw(file, syntax.line, "scenario is not JSON: " + syntax.reason);
        }
        try {
            ReadRoot(At{document->value, document->lines, "scenario"}, file, dir);
        } catch (const ScenarioError& e) {
            Throw(file, e.line, e.what());
        }
    }

    // Must be called before ReadText, so that an include leading back to the main file finds it
    // already read.
    void MarkRead(const fs::path& path) { read_.insert(Canonical(path)); }

    // Grows while files are read, so after a failure it may be half filled; it is taken out only
    // when ReadText has returned.
    Scenario scenario;

private:
    [[noreturn]] static void Throw(const std::string& file, int line, const std::string& reason) {
        throw LocatedError(Location(file, line) + ": " + reason);
    }

    // Gives one spelling to different ways of writing a path, so that areas/../base.json and
    // base.json count as one file. If the path cannot be resolved, it is used as given.
    static std::string Canonical(const fs::path& path) {
        std::error_code ec;
        const auto canonical = fs::weakly_canonical(path, ec);
        return (ec ? path : canonical).string();
    }

    // Each key is optional. Includes are read first wherever "include" stands in the file, so
    // their connect steps and replies come before the file's own.
    void ReadRoot(const At& root, const std::string& file, const fs::path& dir) {
        root.Object();
        root.CheckKeys({"include", "onConnect", "replies"});
        if (const auto include = root.Member("include")) {
            for (size_t i = 0; i < include->List().size(); ++i) {
                const At item = include->Item(i);
                if (!item.value.is_string() || item.value.get_string().empty()) {
                    item.Fail(" must be a file name");
                }
                // Names are relative to the folder of the file that includes them; an absolute
                // name replaces dir altogether.
                Include(dir / std::string(item.value.get_string()), item);
            }
        }
        if (const auto steps = root.Member("onConnect")) {
            const auto read = ReadSteps(*steps);
            scenario.onConnect_.insert(scenario.onConnect_.end(), read.begin(), read.end());
        }
        if (const auto replies = root.Member("replies")) {
            for (size_t i = 0; i < replies->List().size(); ++i) {
                scenario.replies_.push_back(ReadReply(replies->Item(i), file));
            }
        }
    }

    void Include(const fs::path& path, const At& from) {
        // The path is entered before the file is read. When A includes B and B includes A, the
        // second A ends here instead of recursing for ever.
        if (!read_.insert(Canonical(path)).second) {
            return;  // already part of the scenario (areas all build on the base, say)
        }
        bool ok = false;
        const std::string text = ReadWholeFile(path, ok);
        if (!ok) {
            // Reported at the line of the "include" entry in the including file, since the other
            // file has no lines to name.
            from.Fail(": cannot open included file " + path.string());
        }
        ReadText(text, path.string(), path.parent_path());
    }

    // Without "match" the reply keeps Kind::ANY. It may have neither "send" nor "inTurn"; then it
    // has no answers and sends nothing, though it still counts as a reply that answered.
    static Scenario::Reply ReadReply(const At& at, const std::string& file) {
        at.Object();
        at.CheckKeys({"commandFamily", "command", "match", "send", "inTurn", "afterLast"});
        Scenario::Reply reply;
        reply.commandFamily = static_cast<int>(at.Integer("commandFamily", kIntMin, kIntMax));
        reply.command = static_cast<int>(at.Integer("command", kIntMin, kIntMax));
        reply.source = Location(file, at.lines.line);
        if (const auto match = at.Member("match")) {
            reply.match = ReadMatch(*match);
        }
        const auto send = at.Member("send");
        const auto inTurn = at.Member("inTurn");
        if (send && inTurn) {
            at.Fail(" has both \"send\" and \"inTurn\"");
        }
        if (send) {
            // A single answer; as afterLast stays REPEAT_LAST, each request gets the same steps.
            reply.answers.push_back(ReadSteps(*send));
        }
        if (inTurn) {
            if (inTurn->List().empty()) {
                inTurn->Fail(" needs at least one answer");
            }
            for (size_t i = 0; i < inTurn->List().size(); ++i) {
                reply.answers.push_back(ReadSteps(inTurn->Item(i)));
            }
        }
        if (const auto afterLast = at.Member("afterLast")) {
            // With "send" there is one answer, so both settings would do the same.
            if (!inTurn) {
                afterLast->Fail(" is for replies \"inTurn\"");
            }
            const auto& v = afterLast->value;
            if (v.is_string() && v.get_string() == "repeatLast") {
                reply.afterLast = Scenario::AfterLast::REPEAT_LAST;
            } else if (v.is_string() && v.get_string() == "cycle") {
                reply.afterLast = Scenario::AfterLast::CYCLE;
            } else {
                afterLast->Fail(" must be \"repeatLast\" or \"cycle\"");
            }
        }
        return reply;
    }

    // Canonical paths of the files already taken in, shared by all nested includes of this reader.
    std::set<std::string> read_;
};

bool Scenario::DataMatch::Matches(std::string_view data) const {
    // Decided before the data is parsed, which replies without a match do not need.
    if (kind == Kind::ANY) {
        return true;
    }
    const json::value request = RequestData(data);
    switch (kind) {
        case Kind::WHOLE:
            return SameJson(request, whole);
        case Kind::FIELDS: {
            if (!request.is_object()) {
                return false;
            }
            // Fields the request has beyond these are ignored, so an empty "fields" matches any
            // object.
            for (const auto& [key, value] : fields) {
                const auto* field = request.get_object().if_contains(key);
                if (!field || !SameJson(*field, value)) {
                    return false;
                }
            }
            return true;
        }
        case Kind::ITEMS: {
            if (!request.is_array()) {
                return false;
            }
            for (const auto& [index, value] : items) {
                // The size is checked first because the subscript does not check it; a list that
                // is too short is no match.
                if (index >= request.get_array().size() || !SameJson(request.get_array()[index], value)) {
                    return false;
                }
            }
            return true;
        }
        case Kind::ANY:
            break;
    }
    return true;
}

// alreadyAnswered is the number of earlier answers. With three answers and 4 already given, CYCLE
// takes 4 % 3 = 1, the second, and REPEAT_LAST the third. The result refers into this reply and
// lives as long as it does.
const std::vector<Scenario::Step>& Scenario::Reply::Answer(size_t alreadyAnswered) const {
    // Static, so that the reference returned is still valid after the call.
    static const std::vector<Step> kNothing;
    if (answers.empty()) {
        return kNothing;
    }
    if (alreadyAnswered < answers.size()) {
        return answers[alreadyAnswered];
    }
    return afterLast == AfterLast::CYCLE ? answers[alreadyAnswered % answers.size()] : answers.back();
}

std::optional<Scenario> Scenario::Parse(std::string_view text, std::string* reason, const std::string& includeDir) {
    ScenarioReader reader;
    try {
        reader.ReadText(text, {}, includeDir.empty() ? fs::current_path() : fs::path(includeDir));
    } catch (const LocatedError& e) {
        if (reason) {
            *reason = e.what();
        }
        return std::nullopt;
    }
    // scenario is a member of reader, not a local variable, so without std::move it would be
    // copied.
    return std::move(reader.scenario);
}

std::optional<Scenario> Scenario::LoadFile(const std::string& path, std::string* reason) {
    bool ok = false;
    const std::string text = ReadWholeFile(path, ok);
    if (!ok) {
        if (reason) {
            *reason = "cannot open scenario file " + path;
        }
        return std::nullopt;
    }
    ScenarioReader reader;
    reader.MarkRead(path);
    try {
        // Includes in the file are looked up from its own folder, not from the working folder.
        reader.ReadText(text, path, fs::path(path).parent_path());
    } catch (const LocatedError& e) {
        if (reason) {
            *reason = e.what();
        }
        return std::nullopt;
    }
    return std::move(reader.scenario);
}

std::vector<Scenario::Step> Scenario::Answer(const Envelope& request, Turns& turns,
                                             std::vector<std::string>* answeredBy) const {
    // Positions in replies_, in file order. They are also the keys of turns, so a Turns has a
    // meaning only together with the scenario it was counted with.
    std::vector<size_t> byData;
    std::vector<size_t> plain;
    for (size_t i = 0; i < replies_.size(); ++i) {
        const auto& reply = replies_[i];
        if (reply.commandFamily != request.commandFamily || reply.command != request.command) {
            continue;
        }
        if (reply.match.kind == DataMatch::Kind::ANY) {
            plain.push_back(i);
        } else if (reply.match.Matches(request.data)) {
            byData.push_back(i);
        }
    }
    std::vector<Step> steps;
    // Only replies that answer are counted. A plain reply passed over for one that matches by data
    // keeps its place in turn.
    for (const size_t i : byData.empty() ? plain : byData) {
        // A reply not seen before starts at 0, and the count from before this request is what
        // chooses the answer.
        const auto& answer = replies_[i].Answer(turns[i]++);
        if (answeredBy) {
            answeredBy->push_back(replies_[i].source);
        }
        steps.insert(steps.end(), answer.begin(), answer.end());
    }
    return steps;
}

// Starts with fresh counts on each call. Empty data counts as null, so a reply whose "data" match
// is null holds here and goes before the plain ones.
std::vector<Scenario::Step> Scenario::RepliesTo(int commandFamily, int command) const {
    Turns fresh;
    return Answer({commandFamily, command, ""}, fresh);
}

}  // namespace Dev
