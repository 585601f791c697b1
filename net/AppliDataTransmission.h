#pragma once
// The usage counter: one GET with mode, key and count to a counting script set on the scene object.
// Part of the server library; this game starts no transmission and keeps nothing in Session.
#include <cstdint>
#include <string>

#include "platform/core/Singleton.h"
#include "platform/core/Routine.h"

// What is counted (32-bit; the numbers are the library's).
enum class DataType : int32_t {
  日別ログインカウント = 0,      // daily logins
  ステージ別クリアカウント = 1,  // clears per stage
  ステージ別プレイカウント = 2,  // plays per stage
  武器所持ユーザーカウント = 3,  // users owning a weapon
};
// Whether a counter call sends.
enum class TransmissionType : int32_t { する = 0, しない = 1 };

class AppliDataTransmission : public Singleton<AppliDataTransmission> {
 public:
  static constexpr const char* kTypeName = "AppliDataTransmission";

  std::string URL;       // the counting script, set in the scene
  std::string data_url;  // the full address of the current transmission
  std::string header1;   // a label for the scene editor

  static inline DataType データの種類 = DataType::日別ログインカウント;
  static inline TransmissionType データ送信 = TransmissionType::する;

  // Sets what is counted and whether to send, then starts DataCreate on the single instance.
  static void DataTransmission(DataType type, bool transmission);

  // Duplicate check; a new counter sends by default.
  void Awake() override;
  // Builds data_url = URL + "?mode=<word>&key=<key>&count=1", shows the busy indicator, sends when
  // データ送信 is する, hides the indicator and waits a frame.
  mw::Routine DataCreate();

  static void Register();

 private:
  // GETs data_url once and releases it; the reply is not read.
  mw::Routine Transmission();
};
