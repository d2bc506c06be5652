#include "platform/render/MaterialTween.h"

#include <set>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Property names live as long as the program, so a tween holds two pointers and its getter
// and setter fit in the tween's record without allocating.
const std::string* Intern(const std::string& property) {
  static std::set<std::string> names;
  return &*names.insert(property).first;
}

void SetAlpha(Material& m, const std::string& property, float a) {
  Color c = m.GetColor(property);
  c.a = a;
  m.SetColor(property, c);
}

// A renderer may have no material, or be given another one while the tween runs: it tweens
// whatever it draws with at the moment, and a missing material reads as the end value.
Material* MaterialOf(MeshRenderer* r) { return r->sharedMaterial.get(); }
}  // namespace

Tween MaterialTween::ColorTo(MeshRenderer& renderer, const std::string& property, Color end, float duration) {
  MeshRenderer* r = &renderer;
  const std::string* p = Intern(property);
  return Tween::To(
      renderer,
      [r, p, end] {
        const Material* m = MaterialOf(r);
        return m ? m->GetColor(*p) : end;
      },
      [r, p](Color c) {
        if (Material* m = MaterialOf(r)) m->SetColor(*p, c);
      },
      end, duration);
}

Tween MaterialTween::Fade(MeshRenderer& renderer, const std::string& property, float endAlpha, float duration) {
  MeshRenderer* r = &renderer;
  const std::string* p = Intern(property);
  return Tween::To(
      renderer,
      [r, p, endAlpha] {
        const Material* m = MaterialOf(r);
        return m ? m->GetColor(*p).a : endAlpha;
      },
      [r, p](float a) {
        if (Material* m = MaterialOf(r)) SetAlpha(*m, *p, a);
      },
      endAlpha, duration);
}

Tween MaterialTween::ColorTo(MeshRenderer& renderer, Color end, float duration) {
  return ColorTo(renderer, "_Color", end, duration);
}

Tween MaterialTween::Fade(MeshRenderer& renderer, float endAlpha, float duration) {
  return Fade(renderer, "_Color", endAlpha, duration);
}

Tween MaterialTween::ColorTo(TweenTarget owner, Material& material, const std::string& property, Color end,
                             float duration) {
  Material* m = &material;
  const std::string* p = Intern(property);
  return Tween::To(
      owner, [m, p] { return m->GetColor(*p); }, [m, p](Color c) { m->SetColor(*p, c); }, end, duration);
}

Tween MaterialTween::Fade(TweenTarget owner, Material& material, const std::string& property, float endAlpha,
                          float duration) {
  Material* m = &material;
  const std::string* p = Intern(property);
  return Tween::To(
      owner, [m, p] { return m->GetColor(*p).a; }, [m, p](float a) { SetAlpha(*m, *p, a); }, endAlpha, duration);
}

Tween MaterialTween::ColorTo(TweenTarget owner, const std::shared_ptr<Material>& material, const std::string& property,
                             Color end, float duration) {
  std::weak_ptr<Material> weak = material;
  const std::string* p = Intern(property);
  return Tween::To(
      owner,
      [weak, p] {
        const auto m = weak.lock();
        return m ? m->GetColor(*p) : Color();
      },
      [weak, p](Color c) {
        if (const auto m = weak.lock()) m->SetColor(*p, c);
      },
      end, duration);
}

Tween MaterialTween::Fade(TweenTarget owner, const std::shared_ptr<Material>& material, const std::string& property,
                          float endAlpha, float duration) {
  std::weak_ptr<Material> weak = material;
  const std::string* p = Intern(property);
  return Tween::To(
      owner,
      [weak, p] {
        const auto m = weak.lock();
        return m ? m->GetColor(*p).a : 0.0f;
      },
      [weak, p](float a) {
        if (const auto m = weak.lock()) SetAlpha(*m, *p, a);
      },
      endAlpha, duration);
}
