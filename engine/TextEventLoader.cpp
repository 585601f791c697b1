#include "engine/TextEventLoader.h"

#include "engine/DataFile.h"

namespace {

void ReadEvents(const YAML::Node& n, std::vector<TextEvent>& out, mw::LoadContext& ctx) {
  if (!n.IsSequence()) ctx.Fail(n, "expected a list of text events");
  out.clear();
  out.resize(n.size());
  for (size_t i = 0; i < n.size(); ++i) mw::FieldCodec<TextEvent>::Read(n[i], out[i], ctx);
}

}  // namespace

std::vector<TextEvent> LoadTextEvents(const std::string& path) {
  std::vector<TextEvent> events;
  DataFile::ReadFile(path, [&](const YAML::Node& n, mw::LoadContext& ctx) { ReadEvents(n, events, ctx); });
  return events;
}

std::vector<TextEvent> ParseTextEvents(const std::string& text, const std::string& file) {
  std::vector<TextEvent> events;
  mw::LoadContext ctx;
  ctx.file = file;
  ReadEvents(DataFile::Parse(text, file), events, ctx);
  return events;
}

namespace mw {

void FieldCodec<std::vector<TextEvent>>::Read(const YAML::Node& n, std::vector<TextEvent>& out,
                                              LoadContext& ctx) {
  // a list of file names joins their events in order: the shared texts, then the stage's own
  bool file_list = n.IsSequence() && n.size() > 0;
  for (size_t i = 0; file_list && i < n.size(); ++i) file_list = n[i].IsScalar();
  if (!file_list) {
    DataFile::ReadInlineOrFile(n, ctx, [&](const YAML::Node& v, LoadContext& c) { ReadEvents(v, out, c); });
    return;
  }
  out.clear();
  for (size_t i = 0; i < n.size(); ++i) {
    std::vector<TextEvent> part;
    DataFile::ReadInlineOrFile(n[i], ctx, [&](const YAML::Node& v, LoadContext& c) { ReadEvents(v, part, c); });
    for (TextEvent& e : part) out.push_back(std::move(e));
  }
}

}  // namespace mw
