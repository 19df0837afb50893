/*
 * Checks the mapping between C++ structs and JSON in both directions. The structs are made known
 * through Boost.Describe; values are then written as text or turned into a boost::json::value,
 * read back, and compared with exact text or with the original fields. A filled sample object
 * feeds the tests of writing, round trips and partial reads, while structs of integers and
 * containers feed tables of bad input whose full error messages are compared. The last part covers
 * malformed text, deep nesting and parsing one document inside another.
 */
#include "engine/json/JsonMapper.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace mapper_test {

enum class Tab { UNKNOWN = -1, SPECIAL_OFFER = 0, GOLD = 1, RESOURCES = 2 };
// Describing the enum does not change its JSON form: GOLD is written as 1 and UNKNOWN as -1, not
// by name.
BOOST_DESCRIBE_ENUM(Tab, UNKNOWN, SPECIAL_OFFER, GOLD, RESOURCES)

enum class Kind : std::uint8_t { NONE = 0, CASTLE = 1, FARM = 2 };  // not described: still an integer

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};
// Fields reach JSON through this list, in the order given here, so a new member must be added to
// it as well. The macro has to stand in the namespace of the struct.
BOOST_DESCRIBE_STRUCT(Point, (), (x, y))

struct Identified {
    // A default other than zero lets a test tell a kept default from a value that was reset.
    int64_t id = -7;
};
BOOST_DESCRIBE_STRUCT(Identified, (), (id))

struct Positioned : Identified {
    Point position;
};
// The second argument names the bases, whose fields end up in the same JSON object and not in a
// nested one.
BOOST_DESCRIBE_STRUCT(Positioned, (Identified), (position))

struct Stuff {
    int32_t stuffType = 0;
    std::string subType;
    int64_t value = 0;
    bool operator==(const Stuff&) const = default;
};
BOOST_DESCRIBE_STRUCT(Stuff, (), (stuffType, subType, value))

struct ObjectView : Positioned {
    std::string name = "unnamed";
    Kind kind = Kind::NONE;
    Tab tab = Tab::UNKNOWN;
    std::vector<Stuff> stuffs;
    // The optional and the pointer below are the two fields here that can be empty, and null
    // treats them differently from the rest.
    std::optional<int32_t> shield;
    std::shared_ptr<Point> target;
    std::map<std::string, int64_t> counters;
    std::list<std::string> tags;
    double speed = 1.5;
    float scale = 1.0f;
};
BOOST_DESCRIBE_STRUCT(ObjectView, (Positioned),
                      (name, kind, tab, stuffs, shield, target, counters, tags, speed, scale))

struct Integers {
    // One field for each width and sign, so that every range check is reached through its own
    // type.
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
};
BOOST_DESCRIBE_STRUCT(Integers, (), (i8, u8, i16, u16, i32, u32, i64, u64))

struct Level {
    int32_t level = 0;
    std::string title;
};
BOOST_DESCRIBE_STRUCT(Level, (), (level, title))

struct Page {
    // Gathers the containers whose elements appear in error paths: a list, maps with text and
    // integer keys, and a pointer.
    std::vector<Level> views;
    std::unordered_map<std::string, Level> byName;
    // JSON object keys are strings, so an integer key travels as text, such as "7", and is parsed
    // on reading.
    std::map<int32_t, Level> byId;
    std::shared_ptr<Level> best;
    bool open = false;
    // std::vector<bool> packs its bits and gives out proxies instead of bool references, so it
    // can't be filled like the other lists.
    std::vector<bool> flags;
    // Takes any JSON as it is, without a described type.
    boost::json::value extra;
};
BOOST_DESCRIBE_STRUCT(Page, (), (views, byName, byId, best, open, flags, extra))

ObjectView SampleView() {
    ObjectView view;
    // 2^53 + 1, the first whole number that a double can't hold. A detour through double would
    // turn it into 9007199254740992.
    view.id = 9007199254740993LL;
    view.position = {12, -4};
    view.name = "Farm \"north\"";
    view.kind = Kind::FARM;
    view.tab = Tab::GOLD;
    view.stuffs = {{0, "wood", 100}, {1, "", -5}};
    view.shield = 30;
    view.target = std::make_shared<Point>(Point{3, 4});
    // The lowest int64_t has no positive counterpart, so code that negates first and prints a
    // minus sign would overflow on it.
    view.counters = {{"a", 1}, {"b", std::numeric_limits<int64_t>::min()}};
    view.tags = {"x", "y"};
    view.speed = 0.25;
    view.scale = 0.1f;
    return view;
}

