package com.tavrin.extensionss;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's libraries. SDL loads them in this order
 * and starts SDL_main of the last one, libquorrel_core.so, on a thread of its own.
 */
public class QuorrelActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "quorrel_core"};
    }
}
