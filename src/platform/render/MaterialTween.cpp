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

// The two channels a material tween moves: a whole colour, or its alpha alone.
Color ReadColor(const Material& m, const std::string& property) { return m.GetColor(property); }
void WriteColor(Material& m, const std::string& property, Color c) { m.SetColor(property, c); }
float ReadAlpha(const Material& m, const std::string& property) { return m.GetColor(property).a; }
void WriteAlpha(Material& m, const std::string& property, float a) { SetAlpha(m, property, a); }

// A renderer may have no material, or be given another one while the tween runs: it tweens
// whatever it draws with at the moment, and a missing material reads as the end value.
Material* MaterialOf(MeshRenderer* r) { return r->sharedMaterial.get(); }

template <class T, T (*Read)(const Material&, const std::string&), void (*Write)(Material&, const std::string&, T)>
Tween OnRenderer(MeshRenderer& renderer, const std::string& property, T end, float duration) {
  MeshRenderer* r = &renderer;
  const std::string* p = Intern(property);
  return Tween::To(
      renderer,
      [r, p, end] {
        const Material* m = MaterialOf(r);
        return m ? Read(*m, *p) : end;
      },
      [r, p](T v) {
        if (Material* m = MaterialOf(r)) Write(*m, *p, v);
      },
      end, duration);
}

template <class T, T (*Read)(const Material&, const std::string&), void (*Write)(Material&, const std::string&, T)>
Tween OnMaterial(TweenTarget owner, Material& material, const std::string& property, T end, float duration) {
  Material* m = &material;
  const std::string* p = Intern(property);
  return Tween::To(
      owner, [m, p] { return Read(*m, *p); }, [m, p](T v) { Write(*m, *p, v); }, end, duration);
}

// A shared material may go before its tween: the tween then reads a default and writes nothing.
template <class T, T (*Read)(const Material&, const std::string&), void (*Write)(Material&, const std::string&, T)>
Tween OnShared(TweenTarget owner, const std::shared_ptr<Material>& material, const std::string& property, T end,
               float duration) {
  std::weak_ptr<Material> weak = material;
  const std::string* p = Intern(property);
  return Tween::To(
      owner,
      [weak, p] {
        const auto m = weak.lock();
        return m ? Read(*m, *p) : T();
      },
      [weak, p](T v) {
        if (const auto m = weak.lock()) Write(*m, *p, v);
      },
      end, duration);
}
}  // namespace

Tween MaterialTween::ColorTo(MeshRenderer& renderer, const std::string& property, Color end, float duration) {
  return OnRenderer<Color, ReadColor, WriteColor>(renderer, property, end, duration);
}

Tween MaterialTween::Fade(MeshRenderer& renderer, const std::string& property, float endAlpha, float duration) {
  return OnRenderer<float, ReadAlpha, WriteAlpha>(renderer, property, endAlpha, duration);
}

Tween MaterialTween::ColorTo(MeshRenderer& renderer, Color end, float duration) {
  return ColorTo(renderer, "_Color", end, duration);
}

Tween MaterialTween::Fade(MeshRenderer& renderer, float endAlpha, float duration) {
  return Fade(renderer, "_Color", endAlpha, duration);
}

Tween MaterialTween::ColorTo(TweenTarget owner, Material& material, const std::string& property, Color end,
                             float duration) {
  return OnMaterial<Color, ReadColor, WriteColor>(owner, material, property, end, duration);
}

Tween MaterialTween::Fade(TweenTarget owner, Material& material, const std::string& property, float endAlpha,
                          float duration) {
  return OnMaterial<float, ReadAlpha, WriteAlpha>(owner, material, property, endAlpha, duration);
}

Tween MaterialTween::ColorTo(TweenTarget owner, const std::shared_ptr<Material>& material, const std::string& property,
                             Color end, float duration) {
  return OnShared<Color, ReadColor, WriteColor>(owner, material, property, end, duration);
}

Tween MaterialTween::Fade(TweenTarget owner, const std::shared_ptr<Material>& material, const std::string& property,
                          float endAlpha, float duration) {
  return OnShared<float, ReadAlpha, WriteAlpha>(owner, material, property, endAlpha, duration);
}
