#pragma once
// The live objects of one kind (cameras, lights, renderers …), in no promised order. An
// object adds itself as it is made, keeping its place in a member, and removes itself as it
// goes; both cost O(1). The lists live in the running engine's state.
#include <cstddef>
#include <vector>

template <class T>
class LiveList {
 public:
  void Add(T* item, size_t& place) {
    place = items.size();
    items.push_back(item);
    places.push_back(&place);
  }
  // Swap-remove: the last entry takes the freed place and learns it.
  void Remove(size_t place) {
    items[place] = items.back();
    places[place] = places.back();
    *places[place] = place;
    items.pop_back();
    places.pop_back();
  }
  const std::vector<T*>& all() const { return items; }

 private:
  std::vector<T*> items;
  std::vector<size_t*> places;
};
