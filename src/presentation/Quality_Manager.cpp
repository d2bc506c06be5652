/*
 * Picks one quality profile and pushes its values into the engine's global settings. Awake records
 * the screen size and exposes the fields, and Start applies the first profile. Later changes come
 * through ChangeProfile or the exposed currentIndex, and both end in UpdateProfile. That method
 * brings the index into range, swaps the profile's scene objects, sets renderer, resolution, clock
 * and physics, and then tells its listeners.
 */
#include "presentation/Quality_Manager.h"

#include <string>

#include "platform/animation/Sequence.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kScoreDelay = 1.0f;

int SampleCount(ANTIALIASING_TYPE type) {
  switch (type) {
    case ANTIALIASING_TYPE::DISABLED:
      return 0;
    case ANTIALIASING_TYPE::_2X:
      return 2;
    case ANTIALIASING_TYPE::_4X:
      return 4;
    case ANTIALIASING_TYPE::_8X:
      return 8;
  }
  return 0;
}

AnisotropicFiltering Filtering(ANTISTROPIC_TEXTURE type) {
  switch (type) {
    case ANTISTROPIC_TEXTURE::DISABLED:
      return AnisotropicFiltering::Disable;
    case ANTISTROPIC_TEXTURE::PER_TEXTURE:
      return AnisotropicFiltering::Enable;
    case ANTISTROPIC_TEXTURE::FORCED_ON:
      return AnisotropicFiltering::ForceEnable;
  }
  return AnisotropicFiltering::Disable;
}

// The profile as the QA driver lists it: its values in the record's order, enums by name.
FieldValue Describe(const Quality& q) {
  // Handles that no longer lead to an object are left out, so this list can be shorter than
  // ActivateObject.
  FieldValue::List objects;
  for (const ObjectHandle h : q.ActivateObject)
    if (const GameObject* o = Scene::Current() ? Scene::Current()->Get(h) : nullptr) objects.push_back(o->name);
  // The enum values serve as indices into the name lists, so those lists must follow the enums'
  // order from 0.
  return FieldValue::List{q.name,
                          Quality::ShadowTypeNames()[static_cast<size_t>(q.shadowtype)],
                          Quality::AntialiasingNames()[static_cast<size_t>(q.antialiasingType)],
                          Quality::AnisotropicNames()[static_cast<size_t>(q.antistropicTexture)],
                          static_cast<double>(q.TimeStep),
                          static_cast<int64_t>(q.FrameRate),
                          static_cast<double>(q.ResolutionFactor),
                          static_cast<int64_t>(q.SolverPasses),
                          std::move(objects)};
}
}  // namespace

void Quality_Manager::Awake() {
  // Recorded before any profile can lower the resolution. ApplyResolution divides these values, so
  // reductions do not add up: 1920 at factor 2 gives 960 however often it is applied.
  ScreenWidth = Screen::width;
  ScreenHeight = Screen::height;
  // The index is class-wide and could still hold an earlier manager's choice, so it is set afresh
  // here.
  currentIndex = 4;
  ExposeFields();
}

void Quality_Manager::ExposeFields() {
  ExposeEnum("Quality_Manager.DISABLE_MODE", &_DISABLE_MODE, DisableModeNames());
  // Choosing a profile applies it, as the developer panel does after it sets the index.
  FieldRegistry::Add(
      "Quality_Manager.currentIndex", serial(), [] { return FieldValue(static_cast<int64_t>(currentIndex)); },
      [this](const FieldValue& v) {
        int32_t index = 0;
        std::string error = FieldRegistry::FromValue(v, index);
        if (!error.empty()) return error;
        // Only negative numbers are refused. An index past the end is accepted, and UpdateProfile
        // lowers it to the last profile. An empty string returned from this setter means success.
        if (index < 0) return std::string("a profile index is 0 or more");
        currentIndex = index;
        UpdateProfile();
        return std::string{};
      });
  FieldRegistry::Add(
      "Quality_Manager.quality", serial(),
      [this] {
        FieldValue::List out;
        for (const Quality& q : quality) out.push_back(Describe(q));
        return FieldValue(std::move(out));
      },
      nullptr);
  ExposeReadOnly("Quality_Manager.qualityNumber", &qualityNumberText);
  EXPOSE_READONLY(ScreenWidth);
  EXPOSE_READONLY(ScreenHeight);
  EXPOSE_READONLY(TotalScore);
  EXPOSE_READONLY(AverageScore);
}

