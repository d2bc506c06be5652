#include "config/XML_CONSTANTS.h"

#include <filesystem>
#include <optional>

#include "config/TuningValue.h"
#include "config/XMLOp.h"
#include "platform/animation/Sequence.h"
#include "platform/core/BuildConfig.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/services/TuningServer.h"
#include "presentation/Quality_Manager.h"

namespace {
constexpr float kNoFileEventDelay = 0.02f;

std::string ServerFolder() {
  std::string base = BuildConfig::String("services.tuningServer");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + TuningServer::kFolder;
}
}  // namespace

XML_CONSTANTS::XML_CONSTANTS() : dmain(ServerFolder()) {}

XML_CONSTANTS::~XML_CONSTANTS() {
  if (www) HttpClient::Cancel(www);
}

void XML_CONSTANTS::Awake() {
  isWriteEnabled = false;
  if (_DISABLE_MODE == DISABLE_MODE::MOBILE || _DISABLE_MODE == DISABLE_MODE::GLOBAL) isServerEnabled = false;
  filename = FileNameFor(projectname);
  exportPath = Paths::assetsPath() + "//XML//Export//" + filename;
  localSavePath = Paths::assetsPath() + "//XML//" + filename;
  persistantPath = Paths::persistentDataPath() + "/" + filename;
  serverpath = dmain + filename;
  ExposeFields();
  if (isServerEnabled && !isWriteEnabled) LoadXML_Setting();
}

void XML_CONSTANTS::ExposeFields() {
  EXPOSE(isWriteEnabled);
  EXPOSE(currentVersion);
  EXPOSE(lastCheckedVerion);
  EXPOSE(projectname);
  // Computed from the project name and the folders: a written path would redirect the cache.
  EXPOSE_READONLY(filename);
  EXPOSE_READONLY(exportPath);
  EXPOSE_READONLY(persistantPath);
  EXPOSE_READONLY(localSavePath);
  EXPOSE_READONLY(serverpath);
  EXPOSE(dmain);
  EXPOSE(isServerEnabled);
  EXPOSE_ENUM(_DISABLE_MODE, DisableModeNames());
  CONSTATNS::Schema().Expose("XML_CONSTANTS.VARIABLE.", serial(), &VARIABLE);
}

void XML_CONSTANTS::Start() {
  Log::Info(persistantPath);
  // The version check runs only when there is a cache and the server is on.
  std::error_code unreadable;
  const bool cached = std::filesystem::exists(persistantPath, unreadable);
  if (!cached || !isServerEnabled || isAppUpdated() || isWriteEnabled) {
    InvokeAfter(*this, kNoFileEventDelay, [this] { XmlUpdate(); });
    return;
  }
  try {
    if (auto record = XMLOp::Deserialize<CONSTATNS>(persistantPath)) {
      TuningValue::KeepSound(*record, VARIABLE, "Cached tuning file");
      VARIABLE = std::move(*record);
      XmlUpdate();
    }
  } catch (const XmlError&) {
    // An unusable cache is passed over in silence; the download may still replace it.
  }
}

void XML_CONSTANTS::XmlUpdate() {
  if (isWriteEnabled) return;
  for (const auto& [source, overlay] : recordOverlays) overlay(VARIABLE);
  on_XML_Loaded->Invoke();
}

void XML_CONSTANTS::SetRecordOverlay(const std::string& source, RecordOverlay overlay) {
  std::erase_if(recordOverlays.value(), [&source](const auto& entry) { return entry.first == source; });
  if (overlay) recordOverlays->emplace_back(source, std::move(overlay));
}

bool XML_CONSTANTS::isAppUpdated() {
  lastCheckedVerion = kLastCheckedVerion.GetOr(lastCheckedVerion);
  if (currentVersion == lastCheckedVerion) return false;
  Log::Info("App is updated");
  lastCheckedVerion = currentVersion;
  return true;
}

void XML_CONSTANTS::LoadXML_Setting() {
  Log::Info(serverpath);
  const ComponentHandle self = handle();
  const uint32_t generation = activationGeneration();
  www = HttpClient::Get(serverpath, [self, generation](const HttpClient::Response& response) {
    Scene* scene = Scene::Current();
    auto* manager = scene ? scene->Get<XML_CONSTANTS>(self) : nullptr;
    if (!manager || manager->activationGeneration() != generation) return;  // died while waiting
    manager->OnDownloaded(response);
  });
}

void XML_CONSTANTS::OnDownloaded(const HttpClient::Response& response) {
  www = 0;
  if (!response.ok) {
    Log::Info("null error server");
    return;
  }
  if (response.body.empty() || response.body.find("DOCTYPE") != std::string::npos) {
    Log::Info("no date error server");
    return;
  }
  Log::Info("Loaded From Server ");
  // The answer is checked in a file of its own and only then put in place of the cache, so a
  // bad download (a portal page, a cut-off or compressed body) never costs the last good one.
  std::string why;
  const std::optional<std::string> received = DataFile::WriteTemporary(persistantPath, response.body, &why);
  try {
    if (!received) throw XmlError(why);
    auto record = XMLOp::Deserialize<CONSTATNS>(*received);
    if (!record) throw XmlError("the document holds no record");
    if (!DataFile::Replace(*received, persistantPath, &why)) throw XmlError(why);
    TuningValue::KeepSound(*record, VARIABLE, "Downloaded tuning file");
    VARIABLE = std::move(*record);
    kLastCheckedVerion.Set(lastCheckedVerion);
    XmlUpdate();
  } catch (const XmlError& e) {
    if (received) DataFile::Discard(*received);
    Log::Info(std::string("xml error server") + e.what());
  }
}

void XML_CONSTANTS::OnRemoteConfigUpdate() {
  // The profile is applied again before subscribers re-read their values.
  if (Quality_Manager::instance) Quality_Manager::instance->UpdateProfile();
  on_XML_Loaded->Invoke();
}

void XML_CONSTANTS::Export() { Export_XML(exportPath); }

void XML_CONSTANTS::Export_XML(const std::string& path) {
  try {
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    XMLOp::Serialize(VARIABLE, path);
  } catch (const std::exception& e) {
    Log::Error(std::string("Export failed: ") + e.what());
  }
}

// The character collection keeps no XML file of its own, so there is nothing to write.
void XML_CONSTANTS::WriteXML() {}
