// A runtime object whose sections only log their runs, for the handler and
// lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "runtime/kelvo.h"

struct ProbeLog {
  std::vector<std::string> lines;
  // Raised by the constructor and lowered by the destructor, so 0 means that each runtime made so
  // far has been destroyed.
  int live = 0;  // probe objects alive
  static ProbeLog& get();
};

class ProbeRuntime : public TKelvo {
 public:
  ProbeRuntime() {
    ++ProbeLog::get().live;
    numChannels = 2;
    uniqueId = 6248;
    vendorVersion = 1;
  }
  ~ProbeRuntime() override { --ProbeLog::get().live; }
  void doSlider() override { say("doSlider"); }
  void doBlock() override { say("doBlock"); }
  void doSample() override {
    say("doSample");
    // Recorded before the doubling, so tests see the input exactly as it arrived, while the
    // changed output proves that the section ran.
    samplesSeen.push_back(sampleValues[0]);
    sampleValues[0] *= 2.0;
  }
  void doOpen() override {
    // The real reset runs too, so tests can check its effect as well as the log line.
    TKelvo::doOpen();
    say("doOpen");
  }
  void doClose() override { say("doClose"); }
  void doSuspend() override { say("doSuspend"); }
  void doInit() override { say("doInit"); }
  void doGfx() override { say("doGfx"); }

  std::vector<double> samplesSeen;

 private:
  static void say(const char* line) { ProbeLog::get().lines.push_back(line); }
};