// The id comes from the innermost base, position from the next one, then the fields of ObjectView
// itself. Exact text also pins the escaped quotes, the absence of blanks, and 0.1 for the float
// instead of its longer double expansion.
TEST(JsonMapper, WritesBasesFirstThenFieldsInDeclarationOrder) {
    EXPECT_EQ(
        engine::json::Write(SampleView()),
        R"({"id":9007199254740993,"position":{"x":12,"y":-4},"name":"Farm \"north\"","kind":2,"tab":1,)"
        R"("stuffs":[{"stuffType":0,"subType":"wood","value":100},{"stuffType":1,"subType":"","value":-5}],)"
        R"("shield":30,"target":{"x":3,"y":4},"counters":{"a":1,"b":-9223372036854775808},"tags":["x","y"],)"
        R"("speed":0.25,"scale":0.1})");
}

TEST(JsonMapper, EmptyOptionalAndPointerAreWrittenAsNull) {
    // Empty fields keep their keys in the output instead of being left out.
    const std::string text = engine::json::Write(ObjectView{});
    EXPECT_NE(text.find(R"("shield":null,"target":null)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("tab":-1)"), std::string::npos) << text;
}

TEST(JsonMapper, RoundTripKeepsEveryField) {
    const ObjectView original = SampleView();
    const auto copy = engine::json::Read<ObjectView>(engine::json::Write(original));
    EXPECT_EQ(copy.id, original.id);
    EXPECT_EQ(copy.position, original.position);
    EXPECT_EQ(copy.name, original.name);
    EXPECT_EQ(copy.kind, Kind::FARM);
    EXPECT_EQ(copy.tab, Tab::GOLD);
    EXPECT_EQ(copy.stuffs, original.stuffs);
    EXPECT_EQ(copy.shield, 30);
    // Ends the test before a null pointer is followed. The pointees are compared because the copy
    // owns a Point of its own.
    ASSERT_NE(copy.target, nullptr);
    EXPECT_EQ(*copy.target, (Point{3, 4}));
    EXPECT_EQ(copy.counters, original.counters);
    EXPECT_EQ(copy.tags, original.tags);
    EXPECT_EQ(copy.speed, 0.25);
    // Exact equality holds because the short text written for a float still identifies that same
    // float.
    EXPECT_EQ(copy.scale, 0.1f);
}

// The direct route to a value and the route through text must agree, down to the float: 0.1f has
// to become the double 0.1, as parsing the written text gives, and not the widened 0.10000000149.
TEST(JsonMapper, ToValueMatchesTheWrittenText) {
    const ObjectView view = SampleView();
    EXPECT_EQ(engine::json::ToValue(view), engine::json::Parse(engine::json::Write(view)));
    ObjectView back;
    engine::json::FromValue(engine::json::ToValue(view), back);
    EXPECT_EQ(engine::json::Write(back), engine::json::Write(view));
}

// "friend" is a C++ keyword and can't name a field, hence the trailing underscore. In name_x the
// underscore is not at the end and stays.
struct Befriended {
    bool friend_ = false;
    std::string name_x;
};
BOOST_DESCRIBE_STRUCT(Befriended, (), (friend_, name_x))

TEST(JsonMapper, KeywordFieldsDropTheirTrailingUnderscoreInEveryDirection) {
    // With the underscore the key counts as unknown. It comes second and holds false, so it would
    // overwrite the true if it were matched too.
    const auto read = engine::json::Read<Befriended>(R"({"friend":true,"friend_":false,"name_x":"a"})");
    EXPECT_TRUE(read.friend_);
    EXPECT_EQ(read.name_x, "a");
    EXPECT_EQ(engine::json::Write(read), R"({"friend":true,"name_x":"a"})");
    EXPECT_EQ(engine::json::ToValue(read), engine::json::Parse(R"({"friend":true,"name_x":"a"})"));
}

