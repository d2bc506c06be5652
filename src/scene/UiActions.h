#pragma once
// The game's handlers that scene data can bind to scene events by name ("Kel_Events.CustomDisable",
// "UI_Screen_Manager.OnTouchDetect", …), registered before the screens are read. Handlers of
// a manager reach it through its instance at the moment of the call.
class UiActions {
 public:
  static void Register();
};
