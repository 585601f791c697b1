#include "ui/ReadText.h"

#include "platform/services/PrefsStore.h"

namespace {

// Entry numbers in the stored list are whole words: " 1 " never matches inside " 11 ".
std::string Word(int entry) {
  return " " + std::to_string(entry) + " ";
}

}  // namespace

std::string ReadText::Key(int stage, const std::string& event) {
  return "text_read_" + std::to_string(stage) + "_" + event;
}

bool ReadText::Read(int stage, const std::string& event, int entry) {
  const std::string list = " " + mw::PrefsStore::Instance().GetString(Key(stage, event));
  return list.find(Word(entry)) != std::string::npos;
}

void ReadText::Shown(int stage, const std::string& event, int entry) {
  shown_was_read_ = Read(stage, event, entry);
  if (shown_was_read_) return;
  const std::string key = Key(stage, event);
  std::string list = mw::PrefsStore::Instance().GetString(key);
  if (!list.empty() && list.back() != ' ') list += ' ';  // a damaged list still takes whole words
  mw::PrefsStore::Instance().SetString(key, list + std::to_string(entry) + " ");
}