// An object that is present but incomplete is merged: position gets y = 9 and keeps x = 0. The key
// "speedy" shows that names are matched whole, not by their beginning.
TEST(JsonMapper, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const auto view = engine::json::Read<ObjectView>(
        R"({"name":"Castle","unknown":{"deep":[1,2,3]},"position":{"y":9,"z":1},"speedy":7})");
    EXPECT_EQ(view.name, "Castle");
    EXPECT_EQ(view.id, -7);
    EXPECT_EQ(view.position, (Point{0, 9}));
    EXPECT_EQ(view.speed, 1.5);
    EXPECT_EQ(view.tab, Tab::UNKNOWN);
    EXPECT_FALSE(view.shield.has_value());
}

// Starts from a filled object, so what null keeps is the current value, such as the id set by
// SampleView, and not the default of the type.
TEST(JsonMapper, NullKeepsDefaultsButEmptiesOptionalAndPointer) {
    ObjectView view = SampleView();
    engine::json::ReadInto(
        R"({"name":null,"id":null,"position":null,"stuffs":null,"shield":null,"target":null,"speed":null})",
        view);
    EXPECT_EQ(view.name, "Farm \"north\"");
    EXPECT_EQ(view.id, 9007199254740993LL);
    EXPECT_EQ(view.position, (Point{12, -4}));
    EXPECT_EQ(view.stuffs.size(), 2u);
    EXPECT_FALSE(view.shield.has_value());
    EXPECT_EQ(view.target, nullptr);
    EXPECT_EQ(view.speed, 0.25);
}

TEST(JsonMapper, ListsAndMapsAreReplacedNotAppended) {
    ObjectView view = SampleView();
    engine::json::ReadInto(R"({"stuffs":[{"value":3}],"counters":{"c":2},"tags":[]})", view);
    ASSERT_EQ(view.stuffs.size(), 1u);
    // The new element starts from the defaults of Stuff. Reusing the old first element would have
    // left "wood" in subType.
    EXPECT_EQ(view.stuffs[0], (Stuff{0, "", 3}));
    EXPECT_EQ(view.counters, (std::map<std::string, int64_t>{{"c", 2}}));
    EXPECT_TRUE(view.tags.empty());
}

// A second owner holds the old Point. Reading makes a new one instead of writing through the
// pointer, so that owner sees no change, and y is 0 from the defaults, not 1 from the old target.
TEST(JsonMapper, PointerTargetIsAFreshObject) {
    auto shared = std::make_shared<Point>(Point{1, 1});
    ObjectView view;
    view.target = shared;
    engine::json::ReadInto(R"({"target":{"x":5}})", view);
    EXPECT_EQ(*shared, (Point{1, 1}));
    EXPECT_EQ(*view.target, (Point{5, 0}));
}

