// Stands in for the phone's host activity in the JVM test: every host method records what it
// received, and the native callbacks can be fired from a thread of its own.
package com.quillmark.app;

import java.lang.ref.WeakReference;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

public final class HostActivity {
    static {
        // Linked into the test executable, so the VM finds JNI_OnLoad_quillmark there.
        System.loadLibrary("quillmark");
    }

    private static final StringBuilder calls = new StringBuilder();
    private static final List<WeakReference<String>> strings = new ArrayList<>();
    static boolean readyVideo = false;
    static String languageCode = "ja";
    // The host method of this name throws instead of answering.
    static String throwIn = "";

    private HostActivity() {}

    static synchronized void record(String name, Object... args) {
        if (name.equals(throwIn)) throw new IllegalStateException("host failure in " + name);
        calls.append(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) calls.append(", ");
            if (args[i] instanceof String) {
                calls.append('"').append((String) args[i]).append('"');
                track((String) args[i]);
            } else {
                calls.append(args[i]);
            }
        }
        calls.append(")\n");
    }

    private static synchronized String track(String s) {
        strings.add(new WeakReference<>(s));
        return s;
    }

    // The calls so far as UTF-8 bytes, one per line, then forgotten. Bytes, so the test reads
    // them without the native side's own string conversion.
    public static synchronized byte[] takeCalls() {
        byte[] bytes = calls.toString().getBytes(StandardCharsets.UTF_8);
        calls.setLength(0);
        return bytes;
    }

    // True when no string that crossed the boundary is still held: native code that forgot a
    // local reference would keep one alive.
    public static boolean stringsReleased() {
        for (int attempt = 0; attempt < 5; attempt++) {
            System.gc();
            synchronized (HostActivity.class) {
                strings.removeIf(ref -> ref.get() == null);
                if (strings.isEmpty()) return true;
            }
        }
        return false;
    }

    public static synchronized void forgetStrings() { strings.clear(); }

    public static void setupRectangle(int count) { record("setupRectangle", count); }
    public static void setupAdgRectangle(int count) { record("setupAdgRectangle", count); }
    public static void showRectangle(int place, float value) { record("showRectangle", place, value); }
    public static void showAdgRectangle(int place, float value) { record("showAdgRectangle", place, value); }
    public static void hideRectangle(int place) { record("hideRectangle", place); }
    public static void hideAdgRectangle(int place) { record("hideAdgRectangle", place); }
    public static void hideFooterBanner() { record("hideFooterBanner"); }
    public static void showFooterBanner() { record("showFooterBanner"); }
    public static void showInterstitial() { record("showInterstitial"); }
    public static void showVideoReward() { record("showVideoReward"); }

    public static boolean isReadyVideo() {
        record("isReadyVideo");
        return readyVideo;
    }

    public static void confirmMessage(String message, String positive, String negative) {
        record("confirmMessage", message, positive, negative);
    }

    public static void shareTwitter(String text, String imagePath) { record("shareTwitter", text, imagePath); }
    public static void openURL(String url) { record("openURL", url); }
    public static void sendScreen(String name) { record("sendScreen", name); }
    public static void sendRetention(String text) { record("sendRetention", text); }
    public static void sendEventToTenjin(String text) { record("sendEventToTenjin", text); }

    public static String getLanguageCode() {
        record("getLanguageCode");
        return track(new String(languageCode));
    }

    // Characters are code points, so a character outside the BMP counts once.
    public static int getStringLength(String text) {
        record("getStringLength", text);
        return text.codePointCount(0, text.length());
    }

    public static String strSubstring(String text, int start, int count) {
        record("strSubstring", text, start, count);
        int total = text.codePointCount(0, text.length());
        int from = Math.max(0, Math.min(start, total));
        int to = Math.max(from, Math.min(total, from + Math.max(0, count)));
        int begin = text.offsetByCodePoints(0, from);
        int end = text.offsetByCodePoints(begin, to - from);
        return track(new String(text.substring(begin, end)));
    }

    static native void adstirSuccess();
    static native void adstirFailed();
    static native void confirmPositive();
    static native void confirmNegative();
    static native void adDidCompletePlaying();
    static native void didCloseInterstitial();
    static native boolean useOtherRectangleId();

    // Calls every native callback from a new Java thread, as the phone's UI thread would, and
    // answers what useOtherRectangleId said.
    public static boolean fireCallbacksFromThread() throws InterruptedException {
        final boolean[] other = new boolean[1];
        Thread ui = new Thread(() -> {
            adstirSuccess();
            adstirFailed();
            confirmPositive();
            confirmNegative();
            adDidCompletePlaying();
            didCloseInterstitial();
            other[0] = useOtherRectangleId();
        }, "host-ui");
        ui.start();
        ui.join();
        return other[0];
    }
}
