/*
 * Serves three buttons that lead out of the game through OpenUrl. Start copies the links and the
 * address from the configuration, replacing anything the scene set in those fields, so the
 * configuration must be loaded by then. It also prepares the mail subject in a fixed order:
 * translate, insert the version, escape. The buttons then only pass a menu name to ReviewAction,
 * which picks the target.
 */
#include "app/Review.h"

#include "app/MainController.h"
#include "engine/Language.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WebRequest.h"

// "a+b c" is first escaped to "a%2Bb+c" and leaves here as "a%2Bb%20c".
std::string Review::EscapeSubject(const std::string& text) {
  std::string escaped = mw::WebRequest::Escape(text);
  // Mail clients show a form-style "+" literally, so spaces travel as %20. A "+" of the text itself is
  // already %2B here, so every "+" left stands for a space.
  std::string out;
  for (char c : escaped) {
    if (c == '+')
      out += "%20";
    else
      out += c;
  }
  return out;
}

void Review::Start() {
  review_url = MainController::ANDROID_STORE_URL;
  kelvo_url = MainController::ANDROID_STORE_URL;
  email = MainController::MAIL_ADDRESS;
  subject = EscapeSubject(ReportSubject());
}

std::string Review::ReportSubject() {
  // The version goes in after the translation, because the lookup uses the constant text with its
  // mark still in place.
  std::string text = Language::Text(kReportSubject);
  const std::string mark = "{version}";
  // A translation without the mark is used as it stands; if the mark occurs twice, only the first
  // is replaced.
  if (const size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), MainController::VERSION);
  return text;
}

void Review::PreReview() {
  ReviewAction("Review");
}
void Review::PreReport() {
  ReviewAction("Report");
}
void Review::PreKelvo() {
  ReviewAction("Kelvo");
}

void Review::ReviewAction(const std::string& menu) {
  if (menu == "Review") {
    auto& prefs = mw::PrefsStore::Instance();
    // Writes the store only when the value changes. The flag is set before the page opens, so it
    // records the tap, not a finished visit.
    if (prefs.GetInt(kReviewFinKey, 0) != 1) prefs.SetInt(kReviewFinKey, 1);
    mw::OpenUrl::Open(review_url);
  } else if (menu == "Report") {
    mw::OpenUrl::Open("mailto:" + email + "?subject=" + subject);
  } else if (menu == "Kelvo") {
    mw::OpenUrl::Open(review_url);
  }
}

void Review::Register() {
  mw::TypeRegistry::Register<Review>("Review")
      .Field("review_url", &Review::review_url)
      .Field("kelvo_url", &Review::kelvo_url)
      .Field("email", &Review::email)
      .Field("subject", &Review::subject)
      .Method("PreReview", &Review::PreReview)
      .Method("PreReport", &Review::PreReport)
      .Method("PreKelvo", &Review::PreKelvo)
      .Method("ReviewAction", &Review::ReviewAction);
}
