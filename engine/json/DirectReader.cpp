/*
 * Reads JSON text straight into typed targets without building a document, and gives up on text it
 * cannot settle itself. Read runs Boost.JSON's streaming parser with a Handler that keeps one
 * frame per open container. Each value asks Next for its slot, and the slot's ops then store the
 * value or set up a new frame; a slot without ops means that the value is parsed but dropped. An
 * outcome other than OK stops the parser at once, when earlier values may already have been
 * stored.
 */
#include "engine/json/DirectReader.hpp"

#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine::json::direct {

namespace detail {

// Checks a record's table before it is used. FindField keeps one bit per field in kSeenWords words
// of 64 bits, so a record with more fields than bits is marked unreadable, as its last fields
// would index past the words.
RecordTable Finish(RecordTable table) {
    if (table.fields.size() > Frame::kSeenWords * 64) {
        table.readable = false;
        return table;
    }
    for (std::size_t i = 0; i < table.fields.size() && table.readable; ++i) {
        // Starting at i + 1 compares each pair once; the field limit above bounds the work.
        for (std::size_t j = i + 1; j < table.fields.size(); ++j) {
            if (table.fields[i].key == table.fields[j].key) {
                table.readable = false;  // both would take the value: the document's reading does that
                break;
            }
        }
    }
    return table;
}

// Finds the field for a key and marks it as seen. In a record, frame.count is the position after
// the last field found, not the number of keys read: with fields a, b, c and a count of 2, the
// search goes c, a, b. Keys in the listed order thus take one comparison each. A repeated key
// gives up.
Outcome FindField(const RecordTable& table, Frame& frame, std::string_view key, Slot& slot) {
    const std::size_t count = table.fields.size();
    // keys mostly come in the order the record lists them: look from the one after the last found
    for (std::size_t step = 0; step < count; ++step) {
        std::size_t i = frame.count + step;
        // The count never exceeds the table's size, so one subtraction is enough to wrap around.
        i = i < count ? i : i - count;
        const std::string_view name = table.fields[i].key;
        if (name.size() != key.size() || std::memcmp(name.data(), key.data(), key.size()) != 0) {
            continue;
        }
        // Field 70, for example, is bit 6 of word 1.
        std::uint64_t& word = frame.seen[i / 64];
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if ((word & bit) != 0) {
            return Outcome::GIVE_UP;  // which of the two counts is the document's business
        }
        word |= bit;
        frame.count = i + 1;
        slot = table.fields[i].slot(frame.target);
        return Outcome::OK;
    }
    slot = Slot{};  // unknown keys are skipped, as FromValue ignores them
    return Outcome::OK;
}

}  // namespace detail

namespace {

// The parser's handler: a stack of open containers and the slot each next value goes to.
class Handler {
public:
    // The parser reads these limits from its handler; taking them from Boost's own containers
    // refuses the same sizes as those would.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    // The handler is reused, and a text that stopped early leaves open frames, half a key or a
    // string under way, so everything is reset here.
    void Begin(Slot root) {
        root_ = root;
        stack_.clear();
        key_.clear();
        inString_ = false;
        outcome_ = Outcome::OK;
    }
    Outcome outcome() const { return outcome_; }

    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }

    bool on_object_begin(boost::json::error_code& ec) { return Open(true, ec); }
    bool on_array_begin(boost::json::error_code& ec) { return Open(false, ec); }
    bool on_object_end(std::size_t, boost::json::error_code&) {
        // Open pushes a frame for skipped containers as well, so each end has its own frame to
        // pop.
        stack_.pop_back();
        return true;
    }
    bool on_array_end(std::size_t, boost::json::error_code&) {
        stack_.pop_back();
        return true;
    }

    bool on_key_part(boost::json::string_view part, std::size_t, boost::json::error_code&) {
        // A part is only valid during the call, so its characters are copied until the key is
        // complete.
        key_.append(part.data(), part.size());
        return true;
    }
    bool on_key(boost::json::string_view part, std::size_t, boost::json::error_code& ec) {
        std::string_view key(part.data(), part.size());
        // A key that arrives in one piece is looked up from the parser's own buffer, without a
        // copy.
        if (!key_.empty()) {
            key_.append(key);
            key = key_;
        }
        Frame& top = stack_.back();
        Outcome outcome = Outcome::OK;
        // A skipped container has no ops to ask, and the empty slot makes its values skipped in
        // turn.
        if (top.kind == FrameKind::SKIP) {
            top.pending = Slot{};
        } else {
            outcome = top.ops->key(top, key, top.pending);
        }
        // Must wait until after the lookup, as key may be a view of key_.
        key_.clear();
        return Check(outcome, ec);
    }

    bool on_string_part(boost::json::string_view part, std::size_t, boost::json::error_code& ec) {
        return StringPart(part, ec);
    }
    bool on_string(boost::json::string_view part, std::size_t, boost::json::error_code& ec) {
        // The last part may be empty, so an empty string still reaches its target, with first set.
        const bool ok = StringPart(part, ec);
        inString_ = false;
        return ok;
    }

