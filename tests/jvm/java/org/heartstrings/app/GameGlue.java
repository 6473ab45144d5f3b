package org.heartstrings.app;

/** The native entry points a mobile activity's glue drives the game with. */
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
