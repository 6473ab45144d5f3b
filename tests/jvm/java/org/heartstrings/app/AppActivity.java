package org.heartstrings.app;

import java.util.ArrayList;
import java.util.List;

/** The host activity as the game sees it: seven static methods and three native callbacks. */
public class AppActivity {
    static final List<String> calls = new ArrayList<>();
    static String rewardedKeysAtCall = null;

    public static void openURL() { calls.add("openURL"); }
    public static void openPrivacyPolicy() { calls.add("openPrivacyPolicy"); }
    public static void requestNewInterstitial() { calls.add("requestNewInterstitial"); }
    public static void ShowFullScreenAd() { calls.add("ShowFullScreenAd"); }
    public static void ShowRewardedVideo() {
        calls.add("ShowRewardedVideo");
        rewardedKeysAtCall = GameGlue.nativeStoreValue("isVideoClosed") + "," + GameGlue.nativeStoreValue("isVideoCompleted");
    }
    public static void openShare() { calls.add("openShare"); }
    public static void saveToGallary(String fileName) { calls.add("saveToGallary:" + fileName); }

    public native void callScaleMyView(float ratio);
    public native void callSetRewardedVideoClosed(boolean closed);
    public native void callSetRewardedVideoCompleted(boolean completed);

    static long count(String call) { return calls.stream().filter(call::equals).count(); }
}
