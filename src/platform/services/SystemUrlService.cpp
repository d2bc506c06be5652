/*
 * Asks SDL to open the address and logs SDL's reason when it refuses.
 */
#include "platform/services/SystemUrlService.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"

bool SystemUrlService::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("Cannot open " + url + ": " + SDL_GetError());
  return false;
}
