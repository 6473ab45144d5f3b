package org.heartstrings.app;

/**
 * The native entry points a mobile activity's glue drives the game with.
 *
 * <p>Threads: the thread that calls {@link #nativeInit} is the game's thread (the GL thread of
 * an activity); every other method here but {@link #nativeShutdown} must be called on it, and a
 * call from another thread is refused with an error line. {@link #nativeShutdown} may be called
 * from any thread at any time (onDestroy on the UI thread): it waits for a call under way on
 * the game's thread and then the game takes no more calls. The activity's three host callbacks
 * may come from any thread.
 */
public final class GameGlue {
    private GameGlue() {}

    public static native void nativeInit(String assets, String data, int width, int height, long seed);
    public static native void nativeFrames(int frames);
    /** phase: 0 down, 1 move, 2 up, 3 cancel; canvas units, y up. */
    public static native void nativeTouch(int phase, float x, float y);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeShutdown();
    public static native String nativeStoreValue(String key);
    public static native String nativeSceneName();
    public static native float nativeSceneScaleY();
    public static native boolean nativeLogged(String line);
    public static native void nativeBridge(String operation);
    public static native boolean nativeCallHost(String method, String signature);
}
