#pragma once
// The pages of the clue notebook, kept in the preference store per stage so that they come back with a
// stage continued later: "notebook_<stage>" holds one word per page, in the order the clues were first
// seen, "<close-up>@<location>" (the close-up's layer name and the location it was seen from). The
// pages of a stage go when the stage is cleared, left or started afresh, together with its progress.
#include <string>
#include <vector>

class CluePages {
 public:
  struct Page {
    std::string close_up;
    int location = 0;
    bool operator==(const Page&) const = default;
  };

  // The store key of a stage's pages.
  static std::string Key(int stage);
  // The pages stored for `stage`, oldest first. A word that is no page (a damaged value) is left out
  // with one log line that names it; the stored value stays as it is.
  static std::vector<Page> Read(int stage);
  // Adds a page for `close_up`, seen from `location`, unless the stage has one for it already; true when
  // it was added (durable when it returns).
  static bool Add(int stage, const std::string& close_up, int location);
  // Forgets the pages of `stage`.
  static void Clear(int stage);
  // Reads a stored value (Read without the store); `bad` gets the words that are no page.
  static std::vector<Page> Parse(const std::string& value, std::vector<std::string>* bad = nullptr);
};
