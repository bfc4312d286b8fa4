// Drives the native library inside a real JVM through the host activity's callbacks and the engine
// glue, with the asset tree served from a zip file as the app serves it from its package. Modes: "plain"
// (the shipped library, host-visible effects only), "full" (the library with the probes), "run" (the
// probes: a seeded run from the title to the death, heard through the sound host) and "missing" (the
// probes, with a host that lacks its methods and a package that lacks some assets).
package com.icicle.hopper.test;

import com.icicle.hopper.AssetUnpacker;
import com.icicle.hopper.GameServices;
import com.icicle.hopper.HopperActivity;
import com.icicle.hopper.HostCalls;
import com.icicle.hopper.IcicleNative;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.Enumeration;
import java.util.List;
import java.util.Objects;
import java.util.function.BooleanSupplier;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import java.util.zip.ZipOutputStream;

public final class BridgeTest {
    private static final List<String> failures = new ArrayList<>();
    private static final String TARGET = "com/icicle/hopper/test/BridgeTarget";

    private BridgeTest() {}

    // Assets the "missing" package lacks: a picture of the waiting popup and a sound the logo preloads.
    private static final String[] LEFT_OUT = {"spinner.png", "sound/coin_01.wav"};
    private static final int MENU = 3, CONTINUE = 4;
    private static int interstitialsClosed;

    public static void main(String[] args) throws IOException {
        if (args.length != 4) {
            System.err.println("usage: BridgeTest plain|full|run|missing <library> <assets.zip> <dataDir>");
            System.exit(2);
        }
        String mode = args[0];
        System.load(args[1]);
        File dataDir = new File(args[3]);
        File zip = mode.equals("missing") ? packageWithout(new File(args[2]), dataDir, LEFT_OUT) : new File(args[2]);
        AssetUnpacker.Source source = zipSource(zip);
        File assets = AssetUnpacker.unpack(source, dataDir);
        check("the unpacked tree is kept for the next start", AssetUnpacker.isCurrent(source, dataDir));
        if (!mode.equals("plain")) Probe.captureLog();
        if (mode.equals("run")) Probe.seed(20240611);
        HopperActivity activity = new HopperActivity();
        check("nativeInit starts the game",
              IcicleNative.nativeInit(activity, assets.getPath(), dataDir.getPath(), 640, 960));
        frames(3);
        switch (mode) {
            case "plain": plain(activity); break;
            case "full":
                full(activity);
                hostFolders(activity, dataDir);
                unpackerRefusesNamesOutsideTheTree();
                unpackerRemovesLinksWithoutFollowingThem();
                break;
            case "run": run(activity, assets); break;
            case "missing": missing(activity); break;
            default: failures.add("unknown mode " + mode);
        }
        IcicleNative.nativeShutdown();
        if (!failures.isEmpty()) {
            for (String failure : failures) System.err.println("FAIL: " + failure);
            System.exit(1);
        }
        System.out.println("BridgeTest " + mode + ": all checks passed");
    }

    // The shipped library: what the host can see of the game, and callbacks that must not disturb it.
    private static void plain(HopperActivity activity) {
        equal("the logo scene reports its analytics screen", "[cppTrackScene[TITLE_SCENE]]",
              HostCalls.of("cppTrackScene").toString());
        activity.nativeSetAdSize(640, 100);
        activity.nativeSetAdMiddleSize(640, 100);
        activity.nativeRemoveWaitingLayer();
        activity.nativeSuccessPurchase(1);
        activity.nativeFailedPurchase(7);
        check("the game runs on after the callbacks", IcicleNative.nativeStepFrame());
        check("the back key is the game's", IcicleNative.nativeKey(4, true) && IcicleNative.nativeKey(4, false));
        check("an unknown key is left to the host", !IcicleNative.nativeKey(999, true));
        IcicleNative.nativePause();
        IcicleNative.nativeResume();
        check("real-time steps run", IcicleNative.nativeStep(1.0 / 30.0));
        closes(activity);
    }