void Quality_Manager::Start() {
  UpdateProfile();
  InvokeAfter(*this, kScoreDelay, [this] { UpdateScore(); });
}

void Quality_Manager::ChangeProfile(bool) {
  ++currentIndex;
  // Wraps round to the first profile: with three profiles, 2 is followed by 0.
  if (currentIndex >= static_cast<int32_t>(quality.size())) currentIndex = 0;
  UpdateProfile();
}

void Quality_Manager::UpdateProfile() {
  if (quality.empty()) return;  // the scene data refuses an empty list; a test scene may have none
  const auto last = static_cast<int32_t>(quality.size()) - 1;
  // The starting value 4 with three profiles becomes 2, the last one.
  if (currentIndex > last) currentIndex = last;
  if (currentIndex < 0) currentIndex = 0;
  // The objects and the label are handled before the GLOBAL case resets the index. With index 2
  // chosen in that mode, the objects of profile 2 are shown and the label reads 2, while the
  // renderer and clock take profile 0.
  ShowProfileObjects(quality[static_cast<size_t>(currentIndex)]);
  qualityNumberText = std::to_string(currentIndex);
  if (qualityNumber) qualityNumber->SetText(qualityNumberText);
  if (_DISABLE_MODE == DISABLE_MODE::GLOBAL) currentIndex = 0;
  const Quality& profile = quality[static_cast<size_t>(currentIndex)];
  ApplyRenderer(profile);
  ApplyResolution(profile);
  Time::targetFrameRate = profile.FrameRate;
  Time::fixedDeltaTime = profile.TimeStep;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetSolverIterations(profile.SolverPasses);
  // Fired last, so that listeners which read the physics step or frame rate find the new profile's
  // values.
  onProfileApplied->Invoke();
}

void Quality_Manager::ShowProfileObjects(const Quality& profile) {
  Scene& s = scene();
  // The old objects are hidden before the new ones are shown, so an object listed in both profiles
  // ends up visible. Handles are resolved anew each time, and objects that are gone are skipped.
  for (const ObjectHandle h : activatedObjects)
    if (GameObject* o = s.Get(h)) o->SetActive(false);
  activatedObjects.clear();
  for (const ObjectHandle h : profile.ActivateObject)
    if (GameObject* o = s.Get(h)) {
      o->SetActive(true);
      activatedObjects.push_back(h);
    }
}

void Quality_Manager::ApplyRenderer(const Quality& profile) {
  // The light asks for hard shadows under every profile; whether shadows are drawn is decided by
  // QualitySettings::shadows below.
  if (dl) dl->shadows = LightShadows::Hard;
  if (profile.shadowtype == ShadowType::DISABLED) {
    QualitySettings::shadows = ShadowQuality::Disable;
  } else {
    QualitySettings::shadows = ShadowQuality::All;
    constexpr ShadowResolution kResolutions[] = {ShadowResolution::Low, ShadowResolution::Medium,
                                                 ShadowResolution::High, ShadowResolution::VeryHigh};
    // DISABLED is 0 and was handled above, so the table starts at LOW: MEDIUM is 2 and picks entry
    // 1. The table must keep the enum's order.
    QualitySettings::shadowResolution = kResolutions[static_cast<int>(profile.shadowtype) - 1];
  }
  QualitySettings::antiAliasing = SampleCount(profile.antialiasingType);
  QualitySettings::anisotropicFiltering = Filtering(profile.antistropicTexture);
}

void Quality_Manager::ApplyResolution(const Quality& profile) {
  if (profile.ResolutionFactor != 1.0f) {
    // The factor divides both sides: 1920 x 1080 at 1.5 becomes 1280 x 720. Fractions of a pixel
    // are cut off.
    Screen::SetResolution(static_cast<int>(static_cast<float>(ScreenWidth) / profile.ResolutionFactor),
                          static_cast<int>(static_cast<float>(ScreenHeight) / profile.ResolutionFactor), true);
  } else if (Screen::requestedWidth > 0) {
    // A full-resolution profile after a reduced one: back to the native size, or the
    // reduction would outlive the profile that asked for it.
    Screen::ResetResolution();
  } else {
    // Nothing was reduced and nothing is to be reduced, so the size stays as it is and the event
    // is not fired.
    return;
  }
  onResolutionChanged->Invoke();
}

void Quality_Manager::UpdateScore() {
  rating.Measure();
  TotalScore = rating.totalScore();
  AverageScore = rating.averageScore();
}
