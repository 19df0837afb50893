/*
 * Checks the bus's contract for adding, removing and broadcasting. Keys may be enumeration values
 * or text, the listeners of a key share one signature, and each broadcast works through the list
 * as it stood when it began, in the order of adding. Most tests append to calls from their
 * listeners and compare the whole sequence, so order and repetition count as well as presence.
 * Listeners added with nullptr as owner must be removed by the test, while the others go with the
 * owner at tear-down.
 */
#include "core/bus/Messenger.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/net/ConnectionEvent.hpp"
#include "tests/core/bus/BusTestSupport.hpp"

namespace BusTests {
namespace {

using engine::LogLevel;

class MessengerTest : public BusTest {
protected:
    // Created anew for each test and destroyed by the Shutdown call in the base fixture's
    // TearDown.
    engine::SceneObject* owner = engine::SceneObject::Create("Owner");
    std::vector<std::string> calls;
};

TEST_F(MessengerTest, EnumerationAndTextKeysAreTheSameKey) {
    Messenger<std::string>::AddListener(
        CONNECTION_EVENT::SEND_MESSAGE, [this](const std::string& t) { calls.push_back("enum:" + t); },
        owner);
    Messenger<std::string>::AddListener(
        "CONNECTION_EVENT_SEND_MESSAGE", [this](const std::string& t) { calls.push_back("text:" + t); },
        owner);

    Messenger<std::string>::Broadcast("CONNECTION_EVENT_SEND_MESSAGE", "a");
    Messenger<std::string>::Broadcast(CONNECTION_EVENT::SEND_MESSAGE, "b");

    EXPECT_EQ(calls, (std::vector<std::string>{"enum:a", "text:a", "enum:b", "text:b"}));
    // Both listeners are counted under the text key, so there is one entry and not two that happen
    // to be called together.
    EXPECT_EQ(MessengerInternal::eventTable().ListenerCount("CONNECTION_EVENT_SEND_MESSAGE"), 2u);
}

// Text keys are remembered by where their text lives; a text that changes in place must not reach the
// listeners of what it held before.
TEST_F(MessengerTest, TextKeyThatChangesInPlaceReachesItsNewKey) {
    std::string key = "BusTests.TextKeyA";
    Messenger<>::Broadcast(key);  // not yet a key: nothing to call
    Messenger<>::AddListener(
        "BusTests.TextKeyA", [this] { calls.push_back("A"); }, owner);
    Messenger<>::AddListener(
        "BusTests.TextKeyB", [this] { calls.push_back("B"); }, owner);
    // Remembered to prove later that the text never moved. If it had, the broadcasts would not
    // have tested a change in place.
    const char* const where = key.data();

    Messenger<>::Broadcast(key);
    // Changes one character within the same buffer: the address stays and only the content tells
    // the keys apart.
    key.back() = 'B';
    Messenger<>::Broadcast(key);
    key.back() = 'C';
    Messenger<>::Broadcast(key);
    key.back() = 'A';
    Messenger<>::Broadcast(key);

    ASSERT_EQ(key.data(), where);
    // The four broadcasts use A, B, C and A again; C has no listener and adds nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
    // The very first broadcast warns too, but names TextKeyA, so it does not count here.
    EXPECT_EQ(log.Count("Broadcasting message BusTests.TextKeyC but no listener found."), 1u);
}

TEST_F(MessengerTest, HandlerAddedTwiceRunsTwiceAndRemoveTakesTheLastOccurrence) {
    const Messenger<int>::Handler h = [this](int v) { calls.push_back("h" + std::to_string(v)); };
    const Messenger<int>::Handler g = [this](int v) { calls.push_back("g" + std::to_string(v)); };
    Messenger<int>::AddListener(TEST_EVENT::FIRST, h, nullptr);
    Messenger<int>::AddListener(TEST_EVENT::FIRST, g, nullptr);
    Messenger<int>::AddListener(TEST_EVENT::FIRST, h, nullptr);

    Messenger<int>::Broadcast(TEST_EVENT::FIRST, 1);
    // The list is h, g, h; taking the last h leaves h, g, so the second round gives h2, g2. Taking
    // the first would have given g2, h2.
    Messenger<int>::RemoveListener(TEST_EVENT::FIRST, h);
    Messenger<int>::Broadcast(TEST_EVENT::FIRST, 2);

    EXPECT_EQ(calls, (std::vector<std::string>{"h1", "g1", "h1", "h2", "g2"}));
    Messenger<int>::RemoveListener(TEST_EVENT::FIRST, g);
    // Each add needs its own removal: one h is still left at this point.
    Messenger<int>::RemoveListener(TEST_EVENT::FIRST, h);
    EXPECT_FALSE(MessengerInternal::eventTable().Contains(TEST_EVENT::FIRST))
        << "the last removal drops the key";
}

struct Counter {
    int total = 0;
    void Add(int v) { total += v; }
};

TEST_F(MessengerTest, MemberListenerIsRemovedByAnEqualBinding) {
    Counter counter;
    // The braces build a handler from an object and a member function. The removal below builds a
    // second one, which must compare equal by that pair, since no handler was kept.
    Messenger<int>::AddListener(TEST_EVENT::FIRST, {&counter, &Counter::Add}, nullptr);
    Messenger<int>::Broadcast(TEST_EVENT::FIRST, 3);
    Messenger<int>::RemoveListener(TEST_EVENT::FIRST, {&counter, &Counter::Add});

    EXPECT_EQ(counter.total, 3);
    EXPECT_FALSE(MessengerInternal::eventTable().Contains(TEST_EVENT::FIRST));
}

TEST_F(MessengerTest, ListenerRemovedDuringBroadcastStillRunsInIt) {
    const Messenger<>::Handler second = [this] { calls.push_back("second"); };
    // Holds a copy of second, so the removal inside the broadcast finds the registered handler.
    const Messenger<>::Handler first = [this, second] {
        calls.push_back("first");
        Messenger<>::RemoveListener(TEST_EVENT::FIRST, second);
    };
    Messenger<>::AddListener(TEST_EVENT::FIRST, first, owner);
    Messenger<>::AddListener(TEST_EVENT::FIRST, second, owner);

    Messenger<>::Broadcast(TEST_EVENT::FIRST);
    Messenger<>::Broadcast(TEST_EVENT::FIRST);

    // The first broadcast still reaches second after its removal; the next one calls only first.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(MessengerTest, ListenerAddedDuringBroadcastRunsFromTheNextOne) {
    bool added = false;
    Messenger<>::AddListener(
        TEST_EVENT::FIRST,
        [&] {
            calls.push_back("first");
            // Without the flag every broadcast would add one more late listener, and the expected
            // sequence would not hold.
            if (!added) {
                added = true;
                Messenger<>::AddListener(
                    TEST_EVENT::FIRST, [this] { calls.push_back("late"); }, owner);
            }
        },
        owner);

    Messenger<>::Broadcast(TEST_EVENT::FIRST);
    Messenger<>::Broadcast(TEST_EVENT::FIRST);

    // The first broadcast gives only "first", since late joined after it had begun; the second
    // gives "first", "late".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(MessengerTest, NestedBroadcastsOfAChangedKeyEachFinishTheirOwnList) {
    bool nested = false;
    bool changed = false;
    const Messenger<>::Handler c = [this] { calls.push_back("C"); };
    Messenger<>::AddListener(
        TEST_EVENT::FIRST,
        [&] {
            calls.push_back("A");
            // Limits the nesting to one level; otherwise A would broadcast to itself without end.
            if (!nested) {
                nested = true;
                Messenger<>::Broadcast(TEST_EVENT::FIRST);
            }
        },
        owner);
    Messenger<>::AddListener(
        TEST_EVENT::FIRST,
        [&] {
            calls.push_back("B");
            if (!changed) {
                changed = true;
                // Runs in the inner broadcast while the outer one is still at A, so both are under
                // way when the list changes.
                Messenger<>::RemoveListener(TEST_EVENT::FIRST, c);
            }
        },
        owner);
    Messenger<>::AddListener(TEST_EVENT::FIRST, c, owner);

    Messenger<>::Broadcast(TEST_EVENT::FIRST);
    Messenger<>::Broadcast(TEST_EVENT::FIRST);

    // Outer A starts the inner broadcast, which gives A, B, C; B removes C, but the inner list
    // still holds it. The outer one then finishes its own list with B, C. The second broadcast
    // sees the change and gives A, B.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A", "B", "C", "B", "C", "A", "B"}));
}

TEST_F(MessengerTest, AddingAnotherSignatureThrowsAndKeepsTheExistingListener) {
    Messenger<>::AddListener(
        TEST_EVENT::SECOND, [this] { calls.push_back("plain"); }, owner);

    try {
        Messenger<int>::AddListener(
            TEST_EVENT::SECOND, [](int) {}, owner);
        FAIL() << "no exception";
    } catch (const MessengerInternal::ListenerException& e) {
        EXPECT_STREQ(e.what(),
                     "Attempting to add listener with inconsistent signature for event type "
                     "BusTests.TEST_EVENT_SECOND. "
                     "Current listeners have type Callback<void ()> and listener being added has type "
                     "Callback<void (int)>");
    }
    // a returning listener of the same arguments is another signature too
    EXPECT_THROW(Messenger<>::AddListener(
                     TEST_EVENT::SECOND, [] { return 1; }, owner),
                 MessengerInternal::ListenerException);

    // The rejected adds must leave the key usable with its first signature.
    Messenger<>::Broadcast(TEST_EVENT::SECOND);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));
    EXPECT_EQ(MessengerInternal::eventTable().ListenerCount(TEST_EVENT::SECOND), 1u);
}

