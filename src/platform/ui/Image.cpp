/*
 * Keeps the fill amount within 0..1 when set and when reported.
 */
#include "platform/ui/Image.h"

#include <algorithm>

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::DescribeForDriver(std::map<std::string, FieldValue>& out) const {
  // Clamped again because fillAmount can be written directly.
  out["fill"] = FieldValue(static_cast<double>(std::clamp(fillAmount, 0.0f, 1.0f)));
}
