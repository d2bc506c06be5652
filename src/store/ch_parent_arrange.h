#pragma once
// The studio's layout command for a store grid: run on the grid's parent while the store is
// being set up (never in play), it turns the entries placed below it into a full page of
// evenly spaced copies of the first one, each carrying its template's identity, kind,
// requirements and picture, and wires every copy's buttons and labels by their names.
#include <cstdint>

#include "platform/core/Component.h"

class ch_element;

class ch_parent_arrange : public Component {
 public:
  int32_t TOTAL_PAGE_ELEMENTS = 10;
  float extraBottomSpace = 300;
  float xOffSet = 100;
  float yOffset = 100;
  int32_t elementPerRow = 2;

  void Arrange_Characters();

  // The picture, lock, buttons and labels of `e`, found among its children by name.
  static void BindByName(ch_element& e);
};