TEST_F(MessengerTest, RemovingWithAnotherSignatureThrowsAndUnknownKeyOnlyWarns) {
    Messenger<std::string>::AddListener(
        TEST_EVENT::SECOND, [](const std::string&) {}, owner);

    try {
        Messenger<int>::RemoveListener(TEST_EVENT::SECOND, Messenger<int>::Handler([](int) {}));
        FAIL() << "no exception";
    } catch (const MessengerInternal::ListenerException& e) {
        // The listener takes a const reference, yet the message says std::string: the type names
        // follow Messenger's own arguments.
        EXPECT_STREQ(
            e.what(),
            "Attempting to remove listener with inconsistent signature for event type "
            "BusTests.TEST_EVENT_SECOND. Current listeners have type Callback<void (std::string)> and "
            "listener being removed has type Callback<void (int)>");
    }

    // An unknown key is no error: the call returns normally and leaves a warning.
    Messenger<>::RemoveListener("NoSuchKey", Messenger<>::Handler([] {}));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING,
                             "Attempting to remove listener for type NoSuchKey but Messenger "
                             "doesn't know about this event type."));
}

TEST_F(MessengerTest, BroadcastWithAnotherSignatureFailsBeforeAnyListenerRuns) {
    Messenger<std::string>::AddListener(
        TEST_EVENT::THIRD, [this](const std::string&) { calls.push_back("x"); }, owner);

    EXPECT_THROW(Messenger<int>::Broadcast(TEST_EVENT::THIRD, 5), std::bad_cast);
    // The arguments match this time, but passing a return callback asks for listeners that return
    // int, and the registered one returns nothing.
    EXPECT_THROW(Messenger<std::string>::Broadcast(TEST_EVENT::THIRD, "r", [](int) {}), std::bad_cast);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessengerTest, BroadcastWithoutListenersWarnsOnlyWhenRequired) {
    Messenger<int>::Broadcast("Nobody", 1);
    Messenger<int>::Broadcast("Quiet", 1, MessengerMode::DONT_REQUIRE_LISTENER);

    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "Broadcasting message Nobody but no listener found."));
    // Given no level, so it rules out a message about Quiet at any level.
    EXPECT_FALSE(log.Contains("Quiet"));
}

