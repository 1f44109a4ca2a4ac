/*
 * Drives a list of delayed callbacks with asks and looks. The first two tests pass in every time
 * by hand and never pump the message loop, so a delay's edge is met to the millisecond without
 * waiting. The third leaves the looking to the object's own timer and has to pump messages for it.
 * The callbacks write to locals declared before the requests object, so these outlive it.
 */
#include <gtest/gtest.h>

#include "processor/DelayedRequests.h"
#include "support/MessagePump.h"

#include <thread>
#include <vector>

TEST (DelayedRequests, RunsOnceTheDelayHasPassedSinceTheLastAsk)
{
    // Times in ms; each case asks request 0 (50 ms) at its ask times, then looks at its look times and
    // counts the runs seen after each look.
    struct Case
    {
        const char* name;
        std::vector<juce::uint32> asks, looks;
        std::vector<int> runsAfterLook;
    };

    // nearWrap lies 32 ms before the 32-bit counter returns to 0: nearWrap + 49 is 17 and nearWrap
    // + 50 is 18, so the due time is a smaller number than the ask.
    constexpr juce::uint32 t = 1000, nearWrap = 0xffffffe0u;
    const Case cases[] = {
        { "one ask", { t }, { t, t + 49, t + 50, t + 5000 }, { 0, 0, 1, 1 } },
        { "a burst restarts the delay", { t, t + 20, t + 40 }, { t + 50, t + 89, t + 90, t + 200 }, { 0, 0, 1, 1 } },
        { "the counter wraps", { nearWrap }, { nearWrap + 49, nearWrap + 50 }, { 0, 1 } },
        { "a stamp after the look is not due", { t + 10 }, { t, t + 59, t + 60 }, { 0, 0, 1 } },
        { "nothing asked", {}, { t, t + 5000 }, { 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int runs = 0;
        DelayedRequests requests ({ { 50, [&runs] { ++runs; } } });

        for (auto at : c.asks)
            requests.ask (0, at);

        for (size_t i = 0; i < c.looks.size(); ++i)
        {
            requests.runDue (c.looks[i]);
            EXPECT_EQ (runs, c.runsAfterLook[i]) << "look " << i;
        }
    }
}

TEST (DelayedRequests, EachRequestKeepsItsOwnDelayAndAnAskAfterARunRunsAgain)
{
    std::vector<int> order;
    DelayedRequests requests (
        { { 300, [&order] { order.push_back (0); } }, { 50, [&order] { order.push_back (1); } } });

    requests.ask (0, 0);
    requests.ask (1, 0);
    requests.ask (7, 0); // not in the list: ignored
    requests.ask (-1, 0);
    requests.runDue (60);
    EXPECT_EQ (order, (std::vector<int> { 1 }));

    // Due at 150, while request 0 is due at 300. The look at 300 finds both due and runs index 0
    // first, although request 1 has waited longer past its time.
    requests.ask (1, 100);
    requests.runDue (300);
    EXPECT_EQ (order, (std::vector<int> { 1, 0, 1 })) << "list order within one look";

    requests.runDue (1000);
    EXPECT_EQ (order.size(), 3u);
}

TEST (DelayedRequests, AnAskFromAnotherThreadRunsOnTheMessageThreadAfterItsDelay)
{
    // The timer runs from construction; nothing on the asking side starts it.
    juce::uint32 askedAt = 0, ranAt = 0;
    bool ranOnMessageThread = false;
    DelayedRequests requests ({ { 50,
                                  [&]
                                  {
                                      ranAt = juce::Time::getMillisecondCounter();
                                      ranOnMessageThread =
                                          juce::MessageManager::getInstance()->isThisTheMessageThread();
                                  } } });

    std::thread audio (
        [&]
        {
            askedAt = juce::Time::getMillisecondCounter();
            requests.ask (0, askedAt);
        });
    // The join makes askedAt readable here, and no messages are pumped before it, so the callback
    // cannot run while the thread still lives.
    audio.join();

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ranAt != 0; }));
    EXPECT_TRUE (ranOnMessageThread);
    EXPECT_GE (ranAt - askedAt, 50u);
}
