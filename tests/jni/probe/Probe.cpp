// Test-only natives of com.icicle.hopper.test.Probe: drive game paths and read game state from the JVM test.
#include <jni.h>

#include <map>
#include <sstream>
#include <string>

#include "KZEngine/RandomSeed.h"
#include "app/AppManager.h"
#include "app/BaseLayer.h"
#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "engine/scene/ui/Widget.h"
#include "game/GameTiledLayer.h"
#include "game/ItemNode.h"
#include "game/PlayerNode.h"
#include "platform/android/JavaBridge.h"
#include "platform/android/androidHelper.h"
#include "platform/platformHelper.h"
#include "ui/GameScene.h"
#include "ui/LogoScene.h"

namespace {

// Lets a JVM test push the running game into chosen situations and read back the outcome, through
// static natives that do one small step per call. The natives fetch the game's singletons afresh
// rather than keep pointers, and many report a missing object by a sentinel such as -1, null or
// false. What must outlive a call sits in globals: the event counter, the last acceleration and
// the recorded log lines. These start empty, so countEvents, listenAcceleration and captureLog
// have to run before their readers can tell anything.
std::string toString(JNIEnv* env, jstring text) {
    // A null jstring becomes an empty string, so a caller that must tell null from "" has to test
    // the jstring itself, as trackEvent does.
    if (!text) return std::string();
    // GetStringUTFChars gives null when it runs out of memory. The bytes are copied into result
    // before the release, after which chars is no longer valid.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result(chars ? chars : "");
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return result;
}

// Counts the game events of the names it was asked to watch.
class EventCounter : public engine::Ref {
public:
    // Keyed by event name, so one counter serves all watched names. Counts add up while the
    // payload is overwritten: an event sent with 5 and then with 9 leaves count 2 and payload 9.
    void handle(KZEvent* event) {
        ++counts[event->getName()];
        payloads[event->getName()] = event->getIntData();
    }
    std::map<std::string, int> counts;
    std::map<std::string, int> payloads;
};

// Made by the first countEvents call and kept from then on. Its counts are not reset between
// tests, so in a shared process compare the values before and after a step.
EventCounter* g_counter = nullptr;
double g_lastAccelerationX = 0.0;
// Tells whether g_lastAccelerationX holds a real reading, since 0.0 is also a value a device can
// report.
int g_accelerations = 0;

std::vector<std::string> g_logLines;

// The topmost direct child of the running scene tagged type (popups and the game's own layers).
engine::Node* sceneChild(int type) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The loop runs to the end instead of stopping at the first match, so the last one wins: with
    // children tagged 11, 1, 11 the third is returned.
    engine::Node* found = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (child->getTag() == type) found = child;
    return found;
}

// The first visible widget under node that shows picture: a button by its current look, any other
// widget (a check box) by a sprite of that picture inside it.
engine::Node* widgetShowing(engine::Node* node, const std::string& picture) {
    // Accepts null so that the result of sceneChild can be passed straight in. An invisible node
    // hides its whole subtree from the search.
    if (!node || !node->isVisible()) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* button = dynamic_cast<engine::ui::Button*>(child)) {
            // A button must be enabled and its picture name must be equal to the wanted one. A
            // button that fails this is not the end of the branch, as its children are still
            // searched below.
            if (button->isEnabled() && button->getCurrentPicture() == picture) return button;
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            // Here the name only has to occur in the texture's path, so "check.png" matches
            // "ui/check.png". The parent is returned rather than the sprite, because the widget is
            // what a player touches; a sprite whose parent is no widget does not count.
            if (sprite->getTexture() && sprite->getTexture()->getPath().find(picture) != std::string::npos &&
                dynamic_cast<engine::ui::Widget*>(node))
                return node;
        }
        // A child is tested before its own subtree, and that subtree before the next sibling,
        // which settles which widget is "first" when several show the picture.
        if (engine::Node* inner = widgetShowing(child, picture)) return inner;
    }
    return nullptr;
}

