#include "level/Cell.h"

#include "platform/Transform.h"

void Cell::ApplyPosition() { startPos = transform().localPosition(); }

void Cell::RestPosition() { transform().SetLocalPosition(startPos); }
