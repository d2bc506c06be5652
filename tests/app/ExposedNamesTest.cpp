#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "platform/core/FieldRegistry.h"
#include "scene/GameScene.h"
#include "support/HeadlessFixture.h"

namespace {
// The `Class.field` names in the first column of the tables under "## Exposed names" of
// docs/automation.md: those of the game's scene, and those of its components that no scene
// object carries.
struct DocumentedNames {
  std::set<std::string> scene, notInScene;
};

DocumentedNames ReadDocumentedNames() {
  std::ifstream doc(std::string(BRIMFOLD_SOURCE_DIR) + "/docs/automation.md");
  const std::regex name(R"(`([A-Za-z_]\w*\.[\w.<>]+)`)");
  DocumentedNames out;
  std::set<std::string>* into = nullptr;
  for (std::string line; std::getline(doc, line);) {
    if (line.rfind("## ", 0) == 0) into = line == "## Exposed names" ? &out.scene : nullptr;
    if (into && line.rfind("### ", 0) == 0)
      into = line == "### Components no scene object carries" ? &out.notInScene : &out.scene;
    if (!into || line.rfind("| `", 0) != 0) continue;
    const std::string firstColumn = line.substr(0, line.find(" |", 2));
    for (std::sregex_iterator it(firstColumn.begin(), firstColumn.end(), name), end; it != end; ++it)
      into->insert((*it)[1]);
  }
  return out;
}

// "XML_CONSTANTS.VARIABLE.<field>" stands for every name under that prefix.
bool Documented(const std::set<std::string>& documented, const std::string& exposed) {
  if (documented.count(exposed)) return true;
  for (const std::string& d : documented)
    if (const auto open = d.find('<'); open != std::string::npos && exposed.rfind(d.substr(0, open), 0) == 0)
      return true;
  return false;
}

// The QA driver's guide lists what the shipped scene exposes: nothing more, nothing less.
TEST_F(HeadlessFixture, TheDriverGuideListsTheNamesTheSceneExposes) {
  const DocumentedNames documented = ReadDocumentedNames();
  ASSERT_GT(documented.scene.size(), 20u);
  GameScene::Build(scene());
  Frames(1);
  std::set<std::string> exposed;
  for (const std::string& n : FieldRegistry::Names()) {
    exposed.insert(n);
    EXPECT_TRUE(Documented(documented.scene, n)) << n << " is exposed but not in docs/automation.md";
  }
  for (const std::string& d : documented.scene) {
    if (d.find('<') == std::string::npos) {
      EXPECT_TRUE(exposed.count(d)) << d << " is documented but not exposed";
    }
  }
  for (const std::string& d : documented.notInScene)
    EXPECT_FALSE(exposed.count(d)) << d << " is on a scene object: list it with the scene's names";
}
}  // namespace
