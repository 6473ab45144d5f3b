package org.heartstrings.app;

import java.util.concurrent.atomic.AtomicBoolean;

/**
 * Loads the game's native library into a real JVM and drives it as the activity's glue
 * would, checking what the game asks of the host and what the host's callbacks do.
 * Usage: Harness LIBRARY ASSETS DATA
 */
public final class Harness {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    private static void frames(int n) { GameGlue.nativeFrames(n); }

    private static void tap(float x, float y) {
        GameGlue.nativeTouch(0, x, y);
        frames(1);
        GameGlue.nativeTouch(2, x, y);
        frames(1);
    }

    /** Ten thousand squeezes from another thread reach the game as the last one, in one frame. */
    private static void flood(AppActivity activity, String[] args) throws InterruptedException {
        GameGlue.nativeInit(args[1], args[2], 1024, 768, 8);
        frames(130);
        Thread host = new Thread(() -> {
            for (int i = 1; i <= 10000; i++) activity.callScaleMyView(0.5f + i / 40000f);
            activity.callSetRewardedVideoClosed(true);
            activity.callSetRewardedVideoClosed(false);
        });
        host.start();
        host.join();
        frames(1);
        check("0.75".equals(GameGlue.nativeStoreValue("AdScaleRatio")), "a flood of squeezes ends at the last ratio");
        check("1".equals(GameGlue.nativeStoreValue("isVideoClosed")) && GameGlue.nativeLogged("RESULT == 0"),
              "a true report followed by a false one both arrive");
        frames(31);
        check(Math.abs(GameGlue.nativeSceneScaleY() - 0.75f) < 1e-4, "the scene is squeezed to the last ratio");
        GameGlue.nativeShutdown();
    }

    /**
     * The host calls from its own threads whenever it likes: before the game starts, while it
     * shuts down, after it and across a new start. Under AddressSanitizer any unsafe moment
     * ends the process.
     */
    private static void race(AppActivity activity, String assets) throws InterruptedException {
        final int rounds = Integer.getInteger("heartstrings.raceRounds", 1000);
        AtomicBoolean stop = new AtomicBoolean();
        Runnable calls = () -> {
            for (int i = 0; !stop.get(); i++) {
                activity.callScaleMyView(0.5f + (i % 50) / 100f);
                activity.callSetRewardedVideoClosed((i & 1) == 0);
                activity.callSetRewardedVideoCompleted((i & 2) == 0);
            }
        };
        Thread one = new Thread(calls), two = new Thread(calls);
        one.start();
        two.start();
        for (int round = 0; round < rounds; round++) {
            GameGlue.nativeInit(assets, "", 1024, 768, round);
            frames(1 + round % 3);
            GameGlue.nativeShutdown();
        }
        stop.set(true);
        one.join();
        two.join();
        activity.callScaleMyView(0.9f);
        check(GameGlue.nativeStoreValue("AdScaleRatio") == null, "a call with no game running is dropped");
        check(true, rounds + " starts and shutdowns under calls from two other threads");
    }

