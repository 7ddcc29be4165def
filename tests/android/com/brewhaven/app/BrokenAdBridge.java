package com.brewhaven.app;

// An ad class out of step with the game: the start-up call throws, and the
// other three entry points do not exist at all.
public final class BrokenAdBridge {
    public static void ShowBannerAdMP222() { throw new IllegalStateException("no MoPub here"); }
}
