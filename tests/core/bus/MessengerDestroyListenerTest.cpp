/*
 * Checks that listeners bound to a scene object leave the bus when that object is destroyed. The
 * tests add listeners with an owner, destroy it through DestroyNow, which also runs a frame, and
 * then look at the event table, the log and the calls made. Listeners without a live owner stay
 * until the test removes them, because the base fixture compares the number of keys at the end.
 */
#include "core/bus/MessengerDestroyListener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/Messenger.hpp"
#include "tests/core/bus/BusTestSupport.hpp"

namespace BusTests {
namespace {

using engine::LogLevel;

class OwnerDestructionTest : public BusTest {
protected:
    std::vector<std::string> calls;
    // The name is copied into the handler. Tests that remove a listener keep the returned handler
    // in a variable, so that the same one can be passed to RemoveListener.
    Messenger<>::Handler Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(OwnerDestructionTest, DestroyingTheOwnerRemovesAllItsListenersEvenOneRemovedBefore) {
    auto* owner = engine::SceneObject::Create("Owner");
    auto* other = engine::SceneObject::Create("Other");
    const auto a = Record("a");
    const auto b = Record("b");
    const auto c = Record("c");
    Messenger<>::AddListener(TEST_EVENT::FIRST, a, owner);
    Messenger<>::AddListener(TEST_EVENT::FIRST, b, owner);
    Messenger<>::AddListener(TEST_EVENT::SECOND, c, owner);
    Messenger<>::AddListener(TEST_EVENT::SECOND, Record("other"), other);
    // The owner still has a removal queued for a, so its destruction tries to remove a second
    // time.
    Messenger<>::RemoveListener(TEST_EVENT::FIRST, a);
    EXPECT_EQ(owner->GetComponents<MessengerDestroyListener>().size(), 1u) << "one component per owner";

    DestroyNow(owner);

    EXPECT_FALSE(MessengerInternal::eventTable().Contains(TEST_EVENT::FIRST));
    EXPECT_EQ(MessengerInternal::eventTable().ListenerCount(TEST_EVENT::SECOND), 1u);
    // The repeated removal of a must not be reported as an error.
    EXPECT_FALSE(log.Contains(LogLevel::ERROR, ""));
    Messenger<>::Broadcast(TEST_EVENT::SECOND);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST_F(OwnerDestructionTest, AnAlreadyDestroyedOwnerBindsNothing) {
    auto* doomed = engine::SceneObject::Create("Doomed");
    // Taken while the object still exists; after DestroyNow the raw pointer must not be used.
    const engine::Ref<engine::SceneObject> gone(doomed);
    DestroyNow(doomed);
    const auto listener = Record("kept");

    Messenger<>::AddListener(TEST_EVENT::THIRD, listener, gone);
    engine::Runtime::RunFrame();
    Messenger<>::Broadcast(TEST_EVENT::THIRD);

    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
    // No owner will remove this listener, so the test has to.
    Messenger<>::RemoveListener(TEST_EVENT::THIRD, listener);
}

TEST_F(OwnerDestructionTest, OwnerDestroyedBeforeItWasEverActiveStillTakesItsListeners) {
    auto* parent = engine::SceneObject::Create("Parent");
    // Set before the child is created, so the child is never active at any time.
    parent->SetActive(false);
    auto* owner = engine::SceneObject::Create("Child", parent);
    Messenger<>::AddListener(TEST_EVENT::FIRST, Record("stale"), owner);

    DestroyNow(parent);

    EXPECT_FALSE(MessengerInternal::eventTable().Contains(TEST_EVENT::FIRST));
}

TEST_F(OwnerDestructionTest, FailedRemovalDoesNotKeepTheOwnersOtherListeners) {
    auto* owner = engine::SceneObject::Create("Owner");
    const Messenger<int>::Handler typed = [](int) {};
    Messenger<int>::AddListener(TEST_EVENT::FIRST, typed, owner);
    Messenger<>::AddListener(TEST_EVENT::SECOND, Record("owned"), owner);
    // the key changes signature before the owner goes: its queued removal cannot match any more
    Messenger<int>::RemoveListener(TEST_EVENT::FIRST, typed);
    const auto plain = Record("plain");
    // Possible only because the removal above emptied the key: its next listener sets the
    // signature anew.
    Messenger<>::AddListener(TEST_EVENT::FIRST, plain, nullptr);

    DestroyNow(owner);

    // The mismatch is logged and not thrown, so the owner's remaining removal, for SECOND, still
    // takes place.
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "inconsistent signature"));
    EXPECT_FALSE(MessengerInternal::eventTable().Contains(TEST_EVENT::SECOND));
    Messenger<>::RemoveListener(TEST_EVENT::FIRST, plain);
}

}  // namespace
}  // namespace BusTests
