// The game services helper as the native library sees it. Test code: records each call.
package com.icicle.hopper;

public class GameServices {
    /** What isSignedIn answers. */
    public static volatile boolean signedIn = false;

    public static boolean isSignedIn() {
        HostCalls.record("isSignedIn");
        return signedIn;
    }

    public static void gameServicesSignIn() { HostCalls.record("gameServicesSignIn"); }
    public static void gameServicesSignOut() { HostCalls.record("gameServicesSignOut"); }
    public static void submitScore(String leaderboard, int score) { HostCalls.record("submitScore", leaderboard, score); }
    public static void unlockAchievement(String achievement) { HostCalls.record("unlockAchievement", achievement); }

    public static void incrementAchievement(String achievement, int steps) {
        HostCalls.record("incrementAchievement", achievement, steps);
    }

    public static void showAchievements() { HostCalls.record("showAchievements"); }
    public static void showLeaderboards() { HostCalls.record("showLeaderboards"); }
    public static void showLeaderboard(String leaderboard) { HostCalls.record("showLeaderboard", leaderboard); }
}
