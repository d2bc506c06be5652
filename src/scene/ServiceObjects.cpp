/*
 * Creates the service managers, registers the action names that scene data binds to buttons, and
 * fills the service-driven screens with pointers to their widgets. Most actions store no manager:
 * each press reads the class's static slot again and does nothing while that slot is null. Build
 * takes no data, while WireScreens looks up objects and widgets in the scene, so the screens have
 * to exist by then. The components that need widgets, such as the rating window, are created
 * during that wiring and not in Build.
 */
#include "scene/ServiceObjects.h"

#include "platform/core/DataNode.h"
#include "platform/core/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneActions.h"
#include "platform/ui/UiSceneData.h"
#include "scene/ScreenComponents.h"
#include "services/Custom_Android_Rating.h"
#include "services/Custom_LeaderBoard.h"
#include "services/Custom_Marlet_Events.h"
#include "services/Custom_PushNotification.h"
#include "services/LeaderboardScreen.h"
#include "services/NotificationToast.h"
#include "services/Social_Links.h"
#include "services/iCloud_Manager.h"
#include "ui/Kel_Events.h"

namespace {
// One place for the last argument of ReadWidget, so that all service widgets are looked up on the
// same terms. Callers store the returned pointer without testing it.
template <class T>
T* ServiceWidget(Scene& scene, const DataNode& data, const char* field) {
  return UiSceneData::ReadWidget<T>(scene, data, field, false);
}

// Two lambdas, two moments: the outer one answers a request for the action, the inner one runs on
// the press. Both capture `slot` by reference, so the press sees the manager that is live then,
// even if it was created after registration. The slot must therefore be a static member or
// something else that outlives the registration; a local pointer would dangle.
template <class T, class Method>
void OnLiveService(const char* name, T*& slot, Method method) {
  SceneActions::Register(name, [&slot, method](GameObject&, const DataNode&) -> SceneActions::Action {
    return [&slot, method] {
      if (T* live = slot) (live->*method)();
    };
  });
}

// Shorthand for classes whose static slot is called `instance`. Custom_Android_Rating and
// Custom_LeaderBoard name theirs differently and pass the slot to OnLiveService themselves.
template <class T>
void OnServiceManager(const char* name, void (T::*method)()) {
  OnLiveService(name, T::instance, method);
}

// The component is filled while still detached and attached as the last step, so whatever runs on
// attaching already finds its widgets and colours set.
void WireRating(Scene& scene, const DataNode& d) {
  ScreenComponents::CheckKeys(
      d, {"kel_window", "mainMenuRateBtn", "stars", "submitLbl", "activeStarColor", "deActiveStarColor"});
  auto rating = std::make_unique<Custom_Android_Rating>();
  rating->kel_window = ServiceWidget<Kel_Events>(scene, d, "kel_window");
  rating->mainMenuRateBtn = &UiSceneData::ReadObject(scene, d["mainMenuRateBtn"]);
  const DataNode stars = d["stars"];
  for (size_t i = 0; i < stars.size(); ++i) {
    GameObject& star = UiSceneData::ReadObject(scene, stars[i]);
    // A star object without a Graphic is kept as null, so positions in the list still match the
    // order in the data. Loops over the stars have to test for it.
    rating->stars.push_back(star.GetComponent<Graphic>());
  }
  rating->submitLbl = ServiceWidget<Label>(scene, d, "submitLbl");
  rating->activeStarColor = d["activeStarColor"].AsColor();
  rating->deActiveStarColor = d["deActiveStarColor"].AsColor();
  for (Graphic* star : rating->stars)
    if (star) star->color = rating->deActiveStarColor;
  scene.CreateObject("Custom_Android_Rating").Attach(std::move(rating));
}

// Each entry of "rows" gives one object and its three labels, kept together in data order.
void WireLeaderboard(Scene& scene, const DataNode& d) {
  ScreenComponents::CheckKeys(d, {"window", "rows", "lbl_Empty"});
  auto& screen = scene.CreateObject("LeaderboardScreen").AddComponent<LeaderboardScreen>();
  screen.window = ServiceWidget<Kel_Events>(scene, d, "window");
  screen.lbl_Empty = ServiceWidget<Label>(scene, d, "lbl_Empty");
  const DataNode rows = d["rows"];
  for (size_t i = 0; i < rows.size(); ++i)
    screen.rows.push_back({&UiSceneData::ReadObject(scene, rows[i]["row"]),
                           ServiceWidget<Label>(scene, rows[i], "rank"), ServiceWidget<Label>(scene, rows[i], "name"),
                           ServiceWidget<Label>(scene, rows[i], "score")});
}

void WireToast(Scene& scene, const DataNode& d) {
  ScreenComponents::CheckKeys(d, {"toast", "lbl_Title", "lbl_Body"});
  auto& toast = scene.CreateObject("NotificationToast").AddComponent<NotificationToast>();
  toast.toast = ServiceWidget<Kel_Events>(scene, d, "toast");
  toast.lbl_Title = ServiceWidget<Label>(scene, d, "lbl_Title");
  toast.lbl_Body = ServiceWidget<Label>(scene, d, "lbl_Body");
}
}  // namespace

