/*
 * Gives callers a sequence to await that ends without having loaded anything.
 */
#include "services/iCloud_Manager.h"

Sequence iCloud_Manager::LoadProgressRoutine() {
  for (int i = 0; i < 3; ++i) co_await EndOfFrame();
}
