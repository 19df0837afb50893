// The direct reading must give exactly the record the document's reading gives, or give up; every text
// below is read both ways and compared through the written JSON.
#include "core/net/JsonHelper.hpp"
#include "engine/json/DirectReader.hpp"
#include "engine/json/JsonMapper.hpp"

#include <boost/json/serialize.hpp>
#include "tests/CaseName.hpp"
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace direct_test {

// The underlying type is 16 bits wide, so reading the enum also covers a number narrower than int.
enum class Kind : std::int16_t { NONE = 0, CASTLE = 1, FARM = 2 };

// The defaults are not zero or empty, so a key missing from the text shows whether the reader left
// the field alone or cleared it.
struct Base {
    std::int64_t id = -7;
    std::string friend_ = "nobody";  // a keyword field: its key is "friend"
};
BOOST_DESCRIBE_STRUCT(Base, (), (id, friend_))

struct Unit {
    std::int32_t count = 3;
    std::string url;
};
BOOST_DESCRIBE_STRUCT(Unit, (), (count, url))

struct View : Base {
    // The fields of View cover one kind of value each: narrow and unsigned numbers, optionals,
    // pointers, nested lists, maps with text and number keys, and a fixed array. Nearly all the
    // cases below are read into this record.
    std::string name = "unnamed";
    Kind kind = Kind::NONE;
    std::int8_t small = 0;
    std::uint32_t level = 0;
    double speed = 1.5;
    float scale = 1.0f;
    bool alive = true;
    std::optional<std::int32_t> shield;
    // Starts filled, so an explicit null must empty it while a missing key must leave it as it is.
    std::optional<Unit> leader = Unit{9, "kept"};
    std::shared_ptr<Unit> target;
    std::vector<Unit> units;
    std::vector<std::vector<std::int32_t>> grid;
    std::deque<std::string> tags;
    std::list<std::shared_ptr<Unit>> pointers;
    std::map<std::string, std::int64_t> counters;
    std::unordered_map<std::int32_t, Unit> byId;
    // Starts filled, so a text with two elements also compares what both readings do with the
    // third slot. More than three elements make the direct reading give up.
    std::array<std::int32_t, 3> slots{1, 2, 3};
    Unit inner;
};
BOOST_DESCRIBE_STRUCT(View, (Base),
                      (name, kind, small, level, speed, scale, alive, shield, leader, target, units, grid,
                       tags, pointers, counters, byId, slots, inner))

// Not read directly: a raw JSON value, a vector<bool>, and a field that shares its base's key.
struct Raw {
    std::int32_t a = 0;
    boost::json::value extra;
};
BOOST_DESCRIBE_STRUCT(Raw, (), (a, extra))

struct Flags {
    std::vector<bool> flags;
};
BOOST_DESCRIBE_STRUCT(Flags, (), (flags))

struct Shadow : Base {
    // Hides Base::id without replacing it, so one object has two separate fields for the key "id".
    std::int64_t id = 0;
};
BOOST_DESCRIBE_STRUCT(Shadow, (Base), (id))

// Both readings of text; the document's error as "error: ..." when it throws.
template <class T>
std::string ByDocument(const std::string& text) {
    try {
        const auto record = engine::json::WithDocument(text, [](const boost::json::value& document) {
            auto out = std::make_shared<T>();
            // A null document gives an empty pointer and in the end the text "null", kept apart
            // from a record left at its defaults.
            if (document.is_null()) {
                return std::shared_ptr<T>();
            }
            engine::json::FromValue(document, *out);
            return out;
        });
        // The record is written back to JSON, so one text comparison covers the fields with their
        // defaults and no equality operator is needed.
        return record ? engine::json::Write(*record) : "null";
    } catch (const engine::json::JsonError& e) {
        return std::string("error: ") + e.what();
    }
}

// There are two levels of "nothing": no value means the direct reading gave up, while a value
// holding an empty pointer means it read a null document. The second is returned as "null", to
// match ByDocument.
template <class T>
std::optional<std::string> Directly(const std::string& text) {
    const auto record = engine::json::direct::TryRead<std::shared_ptr<T>>(text);
    if (!record) {
        return std::nullopt;
    }
    return *record ? engine::json::Write(**record) : "null";
}

std::string LongEscaped(std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += "a\\\"b\\\\c\\u00e9\\ud83d\\ude00/";
    }
    return text;
}

