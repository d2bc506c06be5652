/*
 * Empties the plain store, then the secure one, unconditionally and without confirmation.
 */
#include "flow/clearPlayerPref.h"

#include "platform/storage/SecureSettings.h"
#include "platform/storage/StoredSettings.h"

void clearPlayerPref::ClearProgress() {
  StoredSettings::DeleteAll();
  SecureSettings::DeleteAll();
}