    private static void full(HopperActivity activity) {
        check("a scene is running", Probe.hasRunningScene());
        trackEvents();
        interstitial(activity);
        purchaseWithShopClosed(activity);
        purchaseWithShopOpen(activity);
        middleBannerPopups(activity);
        adSize(activity);
        activity.nativeSetAdMiddleSize(640, 90);  // no continue or exit popup open: nothing to resize
        check("the middle banner size without its popups changes nothing", IcicleNative.nativeStepFrame());
        everyOperation();
        javaBridge();
        glueInput();
        closes(activity);
    }

    // Null labels and negative values cross as a null string and the same (sign-extended) long.
    private static void trackEvents() {
        Object[][] cases = {
            {"AdMob", "show", null, 100},
            {"ContinueView", "open", "", -5},
            {"Edge", "min", "label", Integer.MIN_VALUE},
        };
        for (Object[] c : cases) {
            HostCalls.clear();
            Probe.trackEvent((String) c[0], (String) c[1], (String) c[2], (Integer) c[3]);
            List<HostCalls.Call> calls = HostCalls.of("cppTrackEvent");
            String name = "GA_TrackEvent" + Arrays.toString(c);
            if (calls.size() != 1) {
                failures.add(name + ": expected one cppTrackEvent, got " + calls);
                continue;
            }
            Object[] got = calls.get(0).args;
            equal(name + " category", c[0], got[0]);
            equal(name + " action", c[1], got[1]);
            equal(name + " label", c[2], got[2]);
            equal(name + " value as long", (long) (Integer) c[3], got[3]);
        }
    }

    // Every third death asks for an interstitial behind the waiting popup; the host's callback removes it.
    private static void interstitial(HopperActivity activity) {
        HostCalls.clear();
        activity.nativeRemoveWaitingLayer();  // none shown: nothing happens
        Probe.addDieCount(1);
        Probe.addDieCount(1);
        check("two deaths ask for nothing", HostCalls.all().isEmpty() && !Probe.waitingPopupShown());
        Probe.addDieCount(1);
        check("the third death shows the waiting popup", Probe.waitingPopupShown());
        equal("the third death reports and then asks the host",
              "[cppTrackEvent[AdMob, show, null, 100], cppShowIntersitial[]]", HostCalls.all().toString());
        frames(2);
        check("the popup waits for the host", Probe.waitingPopupShown());
        activity.nativeRemoveWaitingLayer();
        check("nativeRemoveWaitingLayer removes the waiting popup", !Probe.waitingPopupShown());
        check("the game runs on", IcicleNative.nativeStepFrame());
    }

    // With the coin shop closed nobody listens for the purchase events: nothing is credited.
    private static void purchaseWithShopClosed(HopperActivity activity) {
        check("no purchase listener while the shop is closed", Probe.purchaseListeners() == 0);
        int coins = Probe.totalCoins();
        activity.nativeSuccessPurchase(2);
        activity.nativeFailedPurchase(6);
        frames(1);
        equal("a purchase with the shop closed credits nothing", coins, Probe.totalCoins());
        Probe.countEvents("onSuccessPurchase");
        Probe.countEvents("onFailedPurchase");
        activity.nativeSuccessPurchase(3);
        activity.nativeFailedPurchase(6);
        equal("nativeSuccessPurchase becomes onSuccessPurchase", 1, Probe.eventCount("onSuccessPurchase"));
        equal("with the pack index as payload", 3, Probe.lastPayload("onSuccessPurchase"));
        equal("nativeFailedPurchase becomes onFailedPurchase", 1, Probe.eventCount("onFailedPurchase"));
        equal("with the host's code as payload", 6, Probe.lastPayload("onFailedPurchase"));
        equal("still nothing credited", coins, Probe.totalCoins());
    }

    // With the coin shop open a success report credits the pack's coins plus bonus; a failure nothing.
    private static void purchaseWithShopOpen(HopperActivity activity) {
        check("the coin shop opens", Probe.openPopup(8));
        int coins = Probe.totalCoins();
        HostCalls.clear();
        activity.nativeSuccessPurchase(1);
        equal("nativeSuccessPurchase with the shop open credits the pack", coins + 11000, Probe.totalCoins());
        equal("and reports the amount", "[cppTrackEvent[PurchaseView.Buy, click, success, 11000]]",
              HostCalls.all().toString());
        activity.nativeFailedPurchase(4);
        equal("nativeFailedPurchase with the shop open credits nothing", coins + 11000, Probe.totalCoins());
        Probe.closePopup(8);
        frames(1);
    }