struct Case {
    const char* what;
    std::string text;
    bool direct;  // the direct reading takes it
};

class DirectReaderAgrees : public ::testing::TestWithParam<Case> {};

TEST_P(DirectReaderAgrees, WithTheDocument) {
    const Case& c = GetParam();
    const std::string document = ByDocument<View>(c.text);
    const std::optional<std::string> direct = Directly<View>(c.text);
    if (!c.direct) {
        // The streamed message is evaluated only when the check fails, that is when direct has a
        // value, so the dereference is sound. Nothing else is compared for such a text, because
        // the error belongs to the document.
        EXPECT_FALSE(direct.has_value()) << "took: " << *direct;
        return;
    }
    ASSERT_TRUE(direct.has_value()) << "gave up; document: " << document;
    EXPECT_EQ(*direct, document);
    // and ToObject, whichever road it takes, gives that record
    const auto record = JsonHelper::ToObject<View>(c.text);
    EXPECT_EQ(record ? engine::json::Write(*record) : "null", document);
}

// Several texts sit on the edge of a type: -128 is the lowest 8-bit value and 128 one too many,
// and 4294967295 is the highest unsigned 32-bit value. 1e3 is accepted for an integer because it
// is whole, 1.5 is not. The keys "1" and "01" differ as text but give the same integer key, so
// they count as a repeat.
INSTANTIATE_TEST_SUITE_P(
    Texts, DirectReaderAgrees,
    ::testing::Values(
        Case{"empty object keeps every default", "{}", true},
        Case{"null document", " null ", true},
        Case{"every field",
             R"({"id":12,"friend":"Ann","name":"Keep","kind":2,"small":-128,"level":4294967295,)"
             R"("speed":-2.5e3,"scale":0.1,"alive":false,"shield":5,"leader":{"url":"u"},)"
             R"("target":{"count":1},"units":[{"count":1,"url":"a"},{},{"url":"c"}],)"
             R"("grid":[[1,2],[],[3]],"tags":["x","y"],"pointers":[{"count":4},null],)"
             R"("counters":{"gold":9007199254740993,"":-1},"byId":{"-3":{"url":"m"},"7":{}},)"
             R"("slots":[7,8],"inner":{"count":0,"url":"i"}})",
             true},
        Case{"nulls keep values but empty optionals and pointers",
             R"({"name":null,"shield":null,"leader":null,"target":null,"units":null,"inner":null})", true},
        Case{"null elements are default elements", R"({"units":[null,{"count":2}],"grid":[null]})", true},
        Case{"integral doubles read as integers", R"({"id":3.0,"level":1e3,"small":-1.0E2})", true},
        Case{"unknown keys of every shape are skipped",
             R"({"zz":{"a":[1,{"b":null}],"c":"d"},"units":[{"more":[[]],"count":6}],"y":[{},[]],"x":1})",
             true},
        Case{"escaped strings in many parts",
             "{\"name\":\"" + LongEscaped(20000) + "\",\"tags\":[\"" + LongEscaped(5000) + "\"]}", true},
        Case{"escaped keys", R"({"n\u0061me":"esc","\u0069d":5,"friend":"\u00e9"})", true},
        Case{"whitespace everywhere", " {\n\t\"id\" : 1 ,\r\n \"units\" : [ { } ] } \n", true},
        // given up: the document decides, and words the error
        Case{"a type mismatch", R"({"id":"seven"})", false},
        Case{"an integer out of range", R"({"small":128})", false},
        Case{"a fraction for an integer", R"({"level":1.5})", false},
        Case{"a float out of range", R"({"scale":1e300})", false},
        Case{"a string for a record", R"({"inner":"x"})", false},
        Case{"an object for a list", R"({"units":{}})", false},
        Case{"an array for a record", R"({"inner":[]})", false},
        Case{"a number for a string", R"({"name":5})", false},
        Case{"too many elements for a fixed array", R"({"slots":[1,2,3,4]})", false},
        Case{"a map key that is not an integer", R"({"byId":{"x":{}}})", false},
        Case{"a field met twice", R"({"id":1,"id":2})", false},
        Case{"a nested field met twice", R"({"inner":{"url":"a","url":"b"}})", false},
        Case{"a map key met twice", R"({"counters":{"a":1,"a":2}})", false},
        Case{"two texts of one map key", R"({"byId":{"1":{"count":1},"01":{"url":"u"}}})", false},
        Case{"a syntax error after good fields", R"({"id":1,"name":"x",})", false},
        Case{"trailing text", R"({"id":1} {})", false},
        Case{"a number document", "5", false},
        Case{"invalid UTF-8", "{\"name\":\"\xC3\x28\"}", false}),
    [](const auto& info) { return testsupport::CaseName(info.param.what); });

