/*
 * Reports the raw text to the driver, not displayText().
 */
#include "platform/ui/Label.h"

void Label::DescribeForDriver(std::map<std::string, FieldValue>& out) const { out["text"] = FieldValue(text); }
