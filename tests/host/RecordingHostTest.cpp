/*
 * Checks the host that stores calls instead of carrying them out. A call to a method that exists
 * is kept in order, passed to onCall and answered with true; a call to one named as missing goes
 * to a separate skipped list, returns false and never reaches onCall. Tests of other code can
 * therefore tell what was asked for from what was refused.
 */
#include "host/RecordingHost.h"

#include <gtest/gtest.h>

using host::RecordingHost;

TEST(RecordingHost, RecordsEveryCallInOrderAndTellsTheObserver)
{
    RecordingHost recorder;
    std::vector<std::string> told;
    recorder.onCall = [&](const RecordingHost::Call& c) { told.push_back(c.method); };
    EXPECT_TRUE(recorder.callStaticVoid("org/game/AppActivity", "requestNewInterstitial", "()V", {}));
    EXPECT_TRUE(recorder.callStaticVoid("org/game/AppActivity", "saveToGallary", "(Ljava/lang/String;)V", {"saveImage.png"}));
    EXPECT_TRUE(recorder.callStaticVoid("org/game/AppActivity", "requestNewInterstitial", "()V", {}));

    ASSERT_EQ(recorder.calls().size(), 3u);
    // The middle call is the one with its own signature and argument, so a mix-up of order or
    // fields would show here.
    const auto& save = recorder.calls()[1];
    EXPECT_EQ(save.className, "org/game/AppActivity");
    EXPECT_EQ(save.signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(save.args, std::vector<std::string>{"saveImage.png"});
    // Counting goes by method name: two of the three recorded calls match.
    EXPECT_EQ(recorder.count("requestNewInterstitial"), 2);
    EXPECT_EQ(told, (std::vector<std::string>{"requestNewInterstitial", "saveToGallary", "requestNewInterstitial"}));
}

TEST(RecordingHost, MissingMethodsAreSkippedAndNotReported)
{
    RecordingHost recorder({"openShare"});
    int told = 0;
    recorder.onCall = [&](const RecordingHost::Call&) { ++told; };
    EXPECT_FALSE(recorder.callStaticVoid("C", "openShare", "()V", {}));
    EXPECT_TRUE(recorder.callStaticVoid("C", "openURL", "()V", {}));
    EXPECT_EQ(recorder.count("openShare"), 0);
    ASSERT_EQ(recorder.skipped().size(), 1u);
    EXPECT_EQ(recorder.skipped()[0].method, "openShare");
    EXPECT_EQ(told, 1);

    // An empty set makes the same method succeed from here on. That leaves one entry in skipped
    // and two in calls, so clear() has something to remove from both.
    recorder.setMissing({});
    EXPECT_TRUE(recorder.callStaticVoid("C", "openShare", "()V", {}));
    recorder.clear();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_TRUE(recorder.skipped().empty());
}
