// TKelvo: construction, the reset that opening performs, the defaults of the
// lifecycle sections, the idle section's redraw timing and the teardown.
#include "runtime/kelvo.h"

#include "runtime/fft/fft.h"
#include "runtime/kelvo_clock.h"

TKelvo::TKelvo() {
  initCounter = 0;
  fftEnsureTables();
  // Starts the clock with the first instance, so that its readings count from
  // about when the host loaded the plug-in.
  kelvoClock();
  reset();
}

// Reverse order of declaration: images (through the binding, which still
// exists), fonts, then the file records, each closed so that a pending data
// file is written; the members declared above follow by themselves.
TKelvo::~TKelvo() {
  eraseImages();
  fonts.clear();
  for (TKelvoFile& record : files) closeFile(record);
  files.clear();
}

void TKelvo::reset() {
  clearMemory();
  stringTable.clear();
  stringCount = 0.0;
  lastRedrawClock = 0;
}

void TKelvo::doOpen() { reset(); }

void TKelvo::doResume() {
  doInit();
  doSlider();
}

int32_t TKelvo::ensureInit() {
  if (initCounter == 0) doInit();
  return ++initCounter;
}

void TKelvo::doIdle() {
  if (!(frameRate > 0.0)) return;
  const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(kelvoClock()) -
                                               static_cast<uint32_t>(lastRedrawClock));
  if (static_cast<double>(elapsed) > 1000.0 / frameRate) {
    quillRedraw(plugin);
    lastRedrawClock = kelvoClock();
  }
}

void CKelvoGraphics::eraseImages() {
  for (auto& entry : images)
    if (entry.second.bitmap) quillBitmapFree(entry.second.bitmap);
  images.clear();
}
