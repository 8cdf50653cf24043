#pragma once

#include <thread>

// Reads the font configuration and installs the face substitutions on a helper thread
// for as long as the object lives; the destructor waits for it. The start-up holds one
// around the store's opening, whose key derivation keeps the main thread busy for tens
// of milliseconds without drawing or measuring any text, so that the login view finds
// the fonts ready. Nothing on the main thread may use fonts while it lives.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::thread thread_;
};