UserData* userData() {
    // The static_cast checks nothing at run time: it relies on the application's data object being
    // an AppData. Null, from either step, reaches the caller.
    auto* data = static_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_trackEvent(JNIEnv* env, jclass, jstring category,
                                                                    jstring action, jstring label,
                                                                    jint value) {
    std::string c = toString(env, category), a = toString(env, action), l = toString(env, label);
    // toString has turned null into "", so the original jstrings are tested again to pass a real
    // nullptr on. The pointers refer to c, a and l and are valid only until this function returns.
    platformHelper::GA_TrackEvent(category ? c.c_str() : nullptr, action ? a.c_str() : nullptr,
                                  label ? l.c_str() : nullptr, value);
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_addDieCount(JNIEnv*, jclass, jint n) {
    // Precondition: the app data must exist, as the pointer is used here without the null test
    // that userData() makes.
    static_cast<AppData*>(AppManager::getInstance()->getAppData())->addDieCount(n);
}

JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_waitingPopupShown(JNIEnv*, jclass) {
    return LayerManager::getInstance()->getPopupLayer(11) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_totalCoins(JNIEnv*, jclass) {
    UserData* user = userData();
    // -1 means there is no user data yet, which keeps it apart from a player with 0 coins.
    return user ? user->totalCoin : -1;
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_countEvents(JNIEnv* env, jclass, jstring name) {
    if (!g_counter) g_counter = new EventCounter();
    // Further names are added to the same counter, so earlier ones stay watched. Events sent
    // before this call are not counted.
    KZGameEventDispatcher::getInstance()->addEventListener(toString(env, name), g_counter,
                                                           &EventCounter::handle);
}

JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_eventCount(JNIEnv* env, jclass, jstring name) {
    // Indexing the map adds a zero entry for an unknown name, so a name that never fired, or was
    // never watched, gives 0 rather than an error.
    return g_counter ? g_counter->counts[toString(env, name)] : 0;
}

JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_lastPayload(JNIEnv* env, jclass, jstring name) {
    // 0 can mean no event or an event that carried 0; eventCount tells the two apart.
    return g_counter ? g_counter->payloads[toString(env, name)] : 0;
}

JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_purchaseListeners(JNIEnv*, jclass) {
    return static_cast<jint>(KZGameEventDispatcher::getInstance()->listenerCount("onSuccessPurchase"));
}

JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_openPopup(JNIEnv*, jclass, jint type) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return LayerManager::getInstance()->loadPopupLayer(scene, type, nullptr) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_closePopup(JNIEnv*, jclass, jint type) {
    if (BaseLayer* popup = LayerManager::getInstance()->getPopupLayer(type)) popup->removeFromParent();
}

/// The y position of the popup body's child with that tag, or -1e9 when there is none.
JNIEXPORT jfloat JNICALL Java_com_icicle_hopper_test_Probe_popupPartY(JNIEnv*, jclass, jint type, jint tag) {
    BaseLayer* popup = LayerManager::getInstance()->getPopupLayer(type);
    engine::Node* body = popup ? popup->getPopupBody() : nullptr;
    engine::Node* part = body ? body->getChildByTag(tag) : nullptr;
    // The sentinel is far outside any screen because a part's y can well be a small negative
    // number, such as -1.
    return part ? part->getPosition().y : -1e9f;
}

JNIEXPORT jfloat JNICALL Java_com_icicle_hopper_test_Probe_scenePositionY(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A scene that really sits at y = -1 would give the same answer as no scene, so ask
    // hasRunningScene where the difference matters.
    return scene ? scene->getPosition().y : -1.f;
}

JNIEXPORT jfloat JNICALL Java_com_icicle_hopper_test_Probe_adHeight(JNIEnv*, jclass) {
    return ResolutionUtil::getAdHeight();
}

JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_hasRunningScene(JNIEnv*, jclass) {
    return engine::Director::getInstance()->getRunningScene() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_isAnimating(JNIEnv*, jclass) {
    return engine::Director::getInstance()->isAnimating() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_activeTouches(JNIEnv*, jclass) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // -1 means there is no view, while 0 means a view with no finger down.
    return view ? static_cast<jint>(view->activeTouches()) : -1;
}

JNIEXPORT jfloat JNICALL Java_com_icicle_hopper_test_Probe_frameWidth(JNIEnv*, jclass) {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize().width : -1.f;
}

JNIEXPORT jbyteArray JNICALL Java_com_icicle_hopper_test_Probe_writablePath(JNIEnv* env, jclass) {
    // Returned as raw bytes because NewStringUTF demands modified UTF-8, which a file path need
    // not be. The Java side decodes them.
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    jbyteArray result = env->NewByteArray(static_cast<jsize>(path.size()));
    // NewByteArray gives null with an exception pending when memory runs out; the null is then
    // returned and Java sees the exception.
    if (result)
        env->SetByteArrayRegion(result, 0, static_cast<jsize>(path.size()),
                                reinterpret_cast<const jbyte*>(path.data()));
    return result;
}

JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_listenAcceleration(JNIEnv*, jclass) {
    engine::Device::setAccelerometerEnabled(true);
    // The lambda captures nothing and writes only globals, so it can run long after this call has
    // returned. Each call here adds a listener of its own, so call it once per run.
    auto* listener = engine::EventListenerAcceleration::create([](engine::Acceleration* a, engine::Event*) {
        g_lastAccelerationX = a->x;
        ++g_accelerations;
    });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}

JNIEXPORT jdouble JNICALL Java_com_icicle_hopper_test_Probe_lastAccelerationX(JNIEnv*, jclass) {
    // -99 until the first reading arrives.
    return g_accelerations ? g_lastAccelerationX : -99.0;
}

/// Every facade operation and every Android operation once, with fixed arguments.
JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_callEveryOperation(JNIEnv*, jclass) {
    // The arguments are constants so that the receiving side can compare them with known values,
    // such as item 2, score 1234 and 7 steps.
    platformHelper::AD_ShowIntersitial();
    platformHelper::AD_ShowBanner();
    platformHelper::AD_HideBanner();
    platformHelper::AD_GetAdSize();
    platformHelper::AD_ShowMiddleBanner();
    platformHelper::AD_HideMiddleBanner();
    platformHelper::IAP_BuyItem(2);
    platformHelper::googlePlayLogin();
    platformHelper::GA_TrackScene("MENU_SCENE");
    platformHelper::GA_TrackEvent("MenuView", "open", "", 100);
    platformHelper::appEnd();
    // googlePlayLogin and GA_TrackScene are called through both helpers. The scene names differ,
    // "MENU_SCENE" above and "TITLE_SCENE" below, so the two tracking calls can be told apart.
    androidHelper::googlePlayLogin();
    androidHelper::GA_TrackScene("TITLE_SCENE");
    androidHelper::signIn();
    androidHelper::signOut();
    androidHelper::submitScore("board", 1234L);
    androidHelper::unlockAchievement("first");
    androidHelper::incrementAchievement("steps", 7);
    androidHelper::showAchievements();
    androidHelper::showLeaderboards();
    androidHelper::showLeaderboard("board");
    androidHelper::loglog("probe", 1, -2, 3);
}

JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_isSignedIn(JNIEnv*, jclass) {
    return androidHelper::isSignedIn() ? JNI_TRUE : JNI_FALSE;
}

/// Every JavaBridge helper against the class, results joined as "name=value" by spaces.
JNIEXPORT jstring JNICALL Java_com_icicle_hopper_test_Probe_bridgeCalls(JNIEnv* env, jclass,
                                                                        jstring classPath) {
    std::string path = toString(env, classPath);
    // cls points into path, so path must stay alive and unchanged for all the calls below.
    const char* cls = path.c_str();
    std::ostringstream out;
    out << "intS=" << JavaBridge::jniCommonIntCall("intS", cls, "abc");
    out << " intSZ=" << JavaBridge::jniCommonIntCall("intSZ", cls, "abcd", true);
    // The void calls add nothing to the returned string; their effect can be seen only in the Java
    // class that received them.
    JavaBridge::jniCommonVoidCall("voidS", cls, "s");
    JavaBridge::jniCommonVoidCall("voidSZ", cls, "sz", true);
    // 5000000000 does not fit in 32 bits: cut to an int it would arrive as 705032704. The next
    // call sends a negative int to the same method name, so a lost sign would show too.
    JavaBridge::jniCommonVoidCall("voidSI", cls, "long", 5000000000L);
    JavaBridge::jniCommonVoidCall("voidSI", cls, "int", -7);
    JavaBridge::jniCommonVoidCall("voidV", cls);
    JavaBridge::jniCommonVoidCall("voidI", cls, 42u);
    JavaBridge::jniCommonVoidCall("voidF", cls, 2.5f);
    // More calls follow this one for a reason: if the Java method throws, an exception left
    // pending would make the next JNI calls invalid. The same holds for intThrows and the
    // NewStringUTF after it.
    JavaBridge::jniCommonVoidCall("voidThrows", cls);
    out << " float=" << JavaBridge::jniCommonFloatCall("floatV", cls);
    out << " bool=" << JavaBridge::jniCommonBoolCall("boolV", cls);
    out << " boolI=" << JavaBridge::jniCommonBoolCall("boolI", cls, 3u);
    out << " throwingInt=" << JavaBridge::jniCommonIntCall("intThrows", cls, "x");
    return env->NewStringUTF(out.str().c_str());
}

/// Seeds every random source of the game, so a run in the JVM repeats exactly.
JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_seed(JNIEnv*, jclass, jint seed) {
    // The cast wraps negative seeds modulo 2^32, so -1 seeds with 4294967295 and every jint is
    // usable.
    kzSeedRandomSources(static_cast<uint32_t>(seed));
}

/// Where a player sees the widget showing picture inside the scene's child tagged type: its centre in
/// view pixels, y down; null when it is not on screen.
JNIEXPORT jfloatArray JNICALL Java_com_icicle_hopper_test_Probe_widgetCenter(JNIEnv* env, jclass, jint type,
                                                                             jstring picture) {
    engine::Node* widget = widgetShowing(sceneChild(type), toString(env, picture));
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!widget || !view) return nullptr;
    const engine::Size& size = widget->getContentSize();
    // The middle is taken in the widget's own coordinates and then converted, so the transforms of
    // its parents are included.
    engine::Vec2 centre = widget->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    // World y counts up and view y counts down: in a frame 800 high, a centre at 300 becomes 500.
    // World units are taken as frame pixels here.
    const jfloat xy[2] = {centre.x, view->getFrameSize().height - centre.y};
    jfloatArray result = env->NewFloatArray(2);
    if (result) env->SetFloatArrayRegion(result, 0, 2, xy);
    return result;
}

/// The running scene: 1 the logo scene, 2 the game scene once entered, 0 none yet.
JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_sceneKind(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // dynamic_cast of a null pointer gives null, so without a running scene both tests fail and
    // the result is 0.
    if (dynamic_cast<LogoScene*>(scene)) return 1;
    // A game scene that is set but not yet running still counts as 0, so a test waiting for 2 does
    // not act too early.
    return dynamic_cast<GameScene*>(scene) && scene->isRunning() ? 2 : 0;
}

JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_popupShown(JNIEnv*, jclass, jint type) {
    // Looks at the scene's own children, not at LayerManager as waitingPopupShown does. Any child
    // with the tag counts, so type 1 finds the game's world layer.
    return sceneChild(type) ? JNI_TRUE : JNI_FALSE;
}

/// The run as the screen shows it: -1 no character, 0 climbing, 1 dying, 2 in fever, 3 the tutorial
/// waits for a touch.
JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_playerState(JNIEnv*, jclass) {
    auto* world = dynamic_cast<GameTiledLayer*>(sceneChild(1));
    PlayerNode* p = world ? world->player : nullptr;
    if (!p) return -1;
    // The order of the tests decides: a character that dies with fever time left reports 1, not 2,
    // and the tutorial hand is looked at only when neither applies.
    if (p->isDying) return 1;
    if (p->feverTime > 0.f) return 2;
    engine::Node* hand = world->getNode(WORLD_TUTORIAL)->getChildByTag(GameTiledLayer::kTutorialHandTag);
    return hand && hand->isVisible() ? 3 : 0;
}

/// Lays fever letter index (0..3) just above the character's head, where the next frames carry it.
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_placeFeverLetter(JNIEnv*, jclass, jint index) {
    auto* world = dynamic_cast<GameTiledLayer*>(sceneChild(1));
    PlayerNode* p = world ? world->player : nullptr;
    // The index is added to ITEM_LETTER_V below, so one outside 0..3 would give an item type that
    // is no letter.
    if (!p || index < 0 || index > 3) return JNI_FALSE;
    auto* letter = new ItemNode();
    letter->node();
    letter->autorelease();
    letter->setContentSize(engine::Size(40.f, 40.f));
    // 20 is half the letter's width of 40, which centres it on the character. Taking positions as
    // left edges, a character at x 100 and 60 wide puts the letter at 110, so both have their
    // middle at 130. Vertically it is raised by half the character's height.
    letter->setPosition(p->getPositionX() + p->getContentSize().width * 0.5f - 20.f,
                        p->getPositionY() + p->getContentSize().height * 0.5f);
    world->getNode(WORLD_ITEM)->addChild(letter);
    letter->setItemType(ITEM_LETTER_V + index);
    // The letter is entered twice, as a child of the item node and in world->items; keep the two
    // together when changing this.
    world->items.push_back(letter);
    return JNI_TRUE;
}

/// Sets an energy ball on the character, as a chunk map's chance object can: the next frame after
/// any grace time is a death that does not depend on what the maps hold.
JNIEXPORT jboolean JNICALL Java_com_icicle_hopper_test_Probe_placeEnergyBall(JNIEnv*, jclass) {
    auto* world = dynamic_cast<GameTiledLayer*>(sceneChild(1));
    PlayerNode* p = world ? world->player : nullptr;
    if (!p) return JNI_FALSE;
    // The offset is half the character's width and no height: with x 100 and width 60 the ball is
    // spawned at x 130, level with the character's position.
    world->spawnMonster(p->getPosition() + engine::Vec2(p->getContentSize().width * 0.5f, 0.f), MONSTER_BALL,
                        nullptr);
    return JNI_TRUE;
}

/// Starts recording the engine's log lines.
JNIEXPORT void JNICALL Java_com_icicle_hopper_test_Probe_captureLog(JNIEnv*, jclass) {
    // Cleared first so that each capture counts from zero. Nothing here takes the sink away again,
    // so lines keep being recorded after the test has read them.
    g_logLines.clear();
    engine::setLogSink([](const std::string& line) { g_logLines.push_back(line); });
}

/// Recorded log lines that contain text.
JNIEXPORT jint JNICALL Java_com_icicle_hopper_test_Probe_logLines(JNIEnv* env, jclass, jstring text) {
    std::string wanted = toString(env, text);
    jint count = 0;
    // Lines are counted, not occurrences: a line holding the text twice adds 1. A null text
    // arrives as "" and matches every line, which gives the total.
    for (const std::string& line : g_logLines)
        if (line.find(wanted) != std::string::npos) ++count;
    return count;
}

}  // extern "C"
