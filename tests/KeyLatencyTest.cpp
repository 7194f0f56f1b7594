// Keys are not held back: whenever a key arrives, the front-end puts it into the keyboard buffer at
// the next frame boundary, so the program's next poll finds it at most one frame (1/70 s) of virtual
// time later, even while the program is busy in one long service.
#include "display/Machine.h"
#include "frontend/CommandLine.h"
#include "frontend/Headless.h"

#include <gtest/gtest.h>

namespace drowsel {
namespace {

constexpr Nanoseconds oneFrame = 1'000'000'000 / 70;
constexpr Nanoseconds aSecond = 1'000'000'000;

CommandLine typingSpaceAt(Nanoseconds at) {
    CommandLine options;
    options.keys = {ScriptedKey{at, " "}};
    return options;
}

TEST(KeyLatencyTest, APollingProgramHasTheKeyWithinOneFrameOfItsArrival) {
    struct Arrival {
        const char* when;
        Nanoseconds at;
    };
    // A second is exactly 70 frames, so its moment is a boundary.
    for (const Arrival& arrival :
         {Arrival{"on a boundary", aSecond}, Arrival{"just after a boundary", aSecond + 1},
          Arrival{"just before a boundary", aSecond + oneFrame - 1}}) {
        SCOPED_TRACE(arrival.when);
        Session session(typingSpaceAt(arrival.at));
        Headless headless(session);
        Machine machine;
        machine.setFrontEnd(&headless);
        while (machine.pollKey().empty()) {
        }
        // The poll that takes the key is the one whose own cost crossed the boundary.
        EXPECT_GE(machine.now(), arrival.at);
        EXPECT_LE(machine.now() - arrival.at, oneFrame + machine.timing().keyPoll);
    }
}

TEST(KeyLatencyTest, AKeyThatArrivesDuringALongWaitIsThereForThePollAfterIt) {
    Session session(typingSpaceAt(aSecond / 2));
    Headless headless(session);
    Machine machine;
    machine.setFrontEnd(&headless);
    machine.delayLoop(2 * aSecond / machine.timing().delayLoopPass);
    EXPECT_EQ(machine.keyboard().size(), 1u) << "the key went into the buffer during the wait";
    EXPECT_EQ(machine.pollKey(), " ");
}

} // namespace
} // namespace drowsel
