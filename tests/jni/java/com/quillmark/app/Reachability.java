// Stands in for the host's reachability helper in the JVM test.
package com.quillmark.app;

public final class Reachability {
    private Reachability() {}

    public static void checkNetwork() { HostActivity.record("checkNetwork"); }
}
