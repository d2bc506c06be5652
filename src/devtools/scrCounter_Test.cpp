/*
 * Rewrites the label from number on every Update, so a changed value shows without notification.
 */
#include "devtools/scrCounter_Test.h"

#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "ui/KelGlobal.h"

void scrCounter_Test::Awake() { EXPOSE(number); }

void scrCounter_Test::Update() {
  if (auto* label = scene().Get<Label>(text)) label->text = KelGlobal::FormatNumber(number);
}
