#pragma once
// The application's configuration holder (versions, names, hosts, links, ad unit ids, ad-pause
// defaults, the restriction switch) and, as a scene component, the loader of the resource bundle.
// Product values come from data/config/app.yaml; nothing secret lives in the source.
#include <string>

#include "platform/core/Singleton.h"

class MainController : public Singleton<MainController> {
 public:
  static constexpr const char* kTypeName = "MainController";

  static inline bool myresources_loaded = false;  // the loaded bundle (its manifest was read)
  static inline std::string myresources;          // bundle contents; empty until loaded
  static inline bool assetBundleComplete = false;
  static inline bool DEBUGMODE = false;
  // The game's one version, the project's version in CMake: the boot request, the in-house ad page,
  // the problem report and --version all read it. The configuration file cannot change it.
  static inline const std::string VERSION = MW_VERSION;
  static inline std::string DBVERSION = "1.0.0";
  static inline std::string APPNAME = "morwick";
  static inline std::string APPNAMEEN = "enmorwick";
  static inline std::string BUNDLE;
  static inline std::string DOMAIN;
  static inline std::string MAIL_ADDRESS;
  static inline std::string iOS_STORE_URL;
  static inline std::string ANDROID_STORE_URL;
  static inline std::string QIX_IOS_REWARD;
  static inline std::string QIX_ANDROID_REWARD;
  static inline std::string QIX_IOS_INTERSTITIAL;
  static inline std::string QIX_ANDROID_INTERSTITIAL;
  static inline std::string QIX_IOS_BANNER;
  static inline std::string QIX_ANDROID_BANNER;
  static inline std::string QIX_IOS_MREC;
  static inline std::string QIX_ANDROID_MREC;
  static inline std::string DEVELOPPER_iOS_URL;
  static inline std::string DEVELOPPER_ANDROID_URL;
  static inline std::string LINE_URL;
  static inline std::string TWITTER_URL;
  static inline std::string PRIVASY_URL;
  static inline std::string SNSMESSAGE = "脱出ゲーム\nポムテくんの挑戦\nアプリURL = ";
  static inline float PAUSELIMITSECOUND = 10;
  static inline float MENULIMITSECOUND = 10;
  static inline int MENULIMITCOUNT = 3;
  static inline bool APPLY_CHECK = false;

  // Reads the product configuration (YAML map of the field names above, VERSION excepted); throws
  // mw::LoadError naming the file and line on a malformed file or an unknown or ill-typed key. Call once
  // at start-up.
  static void LoadConfig(const std::string& path);
  // Where the read-only packaged files live (the streaming-assets folder).
  static void SetStreamingAssetsPath(const std::string& dir) { streaming_assets_ = dir; }
  static const std::string& StreamingAssetsPath() { return streaming_assets_; }

  // Loads the resource bundle "myresources" once, synchronously; a failed load leaves it empty.
  static void loadResource();

  // Button and panel sound shortcuts for scene-side triggers: each plays one effect through the
  // sound manager (created on first use).
  static void PlaySE_mokuzai_btn();
  static void PlaySE_mokuzai_open();
  static void PlaySE_panel_btn();
  static void PlaySE_tetu_btn();
  static void PlaySE_UI_btn();
  static void PlaySE_UI_keybord();
  static void PlaySE_UI_faild();

  // Duplicate check; the survivor lives across scene changes.
  void Awake() override;
  // Loads the bundle when the scene starts.
  void Start() override { loadResource(); }

  static void Register();

 private:
  static inline std::string streaming_assets_;
};
