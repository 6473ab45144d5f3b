#pragma once
// The menus on the virtual clock: launch, reach a screen, and find its layer.
#include "game/GameFixture.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/shell/Navigation.h"

namespace testing_game {

class MenuFixture : public GameFixture {
protected:
    // Launches and waits for the splash to hand over to the main screen.
    game::MainScreen* launchToMainScreen()
    {
        launch();
        frames(121);
        return mainScreen();
    }
    // Launches, writes the progress keys and globals as the game would have, and opens the
    // level screen. The level screen is running after the call; its creation is frame 0.
    game::LevelScreen* openLevelScreen(int storedLevel = 1, int lastLevel = 0, int globalLevel = 1,
                                       bool compact = true)
    {
        launch();
        game::isIphone5 = compact;
        store().setInt("whichLevel", storedLevel);
        store().setInt("whichLastLevel", lastLevel);
        game::whichLevel = globalLevel;
        director().replaceScene(game::createLevelScreenScene(ctx()));
        frames(1);
        return levelScreen();
    }
    game::MainScreen* mainScreen() const { return dynamic_cast<game::MainScreen*>(screen()); }
    game::LevelScreen* levelScreen() const { return dynamic_cast<game::LevelScreen*>(screen()); }

    // The sound effects played so far with this name.
    int played(const std::string& file) const { return audio_->count(file); }
    int hostCalls(const std::string& method) const { return host_->count(method); }
};

}  // namespace testing_game
