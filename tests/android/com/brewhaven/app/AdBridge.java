package com.brewhaven.app;

import java.util.ArrayList;
import java.util.List;

// Stand-in for the app's ad class: each MoPub entry point only writes its name down.
public final class AdBridge {
    private static final List<String> calls = new ArrayList<>();

    public static void ShowBannerAdMP222() { calls.add("ShowBannerAdMP222"); }
    public static void showMoPubBanner() { calls.add("showMoPubBanner"); }
    public static void hideMoPubBanner() { calls.add("hideMoPubBanner"); }
    public static void showMoPubFullscreen() { calls.add("showMoPubFullscreen"); }

    // The names called so far, comma-separated, oldest first.
    public static String calls() { return String.join(",", calls); }
    public static void clear() { calls.clear(); }
}
