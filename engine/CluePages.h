#pragma once
// The pages of the clue notebook, kept in the preference store per stage so that they come back with a
// stage continued later: "notebook_<stage>" holds one word per page, in the order the clues were first
// seen, "<clue>@<location>": the clue's page name (ClueMark::Page: a close-up's layer name, a marked
// picture's object name in a location, or the page a clue shares) and the location it was seen from.
// The pages of a stage go when the stage is cleared, left or started afresh, together with its progress.
#include <string>
#include <vector>

class CluePages {
 public:
  struct Page {
    std::string clue;
    int location = 0;
    bool operator==(const Page&) const = default;
  };

  // The store key of a stage's pages.
  static std::string Key(int stage);
  // The pages stored for `stage`, oldest first. A word that is no page (a damaged value) is left out
  // with one log line that names it; the stored value stays as it is.
  static std::vector<Page> Read(int stage);
  // Adds a page for `clue`, seen from `location`, unless the stage has one for it already; true when it
  // was added (durable when it returns).
  static bool Add(int stage, const std::string& clue, int location);
  // Forgets the pages of `stage`.
  static void Clear(int stage);
  // Reads a stored value (Read without the store); `bad` gets the words that are no page.
  static std::vector<Page> Parse(const std::string& value, std::vector<std::string>* bad = nullptr);
};
