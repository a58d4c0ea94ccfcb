// The pacing of the window backend's polls, on a clock of its own: how long a pass may
// wait, and how many passes a wait stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/platform_internal.h"

using namespace platform::internal;

namespace {

constexpr int64_t Pass = IdlePassNanoseconds;
constexpr int64_t Start = 1'000'000'000;

// Plans passes at the same instant until one asks to wait; returns how many ran before it.
int PassesBeforeAWait(PassPacer& pacer, int64_t now, bool quiet, int timer, int64_t& until) {
    for (int passes = 0; passes < 100'000; ++passes) {
        until = pacer.Plan(now, quiet, timer);
        if (until != 0) return passes;
    }
    return -1;
}

}  // namespace

TEST(PassPacerTest, BusyPassesRunAheadOfTheScheduleBeforeOneWaitCoversThem) {
    PassPacer pacer;
    int64_t until = 0;
    EXPECT_EQ(PassesBeforeAWait(pacer, Start, false, 0, until), SleepAheadNanoseconds / Pass - 1);
    EXPECT_EQ(until, Start + SleepAheadNanoseconds);
    // An event ended the wait 3 ms in: the passes stay ahead of the schedule, and run on
    // until they are 8 ms ahead again.
    pacer.Woke(Start + 3'000'000);
    EXPECT_EQ(PassesBeforeAWait(pacer, Start + 3'000'000, false, 0, until), 3'000'000 / Pass - 1);
    EXPECT_EQ(until, Start + 3'000'000 + SleepAheadNanoseconds);
    // A pass that worked long puts the loop behind; the schedule starts again from there.
    const int64_t late = Start + 50'000'000;
    EXPECT_EQ(PassesBeforeAWait(pacer, late, false, 0, until), SleepAheadNanoseconds / Pass - 1);
    EXPECT_EQ(until, late + SleepAheadNanoseconds);
}

TEST(PassPacerTest, AQuietPassWaitsForAnEventOrTheTimerAndTheWaitStandsForThePasses) {
    // After the wait: the passes it stood for, then the passes of the schedule until
    // they are 8 ms (40 passes) ahead of it.
    struct Case {
        int Timer;       // polls until the program's timer, 0 for none
        int64_t WokeAt;  // after the start, when the wait ended
        int64_t Until;   // after the start, what the quiet pass waits until
        int Unpaced;     // passes that then run without a wait
    };
    const Case cases[] = {
        {0, 7 * Pass, LongestWaitNanoseconds, 39},  // no timer: the time waited is no debt
        {0, LongestWaitNanoseconds, LongestWaitNanoseconds, 39},
        {2500, 2500 * Pass, 2500 * Pass, 2499 + 39},  // the caret's blink due
        {2500, 1000 * Pass + Pass / 2, 2500 * Pass, 999 + 40},  // a key came first
        {2500, 9000 * Pass, 2500 * Pass, 2499 + 39},  // woke late: no more than the timer's
        {1, Pass, Pass, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.Timer << ", woke at " << c.WokeAt);
        PassPacer pacer;
        EXPECT_EQ(pacer.Plan(Start, true, c.Timer), Start + c.Until);
        pacer.Woke(Start + c.WokeAt);
        int unpaced = 0;
        while (unpaced < 100'000 && pacer.Plan(Start + c.WokeAt, false, 0) == 0) ++unpaced;
        EXPECT_EQ(unpaced, c.Unpaced);
    }
}

TEST(PassPacerTest, TheCaretKeepsItsTimeWhenEveryPassIsQuiet) {
    // A text field's loop alone: each pass tells the polls to its next blink, every quiet
    // pass waits until then, and a blink comes every 2500 passes, 0.5 s apart.
    PassPacer pacer;
    int64_t now = Start;
    int blink = 0;
    std::vector<int64_t> blinks;
    for (int pass = 0; pass < 10'000; ++pass) {
        const int timer = (blink < 2500 ? 2500 : 5000) - blink;
        const int64_t until = pacer.Plan(now, true, timer);
        if (until != 0) {
            now = std::max(now, until);
            pacer.Woke(now);
        }
        if (++blink == 2500 || blink == 5000) blinks.push_back(now);
        if (blink == 5000) blink = 0;
    }
    ASSERT_EQ(blinks.size(), 4u);
    for (size_t i = 0; i < blinks.size(); ++i) EXPECT_EQ(blinks[i], Start + static_cast<int64_t>(i + 1) * 2500 * Pass);
}
