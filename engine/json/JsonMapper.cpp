#include "engine/json/JsonMapper.hpp"

#include <boost/json/parser.hpp>

#include <array>
#include <memory>

namespace engine::json {

namespace detail {

namespace {

std::string Describe(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::null:
            return "null";
        case boost::json::kind::bool_:
            return "bool";
        case boost::json::kind::string:
            return "string";
        case boost::json::kind::array:
            return "array";
        case boost::json::kind::object:
            return "object";
        case boost::json::kind::int64:
        case boost::json::kind::uint64:
        case boost::json::kind::double_:
            break;
    }
    std::string text = "number ";
    JsonWriter::AppendValue(text, value);
    return text;
}

}  // namespace

void ThrowMismatch(const JsonPath& path, std::string_view expected, const boost::json::value& got) {
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += Describe(got);
    throw JsonError(path.ToString(), message);
}

void ThrowOutOfRange(const JsonPath& path, const boost::json::value& got, std::int64_t min,
                     std::uint64_t max) {
    throw JsonError(path.ToString(), "expected integer in " + std::to_string(min) + ".." +
                                         std::to_string(max) + ", got " + Describe(got));
}

void ThrowTooManyElements(const JsonPath& path, std::size_t capacity, std::size_t got) {
    throw JsonError(path.ToString(),
                    "expected at most " + std::to_string(capacity) + " elements, got " + std::to_string(got));
}

void ThrowBadKey(const JsonPath& path, std::string_view key) {
    // the key is outside text: a bounded piece of it is enough to recognise it
    constexpr std::size_t kShownKey = 64;
    std::string shown(key.substr(0, kShownKey));
    if (key.size() > kShownKey) {
        shown += "...";
    }
    throw JsonError(path.ToString(), "expected integer key, got \"" + shown + "\"");
}

namespace {

// Texts above this parse with memory of their own, handed back afterwards: one huge message must not
// keep its memory for the rest of the process.
constexpr std::size_t kKeptTextBytes = 1 << 20;
constexpr std::size_t kKeptScratchBytes = 4 << 20;

boost::json::parse_options Options() {
    boost::json::parse_options options;
    options.max_depth = 128;  // template trees nest deeper than Boost's default of 32
    return options;
}

boost::json::value ParseWith(boost::json::parser& parser, std::string_view text,
                             boost::json::storage_ptr storage) {
    parser.reset(std::move(storage));
    boost::json::error_code error;
    const std::size_t consumed = parser.write(text.data(), text.size(), error);
    if (error) {
        throw JsonError(error.message() + " at offset " + std::to_string(consumed));
    }
    return parser.release();
}

// Blocks beyond the kept one: counted, so that the next lease keeps enough.
class CountingUpstream final : public boost::json::memory_resource {
public:
    std::size_t requested = 0;

private:
    void* do_allocate(std::size_t bytes, std::size_t align) override {
        requested += bytes;
        return ::operator new(bytes, std::align_val_t(align));
    }
    void do_deallocate(void* p, std::size_t, std::size_t align) override {
        ::operator delete(p, std::align_val_t(align));
    }
    bool do_is_equal(const boost::json::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

}  // namespace

boost::json::value ParseText(std::string_view text, boost::json::storage_ptr storage) {
    if (text.size() > kKeptTextBytes) {
        unsigned char temporary[4096];
        boost::json::parser parser(boost::json::storage_ptr(), Options(), temporary, sizeof temporary);
        return ParseWith(parser, text, std::move(storage));
    }
    // The parser keeps its string and nesting stacks between texts; it never runs user code, so one
    // per thread is enough.
    thread_local boost::json::parser parser(boost::json::storage_ptr(), Options());
    return ParseWith(parser, text, std::move(storage));
}

struct ScratchLease::Slot {
    std::unique_ptr<unsigned char[]> memory;
    std::size_t size = 0;
    std::size_t wanted = 0;  // what the documents so far needed
    bool busy = false;
    CountingUpstream upstream;
    std::optional<boost::json::monotonic_resource> resource;
};

namespace {
// Two: the envelope's document and the payload's, parsed while the envelope's is still in use.
thread_local std::array<ScratchLease::Slot, 2> t_slots;
}  // namespace

ScratchLease::ScratchLease(std::size_t textSize) {
    if (textSize <= kKeptTextBytes) {
        for (Slot& slot : t_slots) {
            if (!slot.busy) {
                slot_ = &slot;
                break;
            }
        }
    }
    if (!slot_) {
        resource_ = &localResource_.emplace(local_, sizeof local_);
        return;
    }
    slot_->busy = true;
    // a document takes about twice its text, more when it holds many small values: the slot learns it
    const std::size_t wanted = std::min(kKeptScratchBytes, std::max(slot_->wanted, textSize * 2 + 4096));
    if (wanted > slot_->size) {
        slot_->memory.reset(new unsigned char[wanted]);
        slot_->size = wanted;
    }
    slot_->upstream.requested = 0;
    resource_ = &slot_->resource.emplace(slot_->memory.get(), slot_->size, &slot_->upstream);
}

ScratchLease::~ScratchLease() {
    if (!slot_) {
        return;
    }
    slot_->resource.reset();
    if (slot_->upstream.requested > 0) {
        slot_->wanted = std::max(slot_->wanted, slot_->size + slot_->upstream.requested);
    }
    slot_->busy = false;
}

}  // namespace detail

boost::json::value Parse(std::string_view text) {
    return detail::ParseText(text, {});
}

}  // namespace engine::json
