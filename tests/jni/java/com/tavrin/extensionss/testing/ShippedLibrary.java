package com.tavrin.extensionss.testing;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Loads the shipped library (the one exporting only its JNI entry points) as an app does: the
 * bridge class is loaded afresh by a class loader of its own that finds "quorrel_core" at the
 * path given, so its JNI_OnLoad runs and each native callback must be found by name.
 */
public final class ShippedLibrary {
    private ShippedLibrary() {}

    /** Loads the bridge class from classDir with the library at libraryPath and calls each
     * native callback once; "" when that worked, else what went wrong. */
    public static String loadAndCallBack(String classDir, String libraryPath) {
        try (URLClassLoader loader =
                     new URLClassLoader(new URL[] {new File(classDir).toURI().toURL()}, null) {
                         @Override
                         protected String findLibrary(String name) {
                             return name.equals("quorrel_core") ? libraryPath : null;
                         }
                     }) {
            Class<?> bridge = Class.forName("com.tavrin.extensionss.GameUtilsJNI", true, loader);
            bridge.getMethod("nativeAddCoint", int.class).invoke(null, 1000);
            bridge.getMethod("nativeAddBooster", int.class).invoke(null, 20);
            bridge.getMethod("onShowAdsFinished").invoke(null);
            return "";
        } catch (Throwable thrown) {
            Throwable cause = thrown.getCause() != null ? thrown.getCause() : thrown;
            return cause.toString();
        }
    }
}