    // A 640 x 100 middle banner on the 640 x 960 window opens a 100-pixel gap: half = 65.
    private static void middleBannerPopups(HopperActivity activity) {
        int[][] popups = {{4, 8, -225}, {10, 4, -175}};  // type, tag of its yes button, yes y after the resize
        for (int[] p : popups) {
            String name = "nativeSetAdMiddleSize with popup " + p[0] + " open";
            check(name + ": opened", Probe.openPopup(p[0]));
            activity.nativeSetAdMiddleSize(640, 100);
            equal(name + " moves its yes button below the banner", (float) p[2], Probe.popupPartY(p[0], p[1]));
            Probe.closePopup(p[0]);
        }
        frames(1);
    }

    // The scenes re-lay once per new banner height; the same height (or only a new width) changes nothing.
    private static void adSize(HopperActivity activity) {
        Probe.countEvents("onResetUI");
        int[][] steps = {{640, 100, 1}, {640, 100, 1}, {720, 100, 1}, {640, 150, 2}};
        for (int[] step : steps) {
            activity.nativeSetAdSize(step[0], step[1]);
            String name = "nativeSetAdSize(" + step[0] + ", " + step[1] + ")";
            equal(name + " re-layouts so far", step[2], Probe.eventCount("onResetUI"));
            equal(name + " banner height", (float) step[1], Probe.adHeight());
            equal(name + " scene raised by half the banner", step[1] / 2.0f, Probe.scenePositionY());
        }
    }

    // Each operation reaches its host method with its arguments; the facade's sign-in does nothing.
    private static void everyOperation() {
        HostCalls.clear();
        Probe.callEveryOperation();
        equal("every operation in order",
              "[cppShowIntersitial[], cppShowBanner[], cppHideBanner[], cppGetAdSize[], cppShowMiddleBanner[], "
                  + "cppHideMiddleBanner[], cppBuyItem[2], cppTrackScene[MENU_SCENE], "
                  + "cppTrackEvent[MenuView, open, , 100], cppAppEnd[], cppGooglePlayLogin[], "
                  + "cppTrackScene[TITLE_SCENE], gameServicesSignIn[], gameServicesSignOut[], submitScore[board, 1234], "
                  + "unlockAchievement[first], incrementAchievement[steps, 7], showAchievements[], "
                  + "showLeaderboards[], showLeaderboard[board]]",
              HostCalls.all().toString());
        GameServices.signedIn = false;
        check("isSignedIn false", !Probe.isSignedIn());
        GameServices.signedIn = true;
        check("isSignedIn true", Probe.isSignedIn());
    }

    // Every helper signature, a result from Java, a Java exception swallowed, and a missing class.
    private static void javaBridge() {
        HostCalls.clear();
        equal("JavaBridge results", "intS=3 intSZ=40 float=1.5 bool=1 boolI=1 throwingInt=0", Probe.bridgeCalls(TARGET));
        equal("JavaBridge arguments",
              "[intS[abc], intSZ[abcd, true], voidS[s], voidSZ[sz, true], voidSI[long, 705032704], voidSI[int, -7], "
                  + "voidV[], voidI[42], voidF[2.5], floatV[], boolV[], boolI[3]]",
              HostCalls.all().toString());
        HostCalls.clear();
        equal("JavaBridge on a missing class", "intS=0 intSZ=0 float=0 bool=0 boolI=0 throwingInt=0",
              Probe.bridgeCalls("com/icicle/hopper/NoSuchClass"));
        check("nothing called on a missing class", HostCalls.all().isEmpty());
    }