    // The parts can be ignored, because the parser hands over the finished number afterwards.
    bool on_number_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_int64(std::int64_t value, boost::json::string_view, boost::json::error_code& ec) {
        return Scalar(boost::json::value(value), ec);
    }
    bool on_uint64(std::uint64_t value, boost::json::string_view, boost::json::error_code& ec) {
        return Scalar(boost::json::value(value), ec);
    }
    bool on_double(double value, boost::json::string_view, boost::json::error_code& ec) {
        return Scalar(boost::json::value(value), ec);
    }
    bool on_bool(bool value, boost::json::error_code& ec) { return Scalar(boost::json::value(value), ec); }
    bool on_null(boost::json::error_code& ec) { return Scalar(boost::json::value(nullptr), ec); }
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

private:
    bool Check(Outcome outcome, boost::json::error_code& ec) {
        if (outcome == Outcome::OK) {
            return true;
        }
        outcome_ = outcome;
        ec = boost::json::error::exception;  // any error stops the parser; outcome_ says which
        return false;
    }

    // Where the value that begins now goes (an array's element is made here).
    Outcome Next(Slot& slot) {
        // No open container means that this is the outermost value.
        if (stack_.empty()) {
            slot = root_;
            return Outcome::OK;
        }
        Frame& top = stack_.back();
        switch (top.kind) {
            case FrameKind::SKIP:
                slot = Slot{};
                return Outcome::OK;
            case FrameKind::RECORD:
            case FrameKind::MAP:
                slot = top.pending;
                return Outcome::OK;
            case FrameKind::SEQUENCE:
            case FrameKind::FIXED:
                // Each call stands for one more element, so Next must run exactly once per array
                // value.
                return top.ops->element(top, slot);
        }
        return Outcome::GIVE_UP;
    }

    bool Open(bool object, boost::json::error_code& ec) {
        Slot slot;
        Outcome outcome = Next(slot);
        if (outcome != Outcome::OK) {
            return Check(outcome, ec);
        }
        // Next has to run before this push: it reads the parent from the top of the stack, and
        // growing the vector may move the frames. The slot is a copy and stays valid.
        Frame& frame = stack_.emplace_back();
        if (slot.ops == nullptr) {
            frame.kind = FrameKind::SKIP;
            return true;
        }
        // The target's ops learn whether an object or an array begins and can refuse it through
        // their outcome.
        return Check(slot.ops->open(slot.target, object, frame), ec);
    }

    bool StringPart(boost::json::string_view part, boost::json::error_code& ec) {
        const bool first = !inString_;
        // Only the first part asks for a slot; asking again for later parts would add an array
        // element per part. The ops get the same flag to tell a new string from a continued one.
        if (first) {
            inString_ = true;
            const Outcome outcome = Next(string_);
            if (outcome != Outcome::OK) {
                return Check(outcome, ec);
            }
        }
        if (string_.ops == nullptr) {
            return true;
        }
        return Check(string_.ops->text(string_.target, std::string_view(part.data(), part.size()), first),
                     ec);
    }

    bool Scalar(const boost::json::value& value, boost::json::error_code& ec) {
        Slot slot;
        Outcome outcome = Next(slot);
        // Without ops the scalar is dropped and the outcome stays OK.
        if (outcome == Outcome::OK && slot.ops != nullptr) {
            outcome = slot.ops->scalar(slot.target, value);
        }
        return Check(outcome, ec);
    }

    Slot root_;
    // Kept between calls, since one string may arrive in several parts.
    Slot string_;
    bool inString_ = false;
    std::vector<Frame> stack_;
    std::string key_;
    Outcome outcome_ = Outcome::OK;
};

boost::json::parse_options Options() {
    // Text nested deeper than the limit is a parser error, which ReadWith reports as GIVE_UP.
    boost::json::parse_options options;
    options.max_depth = 128;  // as the document's parser
    return options;
}

using Parser = boost::json::basic_parser<Handler>;

Outcome ReadWith(Parser& parser, std::string_view text, Slot root) {
    parser.reset();
    parser.handler().Begin(root);
    boost::json::error_code error;
    // The false says that no more text follows, so a number at the very end is finished and not
    // held open for further digits.
    const std::size_t consumed = parser.write_some(false, text.data(), text.size(), error);
    if (error) {
        const Outcome outcome = parser.handler().outcome();
        return outcome == Outcome::OK ? Outcome::GIVE_UP : outcome;  // OK: a syntax error
    }
    // Anything but blanks after the value leaves text unconsumed, so "1 2" gives up although its
    // first value was read.
    return consumed == text.size() && parser.done() ? Outcome::OK : Outcome::GIVE_UP;
}

}  // namespace

Outcome Read(std::string_view text, Slot root) {
    // One parser per thread keeps its stacks between texts. Reading runs no code of the caller's but the
    // records' constructors, so it never nests; the flag is only a guard.
    thread_local Parser parser(Options());
    thread_local bool busy = false;
    if (busy) {
        Parser own(Options());
        return ReadWith(own, text, root);
    }
    busy = true;
    // The destructor lowers the flag even when reading throws; otherwise this thread would build a
    // new parser for each later text.
    struct Release {
        ~Release() { busy = false; }
    } release;
    return ReadWith(parser, text, root);
}

// Prints both results and ends the process. The views need not end in a zero byte, so each is
// printed with an explicit length, cut at 4096 bytes, which also fits the int that printf expects.
void CrossCheckFailed(std::string_view text, std::string_view direct, std::string_view document) {
    std::fprintf(stderr, "the direct reading differs from the document's\n text: %.*s\n direct: %.*s\n document: %.*s\n",
                 static_cast<int>(std::min<std::size_t>(text.size(), 4096)), text.data(),
                 static_cast<int>(std::min<std::size_t>(direct.size(), 4096)), direct.data(),
                 static_cast<int>(std::min<std::size_t>(document.size(), 4096)), document.data());
    std::abort();
}

}  // namespace engine::json::direct
