// The game services helper as the native library sees it, for the bridge's fuzzer.
package com.icicle.hopper;

public class GameServices {
    public static boolean isSignedIn() { return HostAnswers.yes(); }
    public static void gameServicesSignIn() { HostAnswers.call(); }
    public static void gameServicesSignOut() { HostAnswers.call(); }
    public static void submitScore(String leaderboard, int score) { HostAnswers.call(); }
    public static void unlockAchievement(String achievement) { HostAnswers.call(); }
    public static void incrementAchievement(String achievement, int steps) { HostAnswers.call(); }
    public static void showAchievements() { HostAnswers.call(); }
    public static void showLeaderboards() { HostAnswers.call(); }
    public static void showLeaderboard(String leaderboard) { HostAnswers.call(); }
}