    // The engine glue: touches, keys, tilt, lifecycle and surface size reach the engine.
    private static void glueInput() {
        IcicleNative.nativeTouchesBegin(new int[] {1, 2}, new float[] {100, 200}, new float[] {300, 400});
        equal("two fingers down", 2, Probe.activeTouches());
        IcicleNative.nativeTouchesEnd(new int[] {1}, new float[] {100}, new float[] {300});
        IcicleNative.nativeTouchesCancel(new int[] {2}, new float[] {200}, new float[] {400});
        equal("fingers lifted", 0, Probe.activeTouches());
        check("the back key is the game's", IcicleNative.nativeKey(4, true) && IcicleNative.nativeKey(4, false));
        check("an unknown key is left to the host", !IcicleNative.nativeKey(999, true));
        Probe.listenAcceleration();
        IcicleNative.nativeAcceleration(-9.80665f, 0f, 0f, 1_000_000L);
        equal("tilting right is +1 g", 1.0, Math.round(Probe.lastAccelerationX() * 1000) / 1000.0);
        IcicleNative.nativePause();
        check("pause stops the frame loop", !Probe.isAnimating());
        IcicleNative.nativeResume();
        check("resume restarts it", Probe.isAnimating());
        IcicleNative.nativeSurfaceSize(720, 1280);
        equal("the surface size reaches the view", 720.0f, Probe.frameWidth());
        IcicleNative.nativeSurfaceSize(1, 100_000_000);
        IcicleNative.nativeSurfaceSize(16385, 1280);
        equal("a size no screen has is ignored", 720.0f, Probe.frameWidth());
        HostCalls.clear();
        check("a recreated activity does not start the game again",
              IcicleNative.nativeInit(new HopperActivity(), "", "", 800, 1280) && IcicleNative.nativeStepFrame()
                  && HostCalls.of("cppTrackScene").isEmpty());
        equal("it only resizes the view", 800.0f, Probe.frameWidth());
        check("real-time steps run", IcicleNative.nativeStep(1.0 / 30.0));
    }

    // A data folder reaches the file system under the name the host's own file calls give it (UTF-8); one
    // that no file name can hold, or longer than a path may be (4096 bytes), is ignored: the game keeps
    // the folder it had.
    private static void hostFolders(HopperActivity activity, File dataDir) {
        String base = dataDir.getPath();
        String beyondBmp = base + "/saves-\uD83D\uDE00";
        String longest = base + "/" + "x".repeat(4095 - base.length());
        String[][] cases = {  // what it is, the folder named, the one the game then writes in (null: the one it had)
            {"beyond U+FFFF", beyondBmp, beyondBmp + "/"},
            {"holding NUL", base + "/a\u0000b", null},
            {"with an unpaired surrogate", base + "/lone-\uD800", null},
            {"of 4096 bytes", longest, longest + "/"},
            {"of 4097 bytes", longest + "x", null},
            {"of 2100 units in 4200 bytes", base + "/" + "\u00E9".repeat(2100), null},
        };
        for (String[] c : cases) {
            byte[] had = Probe.writablePath();
            check("the game runs on with a data folder " + c[0], IcicleNative.nativeInit(activity, "", c[1], 0, 0));
            byte[] expected = c[2] == null ? had : c[2].getBytes(StandardCharsets.UTF_8);
            byte[] kept = Probe.writablePath();
            check("a data folder " + c[0] + (c[2] == null ? " is ignored" : " is taken as its UTF-8") + ": kept "
                      + kept.length + " bytes, expected " + expected.length,
                  Arrays.equals(expected, kept));
        }
        IcicleNative.nativeInit(activity, "", base, 0, 0);
    }

