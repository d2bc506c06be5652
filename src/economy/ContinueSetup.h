#pragma once
// The continue window's parts: the window and the two bars whose fill shows the time left.
class Image;
class Kel_Events;

struct ContinueSetup {
  Kel_Events* window = nullptr;
  Image* slider = nullptr;
  Image* slider_energy = nullptr;
};