TEST(DirectReader, GivenUpTextsKeepTheDocumentsError) {
    // fields are read in the order the record lists them, so the document names "id" though "name" comes
    // first in the text
    const std::string text = R"({"name":5,"id":"x"})";
    EXPECT_FALSE(Directly<View>(text).has_value());
    try {
        JsonHelper::ToObject<View>(text);
        FAIL() << "no error";
    } catch (const engine::json::JsonError& e) {
        // The prefix repeats the form in which ByDocument returns an error, so the two messages
        // can be compared whole.
        EXPECT_EQ(std::string("error: ") + e.what(), ByDocument<View>(text));
        EXPECT_EQ(e.Path(), "id");
    }
}

TEST(DirectReader, TypesItCannotReadGoThroughTheDocument) {
    const std::string raw = R"({"a":1,"extra":{"k":[1,2]}})";
    EXPECT_FALSE(Directly<Raw>(raw).has_value());
    // This text has no "extra" key, so giving up here depends on the type Raw and not on anything
    // in the text.
    EXPECT_FALSE(Directly<Raw>(R"({"a":2})").has_value()) << "a type once found unreadable is not tried";
    const auto record = JsonHelper::ToObject<Raw>(raw);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->a, 1);
    EXPECT_EQ(boost::json::serialize(record->extra), R"({"k":[1,2]})");

    EXPECT_FALSE(Directly<Flags>(R"({"flags":[true,false]})").has_value());
    // vector<bool> packs its elements and has no real bool& to read into, so this list comes from
    // the document.
    EXPECT_EQ(JsonHelper::ToObject<Flags>(R"({"flags":[true,false]})")->flags, (std::vector<bool>{true, false}));

    // the derived id and the base's both take "id" when read through the document
    EXPECT_FALSE(Directly<Shadow>(R"({"id":4})").has_value());
    const auto shadow = JsonHelper::ToObject<Shadow>(R"({"id":4})");
    EXPECT_EQ(shadow->id, 4);
    // The cast reaches the id of Base that Shadow hides; without it the same field would be
    // checked twice.
    EXPECT_EQ(static_cast<const Base&>(*shadow).id, 4);
}

TEST(DirectReader, ReadsTopLevelListsAndWrappers) {
    using Urls = std::vector<std::string>;
    const auto urls = engine::json::direct::TryRead<std::shared_ptr<Urls>>(R"(["a","b\"c"])");
    // Both levels are tested: the reading succeeded, and the pointer it gave is not empty.
    ASSERT_TRUE(urls && *urls);
    EXPECT_EQ(**urls, (Urls{"a", "b\"c"}));
    const auto none = engine::json::direct::TryRead<std::shared_ptr<Urls>>("null");
    // Null is a successful reading with an empty pointer, not a case of giving up.
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    const auto number = engine::json::direct::TryRead<std::optional<std::int32_t>>("41");
    ASSERT_TRUE(number && *number);
    EXPECT_EQ(**number, 41);
}

TEST(DirectReader, DeepDocumentsStopAtTheDocumentsDepth) {
    using Grid = std::vector<std::vector<std::int32_t>>;
    // The 200 nested arrays sit under a key that View does not have. Skipping an unknown value
    // must therefore count depth as well, or the direct reading would accept a text that the
    // document refuses. The grid after it is valid, so depth is the only reason to give up.
    std::string deep = "{\"x\":";
    for (int i = 0; i < 200; ++i) {
        deep += "[";
    }
    for (int i = 0; i < 200; ++i) {
        deep += "]";
    }
    deep += ",\"grid\":[[1]]}";
    EXPECT_FALSE(Directly<View>(deep).has_value());
    EXPECT_TRUE(ByDocument<View>(deep).starts_with("error: "));
    // Ordinary nesting is still read directly, so the depth check does not refuse every list of
    // lists.
    EXPECT_TRUE(engine::json::direct::TryRead<Grid>("[[1],[2,3]]").has_value());
}

}  // namespace direct_test
