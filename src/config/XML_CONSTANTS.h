#pragma once
// The tuning-constants manager: owns the live tuning record VARIABLE, replaces it at start-up
// with the cached tuning file and then with the one downloaded from the configuration
// server, and raises on_XML_Loaded after every change (also on behalf of remote
// configuration and ad-network variables, through OnRemoteConfigUpdate).
//
// Start-up: when created it computes its paths and starts the download (unless switched
// off); when started it reads the cache, or, when there is no usable cache, raises the event
// 0.02 s later with the scene's record. A failed download leaves the live record as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/CONSTATNS.h"
#include "config/ConfigState.h"
#include "platform/core/Event.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/services/HttpClient.h"
#include "platform/storage/SettingKey.h"
#include "presentation/DISABLE_MODE.h"

class XML_CONSTANTS : public SceneSingleton<XML_CONSTANTS> {
 public:
  using CONSTATNS = ::CONSTATNS;
  // NONE and EDITOR keep the download; MOBILE and GLOBAL switch it off.
  using DISABLE_MODE = ::DISABLE_MODE;
  static const std::vector<std::string>& DisableModeNames() { return DISABLE_MODE_Names(); }
  using ON_XML_LOADED = Event<>::Handler;

  // The tuning-file version last confirmed by a download.
  static inline const SettingKey<int32_t> kLastCheckedVerion{"lastCheckedVerion", SettingStore::Plain, 1};

  DISABLE_MODE _DISABLE_MODE = DISABLE_MODE::NONE;
  bool isWriteEnabled = false;  // while set, nothing is loaded and no event is raised
  int32_t currentVersion = 1;   // tuning-file version this build expects
  static constexpr StateField<&ConfigState::lastCheckedVerion> lastCheckedVerion{};
  std::string projectname;
  std::string filename;
  std::string exportPath;
  std::string persistantPath;  // the cache file
  std::string localSavePath;
  std::string serverpath;  // the download address
  std::string dmain;       // the server folder of tuning files (from the build configuration)
  bool isServerEnabled = false;
  static constexpr StateField<&ConfigState::on_XML_Loaded> on_XML_Loaded{};
  CONSTATNS VARIABLE;
  HttpClient::RequestId www = 0;  // the download in flight

  // Remote values that outrank the tuning file (remote configuration, ad-network variables):
  // each source sets its overlay when it applies its values, and every record the manager loads
  // passes through the overlays, in the order their sources last applied, before subscribers
  // hear of the record. An empty overlay removes the source's.
  using RecordOverlay = std::function<void(CONSTATNS&)>;
  static void SetRecordOverlay(const std::string& source, RecordOverlay overlay);

  XML_CONSTANTS();
  ~XML_CONSTANTS() override;

  void Awake() override;
  void Start() override;

  void OnRemoteConfigUpdate();
  void Export();
  void Export_XML(const std::string& path);
  void WriteXML();
  void UpdateData() {}
  void Update_Local_Variables() {}

  // The tuning file's name for a project: the cache file and the last part of the download address.
  static std::string FileNameFor(const std::string& project) { return project + "_XML_CONSTANTS_Android.xml"; }

 private:
  void XmlUpdate();
  bool isAppUpdated();
  void LoadXML_Setting();
  void OnDownloaded(const HttpClient::Response& response);
  void ExposeFields();

  static constexpr StateField<&ConfigState::recordOverlays> recordOverlays{};
};