    // A seeded run as a player makes it, by touches at the buttons' screen positions: every sound
    // reaches the sound host as a file of the unpacked tree, the options set the volumes, and the
    // lifecycle pauses and resumes what sounds.
    private static void run(HopperActivity activity, File assets) {
        check("the title menu opens", stepUntil(() -> Probe.popupShown(MENU), 600, activity));
        stepUntil(() -> false, 24, activity);
        equal("fresh options: music and effects at full volume", "[setMusicVolume[1.0]] [setEffectsVolume[1.0]]",
              HostCalls.of("setMusicVolume") + " " + HostCalls.of("setEffectsVolume"));
        equal("the logo preloads the twelve effects", 12, HostCalls.of("preloadEffect").size());
        equal("the game scene starts its music, looping", 1, HostCalls.of("playMusic").size());
        
        // The option boxes show their "off" picture beneath the "on" one: a touch there toggles them.
        tap(activity, MENU, "test/ui/btn_option_bgm_2.png");
        tap(activity, MENU, "test/ui/btn_option_bgm_2.png");
        tap(activity, MENU, "test/ui/btn_option_sound_2.png");
        equal("the music option sets the music volume",
              "[setMusicVolume[1.0], setMusicVolume[0.0], setMusicVolume[1.0]]", HostCalls.of("setMusicVolume").toString());
        equal("the effects option sets the effects volume", "[setEffectsVolume[1.0], setEffectsVolume[0.0]]",
              HostCalls.of("setEffectsVolume").toString());
        tap(activity, MENU, "test/ui/btn_pause_play_1.png");
        stepUntil(() -> false, 24, activity);
        check("the run is set up", Probe.playerState() == 0);
        touch(320, 672);
        stepUntil(() -> false, 10, activity);
        check("with the effects option off the jump still reaches the host (silent)",
              !effectsNamed("sound/jump_01.wav").isEmpty());
        
        for (int letter = 0; letter < 4; ++letter) {
            check("fever letter " + letter + " placed", Probe.placeFeverLetter(letter));
            stepUntil(() -> false, 30, activity);
        }
        check("the four letters start the fever", stepUntil(() -> Probe.playerState() == 2, 60, activity));
        equal("each letter sounds", 4, effectsNamed("sound/item_spring.wav").size());
        check("the fever ends", stepUntil(() -> Probe.playerState() != 2, 1200, activity));
        check("the fever's coins sound", !effectsNamed("sound/coin_01.wav").isEmpty());
        // Past the grace the fever's end gives, an energy ball on the character ends the run.
        stepUntil(() -> false, 120, activity);
        check("an energy ball is set on the character", Probe.placeEnergyBall());
        check("the character dies", stepUntil(() -> Probe.popupShown(CONTINUE), 600, activity));
        equal("the death sounds", 1, effectsNamed("sound/death_01.wav").size());
        equal("the game-over sound", 1, effectsNamed("sound/gameover.wav").size());
        List<String> withPaths = Arrays.asList("preloadMusic", "playMusic", "playEffect", "preloadEffect", "unloadEffect");
        for (HostCalls.Call call : HostCalls.all()) {
            if (!withPaths.contains(call.method)) continue;
            String path = (String) call.args[0];
            check(call + " names a file of the unpacked tree",
                  path.startsWith(assets.getPath() + "/") && new File(path).isFile());
        }
        lifecycle();
    }

    // Background pauses the music once and holds the effects; foreground resumes both.
    private static void lifecycle() {
        String[][] steps = {
            {"pause", "[pauseMusic[], pauseAllEffects[]]"},
            {"pause", "[pauseAllEffects[]]"},
            {"resume", "[resumeAllEffects[], resumeMusic[]]"},
        };
        for (String[] step : steps) {
            HostCalls.clear();
            if (step[0].equals("pause")) IcicleNative.nativePause(); else IcicleNative.nativeResume();
            List<HostCalls.Call> sound = new ArrayList<>();
            for (HostCalls.Call call : HostCalls.all()) {
                if (call.method.contains("Music") || call.method.contains("Effects")) sound.add(call);
            }
            equal(step[0] + " reaches the sound host", step[1], sound.toString());
        }
        check("the game runs on", IcicleNative.nativeStepFrame());
    }

    private static List<HostCalls.Call> effectsNamed(String asset) {
        List<HostCalls.Call> found = new ArrayList<>();
        for (HostCalls.Call call : HostCalls.of("playEffect")) {
            if (((String) call.args[0]).endsWith("/" + asset)) found.add(call);
        }
        return found;
    }

    // A finger on the widget showing picture, lifted again, and the frames the press takes.
    private static void tap(HopperActivity activity, int type, String picture) {
        float[] at = Probe.widgetCenter(type, picture);
        if (at == null) {
            failures.add("no " + picture + " on screen");
            return;
        }
        touch(at[0], at[1]);
        stepUntil(() -> false, 2, activity);
    }

