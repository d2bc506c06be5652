// The anchor of the headless start-up figures: the bare window program without its window —
// linked against the game's libraries, it starts SDL's events and the sound mixer (on the
// silent driver), opens a settings database in memory, and exits.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sqlite3.h>

#include <cstdio>

int main() {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "bare_headless: %s\n", SDL_GetError());
    return 1;
  }
  const bool audio = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 1;
  sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value BLOB)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (audio) Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
