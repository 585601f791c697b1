/*
 * Holds a plain flag, not a nesting count, so one Hide ends the display after several Show calls.
 */
#include "net/ActivityIndicator.h"

namespace {
bool visible = false;
int shown = 0;
}  // namespace

void ActivityIndicator::Show() {
  visible = true;
  ++shown;
}
void ActivityIndicator::Hide() {
  visible = false;
}
bool ActivityIndicator::IsVisible() {
  return visible;
}
int ActivityIndicator::TimesShown() {
  return shown;
}
void ActivityIndicator::ResetCount() {
  shown = 0;
}