TEST_F(MessengerTest, ListenerErrorEndsTheBroadcastAndReachesTheBroadcaster) {
    Messenger<>::AddListener(
        TEST_EVENT::FIRST, [] { throw std::runtime_error("boom"); }, owner);
    Messenger<>::AddListener(
        TEST_EVENT::FIRST, [this] { calls.push_back("after"); }, owner);

    // The bus does not swallow the exception, so the second listener is never reached.
    EXPECT_THROW(Messenger<>::Broadcast(TEST_EVENT::FIRST), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // the broadcast's hold on the listener list ends with it
    Messenger<>::AddListener(
        TEST_EVENT::FIRST, [this] { calls.push_back("third"); }, owner);
    // The listener that threw, the one after it and the new one: an exception removes nobody.
    EXPECT_EQ(MessengerInternal::eventTable().ListenerCount(TEST_EVENT::FIRST), 3u);
}

TEST_F(MessengerTest, ReturningListenersHandTheirResultsToReturnCallInOrder) {
    Messenger<int, int>::AddListener(
        "Sum", [](int a, int b) { return a + b; }, owner);
    Messenger<int, int>::AddListener(
        "Sum", [](int a, int b) { return a * b; }, owner);
    std::vector<int> results;

    // The result type int is taken from the callback's parameter.
    Messenger<int, int>::Broadcast("Sum", 3, 4, [&](int r) { results.push_back(r); });
    // A generic lambda does not reveal its parameter type, so the result type has to be named.
    Messenger<int, int>::Broadcast<int>("Sum", 2, 5, [&](auto r) { results.push_back(r); });

    // 3 + 4 and 3 * 4, then 2 + 5 and 2 * 5: results come listener by listener, with the sum added
    // first.
    EXPECT_EQ(results, (std::vector<int>{7, 12, 7, 10}));
}

TEST_F(MessengerTest, ThreeArgumentsArriveInOrder) {
    Messenger<int, std::string, bool>::AddListener(
        TEST_EVENT::THIRD,
        [this](int a, const std::string& b, bool c) {
            calls.push_back(std::to_string(a) + b + (c ? "T" : "F"));
        },
        owner);

    Messenger<int, std::string, bool>::Broadcast(TEST_EVENT::THIRD, 1, "x", true);

    // Three different types joined in order, 1, x and T for true, would show any swap.
    EXPECT_EQ(calls, (std::vector<std::string>{"1xT"}));
}

}  // namespace
}  // namespace BusTests