    /**
     * As on a mobile device: the GL thread starts the game and runs frames, and the host calls
     * back on it (each squeeze flushes the store at once), while the UI thread shuts the game
     * down, as onDestroy does, at any moment. Under AddressSanitizer any unsafe moment ends
     * the process. Then a frame from another thread than the game's is refused.
     */
    private static void splitThreads(AppActivity activity, String[] args) throws InterruptedException {
        final int rounds = Integer.getInteger("heartstrings.splitRounds", 40);
        for (int round = 0; round < rounds; round++) {
            final long seed = round;
            AtomicBoolean started = new AtomicBoolean(), stop = new AtomicBoolean();
            Thread gl = new Thread(() -> {
                GameGlue.nativeInit(args[1], args[2], 1024, 768, seed);
                started.set(true);
                for (int i = 0; !stop.get(); i++) {
                    GameGlue.nativeFrames(1);
                    activity.callScaleMyView(0.5f + (i % 50) / 100f);
                    activity.callSetRewardedVideoClosed((i & 1) == 0);
                    GameGlue.nativeTouch(i % 3, 512, 384);
                    GameGlue.nativeStoreValue("AdScaleRatio");
                }
                GameGlue.nativeFrames(1);
            }, "GL");
            gl.start();
            while (!started.get()) Thread.onSpinWait();
            Thread.sleep(round % 4);
            GameGlue.nativeShutdown();
            GameGlue.nativeShutdown();
            stop.set(true);
            gl.join();
        }
        check(true, rounds + " shutdowns from the UI thread while the GL thread plays and calls back");

        GameGlue.nativeInit(args[1], args[2], 1024, 768, 9);
        frames(1);
        Thread other = new Thread(() -> GameGlue.nativeFrames(600));
        other.start();
        other.join();
        check("SplashScreen".equals(GameGlue.nativeSceneName()) && GameGlue.nativeLogged("nativeFrames called on another thread than nativeInit's; ignored"),
              "frames from another thread than the game's are refused with a line");
        GameGlue.nativeShutdown();
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        GameGlue.nativeInit(args[1], args[2], 1024, 768, 7);
        AppActivity activity = new AppActivity();

        check("1".equals(GameGlue.nativeStoreValue("isFirstLoad")), "launch stores isFirstLoad");
        check("0".equals(GameGlue.nativeStoreValue("whichLastLevel")), "launch stores whichLastLevel 0");
        frames(130);
        check("MainScreen".equals(GameGlue.nativeSceneName()), "the splash hands over to the main screen");

        // Play, on the compact layout: (540, 231) shows at 512 + 28 * 0.8.
        frames(120);
        tap(534.4f, 231);
        frames(150);
        check("LevelScreen".equals(GameGlue.nativeSceneName()), "the play button leads to the level screen");
        check(AppActivity.count("requestNewInterstitial") == 1, "the level screen requests one interstitial");

        GameGlue.nativeBridge("RequestFullScreenAd");
        check(AppActivity.count("requestNewInterstitial") == 1, "a second request before a show is not sent");
        GameGlue.nativeBridge("ShowFullScreenAd");
        GameGlue.nativeBridge("RequestFullScreenAd");
        check(AppActivity.count("ShowFullScreenAd") == 1 && AppActivity.count("requestNewInterstitial") == 2,
              "a show re-arms the next request");

        GameGlue.nativeBridge("ShowRewardedVideo");
        check("0,0".equals(AppActivity.rewardedKeysAtCall), "both rewarded keys are false before the host is called");
        GameGlue.nativeBridge("saveToGallary");
        check(AppActivity.calls.contains("saveToGallary:saveImage.png"), "saveToGallary receives saveImage.png");
        check(!GameGlue.nativeCallHost("noSuchMethod", "()V"), "a missing host method is skipped");
        check(!GameGlue.nativeCallHost("openURL", "(I)V"), "a method with another signature is skipped");

        activity.callScaleMyView(0.9f);
        check("1".equals(GameGlue.nativeStoreValue("isAdLoaded")), "callScaleMyView stores isAdLoaded");
        check("0.899999976".equals(GameGlue.nativeStoreValue("AdScaleRatio")), "callScaleMyView stores the ratio");
        frames(15);
        float half = GameGlue.nativeSceneScaleY();
        frames(16);
        float done = GameGlue.nativeSceneScaleY();
        check(half < 1.0f && half > 0.9f, "the running scene is squeezing after 0.25 s (" + half + ")");
        check(Math.abs(done - 0.9f) < 1e-4, "the running scene is squeezed to 0.9 after 0.5 s (" + done + ")");

        activity.callSetRewardedVideoCompleted(false);
        check(GameGlue.nativeLogged("RESULT == 0"), "a false completion logs RESULT == 0");
        check("0".equals(GameGlue.nativeStoreValue("isVideoCompleted")), "a false completion stores nothing");
        activity.callSetRewardedVideoCompleted(true);
        check(GameGlue.nativeLogged("RESULT == 1") && "1".equals(GameGlue.nativeStoreValue("isVideoCompleted")),
              "a true completion logs and stores");

        Thread other = new Thread(() -> activity.callSetRewardedVideoClosed(true));
        other.start();
        other.join();
        check("0".equals(GameGlue.nativeStoreValue("isVideoClosed")), "a callback from another thread waits for the game's thread");
        frames(1);
        check("1".equals(GameGlue.nativeStoreValue("isVideoClosed")), "it arrives on the next frame");

        GameGlue.nativePause();
        frames(10);
        GameGlue.nativeResume();
        GameGlue.nativeBackKey();
        frames(60);
        GameGlue.nativeShutdown();

        flood(activity, args);
        race(activity, args[1]);
        splitThreads(activity, args);
        System.out.println(failures == 0 ? "all checks passed" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
