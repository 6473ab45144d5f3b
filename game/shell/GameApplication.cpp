/*
 * Starts the game and reacts when it leaves or regains the screen. Launch sets the compact flag
 * and the canvas before it builds the splash scene, because layers read both while laying
 * themselves out. Background silences sound by volume alone, and foreground undoes that according
 * to Music.
 */
#include "game/shell/GameApplication.h"

#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"

namespace game {

engine::ContextAttributes GameApplication::contextAttributes()
{
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool GameApplication::applicationDidFinishLaunching()
{
    engine::Director& director = ctx_.scenes();
    isIphone5 = true;
    director.setAnimationInterval(1.0 / 60.0);
    // The frame's shape picks the canvas: a 1920 × 1080 frame gives 1024 × 768.
    director.setWinSize(designSizeFor(director.frameSize()));

    // Progress lasts one run: every launch starts again with no level open.
    engine::Store& store = ctx_.storage();
    store.setFloat("AdScaleRatio", 1.0f);
    store.flush();
    store.setBool("isAdLoaded", false);
    store.flush();
    store.setBool("isFirstLoad", true);
    store.flush();
    store.setInt("whichLevel", 1);
    store.flush();
    store.setInt("whichLastLevel", 0);
    store.flush();

    ctx_.sound().playMusic("music10.mp3", true);
    director.runWithScene(createSplashScene(ctx_));
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    ctx_.scenes().pause();
    ctx_.sound().setMusicVolume(kSilentVolume);
    ctx_.sound().setEffectsVolume(kSilentVolume);
}

void GameApplication::applicationWillEnterForeground()
{
    ctx_.scenes().resume();
    // Background silences both volumes whatever Music holds, so they are raised again only when
    // the player has sound on.
    if (Music == 1) {
        ctx_.sound().setMusicVolume(1.0f);
        ctx_.sound().setEffectsVolume(1.0f);
    }
}

}  // namespace game
