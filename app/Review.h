#pragma once
// The review, report and portal buttons: the store page (remembering that the player has been there
// once, "ReviewFin"), a mail composer with a prepared problem-report subject, and the portal link.
#include <string>

#include "platform/core/Component.h"

class Review : public mw::Component {
 public:
  static constexpr const char* kTypeName = "Review";
  static constexpr const char* kReviewFinKey = "ReviewFin";
  // The report subject in English, the source of its translations; "{version}" stands for the game's.
  static constexpr const char* kReportSubject = "Morwick {version}: problem report";

  std::string review_url;      // the store page, from the configuration when it starts
  std::string kelvo_url;       // the portal link, from the configuration when it starts (kept, not opened)
  std::string email = "None";  // report recipient, the support address once it starts
  std::string subject;         // the report subject, already escaped for the mail link

  // Takes the store page and support address from the configuration and builds the report subject.
  void Start() override;

  // The report subject in the player's language with the game's own version, not yet escaped.
  static std::string ReportSubject();

  // Button actions: ReviewAction with "Review", "Report" and "Kelvo".
  void PreReview();
  void PreReport();
  void PreKelvo();
  // "Review": records "ReviewFin" = 1 the first time, then opens the store page; "Report": opens the
  // mail composer; "Kelvo": opens the store page; anything else does nothing.
  void ReviewAction(const std::string& menu);

  // `text` escaped as a URL value, with spaces as "%20" (never "+") so mail clients show them as spaces.
  static std::string EscapeSubject(const std::string& text);

  static void Register();
};
