#pragma once
// The server library's constants: request paths and identifiers fixed by the servers, and the
// deployment values (server roots, application ids) whose defaults point at the reference server on
// this machine. A run points them elsewhere through ServerExamination::SetServerRoots.
#include <string>

class Constans {
 public:
  // The log script, under the game server's root.
  static inline const std::string RegistryURL = "api/escape/appli_log.php";
  // The settings documents, under the base URL (root + application name + "/").
  static inline const std::string LoadXML_a_URL = "init_and.php";
  static inline const std::string LoadXML_i_URL = "init_ios.php";
  // The share text script, under the base URL.
  static inline const std::string ShareURL = "share/str.php";
  // The application's name on the game server.
  static inline const std::string AppBundle = "morwick";
  // The library version sent with the settings and check requests.
  static inline const std::string バージョン = "103";
  static inline const std::string OS = "android";

  // Game server roots, each ending in "/": the primary one and the one a failed check switches to.
  static inline std::string baseurl = "https://127.0.0.1:8443/";
  static inline std::string subbaseurl = "https://localhost:8443/";
  // The application's ids on the game server (decimal texts), sent as "aid".
  static inline std::string and_aid = "1";
  static inline std::string ios_aid = "2";
};
