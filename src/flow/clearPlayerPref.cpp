#include "flow/clearPlayerPref.h"

#include "platform/SecureSettings.h"
#include "platform/StoredSettings.h"

void clearPlayerPref::ClearProgress() {
  StoredSettings::DeleteAll();
  SecureSettings::DeleteAll();
}
