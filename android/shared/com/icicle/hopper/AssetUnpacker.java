// The package's asset tree unpacked once into the app's files directory, where the native library
// opens its files by path. Shared by the Android app (assets from the APK) and the JVM test host
// (assets from a zip file).
package com.icicle.hopper;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.util.List;

public final class AssetUnpacker {
    /** Where the assets come from. */
    public interface Source {
        /** Every file of the tree, as relative paths with '/'. */
        List<String> files() throws IOException;
        /** One file of the tree. */
        InputStream open(String name) throws IOException;
        /** Changes whenever the package's assets may have changed (e.g. with each app update). */
        String version();
    }

    private static final String TREE = "assets";
    private static final String STAMP = "assets.version";
    private static final int MAX_NAME = 512;

    private AssetUnpacker() {}

    /**
     * Unpacks the source into filesDir/assets unless that tree is already of the source's version;
     * returns the tree's folder. A tree left half-written by a killed start is redone: the version
     * stamp is written only after the complete tree is in place.
     */
    public static File unpack(Source source, File filesDir) throws IOException {
        File tree = new File(filesDir, TREE);
        if (isCurrent(source, filesDir)) return tree;
        File stamp = new File(filesDir, STAMP);
        delete(stamp);
        File fresh = new File(filesDir, TREE + ".new");
        deleteTree(fresh);
        byte[] buffer = new byte[64 * 1024];
        for (String name : source.files()) {
            File target = new File(fresh, checkedName(name));
            File parent = target.getParentFile();
            if (!parent.isDirectory() && !parent.mkdirs()) throw new IOException("cannot create " + parent);
            try (InputStream in = source.open(name); OutputStream out = new FileOutputStream(target)) {
                int n;
                while ((n = in.read(buffer)) > 0) out.write(buffer, 0, n);
            }
        }
        deleteTree(tree);
        if (!fresh.renameTo(tree)) throw new IOException("cannot move " + fresh + " to " + tree);
        Files.write(stamp.toPath(), source.version().getBytes(StandardCharsets.UTF_8));
        return tree;
    }

    /** True when the tree is of this version and will not be unpacked again. */
    public static boolean isCurrent(Source source, File filesDir) throws IOException {
        File stamp = new File(filesDir, STAMP);
        return new File(filesDir, TREE).isDirectory() && stamp.isFile()
            && new String(Files.readAllBytes(stamp.toPath()), StandardCharsets.UTF_8).equals(source.version());
    }

    // A package entry may only name a file inside the tree: no absolute path, no "..", no empty part.
    static String checkedName(String name) throws IOException {
        if (name == null || name.isEmpty() || name.length() > MAX_NAME || name.startsWith("/")
                || name.indexOf('\\') >= 0 || name.indexOf('\0') >= 0) {
            throw new IOException("bad asset name: " + name);
        }
        for (String part : name.split("/", -1)) {
            if (part.isEmpty() || part.equals(".") || part.equals("..")) throw new IOException("bad asset name: " + name);
        }
        return name;
    }

    private static void deleteTree(File file) throws IOException {
        // A link is removed itself, never followed out of the files directory.
        if (Files.isDirectory(file.toPath(), LinkOption.NOFOLLOW_LINKS)) {
            File[] children = file.listFiles();
            if (children != null) {
                for (File child : children) deleteTree(child);
            }
        }
        delete(file);
    }

    // Removes the file, or a link itself (File.exists follows links: a dangling one looks absent).
    private static void delete(File file) throws IOException {
        try {
            Files.deleteIfExists(file.toPath());
        } catch (IOException e) {
            throw new IOException("cannot delete " + file, e);
        }
    }
}