    private static void touch(float x, float y) {
        IcicleNative.nativeTouchesBegin(new int[] {1}, new float[] {x}, new float[] {y});
        IcicleNative.nativeTouchesEnd(new int[] {1}, new float[] {x}, new float[] {y});
    }

    // Steps until done holds (at most maxFrames), as a player and a host without advertising would:
    // each interstitial asked for is closed at once and the tutorial is touched away.
    private static boolean stepUntil(BooleanSupplier done, int maxFrames, HopperActivity activity) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done.getAsBoolean()) return true;
            if (HostCalls.of("cppShowIntersitial").size() > interstitialsClosed) {
                ++interstitialsClosed;
                activity.nativeRemoveWaitingLayer();
            }
            if (Probe.playerState() == 3) touch(320, 672);
            if (!IcicleNative.nativeStepFrame()) return false;
        }
        return done.getAsBoolean();
    }

    // Names that would leave the tree are refused before anything is written.
    private static void unpackerRefusesNamesOutsideTheTree() throws IOException {
        String[] bad = {"../escape.txt", "/etc/passwd", "sound/../../x", "a//b", "a\\..\\b", "", "./a"};
        for (String name : bad) {
            File dir = Files.createTempDirectory("unpack").toFile();
            AssetUnpacker.Source source = new AssetUnpacker.Source() {
                public List<String> files() { return Collections.singletonList(name); }
                public InputStream open(String n) { return new java.io.ByteArrayInputStream(new byte[] {1}); }
                public String version() { return "1"; }
            };
            try {
                AssetUnpacker.unpack(source, dir);
                failures.add("unpacked a bad name: \"" + name + "\"");
            } catch (IOException expected) {
                check("nothing written for \"" + name + "\"", !new File(dir.getParentFile(), "escape.txt").exists()
                          && !AssetUnpacker.isCurrent(source, dir));
            } finally {
                removeTree(dir.toPath());
            }
        }
    }

    // Links in an old tree (one dangling, one to a folder outside) and a version stamp that is a
    // dangling link: an update removes the links themselves and leaves what they point at alone.
    private static void unpackerRemovesLinksWithoutFollowingThem() throws IOException {
        File dir = Files.createTempDirectory("unpack").toFile();
        File outside = Files.createTempDirectory("outside").toFile();
        File kept = new File(outside, "kept.txt");
        Files.write(kept.toPath(), new byte[] {7});
        String[] version = {"1"};
        AssetUnpacker.Source source = new AssetUnpacker.Source() {
            public List<String> files() { return Collections.singletonList("sound/a.wav"); }
            public InputStream open(String n) { return new java.io.ByteArrayInputStream(new byte[] {1}); }
            public String version() { return version[0]; }
        };
        File tree = AssetUnpacker.unpack(source, dir);
        Path dangling = new File(tree, "sound/gone.wav").toPath();
        Path toOutside = new File(tree, "outside").toPath();
        Files.createSymbolicLink(dangling, new File(dir, "nothing").toPath());
        Files.createSymbolicLink(toOutside, outside.toPath());
        File stampTarget = new File(outside, "stamp");
        File stamp = new File(dir, "assets.version");
        Files.delete(stamp.toPath());
        Files.createSymbolicLink(stamp.toPath(), stampTarget.toPath());

        version[0] = "2";
        try {
            AssetUnpacker.unpack(source, dir);
            check("the update is in place",
                  AssetUnpacker.isCurrent(source, dir) && new File(tree, "sound/a.wav").isFile());
            check("the links are gone", !Files.exists(dangling, LinkOption.NOFOLLOW_LINKS)
                      && !Files.exists(toOutside, LinkOption.NOFOLLOW_LINKS));
            check("what a link pointed at is left alone", kept.isFile());
            check("the stamp is written in place, not through its old link",
                  !stampTarget.exists() && !Files.isSymbolicLink(stamp.toPath()));
        } catch (IOException e) {
            failures.add("an update over an old tree with links failed: " + e.getMessage());
        } finally {
            removeTree(dir.toPath());
            removeTree(outside.toPath());
        }
    }

    // Deletes a folder and everything in it, links themselves and not what they point at.
    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(p);
        }
    }

    // The package as the app ships it: a zip file, its entries the tree's files.
    static AssetUnpacker.Source zipSource(File zip) {
        return new AssetUnpacker.Source() {
            public List<String> files() throws IOException {
                List<String> names = new ArrayList<>();
                try (ZipFile z = new ZipFile(zip)) {
                    for (Enumeration<? extends ZipEntry> e = z.entries(); e.hasMoreElements();) {
                        ZipEntry entry = e.nextElement();
                        if (!entry.isDirectory()) names.add(entry.getName());
                    }
                }
                return names;
            }

            public InputStream open(String name) throws IOException {
                ZipFile z = new ZipFile(zip);
                ZipEntry entry = z.getEntry(name);
                if (entry == null) {
                    z.close();
                    throw new IOException("no " + name + " in " + zip);
                }
                return new java.io.FilterInputStream(z.getInputStream(entry)) {
                    @Override
                    public void close() throws IOException {
                        super.close();
                        z.close();
                    }
                };
            }

            public String version() { return zip.length() + "-" + zip.lastModified(); }
        };
    }

    // A copy of the package without some entries, written beside the data directory.
    private static File packageWithout(File zip, File dataDir, String[] leftOut) throws IOException {
        File copy = new File(dataDir, "package-missing.zip");
        List<String> skip = Arrays.asList(leftOut);
        try (ZipFile in = new ZipFile(zip); ZipOutputStream out = new ZipOutputStream(Files.newOutputStream(copy.toPath()))) {
            for (Enumeration<? extends ZipEntry> e = in.entries(); e.hasMoreElements();) {
                ZipEntry entry = e.nextElement();
                if (skip.contains(entry.getName())) continue;
                out.putNextEntry(new ZipEntry(entry.getName()));
                try (InputStream data = in.getInputStream(entry)) {
                    data.transferTo(out);
                }
                out.closeEntry();
            }
        }
        return copy;
    }

    // Every host call must be silent when the host lacks the method or the class.
    private static void missing(HopperActivity activity) {
        check("a scene is running", Probe.hasRunningScene());
        Probe.callEveryOperation();
        Probe.trackEvent("AdMob", "show", null, 100);
        check("isSignedIn without the class is false", !Probe.isSignedIn());
        Probe.addDieCount(3);
        check("the waiting popup stays for a host that cannot answer", Probe.waitingPopupShown());
        equal("JavaBridge on the missing class", "intS=0 intSZ=0 float=0 bool=0 boolI=0 throwingInt=0",
              Probe.bridgeCalls("com/icicle/hopper/GameServices"));
        frames(3);
        check("nothing reached the host (a wrong signature included)", HostCalls.all().isEmpty());
        check("the logo's preloads come", stepUntil(() -> Probe.logLines("coin_01.wav") > 0, 400, activity));
        equal("a host without the sound class: one log line", 1, Probe.logLines("playing without sound"));
        for (String asset : LEFT_OUT) {
            check("a missing " + asset + " is logged as on the desktop",
                  Probe.logLines("FileUtils: file not found: " + asset) > 0);
        }
        equal("and the picture falls back as on the desktop", 1,
              Probe.logLines("TextureCache: cannot load picture \"spinner.png\""));
        activity.nativeRemoveWaitingLayer();
        check("the callbacks still work", !Probe.waitingPopupShown());
        closes(activity);
    }

    private static void closes(HopperActivity activity) {
        check("the game runs before the close", IcicleNative.nativeStepFrame());
        activity.nativeCloaseApp();
        check("nativeCloaseApp ends the game", !IcicleNative.nativeStepFrame());
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (!IcicleNative.nativeStepFrame()) failures.add("the game ended unexpectedly");
        }
    }

    private static void check(String name, boolean ok) {
        if (!ok) failures.add(name);
    }

    private static void equal(String name, Object expected, Object actual) {
        if (!Objects.equals(expected, actual)) failures.add(name + ": expected <" + expected + "> got <" + actual + ">");
    }
}
