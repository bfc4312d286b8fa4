// The game services helper the library calls. No game-services provider is linked into this app:
// the player is never signed in and the calls are logged.
package com.icicle.hopper;

import android.util.Log;

public class GameServices {
    private static final String TAG = "IcicleHopper";

    public static boolean isSignedIn() { return false; }
    public static void gameServicesSignIn() { Log.d(TAG, "game services: no provider"); }
    public static void gameServicesSignOut() {}
    public static void submitScore(String leaderboard, int score) { Log.d(TAG, "score " + leaderboard + " " + score); }
    public static void unlockAchievement(String achievement) { Log.d(TAG, "achievement " + achievement); }
    public static void incrementAchievement(String achievement, int steps) {
        Log.d(TAG, "achievement " + achievement + " +" + steps);
    }
    public static void showAchievements() {}
    public static void showLeaderboards() {}
    public static void showLeaderboard(String leaderboard) {}
}