TEST(JsonMapper, IntegersAreExactAtTheirLimits) {
    const std::string text =
        R"({"i8":-128,"u8":255,"i16":-32768,"u16":65535,"i32":-2147483648,"u32":4294967295,)"
        R"("i64":-9223372036854775808,"u64":18446744073709551615})";
    const auto numbers = engine::json::Read<Integers>(text);
    EXPECT_EQ(numbers.i8, std::numeric_limits<int8_t>::min());
    EXPECT_EQ(numbers.u8, std::numeric_limits<uint8_t>::max());
    EXPECT_EQ(numbers.i16, std::numeric_limits<int16_t>::min());
    EXPECT_EQ(numbers.u16, std::numeric_limits<uint16_t>::max());
    EXPECT_EQ(numbers.i32, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(numbers.u32, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(numbers.i64, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(numbers.u64, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(engine::json::Write(numbers), text);

    EXPECT_EQ(engine::json::Read<int64_t>("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(engine::json::Read<int64_t>("9223372036854775807"), std::numeric_limits<int64_t>::max());
    // What counts is the value, not the spelling: a fraction of zero or an exponent is accepted as
    // long as the result is whole and in range.
    EXPECT_EQ(engine::json::Read<int32_t>("3.0"), 3);
    EXPECT_EQ(engine::json::Read<uint16_t>("1e3"), 1000);
}

struct BadNumberCase {
    const char* text;
    const char* message;
};
// Lets gtest show the JSON text of a case instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const BadNumberCase& c) {
    return out << c.text;
}

class JsonMapperBadNumber : public testing::TestWithParam<BadNumberCase> {};

TEST_P(JsonMapperBadNumber, IsRefusedWithThePath) {
    // EXPECT_THROW alone would not look at the message, so the error is caught by hand, and FAIL
    // covers the case where nothing is thrown.
    try {
        engine::json::Read<Integers>(GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const engine::json::JsonError& error) {
        // Compares characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The allowed range is named when a whole number does not fit; a fraction, a string or a bool gets
// just "expected integer". The i64 case is one above its maximum and still fits uint64_t, while
// the u64 case is 2^64 and fits neither, yet its digits must come out exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMapperBadNumber,
    testing::Values(
        BadNumberCase{R"({"i8":128})", "i8: expected integer in -128..127, got number 128"},
        BadNumberCase{R"({"u8":-1})", "u8: expected integer in 0..255, got number -1"},
        BadNumberCase{R"({"u32":4294967296})",
                      "u32: expected integer in 0..4294967295, got number 4294967296"},
        BadNumberCase{R"({"i32":1.5})", "i32: expected integer, got number 1.5"},
        BadNumberCase{R"({"i64":9223372036854775808})",
                      "i64: expected integer in -9223372036854775808..9223372036854775807, got number "
                      "9223372036854775808"},
        BadNumberCase{R"({"u64":18446744073709551616})",
                      "u64: expected integer in 0..18446744073709551615, got number 18446744073709551616"},
        BadNumberCase{R"({"u64":-1})", "u64: expected integer in 0..18446744073709551615, got number -1"},
        BadNumberCase{R"({"i16":"12"})", "i16: expected integer, got string"},
        BadNumberCase{R"({"i16":true})", "i16: expected integer, got bool"}));

struct MismatchCase {
    const char* text;
    const char* message;
};
std::ostream& operator<<(std::ostream& out, const MismatchCase& c) {
    return out << c.text;
}

class JsonMapperMismatch : public testing::TestWithParam<MismatchCase> {};

// The path is built from the root down: a dot before a field, a zero-based index in brackets for a
// list, and a quoted key in brackets for a map. An error at the root has no path and no colon in
// front.
TEST_P(JsonMapperMismatch, NamesTheFieldPath) {
    try {
        engine::json::Read<Page>(GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const engine::json::JsonError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// In the first case two empty elements are valid and take the defaults, so the error must point at
// index 2. A wrong number is shown with its value, other kinds by their name. Bools are strict: 1
// is not taken for true.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMapperMismatch,
    testing::Values(
        MismatchCase{R"({"views":[{},{},{"level":"high"}]})", "views[2].level: expected integer, got string"},
        MismatchCase{R"({"views":{"level":1}})", "views: expected array, got object"},
        MismatchCase{R"({"views":[{"title":5}]})", "views[0].title: expected string, got number 5"},
        MismatchCase{R"({"byName":{"gold":{"level":[]}}})",
                     R"(byName["gold"].level: expected integer, got array)"},
        MismatchCase{R"({"byId":{"x1":{}}})", R"(byId["x1"]: expected integer key, got "x1")"},
        MismatchCase{R"({"best":7})", "best: expected object, got number 7"},
        MismatchCase{R"({"open":1})", "open: expected bool, got number 1"},
        MismatchCase{R"({"flags":[true,"no"]})", "flags[1]: expected bool, got string"},
        MismatchCase{R"([1,2])", "expected object, got array"}));

TEST(JsonMapper, MapsVectorOfBoolAndRawValues) {
    const auto page = engine::json::Read<Page>(
        R"({"byId":{"7":{"level":2}},"byName":{"b":{"title":"B"}},"flags":[true,false,true],)"
        R"("extra":{"any":["thing",1.5,null]},"best":{"level":9}})");
    ASSERT_EQ(page.byId.count(7), 1u);
    EXPECT_EQ(page.byId.at(7).level, 2);
    EXPECT_EQ(page.byName.at("b").title, "B");
    EXPECT_EQ(page.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(page.extra, engine::json::Parse(R"({"any":["thing",1.5,null]})"));
    ASSERT_NE(page.best, nullptr);
    EXPECT_EQ(page.best->level, 9);
    EXPECT_EQ(engine::json::Write(page.extra), R"({"any":["thing",1.5,null]})");
    // The integer key goes back to text, and title is written although it was never read.
    EXPECT_EQ(engine::json::Write(page.byId), R"({"7":{"level":2,"title":""}})");
}

// Numbers use the shortest text that reads back to the same value, so 0.1f and 0.1 look alike and
// -2.0 loses its fraction.
TEST(JsonMapper, FloatingPointIsShortestAndNeverNaN) {
    EXPECT_EQ(engine::json::Write(0.1f), "0.1");
    EXPECT_EQ(engine::json::Write(0.1), "0.1");
    EXPECT_EQ(engine::json::Write(-2.0), "-2");
    EXPECT_EQ(engine::json::Write(1e300), "1e+300");
    // JSON has no notation for NaN or infinity, so both become null, which leaves a number field
    // unchanged when it is read back.
    EXPECT_EQ(engine::json::Write(std::nan("")), "null");
    EXPECT_EQ(engine::json::Write(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(engine::json::ToValue(0.1f), boost::json::value(0.1));
    EXPECT_EQ(engine::json::Read<double>("12"), 12.0);
    // 2^64 - 1 has no exact float and is rounded, here in the same way on both sides.
    EXPECT_EQ(engine::json::Read<float>("18446744073709551615"), 18446744073709551615.0f);
    // The largest float is about 3.4e38, so this is refused instead of turning into infinity.
    EXPECT_THROW(engine::json::Read<float>("1e39"), engine::json::JsonError);
}

TEST(JsonMapper, BadTextIsAJsonError) {
    // An empty text, an open object, a comma before the closing brace, text after the end, single
    // quotes, and a byte that is not UTF-8. The key "a" is unknown to Page and would be ignored,
    // so that case rests on the comma alone.
    for (const char* text : {"", "{", R"({"a":1,})", "[1] x", "{'a':1}", "\"\xFF\""}) {
        EXPECT_THROW(engine::json::Read<Page>(text), engine::json::JsonError) << text;
    }
}

// One hundred levels are more than the default depth limit of 32 in Boost.JSON, so the reader has
// to raise it.
TEST(JsonMapper, DeepDocumentsAreRead) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += R"({"c":)";
    }
    text += "1";
    text.append(100, '}');
    EXPECT_EQ(engine::json::Read<boost::json::value>(text).kind(), boost::json::kind::object);
}

struct Wrapped {
    int32_t kind = 0;
    // A view owns no characters, so it must not be used once the text it points to is gone.
    std::string_view data;
};
BOOST_DESCRIBE_STRUCT(Wrapped, (), (kind, data))

// Messages arrive as a record whose text field holds another JSON text, parsed while the outer document
// is still in use; both documents keep the thread's parse memory between messages.
TEST(JsonMapper, NestedParsesKeepTheOuterDocumentIntact) {
    // The sizes go up, down and up again, so parse memory is met both larger than needed and too
    // small after earlier messages.
    for (const std::size_t size :
         {std::size_t{10}, std::size_t{300'000}, std::size_t{20}, std::size_t{2'000'000}}) {
        Level inner{7, std::string(size, 'q')};
        std::string text = R"({"kind":3,"data":)";
        // Adds the inner JSON as a quoted and escaped string, which makes it a text value of the
        // outer document and not a nested object.
        engine::json::JsonWriter::AppendString(text, engine::json::Write(inner));
        text += "}";
        engine::json::WithDocument(text, [&](const boost::json::value& document) {
            Wrapped outer;
            engine::json::FromValue(document, outer);
            // Parses from the view while the outer document is alive. The second read would meet
            // any damage that the first did to that text.
            const Level read = engine::json::Read<Level>(outer.data);
            const Level again = engine::json::Read<Level>(outer.data);
            EXPECT_EQ(outer.kind, 3);
            EXPECT_EQ(read.title, inner.title);
            EXPECT_EQ(again.title.size(), size);
            // Writing the parsed Level gives the inner text again, so comparing it with the view
            // covers the whole outer string.
            EXPECT_EQ(engine::json::Write(read), outer.data)
                << "the outer text changed under the inner parse";
        });
    }
}

TEST(JsonMapper, TextViewFieldRefusesWhatIsNotAString) {
    // The number must be refused because a view needs existing characters to point to, and 5
    // offers none.
    Wrapped out;
    EXPECT_THROW(engine::json::ReadInto(R"({"data":5})", out), engine::json::JsonError);
}

}  // namespace mapper_test
