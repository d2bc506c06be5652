#pragma once
// The desktop's leaderboard screen: a window that opens when the game-services platform is
// asked to show a leaderboard and lists its best scores, the local player's row highlighted.
// Its close button closes the platform's screen (GameServices::CloseLeaderboardUI).
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class GameObject;
class Kel_Events;
class Label;

class LeaderboardScreen : public Component {
 public:
  struct Row {
    GameObject* root = nullptr;  // hidden with its labels when the row is not used
    Label* rank = nullptr;
    Label* name = nullptr;
    Label* score = nullptr;
  };
  Kel_Events* window = nullptr;
  std::vector<Row> rows;
  Label* lbl_Empty = nullptr;  // shown when nobody has a score yet
  Color rowColor{0.23f, 0.25f, 0.36f, 1};
  Color playerColor{1, 0.62f, 0.11f, 1};

  void LateUpdate() override;

 private:
  void Fill();
  bool open = false;
};
