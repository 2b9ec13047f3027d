// A host activity without any host method, for lookups that must fail.
package com.quillmark.app;

public final class BareActivity {
    private BareActivity() {}
}