// One object per manager, named after its class.
void ServiceObjects::Build(Scene& scene) {
  scene.CreateObject("Custom_Marlet_Events").AddComponent<Custom_Marlet_Events>();
  scene.CreateObject("Custom_LeaderBoard").AddComponent<Custom_LeaderBoard>();
  scene.CreateObject("Custom_PushNotification").AddComponent<Custom_PushNotification>();
  scene.CreateObject("iCloud_Manager").AddComponent<iCloud_Manager>();
  scene.CreateObject("Social_Links").AddComponent<Social_Links>();
}

// The strings are the keys that scene data writes as "call", so renaming one here also means
// changing the data.
void ServiceObjects::RegisterActions() {
  // The star number is read when the entry is bound and captured by value, so the press itself no
  // longer needs the scene data.
  SceneActions::Register("Custom_Android_Rating.StarClick", [](GameObject&, const DataNode& entry) {
    const int number = entry["number"].AsInt();
    return SceneActions::Action([number] {
      if (auto* rating = Custom_Android_Rating::instace) rating->StarClick(number);
    });
  });
  OnLiveService("Custom_Android_Rating.ShowWindow", Custom_Android_Rating::instace, &Custom_Android_Rating::ShowWindow);
  OnLiveService("Custom_Android_Rating.NotNow_Click", Custom_Android_Rating::instace,
                &Custom_Android_Rating::NotNow_Click);
  OnLiveService("Custom_Android_Rating.Submit_Click", Custom_Android_Rating::instace,
                &Custom_Android_Rating::Submit_Click);
  OnLiveService("Custom_LeaderBoard.ShowLeaderBoard", Custom_LeaderBoard::_instance,
                &Custom_LeaderBoard::ShowLeaderBoard);
  // Closes through GameServices, so this press needs no slot of the screen class.
  SceneActions::Register("LeaderboardScreen.Close_Click", [](GameObject&, const DataNode&) {
    return SceneActions::Action([] { GameServices::CloseLeaderboardUI(); });
  });
  OnServiceManager("Social_Links.NonGamePlay_Setting_socialLike_Click",
                   &Social_Links::NonGamePlay_Setting_socialLike_Click);
  OnServiceManager("Social_Links.NonGamePlay_Setting_Twitter_Click", &Social_Links::NonGamePlay_Setting_Twitter_Click);
  OnServiceManager("Social_Links.NonGamePlay_Setting_Instagram_Click",
                   &Social_Links::NonGamePlay_Setting_Instagram_Click);
  OnServiceManager("Social_Links.NonGamePlay_Setting_website_Click", &Social_Links::NonGamePlay_Setting_website_Click);
  OnServiceManager("Social_Links.NonGamePlay_MainMenu_info_Rate_Click",
                   &Social_Links::NonGamePlay_MainMenu_info_Rate_Click);
  OnServiceManager("Social_Links.SendFeedBackMail", &Social_Links::SendFeedBackMail);
}

// Each member is optional; when one is absent, its component is not created at all.
void ServiceObjects::WireScreens(Scene& scene, const DataNode& data) {
  if (data.Has("Custom_Android_Rating")) WireRating(scene, data["Custom_Android_Rating"]);
  if (data.Has("LeaderboardScreen")) WireLeaderboard(scene, data["LeaderboardScreen"]);
  if (data.Has("NotificationToast")) WireToast(scene, data["NotificationToast"]);
}
